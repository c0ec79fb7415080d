/*
 * Edits one numbering template, found by year and document kind. Choosing a year or kind runs
 * load(), which copies the stored template into the boxes; Simpan runs save(), which reads the
 * boxes through shown(), lets templateRefusal object, asks before the counter is lowered and then
 * stores the result. The boxes are the only working copy, so a load that finds a template replaces
 * whatever was typed. Database access goes through the shared AppState connection, which
 * openSetnomor checks before the dialog is built.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "platform/ui/numberbox.h"
#include "platform/common/idnumber.h"
#include "reference/numbers.h"
#include "reference/tables/formkit.h"
#include "reference/tables/screens.h"

namespace vendaro::reference {

namespace {

class Setnomor : public QDialog {
public:
    Setnomor(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
        setObjectName(QStringLiteral("setnomor"));
        setWindowTitle(QStringLiteral("Setting Nomor SPM / SP2D"));
        setModal(true);
        tahun_ = new QComboBox(this);
        tahun_->setObjectName(QStringLiteral("tahun"));
        tahun_->setEditable(true);
        for (int y : templateYears(QDate::currentDate())) tahun_->addItem(QString::number(y));
        // A combo box selects its first item as soon as one is added. Index -1 undoes that, so the
        // dialog opens with no year chosen, and load() can tell "not chosen" from a real choice.
        tahun_->setCurrentIndex(-1);
        jenis_ = new QComboBox(this);
        jenis_->setObjectName(QStringLiteral("jenis"));
        jenis_->addItems({QStringLiteral("SPM"), QStringLiteral("SP2D"), QStringLiteral("SKPP")});
        jenis_->setCurrentIndex(-1);
        kode_ = kit::box(this, QStringLiteral("kode"), 10);
        nomor_ = kit::box(this, QStringLiteral("nourut"), 10);
        nomor_->setText(QStringLiteral("0"));
        teks_ = kit::box(this, QStringLiteral("klasifikasi"), 50);
        bulan_ = new QCheckBox(QStringLiteral("Bulan"), this);
        bulan_->setObjectName(QStringLiteral("bulan"));
        thn_ = new QCheckBox(QStringLiteral("Tahun"), this);
        thn_->setObjectName(QStringLiteral("tahuncek"));
        auto* simpan = kit::button(this, QStringLiteral("Simpan"), QStringLiteral("simpan"));
        auto* keluar = kit::button(this, QStringLiteral("Keluar"), QStringLiteral("keluar"));
        auto* form = new QGridLayout;
        int r = 0;
        const std::pair<const char*, QWidget*> rows[] = {{"Tahun", tahun_}, {"Jenis", jenis_}, {"Kode", kode_}, {"No.urut", nomor_}, {"Klasifikasi", teks_}};
        for (const auto& [label, w] : rows) {
            form->addWidget(new QLabel(QString::fromLatin1(label), this), r, 0);
            form->addWidget(w, r++, 1);
        }
        auto* checks = new QHBoxLayout;
        checks->addWidget(bulan_);
        checks->addWidget(thn_);
        form->addLayout(checks, r++, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(simpan);
        buttons->addWidget(keluar);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QStringLiteral("Setting Nomor Urut SPM dan  SP2D")));
        lay->addLayout(form);
        lay->addLayout(buttons);
        lay->addWidget(new QLabel(QStringLiteral("Keterangan :"), this));
        for (const char* t : {"Tahun :  Disi dengan tahun anggaran", "Jenis   : Pilih jenis SPM/SP2D/SKPP",
                              "Kode   : Disi dengan kode  ( Kosongkan jika tidak digunakan )", "Teks    : Tuliskan ketentuan / Klasifikasi Nomor",
                              "Bulan  : Pilih jika akan menampilkan Bulan", "Tahun : Pilih jika akan menampilkan Tahun"})
            lay->addWidget(new QLabel(QString::fromLatin1(t), this));
        // Both choices run the same load(), which does nothing until year and kind are both there,
        // so they can be made in either order. The activated signal comes from the user's action
        // and not from setCurrentIndex, so building the dialog loads nothing.
        connect(tahun_, &QComboBox::activated, this, [this](int) { load(); });
        connect(jenis_, &QComboBox::activated, this, [this](int) { load(); });
        connect(simpan, &QPushButton::clicked, this, [this] { save(); });
        connect(kode_, &QLineEdit::returnPressed, this, [this] { save(); });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    }

private:
    // The boxes as a template; nullopt (the box named) when the year or the
    // counter is no whole number.
    std::optional<NumberTemplate> shown() {
        NumberTemplate t;
        const std::optional<int64_t> year = ui::readWhole(*state_.dialogs, this, tahun_->lineEdit(), QStringLiteral("TAHUN"), 0);
        if (!year) return std::nullopt;
        // The range test comes before the cast: with a 32-bit int, 4294969320 would otherwise
        // narrow to 2024 and address a real year's template. As -1 it cannot be mistaken for one.
        t.tahun = *year > 9999 ? -1 : static_cast<int>(*year);
        // The names cross here: the chosen kind becomes the template's kode, while the box
        // labelled Kode fills teksawal. load() and the lookup in save() rely on the same mapping.
        // With no kind chosen, kode is empty.
        t.kode = jenis_->currentText();
        t.teksawal = kode_->text();
        const std::optional<int64_t> nomor = ui::readWhole(*state_.dialogs, this, nomor_, QStringLiteral("NO.URUT"), std::nullopt);
        if (!nomor) return std::nullopt;
        t.nomor = *nomor;
        t.teks = teks_->text();
        t.nmonth = bulan_->isChecked();
        t.nyear = thn_->isChecked();
        return t;
    }
    void load() {
        if (tahun_->currentText().trimmed().isEmpty() || jenis_->currentIndex() < 0) return;
        // The year as chosen from the list or typed; nothing is loaded for a text that is no year.
        const idnum::ReadRate year = idnum::decimal(tahun_->currentText(), 0);
        // The value may be read only after ok(), and the upper bound keeps the later cast to int
        // in range.
        if (!year.ok() || *year.value > Decimal::fromInt(9999)) return;
        auto t = readTemplate(state_.conn(), static_cast<int>(year.value->truncated()), jenis_->currentText());
        // With nothing stored for this year and kind, the boxes keep their present contents.
        if (!t) return;
        kode_->setText(t->teksawal.trimmed());
        nomor_->setText(QString::number(t->nomor));
        teks_->setText(t->teks.trimmed());
        bulan_->setChecked(t->nmonth);
        thn_->setChecked(t->nyear);
    }
    // Each step can end the save with nothing written: an unreadable box, a refusal, or a "no" to
    // the counter question.
    void save() {
        const std::optional<NumberTemplate> typed = shown();
        if (!typed) return;
        const NumberTemplate& t = *typed;
        if (QString r = templateRefusal(t); !r.isEmpty()) {
            state_.dialogs->message(this, r, QStringLiteral("INFO"), ui::Icon::Warning);
            return;
        }
        // The counter is compared with what is stored now, not with what load() once showed. With
        // 120 stored, typing 100 brings the question, while 120 or more goes straight on; so does
        // a year and kind with no template yet.
        if (auto stored = readTemplate(state_.conn(), t.tahun, t.kode); stored && t.nomor < stored->nomor) {
            if (!state_.dialogs->question(this,
                                          QStringLiteral("NO.URUT %1 LEBIH KECIL DARI NOMOR BERIKUTNYA %2: NOMOR YANG SUDAH DIBERIKAN AKAN TERULANG. "
                                                         "LANJUTKAN ?")
                                              .arg(t.nomor)
                                              .arg(stored->nomor),
                                          QStringLiteral("QUESTION")))
                return;
        }
        // Reached for a new template, a counter that is not lower, or a lowering the user
        // confirmed. The dialog stays open after success and failure alike, so the values can be
        // corrected and saved again.
        const db::ExecResult st = saveTemplate(state_.conn(), t);
        if (!st.ok) {
            state_.dialogs->message(this, QStringLiteral("SETTING NOMOR GAGAL DISIMPAN\n%1").arg(st.error), QStringLiteral("INFO"), ui::Icon::Warning);
            return;
        }
        state_.dialogs->message(this, QStringLiteral("SETTING NOMOR TELAH DISIMPAN"), QStringLiteral("INFO"), ui::Icon::Information);
    }

    // Held by reference, so the AppState must outlive the dialog.
    AppState& state_;
    // The boxes and checks are children of the dialog, which deletes them; these pointers own
    // nothing.
    QComboBox *tahun_, *jenis_;
    QLineEdit *kode_, *nomor_, *teks_;
    QCheckBox *bulan_, *thn_;
};

}  // namespace

// The dialog is a local object, so its unsaved contents are gone once exec returns.
void openSetnomor(AppState& state, QWidget* parent) {
    if (!kit::connectedOrSay(state, parent)) return;
    Setnomor d(state, parent);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
