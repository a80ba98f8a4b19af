#include "resultfile/ResultFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/Exception.h"
#include "platform/FileReplace.h"
#include "platform/PosixFile.h"
#include "resultfile/InputView.h"
#include "resultfile/ModelText.h"
#include "resultfile/NumberScanner.h"
#include "resultfile/NumberText.h"

namespace qv {

namespace {

// "% 温度 [K]   フェルミ準位 [eV]    電子密度 [cm^-3]    正孔密度 [cm^-3]" in
// Shift_JIS (70 bytes), kept as bytes so that no conversion is needed.
constexpr char kHeaderBytes[] =
    "\x25\x20"                                          // "% "
    "\x89\xB7\x93\x78"                                  // 温度
    "\x20\x5B\x4B\x5D"                                  // " [K]"
    "\x20\x20\x20"                                      //
    "\x83\x74\x83\x46\x83\x8B\x83\x7E\x8F\x80\x88\xCA"  // フェルミ準位
    "\x20\x5B\x65\x56\x5D"                              // " [eV]"
    "\x20\x20\x20\x20"                                  //
    "\x93\x64\x8E\x71\x96\xA7\x93\x78"                  // 電子密度
    "\x20\x5B\x63\x6D\x5E\x2D\x33\x5D"                  // " [cm^-3]"
    "\x20\x20\x20\x20"                                  //
    "\x90\xB3\x8D\x45\x96\xA7\x93\x78"                  // 正孔密度
    "\x20\x5B\x63\x6D\x5E\x2D\x33\x5D";                 // " [cm^-3]"
constexpr std::string_view kHeader(kHeaderBytes, sizeof kHeaderBytes - 1);
static_assert(kHeader.size() == 70);

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kAfterT = "           ";
constexpr std::string_view kBetweenValues = "              ";
static_assert(kAfterT.size() == 11 && kBetweenValues.size() == 14);

void AppendDataLine(std::string& out, const ResultRow& row) {
    out += ResultNumberText(row.T);
    out += kAfterT;
    out += ResultNumberText(row.Ef);
    out += kBetweenValues;
    out += ResultNumberText(row.n);
    out += kBetweenValues;
    out += ResultNumberText(row.p);
    out += kLineEnd;
}

// The file's raw bytes, read straight from its descriptor. A read error ends
// the input like the end of the file does.
class FileByteSource final : public ByteSource {
public:
    explicit FileByteSource(int fd) : fd_(fd) {}
    std::size_t ReadSome(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t count = ::read(fd_, buffer, capacity);
            if (count >= 0) return static_cast<std::size_t>(count);
            if (errno != EINTR) return 0;
        }
    }

private:
    int fd_;
};

// Opens a regular file for reading. O_NONBLOCK keeps a named pipe from
// blocking the open; such a file is refused right after.
UniqueFd OpenForReading(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw EFileOpenError(path.string());
    }
    return fd;
}

// The first line skipped, then the 400 numbers into the table. True when
// all were read and more input follows.
bool ReadNumbers(NumberScanner& scanner, ResultTable& table) {
    scanner.SkipFirstLine();
    for (int k = 1; k <= ResultTable::kRowCount && scanner.Good(); ++k) {
        ResultRow& row = table.Row(k);
        for (double* field : {&row.T, &row.Ef, &row.n, &row.p}) scanner.ReadNumber(*field);
    }
    return scanner.Good();
}

// Consumes the rest of the line the input is in, up to and with its LF, or
// to the end, however long it is.
void SkipLine(InputView& input) {
    for (int byte = input.Peek(); byte != InputView::kEnd; byte = input.Peek()) {
        input.Take();
        if (byte == '\n') return;
    }
}

// The rest of the line the input is in, up to and with its LF, or to the
// end; false when it holds more than kMaxModelLineBytes bytes.
bool TakeLine(InputView& input, std::string& line) {
    line.clear();
    for (int byte = input.Peek(); byte != InputView::kEnd; byte = input.Peek()) {
        input.Take();
        if (byte == '\n') return true;
        if (line.size() == static_cast<std::size_t>(kMaxModelLineBytes)) return false;
        line += static_cast<char>(byte);
    }
    return true;
}

// The model lines after the 100th row: the rest of that row's line is
// passed over, then each line that starts with "%" is taken, up to the
// first that does not. A line too long to be one ends them with an error.
std::vector<std::string> ModelLines(InputView& input) {
    SkipLine(input);  // the 100th row's end: not a model line however long
    std::string line;
    std::vector<std::string> lines;
    while (input.Peek() == '%') {
        if (!TakeLine(input, line)) {
            throw EModelTextError("モデルの行が長すぎます (" + std::to_string(kMaxModelLineBytes) +
                                  " バイトまでです)");
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::string ResultFileBytes(const ResultTable& table, int rowCount) {
    std::string out;
    out.reserve(kHeader.size() + kLineEnd.size() + ResultTable::kRowCount * 96);
    out += kHeader;
    out += kLineEnd;
    for (int k = 1; k <= rowCount; ++k) AppendDataLine(out, table.Row(k));
    return out;
}

void WriteResultFile(const std::filesystem::path& path, const ResultTable& table, int rowCount) {
    ReplaceFileContents(path, ResultFileBytes(table, rowCount));
}

void ReadResultFile(const std::filesystem::path& path, ResultTable& table) {
    const UniqueFd fd = OpenForReading(path);
    FileByteSource source(fd.Get());
    ReadResultTable(source, table);
}

void ReadResultTable(ByteSource& source, ResultTable& table) {
    InputView input(source);
    NumberScanner scanner(input);
    ReadNumbers(scanner, table);
}

std::optional<ModelConfiguration> ReadResultFileWithModel(const std::filesystem::path& path,
                                                          ResultTable& table) {
    const UniqueFd fd = OpenForReading(path);
    FileByteSource source(fd.Get());
    return ReadResultTableWithModel(source, table);
}

std::optional<ModelConfiguration> ReadResultTableWithModel(ByteSource& source, ResultTable& table) {
    InputView input(source);
    NumberScanner scanner(input);
    // Good after the 400th number: more follows it.
    if (!ReadNumbers(scanner, table)) return std::nullopt;
    const std::vector<std::string> lines = ModelLines(input);
    if (lines.empty()) return std::nullopt;
    return ParseModelLines(lines);
}

}  // namespace qv
