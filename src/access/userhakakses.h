#pragma once
#include <QDialog>
#include <vector>

#include "access/rights.h"
#include "core/appstate.h"

class QCheckBox;
class QTableWidget;

namespace vendaro {

// The spending units of the user in cpemakai, ticked and saved together.
class Userhakakses : public QDialog {
    Q_OBJECT
public:
    explicit Userhakakses(AppState& state, QWidget* parent = nullptr);
    QTableWidget* grid() const { return grid_; }
    QCheckBox* allBox() const { return all_; }
    // The local list as the ticks show it.
    std::vector<UnitTick> ticks() const;
public slots:
    void simpan();

private:
    AppState& state_;
    QString user_;
    std::vector<UnitTick> list_;
    QTableWidget* grid_;
    QCheckBox* all_;
};

}  // namespace vendaro
