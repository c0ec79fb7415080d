/*
 * Declares a dialog whose contents travel as one SkppForm: setForm() fills the boxes and form()
 * reads them back. It holds the AppState by reference, so the state must outlive the dialog, while
 * the output plan is kept as a copy.
 */
#pragma once
// skpppegawai, "Surat Keterangan Penghentian Pembayaran": the salary-stop
// certificate of the employee in MNIP, saved with the last salary and printed
// with the layout of its kind.
#include <QDialog>
#include <array>
#include <memory>

#include "core/appstate.h"
#include "history/events/eventui.h"
#include "core/dialogs/calendarmodel.h"
#include "history/events/skpp.h"
#include "platform/ui/typedentries.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace vendaro::history {

class skpppegawai : public QDialog {
    Q_OBJECT
public:
    // The default for today is evaluated at each call, not once, so a dialog opened after midnight
    // gets the new day.
    explicit skpppegawai(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void chooseKind(int kind);
    SkppForm form() const;
    void setForm(const SkppForm& f);
    void pickSignatory();
    bool simpan();
    bool cetak();
    // planSet_ lets a plan that was handed in be told from the default-constructed plan_, even
    // when both hold equal values.
    void setPlan(const report::OutputPlan& p) { plan_ = p; planSet_ = true; }
    QString dateCaption() const;
    QLineEdit* box(const char* name) const;

private:
    void pickDate(QLineEdit* box, CalendarKind kind);

    AppState& state_;
    QDate today_;
    report::OutputPlan plan_;
    bool planSet_ = false;
    bool ketNull_ = true;
    QComboBox* jenis_;
    QLabel* dateLabel_;
    QLineEdit *nip_, *nama_, *kdpangkat_, *pangkat_, *jabatan_, *unit_;
    QLineEdit *nomorKep_, *penerbit_, *tglKep_, *tanggalKind_, *pindahKe_, *nomorSkpp_, *tanggal_, *gajiSampai_;
    QLineEdit *hutang_, *ket_, *jabKepala_, *nmKepala_, *nipKepala_, *penpok_;
    // The braces start the seven pointers as null; the plain box pointers around them have no
    // initialiser.
    std::array<QLineEdit*, 7> tembusan_{};
    QPlainTextEdit* catatan_;
    QRadioButton *preview_, *printer_;
    std::unique_ptr<ui::TypedEntries> entries_;
};

}  // namespace vendaro::history
