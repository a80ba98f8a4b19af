#include "ui/Resources.h"

#include <QtGlobal>

#include "platform/qt/Pictures.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterUiResources() { Q_INIT_RESOURCE(ui); }

namespace qv {

void UseUiResources() {
    static const bool registered = (RegisterUiResources(), true);
    (void)registered;
}

QPixmap ProgramPicture() {
    UseUiResources();
    return ReadPicture(QStringLiteral(":/ui/Quorvane.bmp"), "bmp");
}

QIcon ProgramIcon() {
    UseUiResources();
    return DeferredIcon([] { return QIcon(QStringLiteral(":/ui/Quorvane.ico")); });
}

}  // namespace qv
