#include "platform/qt/FileDialog.h"

#include <QFileDialog>
#include <algorithm>

namespace qv {

FileDialog::FileDialog(QWidget* owner, Kind kind) : owner_(owner), kind_(kind) {}

void FileDialog::SetFilter(const QString& filter) { filter_ = filter; }

void FileDialog::SetDefaultExt(const QString& ext) { defaultExt_ = ext; }

QStringList FileDialog::QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << parts[i] + QStringLiteral(" (") + patterns.simplified() + u')';
    }
    return filters;
}

std::optional<QString> FileDialog::Execute() {
    QFileDialog dialog(owner_);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name is accepted, whether or not the file exists.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList nameFilters = QtNameFilters(filter_);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(nameFilters.first());
    }
    dialog.setDefaultSuffix(defaultExt_);
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    fileName_ = dialog.selectedFiles().first();
    selectedFilter_ = std::max(0, int(nameFilters.indexOf(dialog.selectedNameFilter())));
    return fileName_;
}

}  // namespace qv
