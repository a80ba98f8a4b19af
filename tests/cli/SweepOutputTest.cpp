// What quorvane-sweep writes: the result file's bytes with the reference
// rows, the CSV, parameter studies in their fixed order, and what is left
// when a sweep fails or the output cannot be written.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "SweepProgram.h"
#include "resultfile/CsvFile.h"
#include "resultfile/ResultFile.h"
#include "tests/resultfile/TestFiles.h"

namespace qv {
namespace {

using test::DefaultArgs;
using test::ReadBytes;
using test::RunSweepProgram;
using test::RunTable;
using test::StudyCsv;
using test::TempDir;
using test::With;
using test::WriteBytes;

const CarrierInputs kDefaults{39, 1e16, 45, 1e10};

std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 2);
    }
    return lines;
}

// A data line of the result file: T, 11 spaces, Ef, 14 spaces, n, 14 spaces, p.
std::string DataLine(const char* T, const char* Ef, const char* n, const char* p) {
    return std::string(T) + std::string(11, ' ') + Ef + std::string(14, ' ') + n + std::string(14, ' ') + p;
}

TEST(SweepResultOutputTest, HoldsTheReferenceRowsInTheResultFileLayout) {
    const test::ProcessResult result = RunSweepProgram(DefaultArgs());
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    ASSERT_TRUE(result.out.starts_with(test::HeaderLine()));
    ASSERT_TRUE(result.out.ends_with("\r\n"));
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 101u);
    // The reference values at 10, 300 and 1000 K, with 6 significant digits.
    EXPECT_EQ(lines[1], DataLine("10", "1.14251", "438.563", "0"));
    EXPECT_EQ(lines[30], DataLine("300", "0.964907", "9.90674e+15", "630.696"));
    EXPECT_EQ(lines[100], DataLine("1000", "0.475113", "2.61012e+17", "2.51152e+17"));
}

TEST(SweepResultOutputTest, WritesTheSameFileAsSaveAsAfterARun) {
    TempDir dir;
    const test::ProcessResult result = RunSweepProgram(With(DefaultArgs(), {"-o", (dir / "r.txt").string()}));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    WriteResultFile(dir / "saved.txt", RunTable(kDefaults));
    EXPECT_EQ(ReadBytes(dir / "r.txt"), ReadBytes(dir / "saved.txt"));
}

// The double a CSV field stands for.
double FieldValue(std::string_view field) {
    double value = 0;
    const auto parsed = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_EQ(parsed.ptr, field.data() + field.size()) << field;
    return value;
}

std::string Digits15(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The shortest text that reads back as the value, worked out with printf:
// the fewest digits in scientific notation or in fixed notation that read
// back as the same double, whichever is shorter (fixed on a tie).
std::string ShortestText(double value) {
    auto readsBack = [value](const char* text) { return std::strtod(text, nullptr) == value; };
    char scientific[64] = "";
    for (int digits = 0; digits <= 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits, value);
        if (readsBack(scientific)) break;
    }
    char fixed[400] = "";
    for (int digits = 0; digits <= 340; ++digits) {
        std::snprintf(fixed, sizeof fixed, "%.*f", digits, value);
        if (readsBack(fixed)) break;
    }
    return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

TEST(SweepCsvOutputTest, IsTheTablesCsvWithTheReferenceValues) {
    TempDir dir;
    const test::ProcessResult result =
        RunSweepProgram(With(DefaultArgs(), {"--format", "csv", "-o", (dir / "r.csv").string()}));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::string bytes = ReadBytes(dir / "r.csv");
    EXPECT_EQ(bytes, CsvBytes(RunTable(kDefaults)));

    const std::vector<std::string> lines = Lines(bytes);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "T_K,Ef_eV,n_cm3,p_cm3");
    std::vector<std::string> row30;
    for (std::string_view rest = lines[30];;) {
        const std::size_t comma = rest.find(',');
        row30.push_back(Digits15(FieldValue(rest.substr(0, comma))));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    EXPECT_EQ(row30, (std::vector<std::string>{"300", "0.964907118620781", "9.90673968100313e+15",
                                               "630.69585804079"}));
    // Every field is the shortest text of its number.
    for (std::size_t k = 1; k < lines.size(); ++k) {
        for (std::string_view rest = lines[k];;) {
            const std::size_t comma = rest.find(',');
            const std::string_view field = rest.substr(0, comma);
            EXPECT_EQ(field, ShortestText(FieldValue(field))) << "line " << k;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
}

TEST(SweepStudyTest, RunsEveryCombinationWithTheLastInputVaryingFastest) {
    const std::vector<CarrierInputs> expected{
        {39, 1e14, 45, 1e10}, {39, 1e14, 45, 1e12}, {39, 1e15, 45, 1e10}, {39, 1e15, 45, 1e12},
        {40, 1e14, 45, 1e10}, {40, 1e14, 45, 1e12}, {40, 1e15, 45, 1e10}, {40, 1e15, 45, 1e12},
    };
    // The options' order on the command line does not change the order.
    const test::ProcessResult result = RunSweepProgram(
        {"--Na", "1e10,1e12", "--dEa", "45", "--Nd", "1e14,1e15", "--dEd", "39,40", "--format", "csv"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, StudyCsv(expected));
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 801u);
    EXPECT_EQ(lines[1].substr(0, 21), "39,1e+14,45,1e+10,10,");
    EXPECT_EQ(lines[101].substr(0, 21), "39,1e+14,45,1e+12,10,");
    EXPECT_EQ(lines[800].substr(0, 23), "40,1e+15,45,1e+12,1000,");
}

TEST(SweepStudyTest, ManySweepsOnAllCoresComeOutInOrder) {
    std::vector<CarrierInputs> expected;
    std::string nd;
    std::string na;
    for (int i = 0; i < 30; ++i) nd += (i ? "," : "") + std::to_string(1e13 * (i + 1));
    for (int j = 0; j < 7; ++j) na += (j ? "," : "") + std::to_string(1e9 * (j + 1));
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 7; ++j) expected.push_back({39, 1e13 * (i + 1), 45, 1e9 * (j + 1)});
    }
    const test::ProcessResult result =
        RunSweepProgram({"--dEd", "39", "--Nd", nd, "--dEa", "45", "--Na", na, "--format", "csv"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, StudyCsv(expected));
}

const std::string kNoFermiLevelAt100K =
    "quorvane-sweep: --dEd 39 --Nd 1e+20 --dEa 45 --Na 1e+10: "
    "温度 100 K では、電荷を釣り合わせるフェルミ準位がバンド端の間にありません\n";

TEST(SweepStudyTest, LeavesOutACombinationWithoutFermiLevelAndExitsWith3) {
    TempDir dir;
    const test::ProcessResult result =
        RunSweepProgram({"--dEd", "39", "--Nd", "1e16,1e20,1e15", "--dEa", "45", "--Na", "1e10", "--format",
                         "csv", "-o", (dir / "study.csv").string()});
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_EQ(result.err, kNoFermiLevelAt100K);
    EXPECT_EQ(ReadBytes(dir / "study.csv"), StudyCsv({{39, 1e16, 45, 1e10}, {39, 1e15, 45, 1e10}}));
}

TEST(SweepFailureTest, NoFermiLevelWritesNothingAndExitsWith3) {
    const std::vector<std::string> noFermiLevel{"--dEd", "39", "--Nd", "1e20", "--dEa", "45", "--Na", "1e10"};
    const test::ProcessResult toStdout = RunSweepProgram(noFermiLevel);
    EXPECT_EQ(toStdout.exitStatus, 3);
    EXPECT_EQ(toStdout.out, "");
    EXPECT_EQ(toStdout.err, kNoFermiLevelAt100K);

    TempDir dir;
    for (const char* format : {"result", "csv"}) {
        const test::ProcessResult toNewFile =
            RunSweepProgram(With(noFermiLevel, {"--format", format, "-o", (dir / "new.txt").string()}));
        EXPECT_EQ(toNewFile.exitStatus, 3);
        EXPECT_EQ(toNewFile.err, kNoFermiLevelAt100K);
        EXPECT_TRUE(test::FolderEntries(dir.Path()).empty()) << format;
    }

    WriteBytes(dir / "old.txt", "old contents\r\n");
    const test::ProcessResult toOldFile =
        RunSweepProgram(With(noFermiLevel, {"-o", (dir / "old.txt").string()}));
    EXPECT_EQ(toOldFile.exitStatus, 3);
    EXPECT_EQ(ReadBytes(dir / "old.txt"), "old contents\r\n");
    EXPECT_EQ(test::FolderEntries(dir.Path()), std::vector<std::string>{"old.txt"});
}

TEST(SweepFailureTest, AFloatingPointOverflowExitsWith3) {
    const test::ProcessResult result =
        RunSweepProgram({"--dEd", "39", "--Nd", "-1.7e308", "--dEa", "45", "--Na", "1.7e308"});
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "quorvane-sweep: --dEd 39 --Nd -1.7e+308 --dEa 45 --Na 1.7e+308: 浮動小数点数のオーバーフロー\n");
}

TEST(SweepFailureTest, AFileThatCannotBeWrittenExitsWith1WithTheWritersMessage) {
    TempDir dir;
    const std::string path = (dir / "missing" / "r.txt").string();
    const test::ProcessResult result = RunSweepProgram(With(DefaultArgs(), {"-o", path}));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quorvane-sweep: ファイル " + path + " に書き込めません: フォルダがありません\n");
    EXPECT_TRUE(test::FolderEntries(dir.Path()).empty());
}

TEST(SweepFailureTest, AFullStandardOutputExitsWith1) {
    const test::ProcessResult result = RunSweepProgram(DefaultArgs(), "/dev/full");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "quorvane-sweep: 標準出力に書き込めません: 空き容量がありません\n");
}

}  // namespace
}  // namespace qv
