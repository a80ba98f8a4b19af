#pragma once
// The application's style: the desktop's own style, unchanged in what it
// draws, except that the icons of the tool bar and menu bar extension
// buttons (shown only when a bar is too narrow for its items) are read when
// first drawn. Every menu bar asks for its icon when it is made, and the
// style reads it with a reader that first loads every image plugin
// installed, with the libraries they need: some milliseconds of the
// start-up for an icon that is rarely drawn.

#include <QProxyStyle>

namespace qv {

class ApplicationStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps a new style made by QStyleFactory from its key ("fusion"...).
    explicit ApplicationStyle(const QString& key);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes an ApplicationStyle around the application's style its style. Call
// it after creating the application object and before creating any window.
void UseApplicationStyle();

// The name of the style that draws for `style`, looking through an
// ApplicationStyle to the desktop's style it wraps ("fusion", "windows"...).
QString DrawingStyleName(const QStyle& style);

}  // namespace qv
