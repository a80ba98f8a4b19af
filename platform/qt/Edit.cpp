#include "platform/qt/Edit.h"

#include <QFocusEvent>

namespace qv {

namespace {

bool IsTemporary(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

}  // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

void Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool returning = focusAway_ && IsTemporary(event->reason());
    focusAway_ = false;
    if (event->reason() != Qt::MouseFocusReason && !returning) selectAll();
}

void Edit::focusOutEvent(QFocusEvent* event) {
    focusAway_ = IsTemporary(event->reason());
    QLineEdit::focusOutEvent(event);
}

}  // namespace qv
