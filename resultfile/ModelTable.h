#pragma once
// The rows of a general model's sweep written out: as CSV lines with the
// four columns of the designed model's table or with all of a row's
// columns, as one JSON object with every parameter beside the columns, and
// as a result file with the model lines after its 100 rows.
//
// The JSON object, on one line (JSON Lines: one object per sweep):
//
//   {"model":"general",            "design" when the designed model computed the rows
//    "material":"si","statistics":"fermi-dirac",
//    "band":{"Eg0_eV":1.17,"alpha_eV_K":0.000473,"beta_K":636,"Nc300_cm3":2.86e+19,
//            "Nv300_cm3":3.1e+19,"Nc_exponent":1.58,"Nv_exponent":1.85,"k_eV_K":8.617333262e-05},
//    "donors":[{"dE_meV":45,"N_cm3":1e+16,"g":2}],"acceptors":[],
//    "temperatures":{"min_K":10,"max_K":1000,"count":100},
//    "T_K":[...],"Ef_eV":[...],"n_cm3":[...],"p_cm3":[...],
//    and with all columns "Eg_eV":[...],"ni_cm3":[...],"Nd_ionised_cm3":[...],
//    "Na_ionised_cm3":[...],"degenerate":[false,...]}
//
// Numbers are the shortest text that reads back as the same double.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Model.h"
#include "model/Sweep.h"

namespace qv {

enum class ModelColumns {
    kBasic,  // T, Ef, n, p: the designed model's table
    kAll,    // those, then Eg, ni, the ionised donors and acceptors, the degenerate flag
};

// The CSV header's names of the rows' columns, without a line end:
// "T_K,Ef_eV,n_cm3,p_cm3" and, for all columns,
// ",Eg_eV,ni_cm3,Nd_ionised_cm3,Na_ionised_cm3,degenerate" after them.
std::string ModelCsvColumns(ModelColumns columns);

// The CSV of one sweep: the header line of its columns, then a line per row.
std::string ModelCsvBytes(const std::vector<ModelRow>& rows, ModelColumns columns);

// Writes ModelCsvBytes(rows, columns) to path, as WriteCsvFile writes.
void WriteModelCsvFile(const std::filesystem::path& path, const std::vector<ModelRow>& rows,
                       ModelColumns columns);

// One CSV line per row, each led by `lead` (nothing, or fields that end in
// a comma), ended by CR LF. The degenerate flag is 1 or 0.
void AppendModelCsvLines(std::string& out, std::string_view lead, const std::vector<ModelRow>& rows,
                         ModelColumns columns);

// The JSON object of a sweep, ended by LF. `designed`: the designed model
// computed the rows.
void AppendModelJson(std::string& out, const ModelConfiguration& config, bool designed,
                     const std::vector<ModelRow>& rows, ModelColumns columns);

// The rows' T, Ef, n and p as the first rows of a result table; the others
// are zero. Throws EListError for more than 100 rows.
ResultTable ModelResultTable(const std::vector<ModelRow>& rows);

// The result file of a sweep of 100 rows, or fewer when it stopped at a
// step: ResultFileBytes of its rows, then the model lines (none for a design
// configuration). Throws EListError for more than 100 rows. A reader finds
// the model lines of a whole table only; those of a shorter one are there
// for the eye.
std::string ModelResultFileBytes(const ModelConfiguration& config, const std::vector<ModelRow>& rows);

// Writes ModelResultFileBytes(config, rows) to path, as WriteResultFile
// writes.
void WriteModelResultFile(const std::filesystem::path& path, const ModelConfiguration& config,
                          const std::vector<ModelRow>& rows);

}  // namespace qv
