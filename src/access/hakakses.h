#pragma once
#include <QDialog>
#include <vector>

#include "core/appstate.h"

class QCheckBox;
class QLineEdit;

namespace vendaro {

// The rights on functions of one user, one tick box per access code.
class Hakakses : public QDialog {
    Q_OBJECT
public:
    explicit Hakakses(AppState& state, QWidget* parent = nullptr);
    QCheckBox* box(const QString& code) const;
    QLineEdit* idBox() const { return id_; }
    QLineEdit* nameBox() const { return name_; }
public slots:
    void cariUser();

private:
    void tick(QCheckBox* box, const QString& code, bool checked);
    AppState& state_;
    QLineEdit *id_, *name_;
    std::vector<std::pair<QString, QCheckBox*>> boxes_;
};

}  // namespace vendaro
