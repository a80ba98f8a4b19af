// The model lines after a result file's 100 rows: their exact text, the
// round trip of configurations through a file, the reader of the table that
// knows nothing of them, and the lines that cannot be read.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/Exception.h"
#include "resultfile/CsvFile.h"
#include "resultfile/InputView.h"
#include "resultfile/ModelTable.h"
#include "resultfile/ModelText.h"
#include "resultfile/ResultFile.h"
#include "tests/support/Configurations.h"

namespace qv {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A table whose every row differs: T = 10k, Ef = k/8, n = k e15, p = k + 0.5.
ResultTable SomeTable() {
    ResultTable table;
    for (int k = 1; k <= ResultTable::kRowCount; ++k) table.Row(k) = {10.0 * k, k / 8.0, k * 1e15, k + 0.5};
    return table;
}

// The model lines of a silicon configuration, written out by hand.
constexpr std::string_view kSiliconLines =
    "% material si\r\n"
    "% statistics fermi-dirac\r\n"
    "% Eg0 1.17\r\n"
    "% alpha 0.000473\r\n"
    "% beta 636\r\n"
    "% Nc300 2.86e+19\r\n"
    "% Nv300 3.1e+19\r\n"
    "% Nc-exponent 1.58\r\n"
    "% Nv-exponent 1.85\r\n"
    "% k 8.617333262e-05\r\n"
    "% temperatures 10:1000:100\r\n"
    "% donor 45:1e+16:2\r\n"
    "% donor 54:3e+15:2\r\n"
    "% acceptor 157:1e+14:4\r\n";

ModelConfiguration SiliconConfiguration() {
    ModelConfiguration config = ConfigurationFor(MaterialId::Si);
    config.donors = {{45, 1e16, 2}, {54, 3e15, 2}};
    config.acceptors = {{157, 1e14, 4}};
    return config;
}

void ExpectSameConfiguration(const ModelConfiguration& a, const ModelConfiguration& b) {
    EXPECT_EQ(a.material, b.material);
    EXPECT_EQ(a.statistics, b.statistics);
    EXPECT_EQ(a.band, b.band);
    EXPECT_EQ(a.temperatures, b.temperatures);
    EXPECT_EQ(a.donors, b.donors);
    EXPECT_EQ(a.acceptors, b.acceptors);
}

TEST(ModelLinesTest, RecordEveryParameterInTheirOrder) {
    EXPECT_EQ(ModelLinesBytes(SiliconConfiguration()), kSiliconLines);
}

TEST(ModelLinesTest, ADesignConfigurationHasNone) {
    ModelConfiguration design = ConfigurationFor(MaterialId::Design);
    design.donors = {{39, 1e16, 1}};
    design.acceptors = {{45, 1e10, 1}};
    ASSERT_TRUE(IsDesignConfiguration(design));
    EXPECT_EQ(ModelLinesBytes(design), "");
}

// Configurations that only an exact text of every double brings back:
// values with no short decimal form, overrides of every band parameter,
// several species, an intrinsic material, the design material with other
// statistics.
struct RoundTripCase {
    const char* name;
    ModelConfiguration config;
    friend std::ostream& operator<<(std::ostream& os, const RoundTripCase& c) { return os << c.name; }
};

ModelConfiguration Overridden() {
    ModelConfiguration config = test::ConfigurationOf(MaterialId::GaAs, Statistics::Boltzmann, {{6, 1e18, 2}},
                                                      {{0.1 + 0.2, 5e-324, 1.0 / 3}}, {1, 1500, 100});
    config.band = {1.5 + 1e-15, 5e-4, 204.25, 4.7e17 / 3, 9e18, 1.4, 1.6, 8.617333262e-5};
    return config;
}

class ModelLinesRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(ModelLinesRoundTripTest, AFileWrittenWithThemReadsBackToTheSameConfiguration) {
    const ModelConfiguration& config = GetParam().config;
    ASSERT_FALSE(IsDesignConfiguration(config));
    TempDir dir;
    WriteBytes(dir / "r.txt", ResultFileBytes(SomeTable()) + ModelLinesBytes(config));
    ResultTable table;
    const std::optional<ModelConfiguration> read = ReadResultFileWithModel(dir / "r.txt", table);
    ASSERT_TRUE(read.has_value());
    ExpectSameConfiguration(*read, config);
    EXPECT_EQ(table, SomeTable());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Configurations, ModelLinesRoundTripTest,
    testing::Values(
        RoundTripCase{"SiliconSeveralSpecies", SiliconConfiguration()},
        RoundTripCase{"GaAsEveryBandParameterOverridden", Overridden()},
        RoundTripCase{"IntrinsicGermanium", test::ConfigurationOf(MaterialId::Ge, Statistics::FermiDirac, {}, {}, {10, 1000, 100})},
        RoundTripCase{"DesignMaterialFermiDirac",
                      test::ConfigurationOf(MaterialId::Design, Statistics::FermiDirac, {{39, 1e16, 1}}, {{45, 1e10, 1}}, {10, 1000, 100})},
        RoundTripCase{"DesignMaterialOtherTemperatures",
                      test::ConfigurationOf(MaterialId::Design, Statistics::Boltzmann, {{39, 1e16, 1}}, {{45, 1e10, 1}}, {77, 400, 100})}),
    testing::PrintToStringParamName());
// clang-format on

// A file that quorvane-sweep --material si --dEd 45 --Nd 1e16 --acceptor
// B:1e12 wrote, kept as it is (it also seeds the reader's fuzzing).
TEST(ModelLinesTest, TheFixtureOfASiliconRunNamesItsModel) {
    ResultTable table;
    const std::optional<ModelConfiguration> read =
        ReadResultFileWithModel(test::FixturePath("general_model.txt"), table);
    ASSERT_TRUE(read.has_value());
    ExpectSameConfiguration(*read, test::ConfigurationOf(MaterialId::Si, Statistics::FermiDirac,
                                                         {{45, 1e16, 2}}, {{45, 1e12, 4}}, {10, 1000, 100}));
    EXPECT_EQ(table.Row(100).T, 1000);
}

// The reader of the table stops after the 400th number: the model lines
// change nothing it reads, in the window of any version.
TEST(ModelLinesTest, TheTableReaderIgnoresThem) {
    TempDir dir;
    WriteBytes(dir / "with.txt", ResultFileBytes(SomeTable()) + std::string(kSiliconLines));
    ResultTable table;
    ReadResultFile(dir / "with.txt", table);
    EXPECT_EQ(table, SomeTable());
}

TEST(ModelLinesTest, AFileWithoutThemHasNoConfiguration) {
    TempDir dir;
    WriteBytes(dir / "r.txt", ResultFileBytes(SomeTable()));
    ResultTable table;
    EXPECT_EQ(ReadResultFileWithModel(dir / "r.txt", table), std::nullopt);
    EXPECT_EQ(table, SomeTable());
    // Nor one whose table ends early: the lines follow the 100th row only.
    WriteBytes(dir / "short.txt", ResultFileBytes(SomeTable(), 99) + std::string(kSiliconLines));
    EXPECT_EQ(ReadResultFileWithModel(dir / "short.txt", table), std::nullopt);
}

// The lines are those right after the 100th row, up to the first that does
// not start with "%".
TEST(ModelLinesTest, EndAtTheFirstLineWithoutPercent) {
    TempDir dir;
    WriteBytes(dir / "r.txt", ResultFileBytes(SomeTable()) +
                                  "% material ge\r\n% temperatures 20:300:100\r\nnote\r\n% material si\r\n");
    ResultTable table;
    const std::optional<ModelConfiguration> read = ReadResultFileWithModel(dir / "r.txt", table);
    ASSERT_TRUE(read.has_value());
    ModelConfiguration expected = ConfigurationFor(MaterialId::Ge);
    expected.temperatures = {20, 300, 100};
    ExpectSameConfiguration(*read, expected);
}

// The 100th row's line may go on after its four numbers, however long: the
// rest of it is passed over whole, and the model lines follow it.
struct LongLastRowCase {
    const char* name;
    std::string rest;  // what the 100th row holds after its fourth number
    friend std::ostream& operator<<(std::ostream& os, const LongLastRowCase& c) { return os << c.name; }
};

class LongLastRowTest : public testing::TestWithParam<LongLastRowCase> {};

TEST_P(LongLastRowTest, TheModelLinesAfterItAreRead) {
    std::string bytes = ResultFileBytes(SomeTable());
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    bytes.insert(bytes.size() - 2, GetParam().rest);
    TempDir dir;
    WriteBytes(dir / "r.txt", bytes + std::string(kSiliconLines));
    ResultTable table;
    const std::optional<ModelConfiguration> read = ReadResultFileWithModel(dir / "r.txt", table);
    ASSERT_TRUE(read.has_value());
    ExpectSameConfiguration(*read, SiliconConfiguration());
    EXPECT_EQ(table, SomeTable());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, LongLastRowTest,
    testing::Values(
        LongLastRowCase{"FitsInOneModelLine", std::string(kMaxModelLineBytes, ' ')},
        LongLastRowCase{"SixHundredSpaces", std::string(600, ' ')},
        LongLastRowCase{"SixHundredDigits", " " + std::string(600, '7')},
        // '%' right after the bytes a model line may hold: still the row's text
        LongLastRowCase{"PercentPastAModelLinesLength",
                        std::string(kMaxModelLineBytes + 1, ' ') + "% material ge"}),
    testing::PrintToStringParamName());
// clang-format on

// Lines that cannot be read, and the message that names the line.
struct BadLinesCase {
    const char* name;
    std::string lines;
    std::string message;
    friend std::ostream& operator<<(std::ostream& os, const BadLinesCase& c) { return os << c.name; }
};

class BadModelLinesTest : public testing::TestWithParam<BadLinesCase> {};

TEST_P(BadModelLinesTest, ThrowWithTheLineAndTheTableReadAllTheSame) {
    TempDir dir;
    WriteBytes(dir / "r.txt", ResultFileBytes(SomeTable()) + GetParam().lines);
    ResultTable table;
    try {
        ReadResultFileWithModel(dir / "r.txt", table);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
    EXPECT_EQ(table, SomeTable());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, BadModelLinesTest,
    testing::Values(
        BadLinesCase{"MaterialNotFirst", "% statistics boltzmann\r\n% material si\r\n",
                     "モデルの行 '% statistics boltzmann' が読めません: 最初の行は % material です"},
        BadLinesCase{"UnknownMaterial", "% material diamond\r\n",
                     "モデルの行 '% material diamond' が読めません: design、si、ge、gaas のどれでもありません"},
        BadLinesCase{"UnknownKey", "% material si\r\n% colour red\r\n",
                     "モデルの行 '% colour red' が読めません: 知らない名前です"},
        BadLinesCase{"RepeatedKey", "% material si\r\n% Eg0 1.1\r\n% Eg0 1.2\r\n",
                     "モデルの行 '% Eg0 1.2' が読めません: 2 回あります"},
        BadLinesCase{"NoValue", "% material si\r\n% beta\r\n",
                     "モデルの行 '% beta' が読めません: 「% 名前 値」の形ではありません"},
        BadLinesCase{"NotANumber", "% material si\r\n% alpha 4.73e-4x\r\n",
                     "モデルの行 '% alpha 4.73e-4x' が読めません: '4.73e-4x' は浮動小数点数ではありません"},
        BadLinesCase{"UnknownStatistics", "% material si\r\n% statistics bose\r\n",
                     "モデルの行 '% statistics bose' が読めません: boltzmann か fermi-dirac ではありません"},
        BadLinesCase{"SpeciesWithoutDensity", "% material si\r\n% donor 45\r\n",
                     "モデルの行 '% donor 45' が読めません: "
                     "「準位:密度」か「準位:密度:縮退度」の形で指定してください"},
        BadLinesCase{"FractionalCount", "% material si\r\n% temperatures 10:1000:99.5\r\n",
                     "モデルの行 '% temperatures 10:1000:99.5' が読めません: 点数 '99.5' は整数ではありません"},
        BadLinesCase{"NegativeDensity", "% material si\r\n% acceptor 45:-1e+10:4\r\n",
                     "「アクセプター 1 の密度 (cm^-3)」の値 -1e+10 は使えません (0 以上の有限の値にしてください)"},
        BadLinesCase{"TooLong", "% material si\r\n% " + std::string(600, 'x') + "\r\n",
                     "モデルの行が長すぎます (499 バイトまでです)"}),
    testing::PrintToStringParamName());
// clang-format on

// Species and ranges as quorvane-sweep's options give them.
TEST(ModelTextTest, SpeciesTakeDopantNamesAndTheMaterialsDegeneracy) {
    const Material& si = MaterialFor(MaterialId::Si);
    EXPECT_EQ(ParseSpecies("P:1e16", si, true), (Species{45, 1e16, 2}));
    EXPECT_EQ(ParseSpecies("In:2e15:6", si, false), (Species{157, 2e15, 6}));
    EXPECT_EQ(ParseSpecies("39.5:1e16", MaterialFor(MaterialId::Design), true), (Species{39.5, 1e16, 1}));
    EXPECT_EQ(ParseSpecies("-12:0", MaterialFor(MaterialId::Ge), false), (Species{-12, 0, 4}));
    EXPECT_THROW(ParseSpecies("B:1e16", si, true), EModelTextError);
    EXPECT_THROW(ParseSpecies("P:1e16", MaterialFor(MaterialId::GaAs), true), EModelTextError);
    EXPECT_THROW(ParseSpecies("45:1e16:2:1", si, true), EModelTextError);
    EXPECT_EQ(ParseTemperatureRange("77:300.5:3"), (TemperatureRange{77, 300.5, 3}));
    EXPECT_THROW(ParseTemperatureRange("77:300"), EModelTextError);
    EXPECT_THROW(ParseTemperatureRange("1:2:1e10"), EModelTextError);
}

// The rows written out: all columns in CSV and the JSON object, by hand.
std::vector<ModelRow> TwoRows() {
    return {{10, 1.125, 2e3, 0, 1.17, 1e-300, 2.5e3, 500, false},
            {1000, 0.5, 3e17, 2.5e17, 0.9, 1e17, 1e16, 0, true}};
}

TEST(ModelTableTest, CsvLinesWithAllColumnsAndALead) {
    std::string out;
    AppendModelCsvLines(out, "45,1e+16,", TwoRows(), ModelColumns::kAll);
    EXPECT_EQ(out,
              "45,1e+16,10,1.125,2000,0,1.17,1e-300,2500,500,0\r\n"
              "45,1e+16,1000,0.5,3e+17,2.5e+17,0.9,1e+17,1e+16,0,1\r\n");
    EXPECT_EQ(ModelCsvColumns(ModelColumns::kBasic), "T_K,Ef_eV,n_cm3,p_cm3");
    EXPECT_EQ(ModelCsvColumns(ModelColumns::kAll),
              "T_K,Ef_eV,n_cm3,p_cm3,Eg_eV,ni_cm3,Nd_ionised_cm3,Na_ionised_cm3,degenerate");
}

TEST(ModelTableTest, JsonHoldsEveryParameterBesideTheColumns) {
    ModelConfiguration config = ConfigurationFor(MaterialId::Ge);
    config.donors = {{12, 1e15, 2}};
    config.temperatures = {10, 1000, 2};
    std::string out;
    AppendModelJson(out, config, false, TwoRows(), ModelColumns::kAll);
    EXPECT_EQ(out, R"({"model":"general","material":"ge","statistics":"fermi-dirac",)"
                   R"("band":{"Eg0_eV":0.7437,"alpha_eV_K":0.0004774,"beta_K":235,"Nc300_cm3":1.04e+19,)"
                   R"("Nv300_cm3":6e+18,"Nc_exponent":1.5,"Nv_exponent":1.5,"k_eV_K":8.617333262e-05},)"
                   R"("donors":[{"dE_meV":12,"N_cm3":1e+15,"g":2}],"acceptors":[],)"
                   R"("temperatures":{"min_K":10,"max_K":1000,"count":2},)"
                   R"("T_K":[10,1000],"Ef_eV":[1.125,0.5],"n_cm3":[2000,3e+17],"p_cm3":[0,2.5e+17],)"
                   R"("Eg_eV":[1.17,0.9],"ni_cm3":[1e-300,1e+17],"Nd_ionised_cm3":[2500,1e+16],)"
                   R"("Na_ionised_cm3":[500,0],"degenerate":[false,true]})"
                   "\n");
}

}  // namespace
}  // namespace qv
