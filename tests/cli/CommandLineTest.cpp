// quorvane-sweep's command line, run as a process: help and version, the
// spellings it accepts, and the messages and exit statuses of bad arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "SweepProgram.h"
#include "resultfile/CsvFile.h"
#include "resultfile/ResultFile.h"

namespace qv {
namespace {

using test::DefaultArgs;
using test::RunSweepProgram;
using test::UsageMessage;
using test::With;

TEST(SweepProgramInfoTest, HelpShowsTheUsageAndEndsWell) {
    // Both spellings must give the same answer: status 0, the usage line at the head of stdout and
    // nothing on stderr. Each literal is copied into a std::string so it can be printed after a
    // failing expectation.
    for (const std::string option : {"--help", "-h"}) {
        const test::ProcessResult result = RunSweepProgram({option});
        EXPECT_EQ(result.exitStatus, 0) << option;
        // Only the first line of the help is fixed here; the text after it is checked column by
        // column in HelpGivesEveryColumnsUnitAndTheLimit.
        EXPECT_TRUE(result.out.starts_with(
            "使い方: quorvane-sweep --dEd 値 --Nd 値 --dEa 値 --Na 値 [-o ファイル] [--format result|csv]\n"))
            << result.out;
        EXPECT_EQ(result.err, "");
    }
}

// --help anywhere on the line is answered, whatever else is wrong with it;
// --version too.
TEST(SweepProgramInfoTest, HelpAndVersionWinOverFaultsOnTheSameLine) {
    // Each line holds a fault that would be refused on its own: an unknown option, a value that is
    // not a number, a list given while options are missing, and a repeated option with an extra
    // argument. The last line also puts --version before --help, and the help still comes out, so
    // help is looked for before version and before any fault.
    const std::vector<std::vector<std::string>> helpLines{
        {"--bogus", "--help"},
        {"--dEd", "39", "--Nd", "x", "-h"},
        {"--Nd", "1,2", "--help"},  // options missing, and several sweeps as a result file
        {"--Nd", "1", "--Nd", "2", "extra", "--version", "--help"},
    };
    for (const std::vector<std::string>& args : helpLines) {
        const test::ProcessResult result = RunSweepProgram(args);
        // args.front() only labels the failing line in the message.
        EXPECT_EQ(result.exitStatus, 0) << args.front();
        EXPECT_TRUE(result.out.starts_with("使い方: quorvane-sweep ")) << args.front();
        EXPECT_EQ(result.err, "");
    }
    // --bogus and a trailing --Na with no value would each end in status 2 on their own (see the
    // Faults cases), yet --version still answers with status 0.
    const test::ProcessResult version = RunSweepProgram({"--bogus", "--version", "--Na"});
    EXPECT_EQ(version.exitStatus, 0);
    // QV_PROJECT_VERSION must expand to a string literal, since it is joined to the program name
    // at compile time; stdout must be exactly this one line.
    EXPECT_EQ(version.out, "quorvane-sweep " QV_PROJECT_VERSION "\n");
}

// The help's words after a column's name, up to the next "、" or the line's end.
std::string TextAfterColumn(const std::string& help, const std::string& column) {
    // The name is searched with a space after it, so the match is the first place the name is
    // followed by its text; an absent name gives an empty string, on which the caller's search
    // then fails.
    const std::size_t at = help.find(column + " ");
    if (at == std::string::npos) return {};
    // start keeps the space, so for a help line 'T_K the temperature [K]、Ef_eV ...' the result is
    // ' the temperature [K]'.
    const std::size_t start = at + column.size();
    // If neither a newline nor '、' follows, both finds give npos, the length becomes huge and
    // substr takes the rest of the help. '、' is searched as a string because it does not fit in
    // one char.
    return help.substr(start, std::min(help.find('\n', start), help.find("、", start)) - start);
}

// Every column of the CSV is named in the help with its unit, and Ef with
// the energy it is measured from; the limit of one run is given.
TEST(SweepProgramInfoTest, HelpGivesEveryColumnsUnitAndTheLimit) {
    const std::string help = RunSweepProgram({"--help"}).out;
    // The expected unit of each CSV column; a column the program gains without an entry here stops
    // the test at the ASSERT below.
    const std::map<std::string, std::string> units{
        {"dEd_meV", "[meV]"}, {"Nd_cm3", "[cm^-3]"}, {"dEa_meV", "[meV]"}, {"Na_cm3", "[cm^-3]"},
        {"T_K", "[K]"},       {"Ef_eV", "[eV]"},     {"n_cm3", "[cm^-3]"}, {"p_cm3", "[cm^-3]"},
    };
    std::string columns;
    // Input and row column names are joined into one list with a comma after each, so the loop
    // below finds every name, the last included, by its trailing comma. kCsvRowColumns is appended
    // whole and so must itself be comma-separated.
    for (const std::string_view column : kCsvInputColumns) columns.append(column).append(",");
    columns.append(kCsvRowColumns).append(",");
    // For 'a,b,' the loop reads 'a' (end 1), then 'b' (start 2, end 3), and stops when no comma
    // follows start 4.
    for (std::size_t start = 0, end; (end = columns.find(',', start)) != std::string::npos; start = end + 1) {
        const std::string column = columns.substr(start, end - start);
        ASSERT_TRUE(units.contains(column)) << column;
        // The unit must stand in the column's own stretch of help text, not merely somewhere in
        // the help.
        EXPECT_NE(TextAfterColumn(help, column).find(units.at(column)), std::string::npos) << column;
    }
    EXPECT_NE(TextAfterColumn(help, "Ef_eV").find("価電子帯の上端から測った"), std::string::npos);
    // The limit quoted here is the one the TooManyCombinations case runs into.
    EXPECT_NE(help.find("一度に 1000000 通りまで"), std::string::npos);
}

TEST(SweepProgramInfoTest, VersionNamesTheProgramAndTheProjectVersion) {
    // The same single line as when --version shares the line with faults, here alone and with an
    // empty stderr.
    const test::ProcessResult result = RunSweepProgram({"--version"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "quorvane-sweep " QV_PROJECT_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

// Arguments that run one sweep, and the inputs they stand for.
struct AcceptedCase {
    // Used as the test's name through operator<< and PrintToStringParamName, so it must be unique
    // and made of letters and digits.
    const char* name;
    std::vector<std::string> args;
    // The values the arguments mean, in the order dEd, Nd, dEa, Na, as the Defaults case pairs
    // DefaultArgs() with 39, 1e16, 45, 1e10.
    CarrierInputs inputs;
    friend std::ostream& operator<<(std::ostream& os, const AcceptedCase& c) { return os << c.name; }
};

class AcceptedArgumentsTest : public testing::TestWithParam<AcceptedCase> {};

// The 300 K line of the result file for the default inputs, from the
// design's reference values (6 significant digits).
const std::string kDefaultsLine300 = "300" + std::string(11, ' ') + "0.964907" + std::string(14, ' ') +
                                     "9.90674e+15" + std::string(14, ' ') + "630.696";

TEST_P(AcceptedArgumentsTest, WriteWhatSaveAsWritesAfterARun) {
    // Without -o the result file goes to stdout, and its bytes must equal those ResultFileBytes
    // gives for the table test::RunTable computes from the expected inputs; so two spellings pass
    // only if they parse to the same doubles.
    const test::ProcessResult result = RunSweepProgram(GetParam().args);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, ResultFileBytes(test::RunTable(GetParam().inputs)));
    const CarrierInputs& in = GetParam().inputs;
    // Exact double comparison works because each spelling of the defaults, such as '+.1e17' or
    // '1E+16', rounds to the same double as 1e16; these cases get a second check against reference
    // values that does not go through RunTable.
    if (in.dEd == 39 && in.Nd == 1e16 && in.dEa == 45 && in.Na == 1e10) {
        // Line 31: the header, then 10 K to 300 K.
        std::size_t start = 0;
        // Each pass steps past one CRLF; after 30 passes start sits after the header and the 29
        // rows from 10 K to 290 K, on the 300 K row.
        for (int line = 1; line < 31; ++line) start = result.out.find("\r\n", start) + 2;
        // Two more characters are taken so the CRLF must follow the p value at once, with nothing
        // else on the line.
        EXPECT_EQ(result.out.substr(start, kDefaultsLine300.size() + 2), kDefaultsLine300 + "\r\n");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Spellings, AcceptedArgumentsTest,
    testing::Values(
        AcceptedCase{"Defaults", DefaultArgs(), {39, 1e16, 45, 1e10}},
        AcceptedCase{"AnyOrderWithFormat",
                     {"--format", "result", "--Na", "1e10", "--dEa", "45", "--Nd", "1e16", "--dEd", "39"},
                     {39, 1e16, 45, 1e10}},
        AcceptedCase{"ValuesAfterEquals", {"--dEd=39", "--Nd=1E+16", "--dEa=45", "--Na=1e10", "--format=result"},
                     {39, 1e16, 45, 1e10}},
        AcceptedCase{"InputFieldGrammar", {"--dEd", " 39.0 ", "--Nd", "+.1e17", "--dEa", "45.", "--Na", "10000000000"},
                     {39, 1e16, 45, 1e10}},
        AcceptedCase{"Fractions", {"--dEd", "39.5", "--Nd", "5e15", "--dEa", "45", "--Na", "1e10"},
                     {39.5, 5e15, 45, 1e10}},
        AcceptedCase{"NegativeValues", {"--dEd", "39", "--Nd", "-1e16", "--dEa", "-45", "--Na", "1e10"},
                     {39, -1e16, -45, 1e10}},
        AcceptedCase{"NoDoping", {"--dEd", "39", "--Nd", "0", "--dEa", "45", "--Na", "0"}, {39, 0, 45, 0}}),
    testing::PrintToStringParamName());
// clang-format on

// Arguments that cannot be followed, and the message that names the fault.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    // The fault's text alone; the test wraps it with UsageMessage before comparing it with stderr.
    std::string message;
    friend std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }
};

class RefusedArgumentsTest : public testing::TestWithParam<RefusedCase> {};

// A refused line must leave stdout empty, exit with status 2 and write to stderr nothing but the
// one message built by UsageMessage, so no sweep output may come before the refusal.
TEST_P(RefusedArgumentsTest, ExitWithStatus2AndAOneLineMessageWithTheUsageHint) {
    const test::ProcessResult result = RunSweepProgram(GetParam().args);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, UsageMessage(GetParam().message));
}

// Builds '1,2,...,count': ManyValues(3) is '1,2,3', and any count below 2 gives '1'.
// TooManyCombinations pairs 1001 Nd values with 1000 Na values, 1001000 combinations, just over
// the 1000000 limit.
std::string ManyValues(int count) {
    std::string text = "1";
    for (int i = 1; i < count; ++i) text += "," + std::to_string(i + 1);
    return text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedArgumentsTest,
    testing::Values(
        RefusedCase{"UnknownOption", With(DefaultArgs(), {"--bogus"}), "不明なオプション '--bogus'"},
        RefusedCase{"UnknownShortOption", With(DefaultArgs(), {"-x"}), "不明なオプション '-x'"},
        RefusedCase{"ExtraArgument", With(DefaultArgs(), {"out.txt"}), "余分な引数 'out.txt'"},
        RefusedCase{"NoArguments", {}, "--dEd が指定されていません"},
        RefusedCase{"MissingOption", {"--dEd", "39", "--Nd", "1e16", "--dEa", "45"}, "--Na が指定されていません"},
        RefusedCase{"MissingValueAtTheEnd", {"--dEd", "39", "--Nd", "1e16", "--dEa", "45", "--Na"},
                    "--Na に値がありません"},
        RefusedCase{"EmptyValue", {"--dEd", "39", "--Nd", "", "--dEa", "45", "--Na", "1e10"},
                    "--Nd に値がありません"},
        RefusedCase{"EmptyValueAfterEquals", {"--dEd", "39", "--Nd=", "--dEa", "45", "--Na", "1e10"},
                    "--Nd に値がありません"},
        RefusedCase{"MissingOutputName", With(DefaultArgs(), {"-o"}), "-o に値がありません"},
        RefusedCase{"NotANumber", {"--dEd", "39", "--Nd", "1e16x", "--dEa", "45", "--Na", "1e10"},
                    "--Nd の値 '1e16x' が読めません: '1e16x' は浮動小数点数ではありません"},
        RefusedCase{"OptionTakenAsValue", {"--dEd", "--Nd", "1e16", "--dEa", "45", "--Na", "1e10"},
                    "--dEd の値 '--Nd' が読めません: '--Nd' は浮動小数点数ではありません"},
        RefusedCase{"EmptyListItem", {"--dEd", "39", "--Nd", "1e14,,1e16", "--dEa", "45", "--Na", "1e10"},
                    "--Nd の値 '1e14,,1e16' が読めません: '' は浮動小数点数ではありません"},
        RefusedCase{"Infinity", {"--dEd", "39", "--Nd", "1e16", "--dEa", "45", "--Na", "inf"},
                    "--Na の値 'inf' が読めません: 'inf' は浮動小数点数ではありません"},
        RefusedCase{"BeyondTheDoubleRange", {"--dEd", "39", "--Nd", "1e16", "--dEa", "45", "--Na", "1e400"},
                    "--Na の値 '1e400' が読めません: 浮動小数点数のオーバーフロー"},
        // The decimal point is "." whatever the locale: "39,5" is a list of two.
        RefusedCase{"DecimalComma", {"--dEd", "39,5", "--Nd", "1e16", "--dEa", "45", "--Na", "1e10"},
                    "--format result で計算できる組み合わせは 1 つだけです (2 通り指定されています)。"
                    "複数の組み合わせには --format csv を指定してください"},
        RefusedCase{"SeveralSweepsAsResult",
                    {"--dEd", "39", "--Nd", "1e14,1e15,1e16", "--dEa", "45", "--Na", "1e10,1e12"},
                    "--format result で計算できる組み合わせは 1 つだけです (6 通り指定されています)。"
                    "複数の組み合わせには --format csv を指定してください"},
        RefusedCase{"UnknownFormat", With(DefaultArgs(), {"--format", "xml"}),
                    "--format の値 'xml' が読めません: result、csv、json のどれかを指定してください"},
        RefusedCase{"RepeatedOption", With(DefaultArgs(), {"--Nd", "1e15"}), "--Nd が 2 回指定されています"},
        RefusedCase{"RepeatedOutput", With(DefaultArgs(), {"-o", "a.txt", "--output", "b.txt"}),
                    "--output が 2 回指定されています"},
        RefusedCase{"ValueForHelp", {"--help=all"}, "--help は値をとりません"},
        RefusedCase{"TooManyCombinations",
                    {"--dEd", "39", "--Nd", ManyValues(1001), "--dEa", "45", "--Na", ManyValues(1000),
                     "--format", "csv"},
                    "組み合わせが多すぎます (一度に計算できるのは 1000000 通りまでです)"}),
    testing::PrintToStringParamName());
// clang-format on

}  // namespace
}  // namespace qv
