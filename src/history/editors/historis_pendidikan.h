/*
 * Declares an editor built directly on HistoryEditor, so it provides its own remove and reload as
 * well as save, clearing and row pick.
 */
#pragma once
// historis_pendidikan: the formal and non-formal education of one employee.
#include "history/editors/historyeditor.h"

class QComboBox;

namespace vendaro::history {

class HistorisPendidikan : public HistoryEditor {
    Q_OBJECT
public:
    HistorisPendidikan(AppState& state, QWidget* parent = nullptr);
    void save() override;
    void remove() override;
    void clearBoxes() override;
    void reload() override;

    QComboBox* kindList() const { return kind_; }
    QPushButton* levelButton() const { return level_; }

protected:
    void rowPicked(int r) override;

private:
    void pickLevel();
    // Kind and level code are 0 here when not chosen.
    EducationEntry entry() const;
    QComboBox* kind_ = nullptr;
    QPushButton* level_ = nullptr;
};

}  // namespace vendaro::history
