#pragma once
// The program's picture (":/ui/Quorvane.bmp") and icon (":/ui/Quorvane.ico"),
// 32 x 32 pixels in 16 colours, are resources of this library. A static
// library has to register its resources itself: call this before using them.

#include <QIcon>
#include <QPixmap>

namespace qv {

void UseUiResources();

// The program's icon. Its file is read when the icon is first drawn or
// asked for its sizes (the window system asks when it shows a window), not
// when it is set: reading it loads an image plugin, a noticeable part of
// the start-up time where no window system shows icons.
QIcon ProgramIcon();

// The program's picture, read by Qt's own BMP reader alone (ReadPicture).
QPixmap ProgramPicture();

}  // namespace qv
