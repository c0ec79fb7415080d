#pragma once
// historis_fungsional, historis_eselon and historis_fungsikhusus: the
// histories of a position code with its allowance amount and the decree.
#include "history/editors/historyeditor.h"

namespace vendaro::history {

// What differs between the three position screens (and their guest views).
struct PositionScreen {
    Dated kind;
    QString name, title, monthCaption, codeCaption, gridCodeHeader;
    QString codeColumn, amountColumn, picker;
    int codeWidth;
    bool decreeDateRequired;
};
const PositionScreen& positionScreen(Dated kind);

class PositionEditor : public DatedEditor {
    Q_OBJECT
public:
    PositionEditor(AppState& state, Dated kind, QWidget* parent = nullptr);
    void save() override;
    void clearBoxes() override;
    QPushButton* pickButton() const { return pick_; }

protected:
    void rowPicked(int r) override;

private:
    void pick();
    const PositionScreen& screen_;
    QLineEdit *code_ = nullptr, *name_ = nullptr, *amount_ = nullptr;
    QPushButton* pick_ = nullptr;
};

}  // namespace vendaro::history
