#pragma once
// Connecting to the window system.

#include <QApplication>
#include <memory>

namespace qv {

// Creates the application object, which connects to the window system.
// When there is none to connect to (no display), Qt would end the process
// with abort(): exit status 134, a core dump where they are enabled, and a
// message that suggests reinstalling. Instead the program then says in one
// line on stderr that it needs a window system, with the command (its
// arguments included) that runs it in a virtual display, and exits with
// status 1. Qt's other messages of the start-up are passed on once the
// connection works.
//
// argc must outlive the application object (Qt keeps a reference to it).
std::unique_ptr<QApplication> ConnectToWindowSystem(int& argc, char** argv);

}  // namespace qv
