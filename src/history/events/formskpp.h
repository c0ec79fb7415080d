#pragma once
// formskpp, "Pencetakan SKPP": the older salary-stop certificate screen of the
// menu tree, over the table SKPP and the stored monthly payroll line.
#include <QDialog>
#include <map>
#include <memory>

#include "core/appstate.h"
#include "history/events/eventui.h"
#include "history/events/olderskpp.h"
#include "platform/ui/typedentries.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vendaro::history {

class formskpp : public QDialog {
    Q_OBJECT
public:
    explicit formskpp(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void setNip(const QString& nip);
    bool lookup();
    void searchName();
    void chooseKind(int kind);
    bool simpan();
    void hapus();
    void browse();
    void baru();
    bool cetak();
    void setPlan(const report::OutputPlan& p) { plan_ = p; }
    QLineEdit* box(const char* name) const;
    OlderSkpp form() const;
    void setForm(const OlderSkpp& s);
    QString caption(const char* label) const;

private:
    AppState& state_;
    QDate today_;
    report::OutputPlan plan_;
    QLineEdit* nip_;
    QComboBox* jenis_;
    QLabel *skepDari_, *nomorSkep_;
    std::map<QString, QLineEdit*> boxes_;
    std::unique_ptr<ui::TypedEntries> entries_;
};

}  // namespace vendaro::history
