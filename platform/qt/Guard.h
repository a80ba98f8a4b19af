#pragma once
// The guard around every event handler. No exception may cross Qt's event
// dispatch, so each handler is wrapped when it is connected:
//
//     connect(runButton, &QPushButton::clicked, this, Guarded([this] { Run(); }));
//
// Each handler starts with the floating-point flags cleared, so that a flag
// left by drawing (a chart's logarithmic axis meeting a zero, say) is not
// taken for a fault of the handler's own computation.
//
// An error of our family stops the handler where it was raised; the guard
// then releases the mouse capture, clears the floating-point flags and shows
// the error box, and the window stays usable in the state the handler left.
// Errors outside the family are handled the same way, with the standard
// library's text for them (or a fixed one when there is none), so that an
// out-of-memory condition inside a library ends the command, not the program.

#include <QString>
#include <exception>
#include <utility>

#include "platform/FloatFaults.h"

namespace qv {

// Releases the mouse capture, clears the floating-point flags and shows the
// error box for the message.
void ReportError(const QString& message);

// The message the error box shows for an exception that a handler let
// escape (the current exception inside a catch block).
QString MessageOf(const std::exception_ptr& error);

template <class Handler>
void RunGuarded(Handler& handler) noexcept {
    try {
        ClearFloatFaults();
        handler();
    } catch (...) {
        ReportError(MessageOf(std::current_exception()));
    }
}

// The handler wrapped in the guard, ready to be connected to a signal
// (the signal's arguments are dropped).
template <class Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)]() mutable { RunGuarded(handler); };
}

}  // namespace qv
