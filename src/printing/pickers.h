#pragma once
// The unit pickers of the salary-list screen: tvwskpd3 (the SKPDs of a list
// the caller built, result set "tvwskpd") and tvwsatker2 (the work units of
// the SKPD in MKDSKPD). Both answer through the application state and leave
// it unchanged on "BATAL".
#include <QDialog>

#include "core/appstate.h"

class QTableWidget;

namespace vendaro::printing {

// A grid of two columns over a result set, with "PILIH" and "BATAL".
class TablePicker : public QDialog {
    Q_OBJECT
public:
    TablePicker(const QString& name, const QString& caption, const db::ResultSet& rows, const QString& codeColumn,
                const QString& nameColumn, const QString& codeHeader, const QString& nameHeader, QWidget* parent = nullptr);
    QTableWidget* grid() const { return grid_; }
    // The chosen row after "PILIH" or a double click, -1 otherwise.
    int chosen() const { return chosen_; }
    // Chooses the row and closes, as "PILIH" does.
    void choose(int row);

private:
    QTableWidget* grid_ = nullptr;
    int chosen_ = -1;
};

// tvwskpd3: sets MKDSKPD and MNMSKPD from the chosen row of "tvwskpd".
void openTvwskpd3(AppState& state, QWidget* parent = nullptr);
// tvwsatker2: sets MKDSATKER, MNMSATKER and gantisatker = 1 from the chosen work unit.
void openTvwsatker2(AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro::printing
