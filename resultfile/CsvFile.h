#pragma once
// A result table as CSV for spreadsheets and scripts: UTF-8 (plain ASCII in
// fact) without a byte-order mark, a header line, CR LF line ends, "." as the
// decimal point whatever the locale, and every value as the shortest text that
// reads back as the same double.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/Sweep.h"

namespace qv {

// The columns of a table's rows.
inline constexpr std::string_view kCsvRowColumns = "T_K,Ef_eV,n_cm3,p_cm3";
// The columns that a parameter study puts before them: the inputs of the
// sweep that made the row, in the order dEd, Nd, dEa, Na.
inline constexpr std::array<std::string_view, 4> kCsvInputColumns{"dEd_meV", "Nd_cm3", "dEa_meV", "Na_cm3"};

// The shortest text that reads back as exactly this double ("300", "0.1",
// "1e+16", "5e-324", "-0"). The values a sweep cannot produce come out as
// "inf", "-inf" and "nan", which float() in Python, NumPy and R read back.
std::string CsvNumberText(double value);

// Appends CsvNumberText(value) to out.
void AppendCsvNumber(std::string& out, double value);

// The CSV of one table: the header line, then rows 1 to rowCount (all 100
// but for a Run that stopped part-way), one line each.
std::string CsvBytes(const ResultTable& table, int rowCount = ResultTable::kRowCount);

// Writes CsvBytes(table, rowCount) to path. The file is created, or an existing one
// replaced only once the whole new file is written; on failure it keeps its
// contents and EFileWriteError (naming the file) is thrown.
void WriteCsvFile(const std::filesystem::path& path, const ResultTable& table,
                  int rowCount = ResultTable::kRowCount);

// A parameter study's CSV: its header line, then for each sweep the lines of
// its table, each led by the sweep's inputs.
std::string StudyCsvHeaderLine();
void AppendStudyCsvLines(std::string& out, const CarrierInputs& inputs, const ResultTable& table);

}  // namespace qv
