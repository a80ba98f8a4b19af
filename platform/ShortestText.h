#pragma once
// The shortest text of a double that reads back as the same double, for the
// files, the command line's output and the messages that show a value.

#include <string>

namespace qv {

// The shortest text that reads back as exactly this double ("300", "0.1",
// "1e+16", "5e-324", "-0"), with "." as the decimal point whatever the
// locale; infinities and NaN as "inf", "-inf" and "nan".
std::string ShortestText(double value);

// Appends ShortestText(value) to out.
void AppendShortestText(std::string& out, double value);

}  // namespace qv
