// The CSV writer: its exact bytes, the number texts, and the round trip
// through Python's csv module and float() back to the same doubles.

#include "resultfile/CsvFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/Exception.h"
#include "tests/support/Process.h"

namespace qv {
namespace {

using test::ReadBytes;
using test::TempDir;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

const CarrierInputs kDefaults{39, 1e16, 45, 1e10};

class Unobserved : public SweepObserver {
public:
    void StepStarted(double) override {}
    void RowReady(int, const ResultRow&) override {}
};

ResultTable DefaultRun() {
    ResultTable table;
    Unobserved observer;
    RunSweep(kDefaults, table, observer);
    return table;
}

TEST(CsvBytesTest, AnUntouchedTableIsTheHeaderAndAHundredLinesOfZeros) {
    std::string expected = "T_K,Ef_eV,n_cm3,p_cm3\r\n";
    for (int k = 0; k < 100; ++k) expected += "0,0,0,0\r\n";
    EXPECT_EQ(CsvBytes(ResultTable{}), expected);
}

TEST(CsvBytesTest, WritesEachRowOnItsLineInRowOrder) {
    ResultTable table;
    table.Row(1) = {10, 0.5, 1e16, 0};
    table.Row(30) = {300, 0.9, 9906739681003126, 630.6958580407902};
    table.Row(100) = {1000, -0.25, 2.5e-300, 1e22};
    const std::string bytes = CsvBytes(table);
    const std::string zeros = "0,0,0,0\r\n";
    std::string expected = "T_K,Ef_eV,n_cm3,p_cm3\r\n10,0.5,1e+16,0\r\n";
    for (int k = 2; k < 30; ++k) expected += zeros;
    expected += "300,0.9,9906739681003126,630.6958580407902\r\n";
    for (int k = 31; k < 100; ++k) expected += zeros;
    expected += "1000,-0.25,2.5e-300,1e+22\r\n";
    EXPECT_EQ(bytes, expected);
}

struct NumberCase {
    double value;
    const char* text;
    friend std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.text; }
};

class CsvNumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumberTextTest, IsTheShortestTextThatReadsBack) {
    EXPECT_EQ(CsvNumberText(GetParam().value), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Values, CsvNumberTextTest,
    testing::Values(
        NumberCase{0.0, "0"},
        NumberCase{-0.0, "-0"},
        NumberCase{300, "300"},
        NumberCase{0.1, "0.1"},
        NumberCase{-0.5, "-0.5"},
        NumberCase{1.0 / 3.0, "0.3333333333333333"},
        NumberCase{1e16, "1e+16"},
        NumberCase{2.9e-05, "2.9e-05"},
        // Fixed notation where it is the shorter text.
        NumberCase{261012000419342208.0, "261012000419342208"},
        NumberCase{std::numeric_limits<double>::denorm_min(), "5e-324"},
        NumberCase{std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        NumberCase{kMax, "1.7976931348623157e+308"},
        NumberCase{-kMax, "-1.7976931348623157e+308"},
        // Never from a sweep; written so that float() reads them back.
        NumberCase{kInf, "inf"},
        NumberCase{-kInf, "-inf"},
        NumberCase{std::numeric_limits<double>::quiet_NaN(), "nan"}));
// clang-format on

TEST(StudyCsvTest, LeadsEveryLineWithTheSweepsInputs) {
    ResultTable table;
    table.Row(1) = {10, 0.5, 1e16, 0};
    std::string text = "before\r\n";
    AppendStudyCsvLines(text, {39, 1e16, 45.5, -1e10}, table);
    EXPECT_EQ(StudyCsvHeaderLine(), "dEd_meV,Nd_cm3,dEa_meV,Na_cm3,T_K,Ef_eV,n_cm3,p_cm3\r\n");
    std::string expected = "before\r\n39,1e+16,45.5,-1e+10,10,0.5,1e+16,0\r\n";
    for (int k = 2; k <= 100; ++k) expected += "39,1e+16,45.5,-1e+10,0,0,0,0\r\n";
    EXPECT_EQ(text, expected);
}

TEST(WriteCsvFileTest, WritesTheTablesCsv) {
    TempDir dir;
    const ResultTable table = DefaultRun();
    WriteCsvFile(dir / "r.csv", table);
    EXPECT_EQ(ReadBytes(dir / "r.csv"), CsvBytes(table));
}

TEST(WriteCsvFileTest, AFolderThatDoesNotExistRaisesAndLeavesNothing) {
    TempDir dir;
    EXPECT_THROW(WriteCsvFile(dir / "missing" / "r.csv", ResultTable{}), EFileWriteError);
    EXPECT_TRUE(test::FolderEntries(dir.Path()).empty());
}

std::string BitPatterns(const ResultTable& table) {
    std::string text = "T_K,Ef_eV,n_cm3,p_cm3\n";
    for (int k = 1; k <= ResultTable::kRowCount; ++k) {
        const ResultRow& row = table.Row(k);
        text += std::to_string(std::bit_cast<std::uint64_t>(row.T)) + ' ' +
                std::to_string(std::bit_cast<std::uint64_t>(row.Ef)) + ' ' +
                std::to_string(std::bit_cast<std::uint64_t>(row.n)) + ' ' +
                std::to_string(std::bit_cast<std::uint64_t>(row.p)) + '\n';
    }
    return text;
}

void ExpectPythonReadsBackTheSameDoubles(const ResultTable& table) {
    TempDir dir;
    WriteCsvFile(dir / "r.csv", table);
    const test::ProcessResult python =
        test::RunProcess(QV_PYTHON3, {QV_CSV_BIT_PATTERNS, (dir / "r.csv").string()});
    ASSERT_EQ(python.exitStatus, 0) << python.err;
    EXPECT_EQ(python.out, BitPatterns(table));
}

TEST(CsvRoundTripTest, PythonReadsTheDefaultRunBackBitForBit) {
    ExpectPythonReadsBackTheSameDoubles(DefaultRun());
}

// Values at the ends of the double range and with awkward shortest texts.
const std::vector<double> kExtremes{
    0.0,
    -0.0,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    3 * std::numeric_limits<double>::denorm_min(),
    std::bit_cast<double>(std::uint64_t{0x000F'FFFF'FFFF'FFFF}),  // largest subnormal
    std::numeric_limits<double>::min(),
    kMax,
    -kMax,
    std::nextafter(kMax, 0.0),
    0.1,
    1.0 / 3.0,
    2.0 / 3.0,
    1e23,  // its shortest text is not the nearest double's exact value
    9007199254740993.0,
    261012000419342208.0,
    0.1 + 0.2,
    kInf,
    -kInf,
    std::numeric_limits<double>::quiet_NaN(),
};

TEST(CsvRoundTripTest, PythonReadsExtremeValuesBackBitForBit) {
    ResultTable table;
    std::size_t next = 0;
    for (int k = 1; k <= ResultTable::kRowCount; ++k) {
        ResultRow& row = table.Row(k);
        for (double* field : {&row.T, &row.Ef, &row.n, &row.p}) *field = kExtremes[next++ % kExtremes.size()];
    }
    ExpectPythonReadsBackTheSameDoubles(table);
}

}  // namespace
}  // namespace qv
