#pragma once
// Where quorvane-sweep's output goes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qv::cli {

// Standard output takes each piece at once, so a long study streams out as it
// is computed. A file gets all of it in one piece at the end, through the
// same safe replacement as Save As: a run that fails leaves no partial file,
// and an existing file is only replaced by a complete one.
class Output {
public:
    explicit Output(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

    // Throws Exception when standard output cannot be written.
    void Write(std::string_view text);

    // Writes the file, unless there is nothing to write: then no file is
    // made and an existing one keeps its contents. Throws EFileWriteError.
    void Finish();

private:
    std::optional<std::filesystem::path> file_;
    std::string collected_;
};

// Writes all of text to standard output; throws Exception when it cannot.
void WriteStandardOutput(std::string_view text);

}  // namespace qv::cli
