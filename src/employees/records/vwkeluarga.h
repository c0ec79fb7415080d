#pragma once
// vwkeluarga: the picker of the living family member who receives the continued pay.
#include <QDialog>
#include <vector>

#include "employees/death.h"

class QTableWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class Vwkeluarga : public QDialog {
    Q_OBJECT
public:
    Vwkeluarga(AppState& state, QWidget* parent = nullptr);
    void pilih();
    QTableWidget* list() const { return list_; }

private:
    AppState& state_;
    std::vector<LivingMember> members_;
    QTableWidget* list_;
};

}  // namespace vendaro::employees
