#include "platform/qt/Edit.h"

#include <QFocusEvent>

namespace qv {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

void Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    // The window or a menu gives the focus back to the field that had it:
    // the field did not change, and neither does its selection.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        break;
    default:
        selectAll();
    }
}

}  // namespace qv
