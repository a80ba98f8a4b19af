#include "cli/Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cli/Interrupt.h"
#include "platform/Exception.h"

namespace qv::cli {

namespace {

// Fails with the system's reason for the error number, read before the
// file's name is formed.
[[noreturn]] void Fail(const std::filesystem::path& file, int error) {
    throw EFileWriteError::FromErrno(file.string(), error);
}

// Whether the file is something that exists and is not a regular file (nor
// a folder, which cannot be written and is refused as for Save As).
bool WrittenAsItStands(const std::filesystem::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

}  // namespace

Output::Output(const std::optional<std::filesystem::path>& file) : file_(file) {
    if (!file_) return;
    if (WrittenAsItStands(*file_)) {
        direct_ = UniqueFd(::open(file_->c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (!direct_.IsOpen()) Fail(*file_, errno);
        return;
    }
    // Made and named for removal in one step, as far as the signals see.
    const InterruptsHeld held;
    replacement_.emplace(*file_);
    RemoveOnInterrupt(replacement_->TemporaryPath());
}

Output::~Output() {
    if (!replacement_) return;
    const InterruptsHeld held;
    RemoveOnInterrupt(nullptr);
    replacement_.reset();
}

void Output::Write(std::string_view text) {
    if (replacement_) {
        replacement_->Write(text);
    } else if (direct_.IsOpen()) {
        if (!WriteAll(direct_.Get(), text)) Fail(*file_, errno);
    } else {
        WriteStandardOutput(text);
    }
}

void Output::Finish() {
    if (direct_.IsOpen() && !direct_.Close()) Fail(*file_, errno);
    if (!replacement_ || replacement_->Size() == 0) return;
    replacement_->Flush();  // the slow part, which an interruption may still cut short
    const InterruptsHeld held;
    replacement_->Commit();
    RemoveOnInterrupt(nullptr);
}

bool Output::ToTerminal() const {
    if (replacement_) return false;
    return ::isatty(direct_.IsOpen() ? direct_.Get() : STDOUT_FILENO) == 1;
}

void WriteStandardOutput(std::string_view text) {
    if (!WriteAll(STDOUT_FILENO, text))
        throw Exception("標準出力に書き込めません: " + SystemErrorText(errno));
}

}  // namespace qv::cli
