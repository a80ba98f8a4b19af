#pragma once
// An icon made at the first question about it (drawing it, its sizes, its
// pixmaps) instead of when it is set: making some icons reads an image
// file, and Qt's reader, left to find the format, first loads every image
// plugin installed, some milliseconds of the start-up for an icon that may
// never be drawn.

#include <QIcon>
#include <functional>

namespace qv {

// The icon `make` returns, made once at the first question.
QIcon DeferredIcon(std::function<QIcon()> make);

}  // namespace qv
