/*
 * Forms the CSV text of result tables, either one table per file or a parameter study's lines,
 * each led by its sweep's inputs. AppendFields joins doubles with commas, each in its shortest
 * round-trip text. CsvBytes and AppendStudyCsvLines both build each line from table.Row(k),
 * counting k from 1, and end every line with CR LF.
 */
#include "resultfile/CsvFile.h"

#include <initializer_list>

#include "platform/FileReplace.h"
#include "platform/ShortestText.h"

namespace qv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendFields(std::string& out, std::initializer_list<double> values) {
    bool first = true;
    for (const double value : values) {
        if (!first) out += ',';
        first = false;
        AppendShortestText(out, value);
    }
}

void AppendRowFields(std::string& out, const ResultRow& row) {
    AppendFields(out, {row.T, row.Ef, row.n, row.p});
}

// Enough for the usual lines, so that a table's text grows only once or twice.
constexpr std::size_t kTypicalLineBytes = 96;

}  // namespace

std::string CsvNumberText(double value) { return ShortestText(value); }

void AppendCsvNumber(std::string& out, double value) { AppendShortestText(out, value); }

std::string CsvBytes(const ResultTable& table, int rowCount) {
    std::string out;
    // With 100 rows this reserves 21 + 2 + 9600 bytes, even when rowCount is smaller.
    out.reserve(kCsvRowColumns.size() + kLineEnd.size() + ResultTable::kRowCount * kTypicalLineBytes);
    out.append(kCsvRowColumns).append(kLineEnd);
    // Rows are numbered from 1; a rowCount of 0 gives the header line alone.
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
    // Each input column is followed by a comma, so the row columns follow on directly.
    for (const std::string_view column : kCsvInputColumns) line.append(column).append(",");
    line.append(kCsvRowColumns).append(kLineEnd);
    return line;
}

void AppendStudyCsvLines(std::string& out, const CarrierInputs& inputs, const ResultTable& table) {
    // The inputs' text is the same on every line of the table: formed once.
    std::string lead;
    // dEd, Nd, dEa, Na: the same order as kCsvInputColumns.
    AppendFields(lead, {inputs.dEd, inputs.Nd, inputs.dEa, inputs.Na});
    lead += ',';
    // A study always writes all kRowCount rows of each table; there is no shorter count as
    // CsvBytes has.
    for (int k = 1; k <= ResultTable::kRowCount; ++k) {
        out += lead;
        AppendRowFields(out, table.Row(k));
        out += kLineEnd;
    }
}

}  // namespace qv
