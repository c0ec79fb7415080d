#pragma once
// A row of widgets side by side, left-aligned, for the order screens' forms.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QWidget>
#include <initializer_list>

namespace vendaro::treasury {

inline QWidget* rowWidget(QWidget* parent, std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws) l->addWidget(x);
    l->addStretch();
    return w;
}

// Makes the options one choice, the first chosen.
inline void exclusive(QObject* owner, std::initializer_list<QRadioButton*> options) {
    auto* g = new QButtonGroup(owner);
    for (QRadioButton* b : options) g->addButton(b);
    (*options.begin())->setChecked(true);
}

}  // namespace vendaro::treasury
