#include "resultfile/CsvFile.h"

#include <charconv>
#include <initializer_list>

#include "platform/FileReplace.h"

namespace qv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Longest shortest-form text of a double: "-2.2250738585072014e-308", 24 bytes.
constexpr std::size_t kNumberCapacity = 32;

// std::to_chars without a precision gives the shortest text that reads back
// exactly, never looks at the locale, and writes infinities and NaN as
// "inf", "-inf" and "nan".
void AppendNumber(std::string& out, double value) {
    char buffer[kNumberCapacity];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFields(std::string& out, std::initializer_list<double> values) {
    bool first = true;
    for (const double value : values) {
        if (!first) out += ',';
        first = false;
        AppendNumber(out, value);
    }
}

void AppendRowFields(std::string& out, const ResultRow& row) {
    AppendFields(out, {row.T, row.Ef, row.n, row.p});
}

// Enough for the usual lines, so that a table's text grows only once or twice.
constexpr std::size_t kTypicalLineBytes = 96;

}  // namespace

std::string CsvNumberText(double value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

void AppendCsvNumber(std::string& out, double value) { AppendNumber(out, value); }

std::string CsvBytes(const ResultTable& table, int rowCount) {
    std::string out;
    out.reserve(kCsvRowColumns.size() + kLineEnd.size() + ResultTable::kRowCount * kTypicalLineBytes);
    out.append(kCsvRowColumns).append(kLineEnd);
    for (int k = 1; k <= rowCount; ++k) {
        AppendRowFields(out, table.Row(k));
        out += kLineEnd;
    }
    return out;
}

void WriteCsvFile(const std::filesystem::path& path, const ResultTable& table, int rowCount) {
    ReplaceFileContents(path, CsvBytes(table, rowCount));
}

std::string StudyCsvHeaderLine() {
    std::string line;
    for (const std::string_view column : kCsvInputColumns) line.append(column).append(",");
    line.append(kCsvRowColumns).append(kLineEnd);
    return line;
}

void AppendStudyCsvLines(std::string& out, const CarrierInputs& inputs, const ResultTable& table) {
    // The inputs' text is the same on every line of the table: formed once.
    std::string lead;
    AppendFields(lead, {inputs.dEd, inputs.Nd, inputs.dEa, inputs.Na});
    lead += ',';
    for (int k = 1; k <= ResultTable::kRowCount; ++k) {
        out += lead;
        AppendRowFields(out, table.Row(k));
        out += kLineEnd;
    }
}

}  // namespace qv
