/*
 * Bridges Qt's locale and file names to the standard library: the current decimal separator, a
 * file name as a filesystem path, and typed numbers.
 */
#include "platform/qt/Locale.h"

#include <QFile>
#include <QLocale>

#include "platform/TextToFloat.h"

namespace qv {

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

std::filesystem::path FileSystemPath(const QString& fileName) {
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

double NumberTyped(const QString& text) { return TextToFloat(text.toStdString(), DecimalSeparator()); }

}  // namespace qv
