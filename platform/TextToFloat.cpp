#include "platform/TextToFloat.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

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
        const auto end = std::find_if(rest_.begin(), rest_.end(),
                                      [](char c) { return c < '0' || c > '9'; });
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

// The unsigned number in the C locale's notation, for std::from_chars.
std::string PlainNotation(const NumberParts& parts) {
    std::string plain;
    plain.reserve(parts.integerDigits.size() + parts.fractionDigits.size() +
                  parts.exponentDigits.size() + 3);
    plain += parts.integerDigits;
    plain += '.';
    plain += parts.fractionDigits;
    if (!parts.exponentDigits.empty()) {
        plain += 'e';
        if (parts.exponentNegative) plain += '-';
        plain += parts.exponentDigits;
    }
    return plain;
}

// The exponent's value, held at +-kFar once it is far outside any double's
// range, so that huge exponent texts cannot overflow the count.
constexpr long long kFar = 1'000'000'000'000'000;

long long ExponentValue(const NumberParts& parts) {
    long long value = 0;
    for (const char c : parts.exponentDigits) value = std::min(value * 10 + (c - '0'), kFar);
    return parts.exponentNegative ? -value : value;
}

// True when the number is 1 or more in magnitude. Only asked for a number
// that from_chars found out of range, which is then either above the largest
// double or below the smallest subnormal.
bool IsLarge(const NumberParts& parts) {
    const auto isNonZero = [](char c) { return c != '0'; };
    const auto firstInteger = std::find_if(parts.integerDigits.begin(),
                                           parts.integerDigits.end(), isNonZero);
    // 10^(m-1) <= |value| < 10^m
    long long m = 0;
    if (firstInteger != parts.integerDigits.end()) {
        m = parts.integerDigits.end() - firstInteger;
    } else {
        const auto firstFraction = std::find_if(parts.fractionDigits.begin(),
                                                parts.fractionDigits.end(), isNonZero);
        m = -(firstFraction - parts.fractionDigits.begin());
    }
    return m + ExponentValue(parts) > 0;
}

double MagnitudeOf(const NumberParts& parts, std::string_view text) {
    const std::string plain = PlainNotation(parts);
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(),
                                              magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (IsLarge(parts)) throw EOverflow();
        return 0.0;  // below every subnormal: rounds to zero
    }
    if (error != std::errc() || end != plain.data() + plain.size()) throw EConvertError(text);
    return magnitude;
}

}  // namespace

double TextToFloat(std::string_view text, std::string_view decimalSeparator) {
    const std::string_view separator = decimalSeparator.empty() ? "." : decimalSeparator;
    const std::optional<NumberParts> parts = SplitNumber(text, separator);
    if (!parts) throw EConvertError(text);
    const double magnitude = MagnitudeOf(*parts, text);
    return parts->negative ? -magnitude : magnitude;
}

}  // namespace qv
