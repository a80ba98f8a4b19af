#include "platform/DecimalToDouble.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qv {

namespace {

// All 309 digits of 2^1024, the first magnitude past every finite double's
// binade.
constexpr std::string_view kTwoTo1024Digits =
    "179769313486231590772930519078902473361797697894230657273430081157732675"
    "805500963132708477322407536021120113879871393357658789768814416622492847"
    "430639474124377767893424865485276302219601246094119453082952085005768838"
    "150682342462881473913110540827237163350510684586298239947245938479716304"
    "835356329624224137216";
constexpr long long kTwoTo1024Exponent = 308;

// All 751 significant digits of 2^-1074 = 5^1074 x 10^-1074, the smallest
// positive subnormal double.
constexpr std::string_view kTwoToMinus1074Digits =
    "494065645841246544176568792868221372365059802614324764425585682500675507"
    "270208751865299836361635992379796564695445717730926656710355939796398774"
    "796010781878126300713190311404527845817167848982103688718636056998730723"
    "050006387409153564984387312473397273169615140031715385398074126238565591"
    "171026658556686768187039560310624931945271591492455329305456544401127480"
    "129709999541931989409080416563324524757147869014726780159355238611550134"
    "803526493472019379026810710749170333222684475333572083243193609238289345"
    "836806010601150616980975307834227731832924790498252473077637592724787465"
    "608477820373446969953364701797267771758512566055119913150489110145103786"
    "273816725095583738973359899366480994116420570263709027924276754456522908"
    "7538682506419718265533447265625";
constexpr long long kTwoToMinus1074Exponent = -324;

// Every double and every midpoint between two neighbouring doubles has at
// most 767 significant decimal digits, so a number cut after 800 digits with
// one non-zero digit put after them lies on the same side of every such
// point as the full number: it rounds alike and compares alike with the two
// powers of two above.
constexpr std::size_t kKeptDigits = 800;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The number without leading or trailing zeros in its digits, its first digit
// standing for 10^exponent (scientific notation). Empty digits mean zero.
struct Scientific {
    std::string_view digits;
    long long exponent = 0;
};

Scientific Normalise(const DecimalNumber& number) {
    std::string_view digits = number.digits;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return {};
    digits.remove_prefix(first);
    const auto last = digits.find_last_not_of('0');
    const auto trailingZeros = static_cast<long long>(digits.size() - 1 - last);
    digits.remove_suffix(static_cast<std::size_t>(trailingZeros));
    return {digits, number.exponent + trailingZeros + static_cast<long long>(digits.size()) - 1};
}

// Compares the magnitudes of two numbers without leading or trailing zeros:
// at equal exponents the digit strings order like the values.
int CompareMagnitude(const Scientific& a, std::string_view bDigits, long long bExponent) {
    if (a.exponent != bExponent) return a.exponent < bExponent ? -1 : 1;
    const int order = a.digits.compare(bDigits);
    return (order > 0) - (order < 0);
}

DecimalConversion Overflowed(const Scientific& number) {
    if (CompareMagnitude(number, kTwoTo1024Digits, kTwoTo1024Exponent) >= 0) {
        return {kInfinity, DecimalMagnitude::kAtLeastTwoTo1024};
    }
    return {kInfinity, DecimalMagnitude::kRoundsToInfinity};
}

// The magnitude of a number whose exponent lies between those of the two
// powers of two, converted by std::from_chars (correctly rounded), which
// reports a result that rounds to zero or to infinity as out of range.
DecimalConversion ConvertInRange(Scientific number) {
    bool cut = false;
    if (number.digits.size() > kKeptDigits) {
        number.digits = number.digits.substr(0, kKeptDigits);
        cut = true;  // the dropped digits end in a non-zero one
    }
    std::array<char, kKeptDigits + 32> text;  // filled before it is read
    char* end = std::copy(number.digits.begin(), number.digits.end(), text.data());
    if (cut) *end++ = '1';
    *end++ = 'e';
    const long long lastDigitExponent = number.exponent - static_cast<long long>(end - text.data() - 2);
    end = std::to_chars(end, text.data() + text.size(), lastDigitExponent).ptr;

    double magnitude = 0.0;
    const auto result = std::from_chars(text.data(), end, magnitude);
    if (result.ec == std::errc::result_out_of_range || std::isinf(magnitude)) {
        if (number.exponent > 0) return Overflowed(number);
        return {0.0, DecimalMagnitude::kBelowSmallestSubnormal};
    }
    if (magnitude == std::numeric_limits<double>::denorm_min() &&
        CompareMagnitude(number, kTwoToMinus1074Digits, kTwoToMinus1074Exponent) < 0) {
        return {magnitude, DecimalMagnitude::kBelowSmallestSubnormal};  // rounded up to it
    }
    return {magnitude, DecimalMagnitude::kWithinRange};
}

DecimalConversion ConvertMagnitude(const Scientific& number) {
    if (number.digits.empty()) return {0.0, DecimalMagnitude::kZero};
    if (number.exponent > kTwoTo1024Exponent) return {kInfinity, DecimalMagnitude::kAtLeastTwoTo1024};
    if (number.exponent < kTwoToMinus1074Exponent) return {0.0, DecimalMagnitude::kBelowSmallestSubnormal};
    return ConvertInRange(number);
}

}  // namespace

DecimalConversion DecimalToDouble(const DecimalNumber& number) {
    DecimalConversion conversion = ConvertMagnitude(Normalise(number));
    if (number.negative) conversion.nearest = -conversion.nearest;
    return conversion;
}

}  // namespace qv
