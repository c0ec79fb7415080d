#pragma once
// The report preview window: pages of a rendered report on screen, with page
// navigation, zoom, printing through the print dialog and saving as PDF.
#include <QDialog>
#include <memory>
#include <vector>

#include "platform/report/pagemodel.h"

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QComboBox;
class QPushButton;

namespace vendaro::ui {
class DialogService;
}

namespace vendaro::report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // Shows pages first..last (1-based; 0, 0 for all) of the document.
    // `printer` keeps the page setup between the preview and its printing;
    // printing always asks through the print dialog first.
    ReportPreview(const Document& doc, int first, int last, std::shared_ptr<QPrinter> printer,
                  ui::DialogService& dialogs, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int shownPages() const { return static_cast<int>(pages_.size()); }
    // Report page number (1-based) of the page on screen.
    int currentPage() const;
    void showPage(int position);  // 0-based among the shown pages
    // Prints the shown pages; the last outcome's message, "" when it went well.
    QString print();
    // "Simpan PDF...": the file chosen (proposed in the folder of the last PDF
    // saved, else the documents folder, else home);
    // the error, or "" with *written set to the file written.
    QString savePdf(QString* written = nullptr);
    // Told of each page printed or saved.
    void setProgress(Progress p) { progress_ = std::move(p); }

protected:
    // Fitting the page width follows the viewport's real size.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void refresh();
    double zoomFactor() const;
    int fittedWidth_ = -1;  // viewport width of the last fitted picture

    const Document& doc_;
    std::vector<int> pages_;  // report page numbers shown
    int pos_ = 0;
    std::shared_ptr<QPrinter> printer_;
    ui::DialogService& dialogs_;
    Progress progress_;
    QScrollArea* scroll_ = nullptr;
    QLabel* image_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QComboBox* zoom_ = nullptr;
};

}  // namespace vendaro::report
