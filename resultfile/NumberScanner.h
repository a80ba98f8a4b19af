#pragma once
// Reading the numbers of a result file from its input view: the first line
// skipped, then one number per read, with the good/stopped state that ends
// every read after the first failure.

#include <array>
#include <cstddef>

#include "resultfile/DecimalValue.h"
#include "resultfile/InputView.h"

namespace qv {

// The digits of one number as they are scanned. Keeps every significant digit
// of a number within the digit limit (more make the read fail anyway), so the
// value is exact; counts all digits, however many.
class DigitCollector {
public:
    static constexpr long long kMaxDigits = 5132;

    // Ready for the next number. The digit buffer is not cleared: only its
    // first kept_ bytes count.
    void Reset() {
        kept_ = 0;
        digitCount_ = fractionDigits_ = exponent_ = 0;
        exponentNegative_ = false;
    }

    void IntegerDigit(char digit) {
        ++digitCount_;
        Keep(digit);
    }
    void FractionDigit(char digit) {
        ++digitCount_;
        ++fractionDigits_;
        Keep(digit);
    }
    void ExponentDigit(char digit) {
        ++digitCount_;
        // Far beyond any double's range; capping keeps the arithmetic finite.
        if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (digit - '0');
    }
    void NegateExponent() { exponentNegative_ = true; }

    bool TooManyDigits() const { return digitCount_ > kMaxDigits; }
    DecimalNumber Number(bool negative) const;

private:
    static constexpr long long kExponentCap = 1'000'000'000'000;

    void Keep(char digit) {
        if (kept_ == 0 && digit == '0') return;  // leading zeros do not change the value
        if (kept_ < digits_.size()) digits_[kept_++] = digit;
    }

    std::array<char, kMaxDigits> digits_{};
    std::size_t kept_ = 0;
    long long digitCount_ = 0;
    long long fractionDigits_ = 0;
    long long exponent_ = 0;
    bool exponentNegative_ = false;
};

class NumberScanner {
public:
    // The first line may hold at most this many bytes before its LF.
    static constexpr int kMaxFirstLineBytes = 499;

    explicit NumberScanner(InputView& input) : input_(input) {}

    // Consumes the first line and its LF; stops the scanner if the line is
    // longer than kMaxFirstLineBytes or the input ends before an LF.
    void SkipFirstLine();

    // Reads one number into field. A failed read leaves the field as it was
    // and stops the scanner; once stopped, reads do nothing. A number that
    // ends the input is stored and then stops the scanner.
    void ReadNumber(double& field);

    bool Good() const { return good_; }

private:
    void SkipWhitespace();
    bool ScanNumber(double& value);
    template <typename Store>
    bool TakeDigits(Store store);

    InputView& input_;
    DigitCollector collector_;
    bool good_ = true;
};

}  // namespace qv
