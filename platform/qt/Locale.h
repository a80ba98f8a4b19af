#pragma once
// The user's regional settings, as the number conversions need them.

#include <QString>
#include <filesystem>
#include <string>

namespace qv {

// The decimal separator of the locale in force now (UTF-8). Read at every
// conversion, so a change of the locale applies to the next text at once.
std::string DecimalSeparator();

// The number a text typed by the user stands for, with the decimal
// separator in force (TextToFloat); EConvertError naming the text when it
// is not one.
double NumberTyped(const QString& text);

// The file-system path of a file name as the file dialogs return it.
std::filesystem::path FileSystemPath(const QString& fileName);

}  // namespace qv
