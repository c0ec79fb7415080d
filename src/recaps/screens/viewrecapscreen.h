#pragma once
// The recaps over the recap views: rekap_gol, rekap_kotor and daftar_unit.
#include "recaps/screens/recapscreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vendaro::recaps {

// rekap_gol and rekap_kotor over the view-based builder, and daftar_unit.
class ViewRecapScreen : public RecapScreen {
    Q_OBJECT
public:
    enum Kind { Gol, Kotor, DaftarUnit };
    ViewRecapScreen(AppState& state, Kind kind, QWidget* parent = nullptr);
    void build(int basis);
    void print(bool toPrinter);
    const db::ResultSet& table() const { return table_; }

private:
    Kind kind_;
    QLineEdit* tanggal_ = nullptr;
    QComboBox* jenis_ = nullptr;
    QWidget* dasarRow_ = nullptr;
    QTableWidget* grid_;
    QLabel* count_;
    db::ResultSet table_;
    bool built_ = false;
    Run builtRun_;          // the run and kind entry of the rows in table_
    QString builtKind_;
};

}  // namespace vendaro::recaps
