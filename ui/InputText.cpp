#include "ui/InputText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/qt/Locale.h"

namespace qv {

QString InputText(double v) {
    const double magnitude = std::fabs(v);
    const bool plain = v == 0.0 || (magnitude >= 1e-3 && magnitude < 1e6);
    char buf[40];
    const char* end = plain ? std::to_chars(buf, buf + sizeof buf, v).ptr
                            : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    std::string text(static_cast<const char*>(buf), end);
    if (const std::size_t e = text.find('e'); e != std::string::npos) {
        std::string exponent = text.substr(e + 1);
        const bool negative = exponent.front() == '-';
        exponent.erase(0, exponent.find_first_not_of("+-0"));
        text = text.substr(0, e + 1) + (negative ? "-" : "") + (exponent.empty() ? "0" : exponent);
    }
    QString shown = QString::fromStdString(text);
    shown.replace(u'.', QString::fromStdString(DecimalSeparator()));
    return shown;
}

}  // namespace qv
