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
    // The message names what the user typed or chose (a field's text, a file
    // name), which may contain "<" or "&": shown as it stands, never read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace qv
