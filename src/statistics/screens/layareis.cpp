/*
 * Runs the full-screen dashboard dialog: choosing a report queries the database, fills the table
 * and draws the chart, while choosing a chart type redraws the data already held. The statistic,
 * its result and the current type live in members that render reads, so they must be set before it
 * runs. Both choices are first checked for a year and a semester. A failed query returns before
 * these members change, which keeps the table and chart in step with each other.
 */
#include "statistics/screens/layareis.h"

#include <cmath>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPieSeries>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include "platform/common/idnumber.h"
#include "platform/report/value.h"

namespace vendaro::statistics {

namespace {
// A chart value as the table shows it: whole numbers with dots between thousands.
QString sliceValueText(double v) {
    // The tolerance absorbs floating-point noise around whole numbers. Other values get two
    // decimals and a comma: 2.5 becomes "2,50".
    const double whole = std::round(v);
    if (std::abs(v - whole) < 1e-9) return idnum::rupiahText(int64_t(whole));
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}
}  // namespace

layareis::layareis(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("layareis"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen);
    // Without a window manager nobody applies the full-screen state: the
    // window takes the screen's size itself.
    if (const QScreen* sc = parent ? parent->screen() : QGuiApplication::primaryScreen()) setGeometry(sc->geometry());
    laporan_ = new QComboBox(this);
    laporan_->setObjectName(QStringLiteral("laporan"));
    laporan_->addItem(QStringLiteral("--- Pilih Laporan ---"));
    for (const Statistic& s : statistics()) laporan_->addItem(s.entry);
    tahun_ = new QComboBox(this);
    tahun_->setObjectName(QStringLiteral("tahun"));
    tahun_->addItems(yearList(today));
    tahun_->setCurrentIndex(0);
    semester_ = new QComboBox(this);
    semester_->setObjectName(QStringLiteral("semester"));
    semester_->addItems({QStringLiteral("Pertama"), QStringLiteral("Kedua")});
    // No semester is preselected, so selectionOk refuses until the user picks one; the year starts
    // on the newest entry.
    semester_->setCurrentIndex(-1);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenischart"));
    jenis_->addItems(chartTypes());
    jenis_->setCurrentIndex(-1);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("tabel"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->hide();
    view_ = new QChartView(new QChart, this);
    view_->setObjectName(QStringLiteral("grafik"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->hide();
    placeholder_ = new QLabel(this);
    placeholder_->setObjectName(QStringLiteral("gambar"));
    placeholder_->setPixmap(QPixmap(state_.folders.installation + QStringLiteral("/images/chart.png")));
    auto* kembali = new QPushButton(QStringLiteral("Kembali"), this);
    kembali->setObjectName(QStringLiteral("kembali"));
    kembali->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));

    auto* top = new QHBoxLayout;
    for (auto [caption, box] : {std::pair<const char*, QWidget*>{"Laporan", laporan_}, {"Tahun", tahun_}, {"Semester", semester_},
                                {"Jenis Chart", jenis_}}) {
        top->addWidget(new QLabel(QString::fromLatin1(caption), this));
        top->addWidget(box);
    }
    top->addStretch();
    top->addWidget(kembali);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(placeholder_);
    v->addWidget(table_);
    v->addWidget(view_, 1);
    // activated fires on a user's choice, even of the same entry, and not on setCurrentIndex, so
    // the slots can set the index without calling themselves. The year and semester boxes have no
    // slot: a change there takes effect at the next report choice.
    connect(laporan_, qOverload<int>(&QComboBox::activated), this, &layareis::chooseReport);
    connect(jenis_, qOverload<int>(&QComboBox::activated), this, &layareis::chooseType);
    connect(kembali, &QPushButton::clicked, this, &QDialog::accept);
}

QChart* layareis::chart() const { return view_->chart(); }

// Shows the refusal itself, so callers simply return on false.
bool layareis::selectionOk() {
    const QString refusal = drawRefusal(tahun_->currentIndex() >= 0, semester_->currentIndex() >= 0);
    if (!refusal.isEmpty()) {
        state_.dialogs->message(this, refusal, QStringLiteral("INFO"), ui::Icon::Information);
        return false;
    }
    return true;
}

// Draws the report at a list position. Position 0 is the prompt and does nothing; position 1 is
// statistic 0.
void layareis::chooseReport(int position) {
    laporan_->setCurrentIndex(position);
    if (position <= 0) return;
    if (!selectionOk()) return;
    const int stat = position - 1;
    ++queries_;
    // The semester box counts from 0 and draw from 1, so "Kedua" at index 1 is passed as 2.
    Drawn d = draw(state_.conn(), stat, tahun_->currentText().toInt(), semester_->currentIndex() + 1);
    if (!d.error.isEmpty()) {
        // The last chart stays; a partial one is never shown.
        state_.dialogs->message(this, d.error, QStringLiteral("INFO"), ui::Icon::Warning);
        return;
    }
    // Only a successful result reaches this point. Statistic, data and type are replaced together
    // because render combines all three.
    statistic_ = stat;
    drawn_ = std::move(d);
    const Statistic& s = statistics()[size_t(stat)];
    type_ = s.type;
    placeholder_->hide();
    table_->show();
    view_->show();
    // Clearing also removes the header labels, so they are set again after the new column count.
    table_->clear();
    table_->setColumnCount(drawn_.aaa.columnCount());
    table_->setRowCount(drawn_.aaa.rowCount());
    table_->setHorizontalHeaderLabels(s.headers);
    for (int r = 0; r < drawn_.aaa.rowCount(); ++r)
        for (int c = 0; c < drawn_.aaa.columnCount(); ++c) {
            QString text = drawn_.aaa.rawText(r, drawn_.aaa.columns()[c]);
            // Head counts show their first column as a date; for pay it is a month number and
            // stays as read.
            if (c == 0 && !s.pay) text = drawn_.aaa.date(r, drawn_.aaa.columns()[c]).toString(QStringLiteral("dd-MM-yyyy"));
            if (s.pay && c >= 2) text = idnum::rupiahText(drawn_.aaa.value(r, c).toLongLong());  // 999.999.999.999
            table_->setItem(r, c, new QTableWidgetItem(text));
        }
    table_->resizeColumnsToContents();
    render();
}

// Redraws in another type without a new query, so a changed year or semester does not show yet.
void layareis::chooseType(int position) {
    jenis_->setCurrentIndex(position);
    if (!selectionOk()) return;
    // With no report drawn, statistic_ is negative and render would index outside the list.
    if (statistic_ < 0 || position < 0) return;
    type_ = position + 1;
    render();
}

// Builds a complete new chart from the chart set and swaps it in at the end. Pay values arrive
// here already cut to millions.
void layareis::render() {
    const Statistic& s = statistics()[size_t(statistic_)];
    const db::ResultSet& data = drawn_.sample;
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("<b>%1</b><br>%2").arg(s.title, drawn_.subtitle));
    QStringList categories;
    for (int r = 0; r < data.rowCount(); ++r) categories << data.text(r, QStringLiteral("pdesc"));
    const int type = drawnType(type_);
    // Looks a value up by its series name, so total columns in the set are not drawn.
    auto value = [&](int r, int series) { return double(data.value(r, s.series[series]).toLongLong()); };
    // Call this after the series are in the chart: the loop attaches the axes only to series
    // already added. Horizontal bars put the months on the left and the amounts at the bottom.
    auto axes = [&](bool horizontal) {
        auto* cat = new QBarCategoryAxis;
        cat->append(categories);
        cat->setTitleText(QStringLiteral("Bulan"));
        auto* val = new QValueAxis;
        val->setTitleText(QStringLiteral("Jumlah"));
        chart->addAxis(cat, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
        chart->addAxis(val, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        for (QAbstractSeries* a : chart->series()) {
            a->attachAxis(cat);
            a->attachAxis(val);
        }
    };
    if (type == 1 || type == 2) {
        // One pie per series, side by side.
        const int n = int(s.series.size());
        for (int i = 0; i < n; ++i) {
            auto* pie = new QPieSeries;
            pie->setName(s.legends[i]);
            // Each slice carries its value beside its category.
            for (int r = 0; r < data.rowCount(); ++r)
                pie->append(QStringLiteral("%1: %2").arg(categories[r], sliceValueText(value(r, i))), value(r, i))
                    ->setLabelVisible(true);
            // The width is shared among the pies. With four series each has size 0.225, with
            // centres at 0.125, 0.375, 0.625 and 0.875.
            pie->setPieSize(0.9 / n);
            pie->setHorizontalPosition((i + 0.5) / n);
            // The hole shrinks with the pie and stays smaller than it: 0.0875 against 0.225 for
            // four series.
            if (type == 2) pie->setHoleSize(0.35 / n);
            if (s.highlight)
                connect(pie, &QPieSeries::hovered, pie, [](QPieSlice* slice, bool on) { slice->setExploded(on); });
            chart->addSeries(pie);
        }
    } else if (type >= 4 && type <= 6 || type == 10) {
        // Running height per row, used by type 10 only. With values 3 and 5 in one row, the first
        // area spans 0 to 3 and the second 3 to 8.
        std::vector<double> base(size_t(data.rowCount()), 0.0);
        for (int i = 0; i < s.series.size(); ++i) {
            QXYSeries* line = type == 4 ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
            auto* lower = new QLineSeries;
            for (int r = 0; r < data.rowCount(); ++r) {
                const double y = value(r, i) + (type == 10 ? base[size_t(r)] : 0.0);
                // The lower edge must be taken before base is raised below, or the area would have
                // no height.
                lower->append(r, type == 10 ? base[size_t(r)] : 0.0);
                line->append(r, y);
                if (type == 10) base[size_t(r)] = y;
            }
            QAbstractSeries* added = line;
            if (type == 6 || type == 10) {
                // The cast holds because only type 4 creates a scatter series, and that type never
                // gets here.
                auto* area = new QAreaSeries(static_cast<QLineSeries*>(line), lower);
                area->setPointLabelsVisible(true);
                added = area;
            } else {
                line->setPointLabelsVisible(true);
                line->setPointLabelsFormat(QStringLiteral("@yPoint"));
                // Points and lines have no lower edge, so the unused series is freed.
                delete lower;
            }
            added->setName(s.legends[i]);
            chart->addSeries(added);
        }
        // Default axes are derived from the series present, so this follows the loop. They are
        // numeric: x is the row index from 0, not the month label.
        chart->createDefaultAxes();
        if (!chart->axes(Qt::Horizontal).isEmpty()) chart->axes(Qt::Horizontal).first()->setTitleText(QStringLiteral("Bulan"));
        if (!chart->axes(Qt::Vertical).isEmpty()) chart->axes(Qt::Vertical).first()->setTitleText(QStringLiteral("Jumlah"));
    } else {
        QAbstractBarSeries* bars = nullptr;
        // Types 12 to 14 lie on their side. Types 7, 8 and 11 share the plain bar series, and 11
        // differs only in its shading.
        const bool horizontal = type >= 12;
        if (type == 9) bars = new QStackedBarSeries;
        else if (type == 12 || type == 13) bars = new QHorizontalBarSeries;
        else if (type == 14) bars = new QHorizontalStackedBarSeries;
        else bars = new QBarSeries;
        for (int i = 0; i < s.series.size(); ++i) {
            auto* set = new QBarSet(s.legends[i]);
            for (int r = 0; r < data.rowCount(); ++r) *set << value(r, i);
            if (type == 11) {
                // A drawn depth: each bar shaded from its face to a darker side, with a dark edge.
                const QColor face = QColor::fromHsv((i * 67) % 360, 160, 230);
                QLinearGradient g(0, 0, 1, 0);
                // Object mode measures the gradient across each bar, so 0.7 is 70 percent of its
                // width. The close stops at 0.7 and 0.71 make a sharp edge instead of a blend.
                g.setCoordinateMode(QGradient::ObjectMode);
                g.setColorAt(0.0, face);
                g.setColorAt(0.7, face);
                g.setColorAt(0.71, face.darker(160));
                g.setColorAt(1.0, face.darker(200));
                set->setBrush(g);
                set->setPen(QPen(face.darker(250), 1.5));
            }
            if (s.highlight)
                connect(set, &QBarSet::hovered, set, [set](bool on, int) { set->setBorderColor(on ? Qt::red : Qt::black); });
            bars->append(set);
        }
        bars->setLabelsVisible(true);
        chart->addSeries(bars);
        // Comes after addSeries, since the axes attach to what the chart holds.
        axes(horizontal);
    }
    // setChart hands ownership of the previous chart back to the caller, so it is fetched first
    // and deleted once the view no longer uses it.
    QChart* old = view_->chart();
    view_->setChart(chart);
    delete old;
}

}  // namespace vendaro::statistics
