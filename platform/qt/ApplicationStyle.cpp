#include "platform/qt/ApplicationStyle.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include "platform/qt/Pictures.h"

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

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    if (element == PE_FrameGroupBox && option && painter && baseStyle()->name() == QLatin1String("fusion") &&
        !FusionGroupBoxPicture().isNull()) {
        DrawFusionGroupBoxFrame(*option, *painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Fusion's frame: its picture stretched over the frame's rectangle, the
// picture's 6-pixel edges kept, the top moved down below the title's line
// (3 pixels below the top without a title or check box). A test compares
// it with fusion's own, pixel for pixel.
void ApplicationStyle::DrawFusionGroupBoxFrame(const QStyleOption& option, QPainter& painter,
                                               const QWidget* widget) const {
    constexpr int kTopMargin = 3;
    constexpr QMargins kPictureEdges(6, 6, 6, 6);
    const auto* groupBox = qobject_cast<const QGroupBox*>(widget);
    const bool titleLine = !groupBox || groupBox->isCheckable() || !groupBox->title().isEmpty();
    const int top =
        titleLine ? qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option.fontMetrics.height()) + kTopMargin
                  : kTopMargin;
    qDrawBorderPixmap(&painter, option.rect.adjusted(0, top, 0, 0), kPictureEdges, FusionGroupBoxPicture());
}

const QPixmap& ApplicationStyle::FusionGroupBoxPicture() const {
    if (!fusionGroupBoxPicture_)
        fusionGroupBoxPicture_ = ReadPicture(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
    return *fusionGroupBoxPicture_;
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
