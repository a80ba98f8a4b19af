#pragma once
// The error box: how an error that ends a command or the start-up reaches
// the user.

#include <QString>

namespace qv {

// The application's title, "Quorvane": the caption of the error box.
QString ApplicationTitle();

// The text the box shows for an error message: the message, with a full
// stop appended when it is not empty and its last character has a higher
// code than "." (so a message ending in a letter, a digit or a Japanese
// character gets one, and one ending in ".", ")" or "!" does not).
QString ErrorBoxText(const QString& message);

// Shows the error box for the message and returns when the user has
// dismissed it: application-modal, error icon, OK only, the application's
// title as caption, the text shown as plain text (never as markup). A very
// long message, or a run of it too wide for a line of the box, is shortened
// in its middle, with "…" in place of what is left out.
void ShowErrorBox(const QString& message);

}  // namespace qv
