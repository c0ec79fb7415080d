/*
 * Edits the parameter set that takes effect on a given date. The table from paramFields() drives
 * the whole screen: the constructor makes one box per field, loadDate() fills the boxes and
 * readBoxes() collects them, all finding a box by its column name in boxes_. Choosing a date in
 * the list loads that set, but saving and deleting go by the date box, so a new date can be typed
 * over loaded values. After a save or delete the date list is read again.
 */
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/screens.h"
#include "platform/common/idnumber.h"
#include "platform/ui/gridfit.h"
#include "platform/ui/numberbox.h"
#include "reference/tables/formkit.h"
#include "reference/tables/params.h"
#include "reference/tables/screens.h"

namespace vendaro::reference {

namespace {

class Tarif : public QDialog {
public:
    Tarif(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
        setObjectName(QStringLiteral("tarif"));
        setWindowTitle(QStringLiteral("Setting Tabel Parameter"));
        // Without a frame there is no title bar to close the window with; Keluar and Kembali both
        // do it.
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        setWindowState(Qt::WindowMaximized);
        dates_ = new QComboBox(this);
        dates_->setObjectName(QStringLiteral("caritmt"));
        date_ = kit::box(this, QStringLiteral("tmtberlaku"), 10);
        date_->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
        auto* dots = kit::button(this, QStringLiteral("..."), QStringLiteral("kalender"));
        auto* form = new QGridLayout;
        form->addWidget(new QLabel(QStringLiteral("Cari TMT Berlaku :"), this), 0, 0);
        form->addWidget(dates_, 0, 1);
        form->addWidget(new QLabel(QStringLiteral("TMT Berlaku :"), this), 1, 0);
        form->addWidget(date_, 1, 1);
        form->addWidget(dots, 1, 2);
        int row = 2;
        // Read before the loop, which needs the decimals for the box lengths; readBoxes() later
        // uses them as the limit for typed values.
        decimals_ = paramBoxDecimals(state_.conn());
        // For fields other than money the length is whole digits, one decimal mark and at least
        // two decimals: 3 whole digits with 2 decimals give 3 + 1 + 2 = 6, enough for "100,00",
        // and a column with 4 decimals gets 8. Money boxes get their limit from amountBoxFor.
        for (const ParamField& f : paramFields()) {
            const QString col = QString::fromLatin1(f.column);
            // The heading takes a grid row just before the PTKP1 field, so its place follows that
            // field's position in paramFields().
            if (col == QLatin1String("PTKP1")) form->addWidget(kit::heading(this, QStringLiteral("Tarif Pajak Progressif")), row++, 0, 1, 3);
            // Digits, the decimal mark and the decimals the column keeps; an
            // amount as typed with its points and ",00".
            auto* b = kit::box(this, col.toLower(), f.kind == ParamKind::Money ? 0 : f.intDigits + 1 + std::max(2, decimals_[col]));
            if (f.kind == ParamKind::Money) ui::amountBoxFor(b, f.intDigits);
            b->setAlignment(Qt::AlignRight);
            boxes_[col] = b;
            form->addWidget(new QLabel(QString::fromLatin1(f.label), this), row, 0);
            form->addWidget(b, row, 1);
            if (f.kind == ParamKind::Percent) form->addWidget(new QLabel(QStringLiteral("(%)"), this), row, 2);
            ++row;
        }
        wanita_ = new QCheckBox(QStringLiteral("PTKP Pegawai wanita Kawin  = PTKP Diri sendiri"), this);
        wanita_->setObjectName(QStringLiteral("ptkpwanita"));
        jiwa_ = new QCheckBox(QStringLiteral("Kode Jiwa berdasarkan kondisi awal tahun"), this);
        jiwa_->setObjectName(QStringLiteral("kodejiwa"));
        form->addWidget(wanita_, row++, 0, 1, 3);
        form->addWidget(jiwa_, row++, 0, 1, 3);

        auto* simpan = kit::button(this, QStringLiteral("Simpan"), QStringLiteral("simpan"));
        auto* hapus = kit::button(this, QStringLiteral("Hapus"), QStringLiteral("hapus"));
        auto* keluar = kit::button(this, QStringLiteral("Keluar"), QStringLiteral("keluar"));
        auto* kembali = kit::button(this, QStringLiteral("Kembali"), QStringLiteral("kembali"));
        kembali->setFlat(true);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(simpan);
        buttons->addWidget(hapus);
        buttons->addWidget(keluar);
        buttons->addStretch();
        buttons->addWidget(kembali);

        auto* links = new QVBoxLayout;
        links->addWidget(new QLabel(QStringLiteral("Setting Tarif :"), this));
        const struct {
            const char* text;
            const char* screen;
        } linkDefs[] = {{"Gaji Pokok", "tarifgajipokok"}, {"Struktural", "feselon_tbl"}, {"Fungsional", "jabatan_tbl"},
                        {"Umum", nullptr},         {"Kemahalan", nullptr},        {"Terpencil", nullptr},
                        {"Fungsi Khusus", nullptr}};
        for (const auto& l : linkDefs) {
            // The object name is the text in lower case without spaces: "Gaji Pokok" becomes
            // "link_gajipokok". Changing a caption therefore changes the name the button is found
            // by.
            auto* b = kit::button(this, QString::fromLatin1(l.text), QStringLiteral("link_") + QString::fromLatin1(l.text).toLower().remove(QLatin1Char(' ')));
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QStringLiteral("QPushButton:hover { font-weight: bold; text-decoration: underline; }"));
            links->addWidget(b);
            if (l.screen) {
                const QString screen = QString::fromLatin1(l.screen);
                // The screen name is captured by value, because the handler runs long after the
                // loop variable and the local table are gone.
                connect(b, &QPushButton::clicked, this, [this, screen] {
                    if (state_.screens) state_.screens->open(screen, state_, this);
                });
            }
        }
        links->addStretch();

        auto* body = new QHBoxLayout;
        body->addLayout(form, 3);
        body->addLayout(links, 1);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QStringLiteral("Setting Tabel Parameter")));
        lay->addLayout(body);
        lay->addLayout(buttons);

        // activated reports the user's choice only, so refilling the list or resetting its index
        // does not load anything over the boxes.
        connect(dates_, &QComboBox::activated, this, [this](int i) { loadDate(dayFromText(dates_->itemText(i))); });
        // The calendar gets the date now in the box and hands its answer back in the same
        // variable, which is then written to the box.
        connect(dots, &QPushButton::clicked, this, [this] {
            QDate d = dayFromText(date_->text());
            calendar01(state_, d, this);
            date_->setText(dayText(d));
        });
        connect(simpan, &QPushButton::clicked, this, [this] { save(); });
        connect(hapus, &QPushButton::clicked, this, [this] { remove(); });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
        connect(kembali, &QPushButton::clicked, this, &QDialog::reject);
        // Comes last because clearBoxes() needs every box and check to exist. The screen starts
        // with no date and zero values.
        fillDates();
        clearBoxes();
    }

private:
    void fillDates() {
        dates_->clear();
        for (const QDate& d : paramDates(state_.conn())) dates_->addItem(dayText(d));
        // Adding the first item selects it, so the choice is cleared to keep the list from naming
        // a date whose values are not in the boxes.
        dates_->setCurrentIndex(-1);
    }
    void clearBoxes() {
        date_->clear();
        for (auto& [col, b] : boxes_) b->setText(QStringLiteral("0"));
        wanita_->setChecked(false);
        jiwa_->setChecked(false);
    }
    void loadDate(const QDate& d) {
        // A date without a stored set leaves the boxes untouched.
        auto e = loadParams(state_.conn(), d);
        if (!e) return;
        // This also sets the key that a following save or delete will use.
        date_->setText(dayText(e->tmt));
        for (const ParamField& f : paramFields()) {
            const QString col = QString::fromLatin1(f.column);
            const Decimal v = e->shown[col];
            QLineEdit* b = boxes_[col];
            if (f.kind != ParamKind::Money) {
                // The stored precision, so that a re-save stores the same value.
                b->setText(idnum::decimalText(v, shownDecimals(f, v)));
                continue;
            }
            // An amount equal to its truncated value is shown without decimals, any other with
            // two: 1500 equals 1500 and gets none, while 1500.25 differs from 1500 and keeps both.
            const bool whole = v == Decimal::fromInt(v.truncated());
            b->setText(QString::fromStdString(whole ? v.toString(0) : v.toString(2)));
        }
        wanita_->setChecked(e->ptkpwanita);
    }
    // Stops at the first box that cannot be read and returns false. The entry is then only partly
    // filled and must be dropped, as save() does.
    bool readBoxes(ParamEntry& e) {
        e.tmt = dayFromText(date_->text());
        e.ptkpwanita = wanita_->isChecked();
        for (const ParamField& f : paramFields()) {
            const QString col = QString::fromLatin1(f.column);
            QLineEdit* b = boxes_[col];
            // The name tells the user which of the many boxes a message is about.
            const QString name = QStringLiteral("NILAI %1").arg(boxName(f));
            if (f.kind != ParamKind::Money) {
                // At most the decimals its column keeps: nothing typed is rounded away.
                const std::optional<Decimal> v = ui::readDecimal(*state_.dialogs, this, b, name, decimals_[col]);
                if (!v) return false;
                e.shown[col] = *v;
                continue;
            }
            // Whole rupiah typed the Indonesian way ("500.000", "1.500.000,00"); empty is 0.
            const std::optional<int64_t> v = ui::readRupiah(*state_.dialogs, this, b, name);
            if (!v) return false;
            e.shown[col] = Decimal::fromInt(*v);
        }
        return true;
    }
    void save() {
        // Two cases are kept apart: no value ends the save at once, while a value holding an
        // invalid date means there is no date to save under, which gets its own message.
        const std::optional<QDate> tmt = checkDateBox(*state_.dialogs, this, date_, QStringLiteral("TMT BERLAKU"));
        if (!tmt) return;
        if (!tmt->isValid()) {
            state_.dialogs->message(this, QStringLiteral("TMT BERLAKU HARUS DIISI"), QStringLiteral("INFO"), ui::Icon::Warning);
            return;
        }
        ParamEntry e;
        // All boxes are read before anything is stored, so one bad value keeps the whole set from
        // being written.
        if (!readBoxes(e)) return;
        const StoreOutcome out = saveParams(state_.conn(), e);
        if (!out.ok) {
            state_.dialogs->message(this, QStringLiteral("DATA GAGAL DISIMPAN\n%1").arg(out.error), QStringLiteral("INFO"), ui::Icon::Warning);
            return;
        }
        state_.dialogs->message(this, QStringLiteral("DATA TELAH DISIMAN"), QStringLiteral("INFO"), ui::Icon::Information);
        // A newly saved date appears in the list this way. The boxes keep the saved values, though
        // the list no longer marks a date as chosen.
        fillDates();
    }
    void remove() {
        // The date box decides what is deleted, not the date list, so a date can be typed and
        // deleted without being loaded first.
        const std::optional<QDate> tmt = checkDateBox(*state_.dialogs, this, date_, QStringLiteral("TMT BERLAKU"));
        if (!tmt) return;
        const QDate d = *tmt;
        if (!d.isValid()) {
            state_.dialogs->message(this, QStringLiteral("TMT BERLAKU HARUS DIISI"), QStringLiteral("INFO"), ui::Icon::Warning);
            return;
        }
        if (!state_.dialogs->question(this, QStringLiteral("YAKIN DATA AKAN DIHAPUS ?"), QStringLiteral("QUESTION"))) return;
        const StoreOutcome out = deleteParams(state_.conn(), d);
        if (!out.ok) {
            state_.dialogs->message(this, QStringLiteral("DATA GAGAL DIHAPUS\n%1").arg(out.error), QStringLiteral("INFO"), ui::Icon::Warning);
            return;
        }
        // The statement worked but matched no row. The boxes keep their contents, so a mistyped
        // date can be corrected.
        if (out.rows == 0) {
            state_.dialogs->message(this, QStringLiteral("DATA TIDAK DITEMUKAN"), QStringLiteral("INFO"), ui::Icon::Information);
            return;
        }
        state_.dialogs->message(this, QStringLiteral("DATA TELAH DIHAPUS"), QStringLiteral("INFO"), ui::Icon::Information);
        fillDates();
        // The deleted set would otherwise stay in the boxes, and the next Simpan would store it
        // again.
        clearBoxes();
    }

    AppState& state_;
    QComboBox* dates_;
    QLineEdit* date_;
    // Keyed by column name, the link between a field of paramFields() and its box; filled once in
    // the constructor. The dialog owns the boxes.
    std::map<QString, QLineEdit*> boxes_;
    std::map<QString, int> decimals_;  // decimals each percentage and factor box takes
    QCheckBox *wanita_, *jiwa_;
};

}  // namespace

// The connection must be there before construction, since the constructor already reads the column
// decimals and the list of dates.
void openTarif(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    Tarif d(state, parent);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
