#include "model/Model.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/FermiDirac.h"
#include "model/Sweep.h"
#include "platform/Exception.h"
#include "platform/ShortestText.h"
#include "platform/VectorState.h"

namespace qv {

namespace {

constexpr double kMilli = 0.001;  // meV to eV
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// The bands at one temperature.

struct Bands {
    double kT;    // eV
    double b;     // 1/kT, 1/eV
    double Ec;    // eV above Ev = 0
    double lnNc;  // ln(Nc / cm^-3)
    double lnNv;
};

double LogDensityOfStates(double N300, double exponent, double T) {
    return std::log(N300) + exponent * std::log(T / 300.0);
}

Bands BandsAt(const BandParameters& band, double T) {
    const double kT = band.boltzmann * T;
    return {kT, 1.0 / kT, BandGapOf(band, T), LogDensityOfStates(band.Nc300, band.ncExponent, T),
            LogDensityOfStates(band.Nv300, band.nvExponent, T)};
}

// ln of a carrier's density over its effective density of states, for
// eta = (Ef - Ec)/kT (electrons) or (Ev - Ef)/kT (holes), with its slope.
LogFermiHalf LogOccupancy(Statistics statistics, double eta) {
    if (statistics == Statistics::Boltzmann) return {eta, 1.0};
    return LogFermiDiracHalf(eta);
}

// exp(x) as a density: 0 below the normal double range (no density is ever
// subnormal), EOverflow beyond it.
double Density(double x) {
    const double d = std::exp(x);
    if (d == kInfinity) throw EOverflow();
    return d < DBL_MIN ? 0.0 : d;
}

// The ionised part of a species, N / (1 + g e^z), z = (Ef - Ed)/kT for a
// donor and (Ea - Ef)/kT for an acceptor, without overflow for any z.
double Ionised(const Species& s, double z) {
    if (z > 0.0) {
        const double e = std::exp(-z);
        return s.density * (e / (e + s.degeneracy));
    }
    return s.density / (1.0 + s.degeneracy * std::exp(z));
}

// The exponent z of a donor, (Ef - Ed)/kT, and of an acceptor, (Ea - Ef)/kT.
double DonorExponent(const Species& d, const Bands& bands, double Ef) {
    return (Ef - (bands.Ec - kMilli * d.meV)) * bands.b;
}

double AcceptorExponent(const Species& a, const Bands& bands, double Ef) {
    return (kMilli * a.meV - Ef) * bands.b;
}

double IonisedDonors(const std::vector<Species>& donors, const Bands& bands, double Ef) {
    double sum = 0.0;
    for (const Species& d : donors) sum += Ionised(d, DonorExponent(d, bands, Ef));
    if (std::isinf(sum)) throw EOverflow();
    return std::fabs(sum) < DBL_MIN ? 0.0 : sum;
}

double IonisedAcceptors(const std::vector<Species>& acceptors, const Bands& bands, double Ef) {
    double sum = 0.0;
    for (const Species& a : acceptors) sum += Ionised(a, AcceptorExponent(a, bands, Ef));
    if (std::isinf(sum)) throw EOverflow();
    return std::fabs(sum) < DBL_MIN ? 0.0 : sum;
}

// ---------------------------------------------------------------------------
// The root of an increasing function.

// A function's value and slope at one point.
struct Slope {
    double value;
    double slope;  // d value / dx
};

// The root of an increasing function g on the whole real line, from the
// start x0, by Newton's method kept inside the bracket it has found: a step
// that would leave the bracket bisects it, and while one side is still
// unknown a step goes at most `reach` (which doubles each time it is used),
// so that a flat stretch is crossed geometrically. It ends when a Newton step
// or the bracket is within a few units in the last place of the energies
// involved (x, `scale` and kT): the precision of a double. A root not found
// within the passes allowed (random configurations far beyond any material's
// took at most a few dozen) throws EInvalidOp, as a NaN does, rather than
// passing off the last x as a root; the temperature is not known here.
template <class G>
double IncreasingRoot(G g, double x0, double scale, double kT) {
    double x = x0;
    Slope at = g(x);
    double lo = -kInfinity;
    double hi = kInfinity;
    double reach = 4.0 * kT * (1.0 + std::fabs(at.value));
    const double magnitude = std::max(std::fabs(scale), kT);
    for (int pass = 0; pass < 2000; ++pass) {
        if (std::isnan(at.value)) throw EInvalidOp();
        if (at.value == 0.0) return x;
        (at.value < 0.0 ? lo : hi) = x;
        const double tolerance = 4.0 * DBL_EPSILON * std::max(magnitude, std::fabs(x));
        const double newton = x - at.value / at.slope;
        if (std::fabs(newton - x) <= tolerance) return newton;
        if (hi - lo <= tolerance) return lo + (hi - lo) * 0.5;
        double next = newton;
        if (std::isfinite(lo) && std::isfinite(hi)) {
            if (!(next > lo && next < hi)) next = lo + (hi - lo) * 0.5;
        } else if (!(std::fabs(next - x) <= reach)) {
            next = x + std::copysign(reach, -at.value);
            reach *= 2.0;
        }
        x = next;
        at = g(x);
    }
    throw EInvalidOp();
}

// ---------------------------------------------------------------------------
// The intrinsic level.

// The Fermi level of the undoped material: n = p. With Boltzmann statistics
// it is Ec/2 + (kT/2) ln(Nv/Nc); Fermi-Dirac statistics start there and need
// solving only when a band is within reach of it.
double IntrinsicLevelOf(const Bands& bands, Statistics statistics) {
    const double boltzmann = 0.5 * bands.Ec + 0.5 * bands.kT * (bands.lnNv - bands.lnNc);
    if (statistics == Statistics::Boltzmann) return boltzmann;
    auto imbalance = [&](double E) {
        const LogFermiHalf n = LogOccupancy(statistics, (E - bands.Ec) * bands.b);
        const LogFermiHalf p = LogOccupancy(statistics, -E * bands.b);
        return Slope{(bands.lnNc + n.value) - (bands.lnNv + p.value), bands.b * (n.slope + p.slope)};
    };
    return IncreasingRoot(imbalance, boltzmann, bands.Ec, bands.kT);
}

// ---------------------------------------------------------------------------
// The general model at one temperature.

// A species of positive density, with the logarithms the balance needs.
struct Level {
    double eV;         // depth below Ec (donor) or height above Ev (acceptor)
    double density;    // cm^-3
    double lnDensity;  // ln(N / cm^-3)
    double lnG;        // ln g
};

std::vector<Level> LevelsOf(const std::vector<Species>& species) {
    std::vector<Level> levels;
    for (const Species& s : species) {
        // A species of density 0 adds nothing to either side.
        if (s.density > 0.0)
            levels.push_back({kMilli * s.meV, s.density, std::log(s.density), std::log(s.degeneracy)});
    }
    return levels;
}

// A sum with the rounding error of each addition carried along (Neumaier's
// variant of Kahan's summation): the densities of a few species, added and
// subtracted, to within a unit in the last place of the result.
class ExactSum {
public:
    void Add(double v) {
        const double t = sum_ + v;
        error_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
        sum_ = t;
    }
    double Value() const { return sum_ + error_; }

private:
    double sum_ = 0.0;
    double error_ = 0.0;
};

// ln(1 + e^z) and its slope, the logistic function, for any z.
Slope SoftPlus(double z) {
    if (z > 0.0) {
        const double e = std::exp(-z);
        return {z + std::log1p(e), 1.0 / (1.0 + e)};
    }
    const double e = std::exp(z);
    return {std::log1p(e), e / (1.0 + e)};
}

// ln(sum of e^terms) and its slope, from the terms and their slopes.
Slope LogSum(const std::vector<Slope>& terms) {
    double top = -kInfinity;
    for (const Slope& t : terms) top = std::max(top, t.value);
    double sum = 0.0;
    double slope = 0.0;
    for (const Slope& t : terms) {
        const double w = t.value == top ? 1.0 : std::exp(t.value - top);
        sum += w;
        slope += w * t.slope;
    }
    return {top + std::log(sum), slope / sum};
}

class GeneralSolver {
public:
    explicit GeneralSolver(const ModelConfiguration& config)
        : config_(config), donors_(LevelsOf(config.donors)), acceptors_(LevelsOf(config.acceptors)) {
        // Either side may hold every species, its carrier and the constant.
        negative_.reserve(acceptors_.size() + donors_.size() + 2);
        positive_.reserve(acceptors_.size() + donors_.size() + 2);
    }

    ModelRow Row(double T) {
        bands_ = BandsAt(config_.band, T);
        const double Ei = IntrinsicLevelOf(bands_, config_.statistics);
        const double Ef = IncreasingRoot([this](double E) { return Balance(E); }, Ei, bands_.Ec, bands_.kT);
        ModelRow row;
        row.T = T;
        row.Ef = Ef;
        row.n = Density(bands_.lnNc + Occupancy((Ef - bands_.Ec) * bands_.b).value);
        row.p = Density(bands_.lnNv + Occupancy(-Ef * bands_.b).value);
        row.Eg = bands_.Ec;
        row.ni = Density(bands_.lnNc + Occupancy((Ei - bands_.Ec) * bands_.b).value);
        row.NdIonised = IonisedDonors(config_.donors, bands_, Ef);
        row.NaIonised = IonisedAcceptors(config_.acceptors, bands_, Ef);
        row.degenerate = config_.statistics == Statistics::Boltzmann &&
                         (bands_.Ec - Ef <= 3.0 * bands_.kT || Ef <= 3.0 * bands_.kT);
        return row;
    }

private:
    LogFermiHalf Occupancy(double eta) const { return LogOccupancy(config_.statistics, eta); }

    // The charge balance n + sum Na- = p + sum Nd+ at the Fermi level E, in
    // logarithms: ln(negative) - ln(positive), which has the sign of
    // n + sum Na- - p - sum Nd+, rises strictly with E and stays finite
    // wherever the densities themselves would underflow.
    //
    // A species mostly ionised at E (its exponent z <= 0) enters as its
    // density less its neutral part, N - N0, the density going into one
    // constant: what decides the balance when ionised donors and acceptors
    // nearly cancel (Nd = Na) is then the small terms, each kept to full
    // relative precision, not the rounding of their large sums.
    Slope Balance(double E) {
        const Bands& B = bands_;
        negative_.clear();
        positive_.clear();
        ExactSum constant;  // sum of the mostly ionised acceptors' densities less the donors'
        const LogFermiHalf n = Occupancy((E - B.Ec) * B.b);
        negative_.push_back({B.lnNc + n.value, B.b * n.slope});
        const LogFermiHalf p = Occupancy(-E * B.b);
        positive_.push_back({B.lnNv + p.value, -B.b * p.slope});
        for (const Level& a : acceptors_) {
            const double z = a.lnG + (a.eV - E) * B.b;
            if (z > 0.0) {
                const Slope s = SoftPlus(z);  // Na- = Na / (1 + e^z)
                negative_.push_back({a.lnDensity - s.value, B.b * s.slope});
            } else {
                const Slope s = SoftPlus(-z);  // Na0 = Na / (1 + e^-z)
                positive_.push_back({a.lnDensity - s.value, -B.b * s.slope});
                constant.Add(a.density);
            }
        }
        for (const Level& d : donors_) {
            const double z = d.lnG + (E - (B.Ec - d.eV)) * B.b;
            if (z > 0.0) {
                const Slope s = SoftPlus(z);  // Nd+ = Nd / (1 + e^z)
                positive_.push_back({d.lnDensity - s.value, -B.b * s.slope});
            } else {
                const Slope s = SoftPlus(-z);  // Nd0 = Nd / (1 + e^-z)
                negative_.push_back({d.lnDensity - s.value, B.b * s.slope});
                constant.Add(-d.density);
            }
        }
        const double k = constant.Value();
        if (k > 0.0) negative_.push_back({std::log(k), 0.0});
        if (k < 0.0) positive_.push_back({std::log(-k), 0.0});
        const Slope negative = LogSum(negative_);
        const Slope positive = LogSum(positive_);
        return {negative.value - positive.value, negative.slope - positive.slope};
    }

    const ModelConfiguration& config_;
    std::vector<Level> donors_;
    std::vector<Level> acceptors_;
    std::vector<Slope> negative_;
    std::vector<Slope> positive_;
    Bands bands_{};
};

// ---------------------------------------------------------------------------
// The design's rows.

// A designed row with the other columns, computed from its Fermi level with
// the design material's constants.
ModelRow DesignRow(const ModelConfiguration& config, const ResultRow& r) {
    const Bands bands = BandsAt(config.band, r.T);
    ModelRow row;
    row.T = r.T;
    row.Ef = r.Ef;
    row.n = r.n;
    row.p = r.p;
    row.Eg = bands.Ec;
    row.ni = Density(0.5 * (bands.lnNc + bands.lnNv) - 0.5 * bands.Ec * bands.b);
    row.NdIonised = IonisedDonors(config.donors, bands, r.Ef);
    row.NaIonised = IonisedAcceptors(config.acceptors, bands, r.Ef);
    row.degenerate = bands.Ec - r.Ef <= 3.0 * bands.kT || r.Ef <= 3.0 * bands.kT;
    return row;
}

class DesignRows : public SweepObserver {
public:
    DesignRows(const ModelConfiguration& config, std::vector<ModelRow>& rows, ModelSweepObserver& observer)
        : config_(config), rows_(rows), observer_(observer) {}

    void StepStarted(double T) override { observer_.StepStarted(T); }
    void RowReady(int k, const ResultRow& row) override {
        rows_.push_back(DesignRow(config_, row));
        observer_.RowReady(k, rows_.back());
    }

private:
    const ModelConfiguration& config_;
    std::vector<ModelRow>& rows_;
    ModelSweepObserver& observer_;
};

// ---------------------------------------------------------------------------
// Validation.

// A text of a message as given (a literal), or formed by calling it.
template <typename Text>
decltype(auto) Formed(const Text& text) {
    if constexpr (std::is_invocable_v<const Text&>) {
        return text();
    } else {
        return std::string_view(text);
    }
}

// Throws EParameterError unless ok. A text that has to be put together is
// given as a function that forms it, called only when the check fails: a
// study validates every one of its sweeps, and nearly all of them pass.
template <typename Parameter, typename Requirement>
void Require(bool ok, const Parameter& parameter, double value, const Requirement& requirement) {
    if (!ok) [[unlikely]]
        throw EParameterError(Formed(parameter), value, Formed(requirement));
}

void ValidateSpecies(const std::vector<Species>& species, const char* kind) {
    for (std::size_t i = 0; i < species.size(); ++i) {
        const Species& s = species[i];
        // The species' parameter, formed when a check fails: "ドナー 1 の準位 (meV)".
        const auto parameter = [&](const char* what) {
            return [&, what] { return std::string(kind) + " " + std::to_string(i + 1) + what; };
        };
        Require(std::isfinite(s.meV), parameter(" の準位 (meV)"), s.meV, "有限の値にしてください");
        Require(std::isfinite(s.density) && s.density >= 0.0, parameter(" の密度 (cm^-3)"), s.density,
                "0 以上の有限の値にしてください");
        Require(std::isfinite(s.degeneracy) && s.degeneracy > 0.0, parameter(" の縮退度 g"), s.degeneracy,
                "0 より大きい有限の値にしてください");
    }
}

void ValidateTemperatures(const TemperatureRange& t) {
    Require(std::isfinite(t.min) && t.min >= 1.0, "最低温度 (K)", t.min, "1 以上の有限の値にしてください");
    Require(std::isfinite(t.max) && t.max >= t.min, "最高温度 (K)", t.max,
            [&] { return "最低温度 " + ShortestText(t.min) + " K 以上の有限の値にしてください"; });
    Require(t.count >= 1 && t.count <= kMaxTemperatureCount, "温度の点数", t.count,
            [] { return "1 以上 " + std::to_string(kMaxTemperatureCount) + " 以下にしてください"; });
    Require(t.count > 1 || t.min == t.max, "温度の点数", t.count,
            "最低温度と最高温度が違うときは 2 以上にしてください");
}

void ValidateBand(const BandParameters& band) {
    Require(std::isfinite(band.Eg0), "Eg0 (eV)", band.Eg0, "有限の値にしてください");
    Require(std::isfinite(band.alpha), "alpha (eV/K)", band.alpha, "有限の値にしてください");
    Require(std::isfinite(band.beta) && band.beta >= 0.0, "beta (K)", band.beta,
            "0 以上の有限の値にしてください");
    Require(std::isfinite(band.Nc300) && band.Nc300 > 0.0, "Nc300 (cm^-3)", band.Nc300,
            "0 より大きい有限の値にしてください");
    Require(std::isfinite(band.Nv300) && band.Nv300 > 0.0, "Nv300 (cm^-3)", band.Nv300,
            "0 より大きい有限の値にしてください");
    Require(std::isfinite(band.ncExponent), "Nc の温度の指数", band.ncExponent, "有限の値にしてください");
    Require(std::isfinite(band.nvExponent), "Nv の温度の指数", band.nvExponent, "有限の値にしてください");
    Require(std::isfinite(band.boltzmann) && band.boltzmann > 0.0, "ボルツマン定数 (eV/K)", band.boltzmann,
            "0 より大きい有限の値にしてください");
}

// Eg, Nc and Nv are monotonic in T: they stay in range over the whole
// temperature range when they do at both of its ends.
void ValidateBandOverRange(const BandParameters& band, const TemperatureRange& t) {
    for (double T : {t.min, t.max}) {
        // A parameter at T, formed when a check fails: "温度 10 K での Nc (cm^-3)".
        const auto parameter = [T](const char* what) {
            return [T, what] { return "温度 " + ShortestText(T) + " K での" + what; };
        };
        const double Eg = BandGapOf(band, T);
        Require(std::isfinite(Eg), parameter("バンドギャップ (eV)"), Eg,
                "有限になるように Eg0、alpha、beta か温度範囲を見直してください");
        const double Nc = band.Nc300 * std::pow(T / 300.0, band.ncExponent);
        const double Nv = band.Nv300 * std::pow(T / 300.0, band.nvExponent);
        Require(Nc >= DBL_MIN && Nc <= DBL_MAX, parameter(" Nc (cm^-3)"), Nc,
                "倍精度の範囲に収まるように Nc300 かその指数か温度範囲を見直してください");
        Require(Nv >= DBL_MIN && Nv <= DBL_MAX, parameter(" Nv (cm^-3)"), Nv,
                "倍精度の範囲に収まるように Nv300 かその指数か温度範囲を見直してください");
    }
}

}  // namespace

double BandGapOf(const BandParameters& band, double T) {
    // The designed model's operation order (BandGap in Carrier.cpp), so that
    // the design material's gap is the designed one to the last bit.
    return band.Eg0 - (band.alpha * T * T) / (T + band.beta);
}

double TemperatureRange::At(int k) const {
    if (count <= 1) return min;
    return min + (static_cast<double>(k - 1) * (max - min)) / static_cast<double>(count - 1);
}

ModelConfiguration ConfigurationFor(MaterialId material) {
    const Material& m = MaterialFor(material);
    ModelConfiguration config;
    config.material = material;
    config.band = m.band;
    config.statistics = m.statistics;
    return config;
}

Species DonorOf(const Material& material, double meV, double density) {
    return {meV, density, material.donorDegeneracy};
}

Species AcceptorOf(const Material& material, double meV, double density) {
    return {meV, density, material.acceptorDegeneracy};
}

ModelConfiguration DesignConfiguration(const CarrierInputs& inputs) {
    ModelConfiguration config = ConfigurationFor(MaterialId::Design);
    const Material& design = MaterialFor(MaterialId::Design);
    config.donors = {DonorOf(design, inputs.dEd, inputs.Nd)};
    config.acceptors = {AcceptorOf(design, inputs.dEa, inputs.Na)};
    return config;
}

bool IsDesignConfiguration(const ModelConfiguration& c) {
    return c.material == MaterialId::Design && c.band == MaterialFor(MaterialId::Design).band &&
           c.statistics == Statistics::Boltzmann && c.donors.size() == 1 && c.acceptors.size() == 1 &&
           c.donors[0].degeneracy == 1.0 && c.acceptors[0].degeneracy == 1.0 &&
           c.temperatures == TemperatureRange{};
}

CarrierInputs DesignInputs(const ModelConfiguration& c) {
    return {c.donors[0].meV, c.donors[0].density, c.acceptors[0].meV, c.acceptors[0].density};
}

void ValidateConfiguration(const ModelConfiguration& config) {
    if (IsDesignConfiguration(config)) return;
    ValidateTemperatures(config.temperatures);
    ValidateBand(config.band);
    ValidateBandOverRange(config.band, config.temperatures);
    ValidateSpecies(config.donors, "ドナー");
    ValidateSpecies(config.acceptors, "アクセプター");
}

ModelRow SolveModelRow(const ModelConfiguration& config, double T) { return GeneralSolver(config).Row(T); }

double IntrinsicLevel(const BandParameters& band, Statistics statistics, double T) {
    if (!(T > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    const Bands bands = BandsAt(band, T);
    // A temperature whose gap or densities of states leave the double range
    // (one read from a file, say) has no level to give.
    if (!std::isfinite(bands.kT) || !std::isfinite(bands.Ec) || !std::isfinite(bands.lnNc) ||
        !std::isfinite(bands.lnNv))
        return std::numeric_limits<double>::quiet_NaN();
    return IntrinsicLevelOf(bands, statistics);
}

IonisedFractions IonisedFractionsAt(const ModelConfiguration& config, double T, double Ef) {
    IonisedFractions fractions;
    fractions.donors.reserve(config.donors.size());
    fractions.acceptors.reserve(config.acceptors.size());
    const bool defined = T > 0.0;
    const Bands bands = BandsAt(config.band, T);
    // The ionised part of the species' unit density.
    const auto fraction = [&](const Species& s, double z) {
        return defined ? Ionised({s.meV, 1.0, s.degeneracy}, z) : std::numeric_limits<double>::quiet_NaN();
    };
    for (const Species& d : config.donors)
        fractions.donors.push_back(fraction(d, DonorExponent(d, bands, Ef)));
    for (const Species& a : config.acceptors)
        fractions.acceptors.push_back(fraction(a, AcceptorExponent(a, bands, Ef)));
    return fractions;
}

void RunModelSweep(const ModelConfiguration& config, std::vector<ModelRow>& rows,
                   ModelSweepObserver& observer) {
    ValidateConfiguration(config);
    rows.clear();
    rows.reserve(static_cast<std::size_t>(config.temperatures.count));
    if (IsDesignConfiguration(config)) {
        ResultTable table;
        DesignRows adapter(config, rows, observer);
        RunSweep(DesignInputs(config), table, adapter);
        return;
    }
    GeneralSolver solver(config);
    for (int k = 1; k <= config.temperatures.count; ++k) {
        const double T = config.temperatures.At(k);
        observer.StepStarted(T);
        // The observer may have run code that leaves the vector registers'
        // upper halves in use (drawing does), which slows the solver's
        // arithmetic many times over; as the designed model does at each row.
        ReleaseUpperVectorHalves();
        rows.push_back(solver.Row(T));
        observer.RowReady(k, rows.back());
    }
}

}  // namespace qv
