#pragma once
// Drawing the page model: on any QPainter (PDF file, printer, preview image).
#include <QImage>
#include <QString>

#include "platform/report/pagemodel.h"

class QPainter;

namespace vendaro::report {

// Draws one page. The painter's device has `dotsPerMm` dots per millimetre
// (fonts are sized in points by the device's resolution, so the device's
// logical resolution must be dotsPerMm * 25.4); the painter's own transform
// may scale the whole page further.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// Writes pages first..last (1-based, both included; 0, 0 for all) to a PDF
// file (pdfwriter.cpp: standard PDF fonts, not QPainter), telling `progress`
// of each page. False with *error (Indonesian) when
// the file cannot be written or progress stops it (the file is then removed).
bool writePdf(const Document& doc, const QString& path, int first = 0, int last = 0, QString* error = nullptr,
              const Progress& progress = {});

// One page as an image at the given resolution (dots per millimetre), white paper.
QImage pageImage(const Document& doc, int index, double dotsPerMm);

}  // namespace vendaro::report
