#pragma once
// The program's frame: creating the windows, the event loop, the exit code.

#include <QApplication>
#include <QStringList>
#include <functional>

namespace qv {

// Gives the application its title, icon, fonts and Qt's Japanese texts. Call it right after
// creating the application object, before any window exists.
void PrepareApplication(QApplication& app);

// Creates the main window theMainWindow, shows it and runs the event loop
// until the main window is closed; the hidden About box theAboutBox is made
// once the main window has painted, or before that when Help > About wants
// it, so that it costs the start-up nothing. The windows are destroyed on
// the way out. An error of our family during start-up is shown in the error
// box; no window is left then. Returns the exit code, 0 in both cases.
//
// filesToOpen (the files named on the command line) are opened first thing
// in the loop, one after the other, each as File > Open opens the file
// chosen in its dialog.
//
// beforeLoop, when given, runs after the main window exists and before the
// loop starts (tests and the start-up benchmark hook in there); a timer that it
// starts fires after the opening of the files has begun.
int RunApplication(const std::function<void()>& beforeLoop = {}, const QStringList& filesToOpen = {});

}  // namespace qv
