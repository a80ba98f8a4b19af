/*
 * Writes a general model's sweep rows three ways: as CSV lines, as one-line JSON objects, and as a
 * result file. The CSV and JSON texts are appended to a caller's string. Both take their numbers
 * from AppendCsvNumber, so the two formats share the same shortest round-trip text. The result
 * file reuses ResultFileBytes on a ResultTable filled from the rows, then adds ModelLinesBytes.
 * ModelColumns::kAll adds the same extra columns, in the same order, to both the CSV and the JSON.
 */
#include "resultfile/ModelTable.h"

#include <cmath>

#include "platform/Exception.h"
#include "platform/FileReplace.h"
#include "resultfile/CsvFile.h"
#include "resultfile/ModelText.h"
#include "resultfile/ResultFile.h"

namespace qv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Added after kCsvRowColumns for kAll. Its order must match the values AppendModelCsvLines writes:
// Eg, ni, NdIonised, NaIonised, then degenerate.
constexpr std::string_view kMoreCsvColumns = ",Eg_eV,ni_cm3,Nd_ionised_cm3,Na_ionised_cm3,degenerate";

// A number as JSON has it: the shortest text, and null for what JSON has no
// number for (no sweep gives one).
void AppendJsonNumber(std::string& out, double value) {
    // JSON has no literal for infinity or NaN, so those become null. Finite texts such as "1e+16"
    // or "-0" are valid JSON numbers.
    if (std::isfinite(value)) {
        AppendCsvNumber(out, value);
    } else {
        out += "null";
    }
}

// Writes "key": with the key placed between quotes as given.
void AppendKey(std::string& out, std::string_view key) { out.append("\"").append(key).append("\":"); }

void AppendNumberMember(std::string& out, std::string_view key, double value) {
    AppendKey(out, key);
    AppendJsonNumber(out, value);
}

void AppendTextMember(std::string& out, std::string_view key, std::string_view value) {
    AppendKey(out, key);
    // The value goes between quotes exactly as given.
    out.append("\"").append(value).append("\"");
}

void AppendSpecies(std::string& out, std::string_view key, const std::vector<Species>& species) {
    AppendKey(out, key);
    out += '[';
    for (std::size_t i = 0; i < species.size(); ++i) {
        // A comma goes before every element but the first, so an empty list gives [].
        if (i > 0) out += ',';
        out += '{';
        AppendNumberMember(out, "dE_meV", species[i].meV);
        out += ',';
        AppendNumberMember(out, "N_cm3", species[i].density);
        out += ',';
        AppendNumberMember(out, "g", species[i].degeneracy);
        out += '}';
    }
    out += ']';
}

void AppendColumn(std::string& out, std::string_view key, const std::vector<ModelRow>& rows,
                  double ModelRow::*field) {
    // Every column follows an earlier member, so its comma leads rather than trails.
    out += ',';
    AppendKey(out, key);
    out += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += ',';
        AppendJsonNumber(out, rows[i].*field);
    }
    out += ']';
}

void AppendDegenerateColumn(std::string& out, const std::vector<ModelRow>& rows) {
    out += ',';
    AppendKey(out, "degenerate");
    out += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += ',';
        // JSON booleans here, where the CSV writes 1 or 0.
        out += rows[i].degenerate ? "true" : "false";
    }
    out += ']';
}

}  // namespace

std::string ModelCsvColumns(ModelColumns columns) {
    std::string names(kCsvRowColumns);
    if (columns == ModelColumns::kAll) names += kMoreCsvColumns;
    return names;
}

void AppendModelCsvLines(std::string& out, std::string_view lead, const std::vector<ModelRow>& rows,
                         ModelColumns columns) {
    for (const ModelRow& row : rows) {
        // A non-empty lead already ends in a comma, so T follows it directly.
        out += lead;
        AppendCsvNumber(out, row.T);
        for (const double value : {row.Ef, row.n, row.p}) {
            out += ',';
            AppendCsvNumber(out, value);
        }
        if (columns == ModelColumns::kAll) {
            for (const double value : {row.Eg, row.ni, row.NdIonised, row.NaIonised}) {
                out += ',';
                AppendCsvNumber(out, value);
            }
            // Writing the flag as 1 or 0 keeps every CSV field numeric.
            out += row.degenerate ? ",1" : ",0";
        }
        out += kLineEnd;
    }
}

void AppendModelJson(std::string& out, const ModelConfiguration& config, bool designed,
                     const std::vector<ModelRow>& rows, ModelColumns columns) {
    const BandParameters& b = config.band;
    out += '{';
    AppendTextMember(out, "model", designed ? "design" : "general");
    out += ',';
    AppendTextMember(out, "material", MaterialFor(config.material).name);
    out += ',';
    AppendTextMember(out, "statistics", StatisticsName(config.statistics));
    out += ',';
    AppendKey(out, "band");
    out += '{';
    AppendNumberMember(out, "Eg0_eV", b.Eg0);
    out += ',';
    AppendNumberMember(out, "alpha_eV_K", b.alpha);
    out += ',';
    AppendNumberMember(out, "beta_K", b.beta);
    out += ',';
    AppendNumberMember(out, "Nc300_cm3", b.Nc300);
    out += ',';
    AppendNumberMember(out, "Nv300_cm3", b.Nv300);
    out += ',';
    AppendNumberMember(out, "Nc_exponent", b.ncExponent);
    out += ',';
    AppendNumberMember(out, "Nv_exponent", b.nvExponent);
    out += ',';
    AppendNumberMember(out, "k_eV_K", b.boltzmann);
    // Closes the band object and adds the comma before donors in one step.
    out += "},";
    AppendSpecies(out, "donors", config.donors);
    out += ',';
    AppendSpecies(out, "acceptors", config.acceptors);
    out += ',';
    AppendKey(out, "temperatures");
    out += '{';
    AppendNumberMember(out, "min_K", config.temperatures.min);
    out += ',';
    AppendNumberMember(out, "max_K", config.temperatures.max);
    out += ',';
    // count is an int, widened to double for AppendNumberMember; every int fits exactly, so it
    // prints as an integer, for example 100.
    AppendNumberMember(out, "count", config.temperatures.count);
    // No comma is needed here, because AppendColumn writes its own leading comma.
    out += '}';
    AppendColumn(out, "T_K", rows, &ModelRow::T);
    AppendColumn(out, "Ef_eV", rows, &ModelRow::Ef);
    AppendColumn(out, "n_cm3", rows, &ModelRow::n);
    AppendColumn(out, "p_cm3", rows, &ModelRow::p);
    if (columns == ModelColumns::kAll) {
        AppendColumn(out, "Eg_eV", rows, &ModelRow::Eg);
        AppendColumn(out, "ni_cm3", rows, &ModelRow::ni);
        AppendColumn(out, "Nd_ionised_cm3", rows, &ModelRow::NdIonised);
        AppendColumn(out, "Na_ionised_cm3", rows, &ModelRow::NaIonised);
        AppendDegenerateColumn(out, rows);
    }
    // LF and not CR LF: each object is one JSON Lines record.
    out += "}\n";
}

ResultTable ModelResultTable(const std::vector<ModelRow>& rows) {
    // Checked first, because the table holds rows 1 to kRowCount only; 101 rows, for example,
    // throws EListError(101).
    if (rows.size() > ResultTable::kRowCount) throw EListError(static_cast<long long>(rows.size()));
    ResultTable table;
    // Table row k takes rows[k - 1]; rows past the vector's size keep the values a default
    // ResultTable has.
    for (int k = 1; k <= static_cast<int>(rows.size()); ++k) {
        const ModelRow& row = rows[static_cast<std::size_t>(k - 1)];
        // Only T, Ef, n and p go into the table; the other columns are not kept in a result file.
        table.Row(k) = {row.T, row.Ef, row.n, row.p};
    }
    return table;
}

std::string ModelResultFileBytes(const ModelConfiguration& config, const std::vector<ModelRow>& rows) {
    // The row count goes along with the table, so a sweep that stopped early is written with its
    // own count.
    std::string bytes = ResultFileBytes(ModelResultTable(rows), static_cast<int>(rows.size()));
    // The model lines come after the table bytes, and are empty for a design configuration.
    bytes += ModelLinesBytes(config);
    return bytes;
}

void WriteModelResultFile(const std::filesystem::path& path, const ModelConfiguration& config,
                          const std::vector<ModelRow>& rows) {
    ReplaceFileContents(path, ModelResultFileBytes(config, rows));
}

std::string ModelCsvBytes(const std::vector<ModelRow>& rows, ModelColumns columns) {
    // The header line ends in CR LF like every data line.
    std::string bytes = ModelCsvColumns(columns) + "\r\n";
    // An empty lead means no input fields come before the row columns.
    AppendModelCsvLines(bytes, "", rows, columns);
    return bytes;
}

void WriteModelCsvFile(const std::filesystem::path& path, const std::vector<ModelRow>& rows,
                       ModelColumns columns) {
    ReplaceFileContents(path, ModelCsvBytes(rows, columns));
}

}  // namespace qv
