#pragma once
// Where a dialog opens when it is shown again.

#include <QHideEvent>
#include <QWidget>
#include <initializer_list>

namespace qv {

// Call it from the dialog's hideEvent, so that its next showing opens where
// this one was left. Qt centres a dialog that was never moved on purpose
// anew at every showing (a move by the user through the window system does
// not count); moving it to where it is marks that place as chosen.
inline void KeepPlaceForNextShowing(QWidget& dialog, const QHideEvent& event) {
    if (!event.spontaneous()) dialog.move(dialog.pos());
}

// The sides of its owner where a window may open.
enum class Beside { Below, Right, Left };

// Moves the window, not shown yet, to the first of the sides of its owner
// (its parent widget, shown) where it fits whole on the owner's screen
// without covering the owner, moved along the screen's edges where that
// keeps it beside the owner. Where none fits, it stays where Qt puts a
// dialog: on the owner.
void PlaceBesideOwner(QWidget& window, std::initializer_list<Beside> sides);

}  // namespace qv
