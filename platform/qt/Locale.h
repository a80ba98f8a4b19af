#pragma once
// The user's regional settings, as the number conversions need them.

#include <QString>
#include <filesystem>
#include <string>

namespace qv {

// The decimal separator of the locale in force now (UTF-8). Read at every
// conversion, so a change of the locale applies to the next text at once.
std::string DecimalSeparator();

// The file-system path of a file name as the file dialogs return it.
std::filesystem::path FileSystemPath(const QString& fileName);

}  // namespace qv
