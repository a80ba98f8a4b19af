#pragma once
// A file dialog that remembers the name last chosen in it. Each showing uses
// Qt's own dialog (not the desktop's), so it looks the same everywhere and
// can be driven by tests.

#include <QString>
#include <QWidget>
#include <optional>

namespace qv {

class FileDialog {
public:
    enum class Kind { Save, Open };

    FileDialog(QWidget* owner, Kind kind);

    // Filter pairs "description|patterns|description|patterns...", patterns
    // separated by ";". Each description is shown as it stands; the first
    // entry is selected.
    void SetFilter(const QString& filter);
    // Added, with a dot, to a name typed without an extension.
    void SetDefaultExt(const QString& ext);

    // Shows the dialog modally. Returns the full path of the chosen file, or
    // nothing when the user cancelled. Asks nothing when a file to be saved
    // exists, and checks neither that the file nor that its folder exists.
    // Starts with the name chosen last time, or empty the first time.
    std::optional<QString> Execute();

    QString FileName() const { return fileName_; }
    // The entry of the filter list that was selected when a file was last
    // chosen (0, the first, until then).
    int SelectedFilter() const { return selectedFilter_; }

    // The filter list in Qt's notation: "description (patterns)".
    static QStringList QtNameFilters(const QString& filter);

private:
    QWidget* owner_;
    Kind kind_;
    QString filter_;
    QString defaultExt_;
    QString fileName_;
    int selectedFilter_ = 0;
};

}  // namespace qv
