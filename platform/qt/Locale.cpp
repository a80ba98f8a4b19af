#include "platform/qt/Locale.h"

#include <QFile>
#include <QLocale>

namespace qv {

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

std::filesystem::path FileSystemPath(const QString& fileName) {
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

}  // namespace qv
