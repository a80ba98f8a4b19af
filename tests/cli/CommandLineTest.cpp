// quorvane-sweep's command line, run as a process: help and version, the
// spellings it accepts, and the messages and exit statuses of bad arguments.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SweepProgram.h"
#include "resultfile/ResultFile.h"

namespace qv {
namespace {

using test::DefaultArgs;
using test::RunSweepProgram;
using test::UsageMessage;
using test::With;

TEST(SweepProgramInfoTest, HelpShowsTheUsageAndEndsWell) {
    for (const std::string option : {"--help", "-h"}) {
        const test::ProcessResult result = RunSweepProgram({option});
        EXPECT_EQ(result.exitStatus, 0) << option;
        EXPECT_TRUE(result.out.starts_with(
            "使い方: quorvane-sweep --dEd 値 --Nd 値 --dEa 値 --Na 値 [-o ファイル] [--format result|csv]\n"))
            << result.out;
        EXPECT_EQ(result.err, "");
    }
}

TEST(SweepProgramInfoTest, VersionNamesTheProgramAndTheProjectVersion) {
    const test::ProcessResult result = RunSweepProgram({"--version"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "quorvane-sweep " QV_PROJECT_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

// Arguments that run one sweep, and the inputs they stand for.
struct AcceptedCase {
    const char* name;
    std::vector<std::string> args;
    CarrierInputs inputs;
    friend std::ostream& operator<<(std::ostream& os, const AcceptedCase& c) { return os << c.name; }
};

class AcceptedArgumentsTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedArgumentsTest, WriteWhatSaveAsWritesAfterARun) {
    const test::ProcessResult result = RunSweepProgram(GetParam().args);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, ResultFileBytes(test::RunTable(GetParam().inputs)));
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
        AcceptedCase{"InputFieldGrammar", {"--dEd", " 39.5 ", "--Nd", "+.5e16", "--dEa", "45.", "--Na", "10000000000"},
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
    std::string message;
    friend std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }
};

class RefusedArgumentsTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedArgumentsTest, ExitWithStatus2AndAOneLineMessageWithTheUsageHint) {
    const test::ProcessResult result = RunSweepProgram(GetParam().args);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, UsageMessage(GetParam().message));
}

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
                    "--format の値 'xml' が読めません: result か csv を指定してください"},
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
