#pragma once
// The program's picture (":/ui/Quorvane.bmp") and icon (":/ui/Quorvane.ico"),
// 32 x 32 pixels in 16 colours, are resources of this library. A static
// library has to register its resources itself: call this before using them.

namespace qv {

void UseUiResources();

}  // namespace qv
