#pragma once
// A candidate PDF writer measured beside the program's (salarylist_bench --compare).
#include "platform/report/pagemodel.h"

namespace vendaro::report {

bool writePdfHaru(const Document& doc, const QString& path, int first = 0, int last = 0, QString* error = nullptr,
                  const Progress& progress = {});

}  // namespace vendaro::report
