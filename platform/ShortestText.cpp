#include "platform/ShortestText.h"

#include <charconv>
#include <cstddef>

namespace qv {

namespace {
// Longest shortest-form text of a double: "-2.2250738585072014e-308", 24 bytes.
constexpr std::size_t kCapacity = 32;
}  // namespace

// std::to_chars without a precision gives the shortest text that reads back
// exactly, never looks at the locale, and writes infinities and NaN as
// "inf", "-inf" and "nan".
void AppendShortestText(std::string& out, double value) {
    char buffer[kCapacity];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string ShortestText(double value) {
    std::string text;
    AppendShortestText(text, value);
    return text;
}

}  // namespace qv
