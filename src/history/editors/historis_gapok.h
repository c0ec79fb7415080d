/*
 * Declares the editor for one kind of dated history; it supplies its own save, clearing and row
 * pick, while deletion and grid reload come from DatedEditor.
 */
#pragma once
// historis_gapok: the history of status, rank and base salary of one employee.
#include "history/editors/historyeditor.h"

namespace vendaro::history {

class HistorisGapok : public DatedEditor {
    Q_OBJECT
public:
    HistorisGapok(AppState& state, QWidget* parent = nullptr);
    void save() override;
    void clearBoxes() override;

    QPushButton* statusButton() const { return statusButton_; }
    QPushButton* rankButton() const { return rankButton_; }
    QPushButton* salaryButton() const { return salaryButton_; }
    QPushButton* tmtButton() const { return tmtButton_; }

protected:
    void rowPicked(int r) override;

private:
    void fromMaster();
    void pickStatus();
    void pickRank();
    void pickSalary();
    // These start as null, so a getter returns null until its button has been created.
    QPushButton *statusButton_ = nullptr, *rankButton_ = nullptr, *salaryButton_ = nullptr, *tmtButton_ = nullptr;
};

}  // namespace vendaro::history
