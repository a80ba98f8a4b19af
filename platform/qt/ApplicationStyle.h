#pragma once
// The application's style: the desktop's own style, unchanged in what it
// draws, but without reading pictures through Qt's auto-detecting image
// reader at start-up. That reader first loads every image plugin installed,
// with the libraries they need, a millisecond or more, and two of the
// style's pictures were read that way before the first paint:
// - the icons of the tool bar and menu bar extension buttons (shown only
//   when a bar is too narrow for its items), which every menu bar asks for
//   when it is made: they are now read when first drawn;
// - in the fusion style, the picture a group box's frame is drawn from: it
//   is now read with the PNG reader alone and drawn as fusion draws it.

#include <QProxyStyle>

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
    mutable QPixmap fusionGroupBoxPicture_;
    mutable bool fusionGroupBoxPictureRead_ = false;
};

// Makes an ApplicationStyle around the application's style its style. Call
// it after creating the application object and before creating any window.
void UseApplicationStyle();

// The name of the style that draws for `style`, looking through an
// ApplicationStyle to the desktop's style it wraps ("fusion", "windows"...).
QString DrawingStyleName(const QStyle& style);

}  // namespace qv
