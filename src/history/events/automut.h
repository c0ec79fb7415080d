#pragma once
// automut, "Create Data Perubahan Gaji": proposes the month's retirements and
// ended family allowances into AUTOMUT and previews them.
#include <QDialog>

#include "core/appstate.h"
#include "history/events/mutations.h"

class QComboBox;
class QLineEdit;

namespace vendaro::history {

class automut : public QDialog {
    Q_OBJECT
public:
    explicit automut(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void setMonth(int month, int year);
    ProposalRun proses();
    void preview();
    QString progressText() const;  // the three boxes, "examined|proposals|nip"

private:
    AppState& state_;
    QDate today_;
    QComboBox *bulan_, *tahun_;
    QLineEdit *nomor_, *jumlah_, *nip_;
};

}  // namespace vendaro::history
