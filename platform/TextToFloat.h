#pragma once
// The text of an input field as a number.

#include <string_view>

namespace qv {

// Converts a field's text to a double. The text is: optional spaces, an
// optional sign, digits with at most one decimal separator (at least one
// digit in all), an optional exponent ("e" or "E", an optional sign, at least
// one digit), optional spaces. The separator is the one given, which may be a
// multi-byte UTF-8 character; an empty separator stands for ".". No other
// form is a number: no grouping, no hexadecimal, no "INF" or "NAN".
//
// The result is the double nearest to the whole decimal text. A magnitude that
// rounds beyond the largest double throws EOverflow; one below the smallest
// subnormal gives a zero of the text's sign. Anything that is not a number
// throws EConvertError naming the whole text, spaces included.
double TextToFloat(std::string_view text, std::string_view decimalSeparator);

}  // namespace qv
