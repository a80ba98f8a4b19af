#include "platform/qt/Fonts.h"

#include <QApplication>

namespace qv {

QString GothicFamily() { return QStringLiteral("ＭＳ Ｐゴシック"); }

QString MinchoFamily() { return QStringLiteral("ＭＳ Ｐ明朝"); }

QFont FontOfHeight(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(bold);
    return font;
}

void UseWindowFonts() {
    QFont::insertSubstitution(GothicFamily(), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(MinchoFamily(), QStringLiteral("IPAPMincho"));
    QApplication::setFont(FontOfHeight(GothicFamily(), 12));
}

}  // namespace qv
