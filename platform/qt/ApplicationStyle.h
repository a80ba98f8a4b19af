#pragma once
// The application's style: the desktop's own style, unchanged in what it
// draws, but without reading pictures through Qt's auto-detecting image
// reader (see Pictures.h) before the window's first paint:
// - the icons of the tool bar and menu bar extension buttons (shown only
//   when a bar is too narrow for its items), which every menu bar asks for
//   when it is made, are read when first drawn;
// - in the fusion style, the picture a group box's frame is drawn from is
//   read with the PNG reader alone, and the frame drawn as fusion draws it.

#include <QPixmap>
#include <QProxyStyle>
#include <optional>

namespace qv {

class ApplicationStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps a new style made by QStyleFactory from its key ("fusion"...).
    explicit ApplicationStyle(const QString& key);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    void DrawFusionGroupBoxFrame(const QStyleOption& option, QPainter& painter, const QWidget* widget) const;

    // Fusion's picture of a group box frame, read at the first group box;
    // null where this Qt has none, and fusion then draws the frame itself.
    const QPixmap& FusionGroupBoxPicture() const;
    mutable std::optional<QPixmap> fusionGroupBoxPicture_;
};

// Makes an ApplicationStyle around the application's style its style. Call
// it after creating the application object and before creating any window.
void UseApplicationStyle();

// The name of the style that draws for `style`, looking through an
// ApplicationStyle to the desktop's style it wraps ("fusion", "windows"...).
QString DrawingStyleName(const QStyle& style);

}  // namespace qv
