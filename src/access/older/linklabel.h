#pragma once
// A text or picture that acts as a link of the older windows: underlined (or
// with its caption underlined) while the pointer is over it.
#include "access/widgets.h"

namespace vendaro::access::older {

class LinkLabel : public ClickLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
    // Colour of the text while the pointer is over it (empty: unchanged).
    void setHoverColor(const QString& color) { hoverColor_ = color; }
    // A caption that shows the hover look while the pointer is over this one.
    void setHoverPartner(LinkLabel* partner) { partner_ = partner; }
    void setHover(bool on);

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QString hoverColor_;
    LinkLabel* partner_ = nullptr;
};

}  // namespace vendaro::access::older
