#include "platform/qt/ApplicationStyle.h"

#include <QApplication>
#include <QPointer>

#include "platform/qt/DeferredIcon.h"

namespace qv {

ApplicationStyle::ApplicationStyle(const QString& key) : QProxyStyle(key) {}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                     const QWidget* widget) const {
    const bool extensionButton =
        icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    // The icon depends on the layout direction only, which the deferred
    // question takes from the application: an option or a widget that
    // says otherwise is answered at once.
    const bool applicationDirection =
        !option && (!widget || widget->layoutDirection() == QGuiApplication::layoutDirection());
    if (!extensionButton || !applicationDirection) return QProxyStyle::standardIcon(icon, option, widget);
    // The icon may outlive this style when another replaces it.
    QPointer<QStyle> base = baseStyle();
    return DeferredIcon([base, icon] { return base ? base->standardIcon(icon) : QIcon(); });
}

void UseApplicationStyle() {
    // Wraps the style the application would use: the desktop's, or the one
    // named by the -style option or QT_STYLE_OVERRIDE.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()->name()));
}

QString DrawingStyleName(const QStyle& style) {
    if (const auto* ours = qobject_cast<const ApplicationStyle*>(&style)) return ours->baseStyle()->name();
    return style.name();
}

}  // namespace qv
