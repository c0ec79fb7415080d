/*
 * Maintains the basic pay scale in a full-screen dialog. Group, effective date and rank choose a
 * set of lines, and single lines are saved or deleted by years of service. Two larger jobs sit
 * beside this: loading the 2012 scale from a CSV file and updating the employees by a plan that is
 * confirmed first. The choices live in the widgets alone, and each action reads them again through
 * key() or typedKey(). Storage is left to the scale and gapok2012 functions, whose outcomes are
 * shown as messages here.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/appstate.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/spreadsheet.h"
#include "reference/tables/formkit.h"
#include "reference/tables/gapok2012.h"
#include "reference/tables/scale.h"
#include "reference/tables/screens.h"
#include "platform/ui/gridfit.h"
#include "platform/ui/numberbox.h"

namespace vendaro::reference {

namespace {

// Group, date and rank together pick the lines in the grid; the years of service pick one line
// among them.
class Tarifgajipokok : public QDialog {
public:
    Tarifgajipokok(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
        setObjectName(QStringLiteral("tarifgajipokok"));
        setWindowTitle(QStringLiteral("Setting Tabel Gaji Pokok"));
        // Added to the existing flags so the window stays a dialog. With no frame there is no
        // close button, so Kembali is the visible way out.
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        setWindowState(Qt::WindowMaximized);
        pns_ = new QRadioButton(QStringLiteral("P N S"), this);
        pns_->setObjectName(QStringLiteral("pns"));
        pejabat_ = new QRadioButton(QStringLiteral("Pejabat Negara"), this);
        pejabat_->setObjectName(QStringLiteral("pejabatnegara"));
        auto* group = new QButtonGroup(this);
        // The ids 1 and 2 are the group numbers themselves: the click handler passes them to
        // chooseGroup(), and group() must return the same ones.
        group->addButton(pns_, 1);
        group->addButton(pejabat_, 2);
        dates_ = new QComboBox(this);
        dates_->setObjectName(QStringLiteral("caritmt"));
        date_ = kit::box(this, QStringLiteral("tmtberlaku"), 10);
        auto* dots = kit::button(this, QStringLiteral("..."), QStringLiteral("kalender"));
        ranks_ = new QComboBox(this);
        ranks_->setObjectName(QStringLiteral("pangkat"));
        grid_ = kit::grid(this, QStringLiteral("grid"), {QStringLiteral("Masker"), QStringLiteral("Gaji Pokok")});
        masker_ = kit::box(this, QStringLiteral("masker"), 2);
        nilai_ = kit::box(this, QStringLiteral("gajipokok"));
        ui::amountBoxFor(nilai_, 9);  // the scale takes up to 999.999.999
        masker_->setText(QStringLiteral("0"));
        nilai_->setText(QStringLiteral("0"));
        auto* simpan = kit::button(this, QStringLiteral(" Simpan"), QStringLiteral("simpan"));
        auto* hapus = kit::button(this, QStringLiteral(" Hapus "), QStringLiteral("hapus"));
        auto* excel = kit::button(this, QStringLiteral("  Excel"), QStringLiteral("excel"));
        auto* isi = kit::button(this, QStringLiteral("Isi tabel  Gaji Pokok tahun 2012 Otomatis "), QStringLiteral("isi2012"));
        auto* update = kit::button(this, QStringLiteral("Update Data Pegawai dengan Gaji Pokok Baru"), QStringLiteral("updatepegawai"));
        auto* kembali = kit::button(this, QStringLiteral("Kembali"), QStringLiteral("kembali"));
        kembali->setFlat(true);
        progress_ = new QProgressBar(this);
        progress_->setObjectName(QStringLiteral("progress"));
        progressText_ = new QLabel(QStringLiteral("In Progress"), this);
        percent_ = new QLabel(QStringLiteral("0 %"), this);
        percent_->setObjectName(QStringLiteral("persen"));
        // Shown only while updateEmployees() runs.
        progress_->hide();
        progressText_->hide();
        percent_->hide();

        auto* form = new QGridLayout;
        // The counter moves on with the last widget of each line, so a label has to be added
        // before the field that stands beside it.
        int row = 0;
        auto* kel = new QHBoxLayout;
        kel->addWidget(new QLabel(QStringLiteral("Kelompok"), this));
        kel->addWidget(pns_);
        kel->addWidget(pejabat_);
        form->addLayout(kel, row++, 0, 1, 3);
        form->addWidget(new QLabel(QStringLiteral("Cari TMT Berlaku"), this), row, 0);
        form->addWidget(dates_, row++, 1);
        form->addWidget(new QLabel(QStringLiteral("TMT Berlaku"), this), row, 0);
        form->addWidget(date_, row, 1);
        form->addWidget(dots, row++, 2);
        form->addWidget(new QLabel(QStringLiteral("Pangkat/Gol"), this), row, 0);
        form->addWidget(ranks_, row++, 1);
        form->addWidget(grid_, row++, 0, 1, 3);
        form->addWidget(new QLabel(QStringLiteral("No.Urut/Masa Kerja"), this), row, 0);
        form->addWidget(masker_, row++, 1);
        form->addWidget(new QLabel(QStringLiteral("Gaji Pokok"), this), row, 0);
        form->addWidget(nilai_, row++, 1);
        auto* buttons = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(simpan), static_cast<QWidget*>(hapus), static_cast<QWidget*>(excel)}) buttons->addWidget(w);
        buttons->addStretch();
        buttons->addWidget(kembali);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QStringLiteral("Setting Tabel Gaji Pokok")));
        lay->addLayout(form);
        lay->addLayout(buttons);
        lay->addWidget(isi);
        lay->addWidget(update);
        auto* prog = new QHBoxLayout;
        prog->addWidget(progressText_);
        prog->addWidget(progress_);
        prog->addWidget(percent_);
        lay->addLayout(prog);

        connect(group, &QButtonGroup::idClicked, this, [this](int id) { chooseGroup(id); });
        // activated is sent for a user's choice only, so clearing and refilling the list in
        // chooseGroup() doesn't overwrite the date box.
        connect(dates_, &QComboBox::activated, this, [this](int i) { date_->setText(dates_->itemText(i)); });
        connect(dots, &QPushButton::clicked, this, [this] {
            QDate d = dayFromText(date_->text());
            calendar01(state_, d, this);
            date_->setText(dayText(d));
            refresh();
        });
        connect(ranks_, &QComboBox::activated, this, [this](int) { refresh(); });
        connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) {
            // refresh() fills both cells of every row it makes, so item() finds a cell for a
            // clicked row.
            masker_->setText(grid_->item(r, 0)->text());
            nilai_->setText(grid_->item(r, 1)->text());
        });
        connect(simpan, &QPushButton::clicked, this, [this] { save(); });
        connect(hapus, &QPushButton::clicked, this, [this] { remove(); });
        // The pivot is built from the date alone; the chosen group and rank play no part in it.
        connect(excel, &QPushButton::clicked, this, [this] { testexcel(state_, scalePivot(state_.conn(), dayFromText(date_->text())), this); });
        connect(isi, &QPushButton::clicked, this, [this] { fill2012(); });
        connect(update, &QPushButton::clicked, this, [this] { updateEmployees(); });
        connect(kembali, &QPushButton::clicked, this, &QDialog::reject);
    }

private:
    // 0 stands for no group chosen yet, the state in which the dialog opens.
    int group() const { return pns_->isChecked() ? 1 : pejabat_->isChecked() ? 2 : 0; }
    // Collects the choices without checking them: the date may be invalid, the rank is empty while
    // nothing is selected, and the years of service keep their default. refresh() works with this;
    // save and delete go through typedKey().
    ScaleKey key() const {
        ScaleKey k;
        k.kelompok = group();
        k.tmt = dayFromText(date_->text());
        k.pangkat = ranks_->currentIndex() >= 0 ? ranks_->currentText() : QString();
        return k;
    }
    // The key with the typed years of service, after the choices: years that are
    // no whole number are refused by the shared reader, years past 99 by the
    // key's check. Empty once a refusal was shown.
    std::optional<ScaleKey> typedKey() {
        if (!checkDateBox(*state_.dialogs, this, date_, QStringLiteral("TMT Berlaku"))) return std::nullopt;
        ScaleKey k = key();
        // The first check runs before the years are read, so a missing choice is reported ahead of
        // a bad number. The second, further down, covers the years.
        QString refusal = scaleKeyRefusal(k);
        if (refusal.isEmpty()) {
            const std::optional<int64_t> m = ui::readWhole(*state_.dialogs, this, masker_, QStringLiteral("MASA KERJA"), std::nullopt);
            if (!m) return std::nullopt;
            // Capped before narrowing to int, because a huge number could wrap into a valid one:
            // 4294967301 would become 5 in 32 bits. With the cap it becomes 100, which the key
            // check refuses, and 40 stays 40.
            k.masker = static_cast<int>(std::min<int64_t>(*m, 100));
            refusal = scaleKeyRefusal(k);
        }
        if (!refusal.isEmpty()) {
            info(refusal);
            return std::nullopt;
        }
        return k;
    }
    // Loads the dates and ranks that belong to the group. A combo box selects its first entry by
    // itself when filled, so the index is put back to -1; otherwise key() would return a rank
    // nobody chose.
    void chooseGroup(int id) {
        dates_->clear();
        for (const QDate& d : scaleDates(state_.conn(), id)) dates_->addItem(dayText(d));
        dates_->setCurrentIndex(-1);
        ranks_->clear();
        ranks_->addItems(scaleRanks(state_.conn(), id));
        ranks_->setCurrentIndex(-1);
    }
    // Empties the grid first, so an incomplete choice leaves it blank instead of showing the lines
    // of the previous rank.
    void refresh() {
        const ScaleKey k = key();
        grid_->setRowCount(0);
        if (k.pangkat.isEmpty() || !k.tmt.isValid()) return;
        const auto lines = scaleLines(state_.conn(), k.tmt, k.kelompok, k.pangkat);
        grid_->setRowCount(static_cast<int>(lines.size()));
        for (int r = 0; r < grid_->rowCount(); ++r) {
            kit::setCell(grid_, r, 0, QString::number(lines[r].masker));
            kit::setCell(grid_, r, 1, kit::amountText(lines[r].nilai));
        }
    }
    void info(const QString& text) { state_.dialogs->message(this, text, QStringLiteral("INFO"), ui::Icon::Information); }
    // The key is checked before the amount, and nothing is stored unless both can be read. The
    // grid is read again after a failure as well, so it shows what the table really holds.
    void save() {
        const std::optional<ScaleKey> k = typedKey();
        if (!k) return;
        int64_t nilai = 0;
        if (!kit::parseAmount(nilai_->text(), &nilai)) {
            info(kit::amountRefusal(QStringLiteral("GAJI POKOK"), nilai_->text()));
            return;
        }
        const StoreOutcome out = saveScaleRow(state_.conn(), *k, nilai);
        info(out.ok ? QStringLiteral("DATA TELAH DISIMPAN") : QStringLiteral("GAGAL DISIMPAN\n%1").arg(out.error));
        refresh();
    }
    // Needs only the key; the amount box is not looked at. The question comes after the checks, so
    // nobody is asked to confirm a delete that could not run.
    void remove() {
        const std::optional<ScaleKey> k = typedKey();
        if (!k) return;
        if (!state_.dialogs->question(this, QStringLiteral("YAKIN DATA AKAN DIHAPUS ?"), QStringLiteral("QUESTION"))) return;
        const StoreOutcome out = deleteScaleRow(state_.conn(), *k);
        if (!out.ok) info(QStringLiteral("DATA GAGAL DIHAPUS\n%1").arg(out.error));
        else info(out.rows ? QStringLiteral("DATA TELAH DIHAPUS") : QStringLiteral("DATA TIDAK DITEMUKAN"));
        refresh();
    }
    // Works in stages: pick the file, check its whole text, ask about unusual raises, then load.
    // Stopping at any stage before loadScale2012 leaves the table untouched.
    void fill2012() {
        const QString path = state_.dialogs->openFileName(this, QStringLiteral("File Gaji Pokok 2012"), state_.folders.installation,
                                                          QStringLiteral("CSV (*.csv *.txt)"));
        // An empty path means the file dialog was cancelled, so no message is shown.
        if (path.isEmpty()) return;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            info(QStringLiteral("FILE %1 TIDAK DAPAT DIBACA").arg(path));
            return;
        }
        // Latin-1 maps each byte to one character, so the conversion can't fail on any file;
        // judging the content is left to the check.
        const Scale2012Check c = checkScale2012(QString::fromLatin1(f.readAll()));
        // A refusal ends the job, while the warnings below can be accepted by the user.
        if (!c.refusal.isEmpty()) {
            info(c.refusal);
            return;
        }
        if (!c.warnings.isEmpty() &&
            !state_.dialogs->question(this, QStringLiteral("KENAIKAN DI LUAR KEBIASAAN:\n%1\nTETAP DIISI ?").arg(c.warnings.join(QLatin1Char('\n'))),
                                      QStringLiteral("QUESTION")))
            return;
        // Loads from the checked result and doesn't read the file again, so what was confirmed is
        // what is stored.
        const Scale2012Outcome out = loadScale2012(state_.conn(), c);
        if (!out.ok) {
            info(QStringLiteral("GAGAL DISIMPAN\n%1").arg(out.error));
            return;
        }
        state_.dialogs->message(this, QStringLiteral("Tabel Telah diisi !!"), QString(), ui::Icon::None);
    }
    // The plan is made first, the question is worded from it, and the same plan is then run, so
    // the user agrees to the very plan that is carried out.
    void updateEmployees() {
        const BulkPlan plan = planBulkUpdate(state_.conn());
        if (!plan.ok) {
            info(QStringLiteral("GAGAL DISIMPAN\n%1").arg(plan.error));
            return;
        }
        if (!state_.dialogs->question(this, bulkQuestion(plan), QStringLiteral("QUESTION"))) return;
        // The bar and label keep the values of an earlier run, so both go back to zero before they
        // are shown.
        progress_->setValue(0);
        percent_->setText(QStringLiteral("0 %"));
        progress_->show();
        progressText_->show();
        percent_->show();
        // The callback receives the progress as a percentage, which fits the default 0 to 100
        // range of the bar. It uses this dialog's widgets, so it must not be called once the
        // dialog is gone.
        const StoreOutcome out = runBulkUpdate(state_.conn(), plan, [this](int p) {
            progress_->setValue(p);
            percent_->setText(QStringLiteral("%1 %").arg(p));
        });
        // Hidden on success and on failure alike, before the closing message opens.
        progress_->hide();
        progressText_->hide();
        percent_->hide();
        info(out.ok ? QStringLiteral("UPDATE DATA PEGAWAI SELESAI") : QStringLiteral("UPDATE DATA PEGAWAI GAGAL\n%1").arg(out.error));
    }

    // Must outlive the dialog. The widgets below are children of the dialog or its layouts'
    // parent, so Qt deletes them and no destructor is needed.
    AppState& state_;
    QRadioButton *pns_, *pejabat_;
    QComboBox *dates_, *ranks_;
    QLineEdit *date_, *masker_, *nilai_;
    QTableWidget* grid_;
    QProgressBar* progress_;
    QLabel *progressText_, *percent_;
};

}  // namespace

// Without a connection the dialog is not built at all, since its lists and grid come from the
// database. It lives on the stack, so it is destroyed, and removed from its parent, when exec
// returns.
void openTarifgajipokok(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    Tarifgajipokok d(state, parent);
    state.dialogs->exec(d);
}

void openMtngapok(AppState& state, QWidget* parent) {
    QDialog d(parent);
    d.setObjectName(QStringLiteral("mtngapok"));
    d.setWindowTitle(QStringLiteral("Pemeliharaan Data Gaji Pokok"));
    d.setModal(true);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
