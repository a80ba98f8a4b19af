#pragma once
// Pictures and icons read without Qt's auto-detecting image reader. That
// reader, left to find a file's format, first loads every image plugin
// installed, with the libraries they need: a millisecond or more, which
// counted at start-up, where only built-in formats are read.

#include <QIcon>
#include <QPixmap>
#include <functional>

namespace qv {

// The picture in the file, read by Qt's own reader of `format` ("png",
// "bmp") alone; null when it cannot be read.
QPixmap ReadPicture(const QString& fileName, const char* format);

// The icon `make` returns, made once at the first question about it
// (drawing it, its sizes, its pixmaps) instead of when it is set: for an
// icon whose making reads a file the auto-detecting way and that may never
// be drawn.
QIcon DeferredIcon(std::function<QIcon()> make);

}  // namespace qv
