#pragma once
// The general model's parameters as text, as quorvane-sweep takes them and as
// a result file records them: the statistics by name, a species as
// MEV:DENSITY[:G], a temperature range as MIN:MAX:COUNT, and the model lines
// that follow the 100 rows of a result file that a general model computed.
//
// The model lines, each "% KEY VALUE" ended by CR LF, in this order:
//
//   % material si                (design, si, ge or gaas)
//   % statistics fermi-dirac     (boltzmann or fermi-dirac)
//   % Eg0 1.17                   (eV)
//   % alpha 0.000473             (eV/K)
//   % beta 636                   (K)
//   % Nc300 2.86e+19             (cm^-3)
//   % Nv300 3.1e+19              (cm^-3)
//   % Nc-exponent 1.58
//   % Nv-exponent 1.85
//   % k 8.617333262e-05          (eV/K, the material's Boltzmann constant)
//   % temperatures 10:1000:100   (K, K, count)
//   % donor 45:1e+16:2           (meV below Ec, cm^-3, g), one line per species
//   % acceptor 45:1e+10:4        (meV above Ev, cm^-3, g), one line per species
//
// Every number is the shortest text that reads back as the same double, so
// that the lines read back into the very configuration that was written. The
// keys are quorvane-sweep's options without their dashes (k has none: the
// material's own constant is kept). The reader of the table stops after the
// 400th number, so a reader that knows nothing of these lines reads the
// table all the same.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Model.h"
#include "platform/Exception.h"

namespace qv {

// A text that does not give the parameter it should; the message says why.
class EModelTextError : public Exception {
public:
    using Exception::Exception;
};

// A model line's key whose value is one number of the band parameters, with
// the parameter it sets.
struct BandKey {
    std::string_view key;
    double BandParameters::*field;
};

// The band parameters' keys in the order of the model lines.
inline constexpr std::array<BandKey, 8> kBandKeys{{
    {"Eg0", &BandParameters::Eg0},
    {"alpha", &BandParameters::alpha},
    {"beta", &BandParameters::beta},
    {"Nc300", &BandParameters::Nc300},
    {"Nv300", &BandParameters::Nv300},
    {"Nc-exponent", &BandParameters::ncExponent},
    {"Nv-exponent", &BandParameters::nvExponent},
    {"k", &BandParameters::boltzmann},
}};

// Those that are also quorvane-sweep's options, "--" and the key: all but k.
inline constexpr std::span<const BandKey, 7> kBandOptionKeys = std::span(kBandKeys).first<7>();
static_assert(kBandKeys.back().key == "k");

// "boltzmann" or "fermi-dirac".
std::string_view StatisticsName(Statistics statistics);
std::optional<Statistics> StatisticsNamed(std::string_view name);

// "45:1e+16:2": depth or height in meV, density in cm^-3, degeneracy g.
std::string SpeciesText(const Species& species);

// MEV:DENSITY or MEV:DENSITY:G, numbers with "." as the decimal point. MEV
// may be the name of one of the material's dopants of that kind ("P" for a
// donor in silicon); G is by default the material's for that kind. Throws
// EModelTextError (or EConvertError, EOverflow for a number) with the reason.
Species ParseSpecies(std::string_view text, const Material& material, bool donor);

// "10:1000:100".
std::string TemperatureRangeText(const TemperatureRange& range);

// MIN:MAX:COUNT, MIN and MAX in K, COUNT a whole number. Only the form is
// checked here; ValidateConfiguration checks the values. Throws
// EModelTextError, EConvertError or EOverflow.
TemperatureRange ParseTemperatureRange(std::string_view text);

// The model lines of the configuration, each ended by CR LF; nothing for a
// design configuration, whose result file stays as the designed model
// writes it.
std::string ModelLinesBytes(const ModelConfiguration& config);

// The configuration that model lines record (each line as it stands in the
// file, "%" first, without its line end). The first line names the
// material, whose parameters the others replace; a key other than donor and
// acceptor may come once. Throws EModelTextError naming the line that cannot
// be read, or EParameterError when the configuration read is not one the
// model takes (ValidateConfiguration).
ModelConfiguration ParseModelLines(const std::vector<std::string>& lines);

}  // namespace qv
