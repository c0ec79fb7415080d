#pragma once
// A row of widgets side by side, left-aligned, for the order screens' forms.
#include <QHBoxLayout>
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

}  // namespace vendaro::treasury
