#pragma once
// displaypeg, displaydatakeluarga and displaykomponengaji: the guest's
// full-screen read-only views of the bio data, the family members and the pay
// part of the employee MNIP. They read through a read-only handle; what is
// typed into a box is never stored.
#include <QDialog>
#include <QMap>

#include "core/appstate.h"
#include "history/readonlydb.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

namespace vendaro {
class ClickLabel;
}

namespace vendaro::history {

// Boxes by name, shared by the three views.
class FullView : public QDialog {
    Q_OBJECT
public:
    FullView(AppState& state, const QString& name, const QString& heading, QWidget* parent);
    QLineEdit* box(const QString& name) const { return boxes_.value(name.toUpper()); }
    // A box of several lines.
    QPlainTextEdit* area(const QString& name) const { return areas_.value(name.toUpper()); }

protected:
    QLineEdit* addBox(const QString& name);
    QPlainTextEdit* addArea(const QString& name);
    QMap<QString, QPlainTextEdit*> areas_;
    AppState& state_;
    QMap<QString, QLineEdit*> boxes_;
};

class DisplayPeg : public FullView {
    Q_OBJECT
public:
    DisplayPeg(AppState& state, QWidget* parent = nullptr);
    QRadioButton* sexOption(int kdjenkel) const;
    QComboBox* religionList() const { return agama_; }

private:
    QRadioButton *male_ = nullptr, *female_ = nullptr;
    QComboBox* agama_ = nullptr;
};

class DisplayDataKeluarga : public FullView {
    Q_OBJECT
public:
    DisplayDataKeluarga(AppState& state, QWidget* parent = nullptr);
    QTableWidget* memberList() const { return list_; }
    QComboBox* sexList() const { return sex_; }
    QRadioButton* statusOption(int kdtunjang) const;
    // Shows the member of the list line.
    void pickMember(int row);

private:
    QTableWidget* list_ = nullptr;
    QComboBox* sex_ = nullptr;
    QList<QRadioButton*> status_;
    QButtonGroup* statusGroup_ = nullptr;
};

class DisplayKomponenGaji : public FullView {
    Q_OBJECT
public:
    DisplayKomponenGaji(AppState& state, QWidget* parent = nullptr);
    ClickLabel* simulationLink() const { return simulation_; }
    QComboBox* list(const QString& name) const;
    QRadioButton* riceOption(int kdberas) const;
    // Opens the pay simulation for the employee shown, at the first day of this month.
    void openSimulation();

private:
    QString nip_;
    ClickLabel* simulation_ = nullptr;
    QMap<QString, QComboBox*> lists_;
    QRadioButton *rice_ = nullptr, *money_ = nullptr;
};

}  // namespace vendaro::history
