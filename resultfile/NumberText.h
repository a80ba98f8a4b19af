#pragma once
// The number text of a result file: general notation, 6 significant digits,
// always "." as the decimal point, whatever the user's locale.

#include <string>

namespace qv {

// The text of one value in a result file line, e.g. "300", "0.964912",
// "1e+16", "2.9e-05", "-0". Infinities are "+INF" and "-INF", NaN is "NAN";
// the reader accepts none of these three.
std::string ResultNumberText(double value);

}  // namespace qv
