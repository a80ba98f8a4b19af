#include "ui/InputText.h"

#include <charconv>
#include <string>

#include "platform/qt/Locale.h"

namespace qv {

QString InputText(double v) {
    char buf[32];
    const std::string text(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    QString written = QString::fromStdString(text);
    written.replace(QStringLiteral("e+"), QStringLiteral("e"));
    written.replace(u'.', QString::fromStdString(DecimalSeparator()));
    return written;
}

}  // namespace qv
