#include "platform/TextToFloat.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/DecimalToDouble.h"
#include "platform/Exception.h"

namespace qv {

namespace {

// The parts of a text that has the form of a number.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

// Takes tokens off the front of a text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }

    bool Take(std::string_view token) {
        if (!rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    // The run of ASCII digits at the front, possibly empty.
    std::string_view TakeDigits() {
        const auto end = std::find_if(rest_.begin(), rest_.end(), [](char c) { return c < '0' || c > '9'; });
        const auto count = static_cast<std::size_t>(end - rest_.begin());
        const std::string_view digits = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return digits;
    }

    void SkipSpaces() {
        while (Take(" ")) {
        }
    }

private:
    std::string_view rest_;
};

// Takes an optional sign; true when it is "-".
bool TakeSign(Scanner& scanner) {
    if (scanner.Take("-")) return true;
    scanner.Take("+");
    return false;
}

std::optional<NumberParts> SplitNumber(std::string_view text, std::string_view separator) {
    Scanner scanner(text);
    NumberParts parts;
    scanner.SkipSpaces();
    parts.negative = TakeSign(scanner);
    parts.integerDigits = scanner.TakeDigits();
    if (scanner.Take(separator)) parts.fractionDigits = scanner.TakeDigits();
    if (parts.integerDigits.empty() && parts.fractionDigits.empty()) return std::nullopt;
    if (scanner.Take("e") || scanner.Take("E")) {
        parts.exponentNegative = TakeSign(scanner);
        parts.exponentDigits = scanner.TakeDigits();
        if (parts.exponentDigits.empty()) return std::nullopt;
    }
    scanner.SkipSpaces();
    if (!scanner.AtEnd()) return std::nullopt;
    return parts;
}

// The exponent's value, held at +-kFar once it is far outside any double's
// range, so that huge exponent texts cannot overflow the count.
constexpr long long kFar = 1'000'000'000'000;

long long ExponentValue(const NumberParts& parts) {
    long long value = 0;
    for (const char c : parts.exponentDigits) value = std::min(value * 10 + (c - '0'), kFar);
    return parts.exponentNegative ? -value : value;
}

// The nearest double; a magnitude that rounds past the largest double is an
// overflow, and one that rounds below the smallest subnormal is a zero of
// the number's sign.
double ValueOf(const NumberParts& parts) {
    std::string digits;
    digits.reserve(parts.integerDigits.size() + parts.fractionDigits.size());
    digits += parts.integerDigits;
    digits += parts.fractionDigits;
    const long long exponent = ExponentValue(parts) - static_cast<long long>(parts.fractionDigits.size());
    const DecimalConversion conversion = DecimalToDouble({parts.negative, digits, exponent});
    if (std::isinf(conversion.nearest)) throw EOverflow();
    return conversion.nearest;
}

}  // namespace

double TextToFloat(std::string_view text, std::string_view decimalSeparator) {
    const std::string_view separator = decimalSeparator.empty() ? "." : decimalSeparator;
    const std::optional<NumberParts> parts = SplitNumber(text, separator);
    if (!parts) throw EConvertError(text);
    return ValueOf(*parts);
}

}  // namespace qv
