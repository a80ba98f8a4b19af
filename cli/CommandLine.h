#pragma once
// The command line of quorvane-sweep: the four inputs, each one value or a
// comma-separated list of them, the output file and its format.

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
#include "platform/Exception.h"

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
};

// The values given for the four inputs, in the order dEd, Nd, dEa, Na; one
// or more each.
using InputLists = std::array<std::vector<double>, 4>;

// Every combination of the listed values, one sweep each, in the order of
// nested loops: dEd varies slowest and Na fastest.
class Combinations {
public:
    // At most this many sweeps in one run.
    static constexpr std::size_t kMaxCount = 1'000'000;

    // Throws UsageError when the lists give more than kMaxCount combinations.
    explicit Combinations(InputLists lists);

    std::size_t Count() const { return count_; }
    CarrierInputs At(std::size_t index) const;

private:
    InputLists lists_;
    std::size_t count_ = 1;
};

struct SweepRequest {
    Combinations combinations;
    std::optional<std::filesystem::path> output;  // none: standard output
    OutputFormat format = OutputFormat::kResult;
};

enum class InfoRequest { kHelp, kVersion };

using Request = std::variant<SweepRequest, InfoRequest>;

// Reads the arguments after the program's name. Numbers take "." as the
// decimal point whatever the locale. Throws UsageError.
Request ParseCommandLine(std::span<const std::string_view> args);

// What --help prints.
std::string HelpText();

// The inputs of a sweep as the options that would run it alone:
// "--dEd 39 --Nd 1e+16 --dEa 45 --Na 1e+10".
std::string InputsAsOptions(const CarrierInputs& inputs);

}  // namespace qv::cli
