#include "resultfile/NumberScanner.h"

#include <string_view>

namespace qv {

namespace {

bool IsWhitespace(int byte) { return byte == ' ' || (byte >= 0x09 && byte <= 0x0D); }

bool IsDigit(int byte) { return byte >= '0' && byte <= '9'; }

bool IsSign(int byte) { return byte == '+' || byte == '-'; }

}  // namespace

DecimalNumber DigitCollector::Number(bool negative) const {
    const long long exponent = exponentNegative_ ? -exponent_ : exponent_;
    return {negative, std::string_view(digits_.data(), kept_), exponent - fractionDigits_};
}

void NumberScanner::SkipFirstLine() {
    for (int taken = 0;; ++taken) {
        const int byte = input_.Peek();
        if (byte == InputView::kEnd || (byte != '\n' && taken == kMaxFirstLineBytes)) {
            good_ = false;
            return;
        }
        input_.Take();
        if (byte == '\n') return;
    }
}

void NumberScanner::ReadNumber(double& field) {
    if (!good_) return;
    SkipWhitespace();
    double value = 0.0;
    if (input_.AtEnd() || !ScanNumber(value)) {
        good_ = false;
        return;
    }
    field = value;
    if (input_.AtEnd()) good_ = false;
}

void NumberScanner::SkipWhitespace() {
    while (IsWhitespace(input_.Peek())) input_.Take();
}

template <typename Store>
bool NumberScanner::TakeDigits(Store store) {
    bool any = false;
    for (int byte = input_.Peek(); IsDigit(byte); byte = input_.Peek()) {
        store(static_cast<char>(byte));
        input_.Take();
        any = true;
    }
    return any;
}

// sign [whitespace] digits ["." digits] [("e"|"E") [sign] digits], with at
// least one digit before the exponent and one in it. Every byte that fits is
// consumed, even when the number then fails.
bool NumberScanner::ScanNumber(double& value) {
    collector_.Reset();
    bool negative = false;
    if (const int byte = input_.Peek(); IsSign(byte)) {
        negative = byte == '-';
        input_.Take();
        SkipWhitespace();
    }
    bool anyDigit = TakeDigits([this](char d) { collector_.IntegerDigit(d); });
    if (input_.Peek() == '.') {
        input_.Take();
        anyDigit |= TakeDigits([this](char d) { collector_.FractionDigit(d); });
    }
    if (!anyDigit) return false;

    if (const int byte = input_.Peek(); byte == 'e' || byte == 'E') {
        input_.Take();
        if (const int sign = input_.Peek(); IsSign(sign)) {
            if (sign == '-') collector_.NegateExponent();
            input_.Take();
        }
        if (!TakeDigits([this](char d) { collector_.ExponentDigit(d); })) return false;
    }
    if (collector_.TooManyDigits()) return false;
    value = NearestDouble(collector_.Number(negative));
    return true;
}

}  // namespace qv
