#pragma once
// The program's error family. Every error that reaches the user is one of
// these; its message is shown as it stands in the error box.

#include <exception>
#include <string>
#include <string_view>

namespace qv {

class Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number where one is expected.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view text);
};

// Floating-point faults.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

// An index outside a list, such as a grid row below 0.
class EListError : public Exception {
public:
    explicit EListError(long long index);
};

// The charge balance has no solution between the band edges at temperature T.
class ENoFermiLevel : public Exception {
public:
    explicit ENoFermiLevel(double temperature);
    double Temperature() const noexcept { return temperature_; }

private:
    double temperature_;
};

// A parameter of the general carrier model that the model cannot take,
// found before anything is computed: names the parameter (with its unit),
// its value and what it must be.
class EParameterError : public Exception {
public:
    EParameterError(std::string_view parameter, double value, std::string_view requirement);
};

// A Run that stopped at a step: the step's error, then that the rows from
// that step's temperature to the last one were not computed, so that none
// of them is shown or saved as if they had been.
class ERunStopped : public Exception {
public:
    ERunStopped(std::string_view cause, double fromTemperature, double lastTemperature);
};

// A command that writes the computed results, asked for before any Run.
class ENothingComputed : public Exception {
public:
    ENothingComputed();
};

// A file that cannot be created, written or replaced. Its message names the
// file; the reason, when known, is kept apart, for a user who wants to know
// why (the command line shows it, the window's error box does not).
class EFileWriteError : public Exception {
public:
    explicit EFileWriteError(std::string_view path, std::string reason = {});
    // The error with the system's reason for the error number (errno) that
    // the failed call left: SystemErrorText(error).
    static EFileWriteError FromErrno(std::string_view path, int error);

    // Why, in a few words ("フォルダがありません"); empty when not known.
    const std::string& Reason() const noexcept { return reason_; }
    // The message with the reason after it: "ファイル a/r.txt に書き込めません:
    // フォルダがありません", or the message alone without a reason.
    std::string MessageWithReason() const;

private:
    std::string reason_;
};

// The system's reason for the error number (errno) in a few words: our own
// Japanese for the errors met in writing a file, the C library's text for
// the others.
std::string SystemErrorText(int error);

// A result file that cannot be opened for reading.
class EFileOpenError : public Exception {
public:
    explicit EFileOpenError(std::string_view path);
};

// A picture to be saved under a name whose extension names no picture format
// the program writes.
class EImageFormatError : public Exception {
public:
    explicit EImageFormatError(std::string_view path);
};

}  // namespace qv
