#include "ui/Resources.h"

#include <QImageReader>
#include <QtGlobal>

#include "platform/qt/DeferredIcon.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterUiResources() { Q_INIT_RESOURCE(ui); }

namespace qv {

void UseUiResources() {
    static const bool registered = (RegisterUiResources(), true);
    (void)registered;
}

QPixmap ProgramPicture() {
    UseUiResources();
    QImageReader reader(QStringLiteral(":/ui/Quorvane.bmp"), "bmp");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon ProgramIcon() {
    UseUiResources();
    return DeferredIcon([] { return QIcon(QStringLiteral(":/ui/Quorvane.ico")); });
}

}  // namespace qv
