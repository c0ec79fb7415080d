/*
 * Builds the frame of a history dialog and gives derived forms the means to fill it: detail rows,
 * grid columns and conversions between box text and values. A derived form sets the columns first,
 * then passes a result set to showRows(), which keeps it in rows_ and formats each cell by its
 * column's format. A click reaches the derived form through rowPicked(), with a row number that
 * fits both the grid and rows_.
 */
#include "history/historyform.h"

#include <optional>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/datearith.h"
#include "payroll/simulasi.h"
#include "platform/common/idnumber.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/gridfit.h"

namespace vendaro::history {

HistoryForm::HistoryForm(AppState& state, const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state) {
    setObjectName(name);
    setModal(true);
    title_ = new ClickLabel(title, this);
    title_->setObjectName(QStringLiteral("judul"));
    QFont f = title_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title_->setFont(f);
    title_->setAlignment(Qt::AlignCenter);
    // The window is frameless and so has no close button of its own; a click on the title and the
    // Keluar button both reject the dialog.
    connect(title_, &ClickLabel::clicked, this, &QDialog::reject);

    nip_ = new QLineEdit(this);
    nip_->setObjectName(QStringLiteral("nip"));
    nip_->setReadOnly(true);
    nama_ = new QLineEdit(this);
    nama_->setObjectName(QStringLiteral("nama"));
    nama_->setReadOnly(true);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("N i p"), this), 0, 0);
    head->addWidget(nip_, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Nama"), this), 1, 0);
    head->addWidget(nama_, 1, 1);

    // Stays empty here; addRow() fills it later, and it already has its place between the head and
    // the grid.
    details_ = new QGridLayout;
    grid_ = makeGrid({}, this);
    grid_->setObjectName(QStringLiteral("grid"));
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    keluar_ = makeButton(QStringLiteral(" Keluar"), QStringLiteral("keluar"), this);
    connect(keluar_, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title_);
    lay->addLayout(head);
    lay->addLayout(details_);
    lay->addWidget(grid_, 1);
    lay->addLayout(buttons_);
}

QLineEdit* HistoryForm::box(const QString& name) const { return findChild<QLineEdit*>(name); }

// An invalid date empties the box, so a missing date never shows as some default day.
void HistoryForm::setDate(QLineEdit* box, const QDate& d) {
    box->setText(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
}

QDate HistoryForm::dateOf(const QLineEdit* box) { return typedDate(box->text()); }

void HistoryForm::setAmount(QLineEdit* box, qint64 v) { box->setText(payroll::rupiahText(v)); }

// Whole values get no decimals and others get two: 100 gives "100" and 87.5 gives "87,50".
QString HistoryForm::percentText(const Decimal& v) { return idnum::decimalText(v, v.isWhole() ? 0 : 2); }
void HistoryForm::setPercent(QLineEdit* box, const Decimal& v) { box->setText(percentText(v)); }

namespace {
// The amount exactly as setAmount shows it ("2.612.300"), if the text is that.
std::optional<qint64> shownAmount(const QString& text) {
    const idnum::ReadAmount a = idnum::rupiah(text);
    // Formatting the value again must give the same text. "2.612.300" reads as 2612300 and formats
    // back unchanged, so it counts; "2612300" would come back with separators and does not.
    if (a.ok() && payroll::rupiahText(*a.value) == text) return *a.value;
    return std::nullopt;
}
}  // namespace

// Text in the form's own format is taken first, and other text goes through the rupiah reader.
// Unreadable text gives 0, which looks like a typed zero, so amountTyped() is the call that tells
// the two apart.
qint64 HistoryForm::amountOf(const QLineEdit* box) {
    const QString t = box->text().trimmed();
    if (const auto shown = shownAmount(t)) return *shown;
    return idnum::rupiah(t).value.value_or(0);  // typed the Indonesian way
}

// Text in the form's own format passes without a further reading. Other text goes to readRupiah(),
// whose empty result makes this false.
bool HistoryForm::amountTyped(QLineEdit* box, const QString& caption) {
    if (shownAmount(box->text().trimmed())) return true;
    return ui::readRupiah(*state_.dialogs, this, box, caption.toUpper()).has_value();
}

void HistoryForm::setGridColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    QStringList headers;
    for (const GridColumn& c : columns_) headers << c.header;
    // The count must be set before the labels, because Qt sets labels only for columns that exist.
    // The same order of columns_ is used by showRows() to place the cells.
    grid_->setColumnCount(static_cast<int>(headers.size()));
    grid_->setHorizontalHeaderLabels(headers);
}

// Gapok and Jiwa have column sets of their own and return early. The other kinds share one
// five-column layout in which only the code column, the amount column and one caption differ.
void HistoryForm::setGridColumnsOf(Dated kind) {
    switch (kind) {
    case Dated::Gapok:
        setGridColumns({{QStringLiteral("Tmt.Gaji"), QStringLiteral("TMTGAJI"), Format::Date},
                        {QStringLiteral("Status Pegawai"), QStringLiteral("NMSTAPEG")},
                        {QStringLiteral("Pangkat"), QStringLiteral("KDPANGKAT")},
                        {QStringLiteral("Gaji Pokok"), QStringLiteral("GAPOK"), Format::Amount},
                        {QStringLiteral("(%) GP"), QStringLiteral("PRSNGAPOK"), Format::Percent},
                        {QStringLiteral("Keterangan"), QStringLiteral("KETERANGAN")}});
        return;
    case Dated::Jiwa:
        setGridColumns({{QStringLiteral("Tmt.Gaji"), QStringLiteral("TMTGAJI"), Format::Date},
                        {QStringLiteral("Status"), QStringLiteral("NMSTAWIN")},
                        {QStringLiteral("Istri"), QStringLiteral("JISTRI")},
                        {QStringLiteral("Anak"), QStringLiteral("JANAK")},
                        {QStringLiteral("Keterangan"), QStringLiteral("KETERANGAN")}});
        return;
    default: break;
    }
    const bool eselon = kind == Dated::Eselon;
    // A kind that is neither Eselon nor Fungsional takes the KDTJKHUSUS and TJKHUSUS columns, so a
    // new kind needs its own case above.
    const QString code = eselon ? QStringLiteral("KDESELON") : kind == Dated::Fungsional ? QStringLiteral("KDFUNGSI") : QStringLiteral("KDTJKHUSUS");
    const QString amount = eselon ? QStringLiteral("TJESELON") : kind == Dated::Fungsional ? QStringLiteral("TJFUNGSI") : QStringLiteral("TJKHUSUS");
    setGridColumns({{QStringLiteral("Tmt.Gaji"), QStringLiteral("TMTGAJI"), Format::Date},
                    {eselon ? QStringLiteral("Eselon") : QStringLiteral("Fungsi"), code},
                    {QStringLiteral("(Rp)"), amount, Format::Amount},
                    {QStringLiteral("Tgl.Skep"), QStringLiteral("TGLSKEP"), Format::Date},
                    {QStringLiteral("Nomor Skep"), QStringLiteral("NOMORSKEP")}});
}

void HistoryForm::setEducationGridColumns() {
    setGridColumns({{QStringLiteral("Uraian"), QStringLiteral("PENDIDIKAN")},
                    {QStringLiteral("Sekolah/Institut"), QStringLiteral("PENERBIT")},
                    {QStringLiteral("Dari"), QStringLiteral("TMTAWAL"), Format::Date},
                    {QStringLiteral("s/d"), QStringLiteral("TMTAKHIR"), Format::Date}});
}

// Takes over the result set and writes it row by row, so grid row r is row r of rows_. The columns
// must have been set before, since the inner loop runs over columns_ and would write nothing
// without them.
void HistoryForm::showRows(db::ResultSet rs) {
    rows_ = std::move(rs);
    grid_->setRowCount(rows_.rowCount());
    for (int r = 0; r < rows_.rowCount(); ++r) {
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
            const GridColumn& col = columns_[static_cast<size_t>(c)];
            QString t;
            switch (col.format) {
            case Format::Date: {
                const QDate d = rows_.date(r, col.column);
                t = d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
                break;
            }
            // A NULL amount shows as an empty cell, which keeps it apart from a stored zero.
            case Format::Amount: t = rows_.isNull(r, col.column) ? QString() : payroll::rupiahText(rows_.money(r, col.column)); break;
            case Format::Percent: t = rows_.isNull(r, col.column) ? QString() : percentText(rows_.rate(r, col.column)); break;
            case Format::Text: t = rows_.text(r, col.column); break;
            }
            setTextCell(grid_, r, c, t);
        }
    }
}

// Connections add up, so a second call with the same flag would make one click run rowPicked()
// twice.
void HistoryForm::pickOnClick(bool single, bool dbl) {
    if (single) connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) { rowPicked(r); });
    if (dbl) connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { rowPicked(r); });
}

QLineEdit* HistoryForm::addBox(const QString& name, int maxLength, bool readOnly) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    // With maxLength 0 the line edit keeps Qt's own default limit.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QLineEdit* HistoryForm::addCodeBox(const QString& name, int chars) {
    QLineEdit* e = addBox(name);
    // The width is measured in zeros of the box's font, with two extra for the frame and margins:
    // a code of 5 characters gets the width of 7 zeros.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars + 2, QLatin1Char('0'))));
    return e;
}

QLineEdit* HistoryForm::addAmountBox(const QString& name) {
    QLineEdit* e = addBox(name);
    e->setAlignment(Qt::AlignRight);
    ui::amountBoxFor(e, 10);  // an int column's ten digits
    return e;
}

QPushButton* HistoryForm::addToolButton(const QString& name) {
    QPushButton* b = makeButton(QStringLiteral("..."), name, this);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 8);
    return b;
}

// Each row uses three grid columns: caption, star, widgets. Column 1 stays empty for an optional
// row, so the widgets of all rows line up in column 2.
void HistoryForm::addRow(const QString& caption, const QList<QWidget*>& widgets, bool required) {
    details_->addWidget(new QLabel(caption, this), detailRows_, 0);
    if (required) {
        auto* star = new QLabel(QStringLiteral("*"), this);
        star->setStyleSheet(QStringLiteral("color: red"));
        details_->addWidget(star, detailRows_, 1);
    }
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    // The stretch takes the spare width and keeps the widgets packed to the left.
    row->addStretch();
    details_->addLayout(row, detailRows_, 2);
    ++detailRows_;
}

}  // namespace vendaro::history
