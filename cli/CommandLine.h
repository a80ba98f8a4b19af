#pragma once
// The command line of quorvane-sweep: the four inputs, each one value or a
// comma-separated list of them, the model they go into (material,
// statistics, more species, temperatures, band parameters), the output file,
// its format and its columns.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/Carrier.h"
#include "model/Model.h"
#include "platform/Exception.h"
#include "resultfile/ModelTable.h"

namespace qv::cli {

// A command line that cannot be followed. The message says what is wrong,
// naming the option and the text given for it.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

enum class OutputFormat {
    kResult,  // the bytes of the result file, as Save As writes them
    kCsv,
    kJson,  // one JSON object per sweep and line (resultfile/ModelTable.h)
};

// The values given for the four inputs, in the order dEd, Nd, dEa, Na; one
// or more each, or none for both of a pair (dEd and Nd, dEa and Na) that
// was not given.
using InputLists = std::array<std::vector<double>, 4>;

// Every combination of the listed values, one sweep each, in the order of
// nested loops: dEd varies slowest and Na fastest. Each combination's
// configuration is the model's, with the listed donor (dEd, Nd) before the
// model's donors and the listed acceptor (dEa, Na) before its acceptors,
// each with the material's degeneracy factor.
class Combinations {
public:
    // At most this many sweeps in one run.
    static constexpr std::size_t kMaxCount = 1'000'000;

    // Throws UsageError when the lists give more than kMaxCount
    // combinations.
    Combinations(InputLists lists, ModelConfiguration model);

    std::size_t Count() const { return count_; }
    // The four inputs of a combination; 0 for a pair not given.
    CarrierInputs At(std::size_t index) const;
    ModelConfiguration ConfigurationAt(std::size_t index) const;

    // Whether the combinations are design configurations (all or none are).
    bool IsDesign() const { return design_; }
    // Whether the donor pair and the acceptor pair were given.
    bool HasDonorPair() const { return !lists_[0].empty(); }
    bool HasAcceptorPair() const { return !lists_[2].empty(); }

    // One listed input of a combination: which one, as an index into
    // InputLists (0 dEd, 1 Nd, 2 dEa, 3 Na), and its value.
    struct Listed {
        std::size_t input;
        double value;
    };
    // The listed inputs of a combination in that order, those of the pairs
    // given only (the same inputs for every combination).
    std::vector<Listed> ListedAt(std::size_t index) const;

    const InputLists& Lists() const { return lists_; }
    const ModelConfiguration& Model() const { return model_; }

private:
    InputLists lists_;
    ModelConfiguration model_;
    std::size_t count_ = 1;
    bool design_ = true;
};

struct SweepRequest {
    Combinations combinations;
    std::optional<std::filesystem::path> output;  // none: standard output
    OutputFormat format = OutputFormat::kResult;
    ModelColumns columns = ModelColumns::kBasic;
};

enum class InfoRequest { kHelp, kVersion };

using Request = std::variant<SweepRequest, InfoRequest>;

// Reads the arguments after the program's name. Numbers take "." as the
// decimal point whatever the locale. Throws UsageError.
Request ParseCommandLine(std::span<const std::string_view> args);

// What --help prints.
std::string HelpText();

// The listed inputs of a combination as options, those of the pairs given
// only: "--dEd 39 --Nd 1e+16".
std::string CombinationAsOptions(const Combinations& combinations, std::size_t index);

}  // namespace qv::cli
