// quorvane-sweep with the options of the general model, run as a process:
// every row of a table of command lines against the exact solution of the
// same configuration (tests/model/exact_carrier_model.py, mpmath), the
// design configuration however it is spelt against the reference rows, the
// model lines of its result files read back, JSON read by Python, studies
// and the faults named before any sweep.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "SweepProgram.h"
#include "model/Model.h"
#include "resultfile/ResultFile.h"
#include "tests/resultfile/TestFiles.h"
#include "tests/support/Configurations.h"
#include "tests/support/ExactModel.h"

namespace qv {
namespace {

using test::DefaultArgs;
using test::ReadBytes;
using test::RunSweepProgram;
using test::TempDir;
using test::UsageMessage;
using test::With;

// Splits at each separator, CRLF by default; a separator after the last line adds no empty
// element, and a last line without one is still kept. 'a\r\nb\r\n' and 'a\r\nb' both give
// {'a','b'}, and empty input gives no lines.
std::vector<std::string> Lines(std::string_view bytes, std::string_view end = "\r\n") {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t at = bytes.find(end);
        // With at equal to npos, substr takes the rest, and the break below then ends the loop.
        lines.emplace_back(bytes.substr(0, at));
        if (at == std::string_view::npos) break;
        bytes.remove_prefix(at + end.size());
    }
    return lines;
}

// Reads each comma-separated field with std::from_chars in its general format; a field not read to
// its end records a failure but still adds a value, so the count of values is always the count of
// commas plus one and the row size checks stay meaningful.
std::vector<double> CsvValues(std::string_view line) {
    std::vector<double> values;
    for (;;) {
        const std::size_t comma = line.find(',');
        const std::string_view field = line.substr(0, comma);
        // Stays 0 when from_chars reads nothing, since it leaves the value untouched on failure.
        double value = 0;
        const auto parsed = std::from_chars(field.data(), field.data() + field.size(), value);
        EXPECT_EQ(parsed.ptr, field.data() + field.size()) << field;
        values.push_back(value);
        if (comma == std::string_view::npos) return values;
        line.remove_prefix(comma + 1);
    }
}

// A command line and the configuration it stands for, written out here
// from the options' meaning: the material's parameters with the options'
// replacements, the species in their order with their degeneracy factors.
struct GeneralCase {
    const char* name;
    std::vector<std::string> args;
    // Written by hand from the options' meaning rather than by the program's parser, so a parsing
    // error and a model error both show up against the exact solution.
    ModelConfiguration expected;
    friend std::ostream& operator<<(std::ostream& os, const GeneralCase& c) { return os << c.name; }
};

// Starts from GaAs with one donor at 6 meV, 1e18 cm^-3 and g 3 over 5:1500:25, then replaces the
// whole band with the case's values in the order Eg0, alpha, beta, Nc300, Nv300, the Nc and Nv
// exponents and k; k keeps the value the result files record, since no option of that case sets
// it.
ModelConfiguration GaAsOverridden() {
    ModelConfiguration config =
        test::ConfigurationOf(MaterialId::GaAs, Statistics::FermiDirac, {{6, 1e18, 3}}, {}, {5, 1500, 25});
    config.band = {1.5, 5e-4, 200, 4e17, 8e18, 1.4, 1.6, 8.617333262e-5};
    return config;
}

// In the table below, silicon without --statistics is Fermi-Dirac and the design material is
// Boltzmann over 10:1000:100; named dopants stand for a level and g (P and B at 45 meV with g 2
// and 4, As at 54, Al at 72), and a --dEd/--Nd or --dEa/--Na pair is the first species of its kind
// wherever it stands, ahead of the --donor and --acceptor species in their order.
constexpr Statistics kFD = Statistics::FermiDirac;
constexpr Statistics kB = Statistics::Boltzmann;

// clang-format off
const std::vector<GeneralCase> kGeneralCases{
    {"SiliconDopantNames", {"--material", "si", "--donor", "P:1e16", "--acceptor", "B:1e14", "--temperatures", "20:600:30"},
     test::ConfigurationOf(MaterialId::Si, kFD, {{45, 1e16, 2}}, {{45, 1e14, 4}}, {20, 600, 30})},
    {"GermaniumBoltzmannPairs",
     {"--material", "ge", "--statistics", "boltzmann", "--dEd", "12", "--Nd", "1e15", "--dEa", "11", "--Na", "5e14",
      "--temperatures", "10:400:14"},
     test::ConfigurationOf(MaterialId::Ge, kB, {{12, 1e15, 2}}, {{11, 5e14, 4}}, {10, 400, 14})},
    {"GaAsEveryBandParameter",
     {"--material", "gaas", "--donor", "6:1e18:3", "--Eg0", "1.5", "--alpha", "5e-4", "--beta", "200", "--Nc300", "4e17",
      "--Nv300", "8e18", "--Nc-exponent", "1.4", "--Nv-exponent", "1.6", "--temperatures", "5:1500:25"},
     GaAsOverridden()},
    {"DesignMaterialFermiDirac", {"--statistics", "fermi-dirac", "--dEd", "39", "--Nd", "1e16", "--dEa", "45", "--Na", "1e10"},
     test::ConfigurationOf(MaterialId::Design, kFD, {{39, 1e16, 1}}, {{45, 1e10, 1}}, {10, 1000, 100})},
    {"DesignMaterialOtherRange", {"--dEd", "39", "--Nd", "1e14", "--dEa", "45", "--Na", "0", "--temperatures", "1:31:7"},
     test::ConfigurationOf(MaterialId::Design, kB, {{39, 1e14, 1}}, {{45, 0, 1}}, {1, 31, 7})},
    {"IntrinsicSilicon", {"--material", "si", "--temperatures", "78:340:8"},
     test::ConfigurationOf(MaterialId::Si, kFD, {}, {}, {78, 340, 8})},
    {"SeveralSpeciesInTheirOrder",
     {"--material", "si", "--donor", "As:5e15", "--dEd", "45", "--Nd", "1e16", "--acceptor", "Al:3e15", "--donor",
      "43:2e15:2.5", "--dEa", "157", "--Na", "1e14", "--temperatures", "30:330:11"},
     test::ConfigurationOf(MaterialId::Si, kFD, {{45, 1e16, 2}, {54, 5e15, 2}, {43, 2e15, 2.5}}, {{157, 1e14, 4}, {72, 3e15, 4}},
            {30, 330, 11})},
};
// clang-format on

// T_k = min + (k - 1)(max - min)/(count - 1), as the options say.
std::vector<double> Temperatures(const TemperatureRange& t) {
    // The program's T column is compared with these values by exact equality, so it must come out
    // bitwise the same as this expression. For 20:600:30 the step is 20, giving 20, 40, ..., 600.
    std::vector<double> values;
    for (int k = 1; k <= t.count; ++k) values.push_back(t.min + (k - 1) * (t.max - t.min) / (t.count - 1));
    return values;
}

// The exact rows of the configurations, each "Ef n p ni Nd+ Na-", in one
// run of Python.
std::vector<std::vector<double>> ExactRows(const std::vector<ModelConfiguration>& configs) {
    // One JSON case per configuration with its own temperatures; the script returns the rows of
    // all cases in one flat list, configuration by configuration and temperature by temperature,
    // the order in which the test below walks them with its index.
    std::vector<std::string> cases;
    for (const ModelConfiguration& c : configs)
        cases.push_back(test::ExactCaseJson(c, Temperatures(c.temperatures)));
    return test::RunExactScript(QV_EXACT_MODEL, test::ExactInputJson(cases));
}

// Relative error within 1e-6 when the exact value is above 1e-250; nearer the bottom of the double
// range a relative bound says little, so there the program's value need only be below 1e-249, and
// exact 1e-300 with ours 0 passes.
void ExpectDensity(double ours, double exact, const std::string& what) {
    if (exact > 1e-250) {
        EXPECT_LE(std::fabs(ours / exact - 1.0), 1e-6)
            << what << ": " << test::ExactNumber(ours) << " against " << test::ExactNumber(exact);
    } else {
        EXPECT_LT(ours, 1e-249) << what << ": exact " << test::ExactNumber(exact);
    }
}

// Every row of every case: T as the range gives it, Eg by Varshni's form,
// Ef within 1e-9 eV of the exact root, n, p, ni and the ionised totals
// within 1e-6, and the degenerate flag as the exact Ef puts it.
TEST(GeneralModelProgramTest, EveryRowAgreesWithTheExactSolution) {
    // All configurations are gathered first so that Python runs once for the whole table.
    std::vector<ModelConfiguration> configs;
    for (const GeneralCase& c : kGeneralCases) configs.push_back(c.expected);
    const std::vector<std::vector<double>> exact = ExactRows(configs);
    std::size_t next = 0;
    for (const GeneralCase& c : kGeneralCases) {
        const test::ProcessResult result =
            RunSweepProgram(With(c.args, {"--format", "csv", "--columns", "all"}));
        ASSERT_EQ(result.exitStatus, 0) << c.name << ": " << result.err;
        const std::vector<std::string> lines = Lines(result.out);
        const std::vector<double> T = Temperatures(c.expected.temperatures);
        // A header plus one line per temperature; a different count stops this case before the row
        // loop can index past the end.
        ASSERT_EQ(lines.size(), T.size() + 1) << c.name;
        // Each case gives single values, so there is no study and no input columns lead the
        // header.
        EXPECT_EQ(lines[0], "T_K,Ef_eV,n_cm3,p_cm3,Eg_eV,ni_cm3,Nd_ionised_cm3,Na_ionised_cm3,degenerate");
        const BandParameters& b = c.expected.band;
        for (std::size_t k = 0; k < T.size(); ++k) {
            // next runs across all cases, so a short exact list must stop the test rather than be
            // read out of range.
            ASSERT_LT(next, exact.size());
            const std::vector<double>& x = exact[next++];
            const std::vector<double> row = CsvValues(lines[k + 1]);
            ASSERT_EQ(row.size(), 9u);
            ASSERT_EQ(x.size(), 6u);
            const std::string at = std::string(c.name) + " at " + test::ExactNumber(T[k]) + " K";
            EXPECT_EQ(row[0], T[k]) << at;
            // Ef, measured from the valence band top, is held to 1e-9 eV as an absolute
            // difference.
            EXPECT_LE(std::fabs(row[1] - x[0]), 1e-9)
                << "Ef " << at << ": " << test::ExactNumber(row[1]) << " against " << test::ExactNumber(x[0]);
            ExpectDensity(row[2], x[1], "n " + at);
            ExpectDensity(row[3], x[2], "p " + at);
            // Eg is not among the exact rows; it is computed here from the case's own band.
            const double Eg = b.Eg0 - b.alpha * T[k] * T[k] / (T[k] + b.beta);
            EXPECT_NEAR(row[4], Eg, 1e-12) << "Eg " << at;
            ExpectDensity(row[5], x[3], "ni " + at);
            ExpectDensity(row[6], x[4], "Nd+ " + at);
            ExpectDensity(row[7], x[5], "Na- " + at);
            const double kT = b.boltzmann * T[k];
            // Only Boltzmann statistics can set the flag: it is 1 when the exact Ef lies within
            // 3kT of the conduction band edge (Eg - Ef) or of the valence band top (Ef itself); at
            // 300 K, 3kT is about 0.0776 eV.
            const bool degenerate = c.expected.statistics == kB && (Eg - x[0] <= 3 * kT || x[0] <= 3 * kT);
            EXPECT_EQ(row[8], degenerate ? 1.0 : 0.0) << at;
        }
    }
}

// The design configuration, however it is spelt, runs the designed model:
// the same bytes as the four options alone.
TEST(GeneralModelProgramTest, TheDesignConfigurationWritesTheDesignedBytes) {
    // The bytes of the four design options alone are the reference every other spelling must
    // reproduce.
    const test::ProcessResult plain = RunSweepProgram(DefaultArgs());
    ASSERT_EQ(plain.exitStatus, 0);
    // Three spellings: the species options with g left out, every design option written out
    // including the design's own Eg0 and beta, and an explicit g of 1 with --material last. None
    // may add model lines or change a byte.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--donor", "39:1e16", "--acceptor", "45:1e10"},
             {"--material", "design", "--statistics", "boltzmann", "--temperatures", "10:1000:100", "--dEd",
              "39", "--Nd", "1e16", "--dEa", "45", "--Na", "1e10", "--Eg0", "1.17", "--beta", "636"},
             {"--donor", "39:1e16:1", "--dEa", "45", "--Na", "1e10", "--material", "design"}}) {
        const test::ProcessResult result = RunSweepProgram(args);
        EXPECT_EQ(result.exitStatus, 0) << args.front() << ": " << result.err;
        EXPECT_EQ(result.out, plain.out) << args.front();
    }
    // With g = 2 it is the general model, whose file records it.
    const test::ProcessResult general = RunSweepProgram({"--donor", "39:1e16:2", "--acceptor", "45:1e10"});
    ASSERT_EQ(general.exitStatus, 0) << general.err;
    EXPECT_NE(general.out.find("\r\n% donor 39:1e+16:2\r\n"), std::string::npos);
}

// The designed rows with all columns and as JSON: the reference values at
// 10, 300 and 1000 K, Eg by Varshni's form with the design's constants.
TEST(GeneralModelProgramTest, TheDesignedRowsWithAllColumnsAndAsJsonKeepTheReferenceValues) {
    const test::ProcessResult csv =
        RunSweepProgram(With(DefaultArgs(), {"--format", "csv", "--columns", "all"}));
    ASSERT_EQ(csv.exitStatus, 0) << csv.err;
    const std::vector<std::string> lines = Lines(csv.out);
    // The header and the 100 temperatures of 10:1000:100, so lines[1] is 10 K, lines[30] is 300 K
    // and lines[100] is 1000 K.
    ASSERT_EQ(lines.size(), 101u);
    const std::vector<double> r10 = CsvValues(lines[1]), r300 = CsvValues(lines[30]),
                              r1000 = CsvValues(lines[100]);
    // At 10 K, Ef is checked by the first 15 characters of ExactNumber's text, not by a tolerance.
    EXPECT_EQ(test::ExactNumber(r10[1]).substr(0, 15), "1.1425066212751");
    EXPECT_NEAR(r10[2], 438.562722077683, 1e-12 * 438.56);
    // p at 10 K must be exactly 0 in the designed rows.
    EXPECT_EQ(r10[3], 0);
    // The 300 K values are those of the result file's reference line in CommandLineTest, here to
    // more digits.
    EXPECT_NEAR(r300[1], 0.964907118620781, 1e-15);
    EXPECT_NEAR(r300[2], 9.90673968100313e15, 1e-14 * 9.9e15);
    EXPECT_NEAR(r300[3], 630.69585804079, 1e-12 * 630.7);
    EXPECT_NEAR(r1000[1], 0.475112639813522, 1e-15);
    EXPECT_NEAR(r1000[2], 2.61012000419342e17, 1e-14 * 2.6e17);
    EXPECT_NEAR(r1000[3], 2.5115176903694e17, 1e-13 * 2.5e17);
    // Varshni's form with the design's 1.17 eV, 4.73e-4 eV/K and 636 K: 1.17 - 42.57/936, about
    // 1.12452 eV at 300 K.
    EXPECT_NEAR(r300[4], 1.17 - 4.73e-4 * 300 * 300 / (300 + 636), 1e-15);
    // The design runs Boltzmann statistics, so the flag could be set, yet at 300 K it is 0.
    EXPECT_EQ(r300[8], 0);

    // JSON read by Python: the parameters, and Ef at 300 K.
    const test::ProcessResult json = RunSweepProgram(With(DefaultArgs(), {"--format", "json"}));
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    TempDir dir;
    // The JSON goes through a file so that Python reads exactly the program's bytes.
    test::WriteBytes(dir / "r.json", json.out);
    // The script splits on '\n', so a length of 2 means one object followed by one newline. It
    // prints the configuration as Python sees it, the sorted band keys, the count of temperatures,
    // whether Ef at index 29 (300 K) is within 1e-15 of the reference, and whether an Eg column is
    // present, which with the basic columns it is not.
    const test::ProcessResult read = test::RunProcess(
        QV_PYTHON3,
        {"-c",
         "import json,sys\n"
         "lines = open(sys.argv[1]).read().split('\\n')\n"
         "d = json.loads(lines[0])\n"
         "print(len(lines), d['model'], d['material'], d['statistics'], d['donors'], d['acceptors'],\n"
         "      d['temperatures'], sorted(d['band']), len(d['T_K']), abs(d['Ef_eV'][29] - 0.964907118620781) "
         "< 1e-15, 'Eg_eV' in d)\n",
         (dir / "r.json").string()});
    EXPECT_EQ(read.exitStatus, 0) << read.err;
    // Python's printing shows the JSON's number forms: 39 was written as an integer, while both
    // densities were written in forms Python reads as floats.
    EXPECT_EQ(read.out,
              "2 design design boltzmann [{'dE_meV': 39, 'N_cm3': 1e+16, 'g': 1}] "
              "[{'dE_meV': 45, 'N_cm3': 10000000000.0, 'g': 1}] {'min_K': 10, 'max_K': 1000, 'count': 100} "
              "['Eg0_eV', 'Nc300_cm3', 'Nc_exponent', 'Nv300_cm3', 'Nv_exponent', 'alpha_eV_K', 'beta_K', "
              "'k_eV_K'] "
              "100 True False\n");
}

// A general model's result file: its 100 rows, then the model lines, which
// read back into the configuration the options gave.
TEST(GeneralModelProgramTest, AResultFileRecordsTheModelAfterItsRows) {
    TempDir dir;
    // Silicon with the donor as a pair, boron named as acceptor, 100 temperatures from 1 K to 1500
    // K and one band value overridden, written to a file by -o.
    const test::ProcessResult result = RunSweepProgram(
        {"--material", "si", "--dEd", "45", "--Nd", "1e16", "--acceptor", "B:1e12", "--temperatures",
         "1:1500:100", "--Nv-exponent", "1.5", "-o", (dir / "si.txt").string()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string bytes = ReadBytes(dir / "si.txt");
    const std::vector<std::string> lines = Lines(bytes);
    // The header and 100 rows, then 13 model lines.
    ASSERT_EQ(lines.size(), 101u + 13u);
    // The trailing space tells the 1 K row from one starting with 10 or 100; '1500 ' does the same
    // for the last row.
    EXPECT_EQ(lines[1].substr(0, 2), "1 ");
    EXPECT_EQ(lines[100].substr(0, 5), "1500 ");
    // The model lines follow a fixed order: material, statistics, the eight band values including
    // k, temperatures, then donors and acceptors. The pair's donor takes silicon's g 2, boron
    // stands as 45 meV with g 4, and the band values are silicon's apart from the Nv exponent of
    // 1.5.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 101, lines.end()),
              (std::vector<std::string>{"% material si", "% statistics fermi-dirac", "% Eg0 1.17",
                                        "% alpha 0.000473", "% beta 636", "% Nc300 2.86e+19",
                                        "% Nv300 3.1e+19", "% Nc-exponent 1.58", "% Nv-exponent 1.5",
                                        "% k 8.617333262e-05", "% temperatures 1:1500:100",
                                        "% donor 45:1e+16:2", "% acceptor 45:1e+12:4"}));
    ResultTable table;
    // Fills table from the rows and returns the configuration read from the model lines, if there
    // are any.
    const std::optional<ModelConfiguration> model = ReadResultFileWithModel(dir / "si.txt", table);
    ASSERT_TRUE(model.has_value());
    // Built from the options' meaning, like the table of cases, so the read-back is checked
    // against the options and not against the written lines.
    ModelConfiguration expected =
        test::ConfigurationOf(MaterialId::Si, kFD, {{45, 1e16, 2}}, {{45, 1e12, 4}}, {1, 1500, 100});
    expected.band.nvExponent = 1.5;
    EXPECT_EQ(model->material, expected.material);
    EXPECT_EQ(model->statistics, expected.statistics);
    EXPECT_EQ(model->band, expected.band);
    EXPECT_EQ(model->donors, expected.donors);
    EXPECT_EQ(model->acceptors, expected.acceptors);
    EXPECT_EQ(model->temperatures, expected.temperatures);
    // The row indexed 100 holds the last temperature, 1500 K.
    EXPECT_EQ(table.Row(100).T, 1500);

    // The designed model's file has none.
    ASSERT_EQ(RunSweepProgram(With(DefaultArgs(), {"-o", (dir / "design.txt").string()})).exitStatus, 0);
    // The design's file has no model lines, so no configuration comes back; the same table object
    // is reused for the read.
    EXPECT_EQ(ReadResultFileWithModel(dir / "design.txt", table), std::nullopt);
}

TEST(GeneralModelProgramTest, AStudyLeadsItsLinesWithThePairsGiven) {
    // A study: --Nd lists two densities over silicon's default 100 temperatures, so 2 x 100 rows
    // follow one header.
    const test::ProcessResult csv = RunSweepProgram(
        {"--material", "si", "--dEd", "45", "--Nd", "1e15,1e16", "--acceptor", "B:1e12", "--format", "csv"});
    ASSERT_EQ(csv.exitStatus, 0) << csv.err;
    const std::vector<std::string> lines = Lines(csv.out);
    ASSERT_EQ(lines.size(), 201u);
    // Only the pairs given on the line lead as input columns, dEd and Nd here since the acceptor
    // is a species option, followed by the basic row columns.
    EXPECT_EQ(lines[0], "dEd_meV,Nd_cm3,T_K,Ef_eV,n_cm3,p_cm3");
    // Rows run sweep by sweep, each over its temperatures: the first at the first density and 10
    // K, the last at the second density and 1000 K.
    EXPECT_EQ(lines[1].substr(0, 12), "45,1e+15,10,");
    EXPECT_EQ(lines[200].substr(0, 14), "45,1e+16,1000,");

    // With all four pairs and --columns all, all four input columns lead, then all nine row
    // columns.
    const test::ProcessResult all = RunSweepProgram({"--dEd", "39", "--Nd", "1e15,1e16", "--dEa", "45",
                                                     "--Na", "1e10", "--columns", "all", "--format", "csv"});
    ASSERT_EQ(all.exitStatus, 0) << all.err;
    EXPECT_EQ(
        Lines(all.out)[0],
        "dEd_meV,Nd_cm3,dEa_meV,Na_cm3,T_K,Ef_eV,n_cm3,p_cm3,Eg_eV,ni_cm3,Nd_ionised_cm3,Na_ionised_cm3,"
        "degenerate");

    // JSON: one object per sweep and line, each with its own donor.
    const test::ProcessResult json =
        RunSweepProgram({"--material", "ge", "--Nd", "1e15,1e16,1e17", "--dEd", "12", "--temperatures",
                         "100:300:3", "--format", "json"});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const std::vector<std::string> objects = Lines(json.out, "\n");
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_TRUE(json.out.ends_with("}\n"));
    // Each object's donor list holds only its own density, 1e+15, 1e+16 or 1e+17 in order, with
    // germanium's g 2.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(objects[i].find("\"donors\":[{\"dE_meV\":12,\"N_cm3\":1e+" + std::to_string(15 + i) +
                                  ",\"g\":2}]"),
                  std::string::npos)
            << objects[i];
    }
}

// Faults of the general model's options, named before any sweep.
struct GeneralRefusedCase {
    const char* name;
    std::vector<std::string> args;
    // The fault's text alone; the test wraps it with UsageMessage before comparing it with stderr.
    std::string message;
    friend std::ostream& operator<<(std::ostream& os, const GeneralRefusedCase& c) { return os << c.name; }
};

class GeneralRefusedTest : public testing::TestWithParam<GeneralRefusedCase> {};

// As in RefusedArgumentsTest: status 2, empty stdout and stderr exactly the wrapped message. Value
// checks count a species among all of its kind with the pair first, so '--acceptor 45:-1' after an
// acceptor pair is acceptor 2.
TEST_P(GeneralRefusedTest, ExitWithStatus2AndTheFaultNamed) {
    const test::ProcessResult result = RunSweepProgram(GetParam().args);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, UsageMessage(GetParam().message));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, GeneralRefusedTest,
    testing::Values(
        GeneralRefusedCase{"UnknownMaterial", {"--material", "diamond"},
                           "--material の値 'diamond' が読めません: design、si、ge、gaas のどれかを指定してください"},
        GeneralRefusedCase{"UnknownStatistics", {"--material", "si", "--statistics", "bose"},
                           "--statistics の値 'bose' が読めません: boltzmann か fermi-dirac を指定してください"},
        GeneralRefusedCase{"RepeatedMaterial", {"--material", "si", "--material", "ge"},
                           "--material が 2 回指定されています"},
        GeneralRefusedCase{"PairWithoutItsDensity", {"--material", "si", "--dEd", "45"}, "--Nd が指定されていません"},
        GeneralRefusedCase{"PairWithoutItsLevel", {"--material", "si", "--Na", "1e15"}, "--dEa が指定されていません"},
        GeneralRefusedCase{"SpeciesForm", {"--material", "si", "--donor", "45"},
                           "--donor の値 '45' が読めません: 「準位:密度」か「準位:密度:縮退度」の形で指定してください"},
        GeneralRefusedCase{"AcceptorNamedAsDonor", {"--material", "si", "--donor", "B:1e16"},
                           "--donor の値 'B:1e16' が読めません: B はアクセプターです"},
        GeneralRefusedCase{"NoDopantNamesInGaAs", {"--material", "gaas", "--acceptor", "B:1e16"},
                           "--acceptor の値 'B:1e16' が読めません: 'B' は gaas のアクセプターの名前ではありません "
                           "(準位を meV の数値で指定してください)"},
        GeneralRefusedCase{"SpeciesDensityNotANumber", {"--donor", "P:1e16x"},
                           "--donor の値 'P:1e16x' が読めません: '1e16x' は浮動小数点数ではありません"},
        GeneralRefusedCase{"TemperaturesForm", {"--material", "si", "--temperatures", "10:1000"},
                           "--temperatures の値 '10:1000' が読めません: 「最低温度:最高温度:点数」の形で指定してください"},
        GeneralRefusedCase{"BandValueNotANumber", {"--material", "si", "--Eg0", "1,1"},
                           "--Eg0 の値 '1,1' が読めません: '1,1' は浮動小数点数ではありません"},
        GeneralRefusedCase{"UnknownColumns", With(DefaultArgs(), {"--columns", "some"}),
                           "--columns の値 'some' が読めません: basic か all を指定してください"},
        GeneralRefusedCase{"AllColumnsInAResultFile", With(DefaultArgs(), {"--columns", "all"}),
                           "--columns all の列は結果ファイルにはありません。--format csv か json を指定してください"},
        GeneralRefusedCase{"ResultFileOf50Temperatures", {"--material", "si", "--temperatures", "10:500:50"},
                           "結果ファイルは 100 行の形式のため、--format result には温度 100 点が必要です (50 点が指定されています)。"
                           "--temperatures の点数を 100 にするか、--format csv か json を指定してください"},
        GeneralRefusedCase{"BelowOneKelvin", {"--material", "si", "--temperatures", "0.5:300:100"},
                           "「最低温度 (K)」の値 0.5 は使えません (1 以上の有限の値にしてください)"},
        GeneralRefusedCase{"TooManyTemperatures", {"--material", "si", "--temperatures", "1:300:1000001", "--format", "csv"},
                           "「温度の点数」の値 1000001 は使えません (1 以上 1000000 以下にしてください)"},
        GeneralRefusedCase{"NegativeDensityInAList",
                           {"--material", "si", "--dEd", "45", "--Nd", "1e15,-1e16", "--format", "csv"},
                           "「ドナー 1 の密度 (cm^-3)」の値 -1e+16 は使えません (0 以上の有限の値にしてください)"},
        GeneralRefusedCase{"NegativeDensityOfTheSecondAcceptor",
                           {"--dEd", "39", "--Nd", "1e16", "--dEa", "45", "--Na", "1e10", "--acceptor", "45:-1"},
                           "「アクセプター 2 の密度 (cm^-3)」の値 -1 は使えません (0 以上の有限の値にしてください)"},
        GeneralRefusedCase{"ZeroDegeneracy", {"--material", "ge", "--donor", "12:1e15:0"},
                           "「ドナー 1 の縮退度 g」の値 0 は使えません (0 より大きい有限の値にしてください)"},
        GeneralRefusedCase{"ZeroDensityOfStates", {"--material", "si", "--Nc300", "0"},
                           "「Nc300 (cm^-3)」の値 0 は使えません (0 より大きい有限の値にしてください)"}),
    testing::PrintToStringParamName());
// clang-format on

}  // namespace
}  // namespace qv
