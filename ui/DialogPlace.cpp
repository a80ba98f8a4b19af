#include "ui/DialogPlace.h"

#include <QScreen>
#include <algorithm>

namespace qv {

void PlaceBesideOwner(QWidget& window, std::initializer_list<Beside> sides) {
    const QWidget* owner = window.parentWidget();
    if (!owner || !owner->isVisible()) return;
    const QRect main = owner->frameGeometry();
    // The window's frame is not known before it shows; the owner's stands
    // in for it.
    const QSize frame = window.size() + (main.size() - owner->size());
    const QRect available = owner->screen()->availableGeometry();
    for (const Beside side : sides) {
        QPoint place;
        switch (side) {
        case Beside::Below: place = {main.left(), main.bottom() + 1}; break;
        case Beside::Right: place = {main.right() + 1, main.top()}; break;
        case Beside::Left: place = {main.left() - frame.width(), main.top()}; break;
        }
        place.setX(std::max(available.left(), std::min(place.x(), available.right() + 1 - frame.width())));
        place.setY(std::max(available.top(), std::min(place.y(), available.bottom() + 1 - frame.height())));
        if (!QRect(place, frame).intersects(main) && available.contains(QRect(place, frame))) {
            window.move(place);
            return;
        }
    }
}

}  // namespace qv
