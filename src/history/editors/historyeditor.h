#pragma once
// The screen base of the six history editors: the form of the history views
// with the month box and its month calendar, the decree boxes ("Tgl
// Keputusan" with the day calendar, "Penerbit Skep" completing from the
// typed entries), the picker-filled code boxes, and " Simpan", " Hapus",
// " Baru" enabled by the right "111". An editor adds its boxes, its save
// values and its "Baru".
#include <QVariantMap>
#include <memory>
#include <vector>

#include "history/historyform.h"
#include "history/historylogic.h"

namespace vendaro::ui {
class TypedEntries;
}

namespace vendaro::history {

class HistoryEditor : public HistoryForm {
    Q_OBJECT
public:
    HistoryEditor(AppState& state, const QString& name, const QString& title, QWidget* parent = nullptr);
    ~HistoryEditor() override;

    QLineEdit* monthBox() const { return month_; }
    QPushButton* monthButton() const { return monthButton_; }
    QLineEdit* decreeDateBox() const { return decreeDate_; }
    QPushButton* decreeDateButton() const { return decreeButton_; }
    QPushButton* simpanButton() const { return simpan_; }
    QPushButton* hapusButton() const { return hapus_; }
    QPushButton* baruButton() const { return baru_; }

    virtual void save() = 0;
    virtual void remove() = 0;
    virtual void clearBoxes() = 0;
    virtual void reload() = 0;

protected:
    void addMonthRow(const QString& caption);
    void addDecreeRows(bool dateRequired);
    void addRemarkRow(int width);
    // The buttons, the edit right, "N i p" and "Nama"; called last by each editor.
    void finish();

    // A typed date box, named in the message when it holds no date.
    void markDateBox(QLineEdit* box, const QString& label);
    // Every date box holds a date or nothing; else its message is shown.
    bool datesTyped();
    bool monthTyped();
    // The calendars fill a date box; "Batal" leaves it.
    void monthCalendar(QLineEdit* box);
    void dayCalendar(QLineEdit* box);
    // Shows a refusal or a result; true when the work was done.
    bool show(const Outcome& o);

    QVariantMap decreeValues() const;
    void showDecree(const db::ResultSet& rs, int r);
    void clearDecree();

    // The variables a picker reads and answers in.
    void putVar(const QString& name, const QVariant& v);
    QVariant takeVar(const QString& name) const;
    void openPicker(const QString& name);
    // Keeps a typed value for the completion of the box.
    void remember(const QString& box, const QString& value);
    void attachEntries(QLineEdit* edit, const QString& box);

    QString nip_;
    bool mayEdit_ = false;

private:
    QLineEdit* month_ = nullptr;
    QPushButton* monthButton_ = nullptr;
    QLineEdit *decreeNo_ = nullptr, *decreeDate_ = nullptr, *issuer_ = nullptr, *remark_ = nullptr;
    QPushButton* decreeButton_ = nullptr;
    QPushButton *simpan_ = nullptr, *hapus_ = nullptr, *baru_ = nullptr;
    std::unique_ptr<ui::TypedEntries> entries_;
    QVariantMap put_;
    std::vector<std::pair<QLineEdit*, QString>> dateBoxes_;
};

// An editor of one of the five dated histories: save, delete and grid by kind.
class DatedEditor : public HistoryEditor {
    Q_OBJECT
public:
    DatedEditor(AppState& state, Dated kind, const QString& name, const QString& title, QWidget* parent = nullptr);
    void remove() override;
    void reload() override;

protected:
    // Saves the row (TMTGAJI is added from the month box), shows the outcome.
    Outcome saveRow(QVariantMap row, const std::function<db::ExecResult(db::Connection&)>& afterChecks = {});
    Dated kind_;
};

}  // namespace vendaro::history
