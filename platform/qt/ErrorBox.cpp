#include "platform/qt/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace qv {

QString ApplicationTitle() { return QStringLiteral("Quorvane"); }

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace qv
