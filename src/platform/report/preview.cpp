#include "platform/report/preview.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/report/output.h"
#include "platform/report/painter.h"
#include "platform/ui/dialogservice.h"

namespace vendaro::report {

ReportPreview::ReportPreview(const Document& doc, int first, int last, std::shared_ptr<QPrinter> printer,
                             ui::DialogService& dialogs, QWidget* parent)
    : QDialog(parent), doc_(doc), printer_(std::move(printer)), dialogs_(dialogs) {
    setObjectName(QStringLiteral("reportpreview"));
    setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Preview") : doc.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    const int n = doc.pageCount();
    if (first <= 0) first = 1;
    if (last <= 0 || last > n) last = n;
    for (int p = first; p <= last; ++p) pages_.push_back(p);

    auto* bar = new QHBoxLayout;
    auto button = [&](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    QPushButton* firstB = button(QStringLiteral("|<"), QStringLiteral("pertama"));
    QPushButton* prevB = button(QStringLiteral("<"), QStringLiteral("sebelumnya"));
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(QStringLiteral("halaman"));
    pageBox_->setRange(1, std::max(1, shownPages()));
    bar->addWidget(new QLabel(QStringLiteral("Halaman"), this));
    bar->addWidget(pageBox_);
    countLabel_ = new QLabel(QStringLiteral("dari %1").arg(shownPages()), this);
    bar->addWidget(countLabel_);
    QPushButton* nextB = button(QStringLiteral(">"), QStringLiteral("berikutnya"));
    QPushButton* lastB = button(QStringLiteral(">|"), QStringLiteral("terakhir"));
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("zoom"));
    zoom_->addItems({QStringLiteral("Lebar halaman"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                     QStringLiteral("150%"), QStringLiteral("200%")});
    bar->addWidget(zoom_);
    bar->addStretch();
    QPushButton* printB = button(QStringLiteral("Cetak..."), QStringLiteral("cetak"));
    QPushButton* pdfB = button(QStringLiteral("Simpan PDF..."), QStringLiteral("simpanpdf"));
    QPushButton* closeB = button(QStringLiteral("Tutup"), QStringLiteral("tutup"));

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    image_ = new QLabel(scroll_);
    scroll_->setWidget(image_);
    scroll_->viewport()->installEventFilter(this);

    auto* v = new QVBoxLayout(this);
    v->addLayout(bar);
    v->addWidget(scroll_, 1);
    resize(1100, 750);

    connect(firstB, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(prevB, &QPushButton::clicked, this, [this] { showPage(pos_ - 1); });
    connect(nextB, &QPushButton::clicked, this, [this] { showPage(pos_ + 1); });
    connect(lastB, &QPushButton::clicked, this, [this] { showPage(shownPages() - 1); });
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(printB, &QPushButton::clicked, this, [this] {
        const QString msg = print();
        if (!msg.isEmpty()) dialogs_.message(this, msg, QStringLiteral("INFO"));
    });
    connect(pdfB, &QPushButton::clicked, this, [this] {
        QString written;
        const QString msg = savePdf(&written);
        if (!msg.isEmpty()) dialogs_.message(this, msg, QStringLiteral("INFO"));
        else if (!written.isEmpty())
            dialogs_.message(this, QStringLiteral("FILE PDF TELAH DISIMPAN DI :\n") + QDir::toNativeSeparators(written),
                             QStringLiteral("INFO"));
    });
    connect(closeB, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

ReportPreview::~ReportPreview() = default;

bool ReportPreview::eventFilter(QObject* watched, QEvent* e) {
    if (watched == scroll_->viewport() && e->type() == QEvent::Resize && zoomFactor() <= 0 &&
        scroll_->viewport()->width() != fittedWidth_)
        refresh();
    return QDialog::eventFilter(watched, e);
}

int ReportPreview::currentPage() const { return pages_.empty() ? 0 : pages_[pos_]; }

void ReportPreview::showPage(int position) {
    if (pages_.empty()) return;
    pos_ = std::clamp(position, 0, shownPages() - 1);
    refresh();
}

double ReportPreview::zoomFactor() const {
    const QString z = zoom_->currentText();
    if (z.endsWith(QLatin1Char('%'))) return z.chopped(1).toDouble() / 100.0;
    return 0;  // fit the width
}

void ReportPreview::refresh() {
    if (pages_.empty()) {
        image_->setText(QStringLiteral("Laporan tidak berisi halaman"));
        image_->adjustSize();
        return;
    }
    const double screenDpm = (screen() ? screen()->logicalDotsPerInch() : 96.0) / 25.4;
    double factor = zoomFactor();
    if (factor <= 0) {
        fittedWidth_ = scroll_->viewport()->width();
        const double avail = std::max(200, fittedWidth_ - 20);
        factor = avail / (doc_.page.oriented().width() * screenDpm);
    }
    const double dpm = screenDpm * factor;
    QImage img = pageImage(doc_, pages_[pos_] - 1, dpm);
    image_->setPixmap(QPixmap::fromImage(img));
    image_->adjustSize();
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(pos_ + 1);
}

QString ReportPreview::print() {
    if (pages_.empty()) return QStringLiteral("Laporan tidak berisi halaman");
    const int first = pages_.front(), last = pages_.back();
    const bool whole = first == 1 && last == doc_.pageCount();
    // The printer, the pages and the copies are chosen in the print dialog.
    if (!runPrintDialog(*printer_, dialogs_, this, whole ? 0 : first, whole ? 0 : last, doc_.pageCount())) return {};
    QString error;
    if (!printPages(doc_, *printer_, &error, progress_)) return error;
    return {};
}

namespace {
// The folder of the last PDF saved while the program runs.
QString& lastPdfFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString ReportPreview::savePdf(QString* written) {
    // Proposed in the folder of the last PDF saved, else the user's documents
    // folder, else the home folder; never the installation folder.
    QString folder = lastPdfFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString path = dialogs_.saveFileName(this, QStringLiteral("Simpan PDF"),
                                               QDir(folder).filePath(doc_.name + QStringLiteral(".pdf")),
                                               QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return {};
    QString error;
    if (!writePdf(doc_, path, pages_.empty() ? 0 : pages_.front(), pages_.empty() ? 0 : pages_.back(), &error, progress_))
        return error;
    lastPdfFolder() = QFileInfo(path).absolutePath();
    if (written) *written = QFileInfo(path).absoluteFilePath();
    return {};
}

}  // namespace vendaro::report
