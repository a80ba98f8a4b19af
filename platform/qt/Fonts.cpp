#include "platform/qt/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace qv {

namespace {

constexpr int kTextPixels = 12;
constexpr int kStandInTextPixels = 11;

// True where "ＭＳ Ｐゴシック" itself is installed, not a stand-in. Asked
// once: the font database does not change while the program runs.
bool SystemGothicInstalled() {
    static const bool installed = QFontDatabase::hasFamily(GothicFamily());
    return installed;
}

}  // namespace

QString GothicFamily() { return QStringLiteral("ＭＳ Ｐゴシック"); }

QString MinchoFamily() { return QStringLiteral("ＭＳ Ｐ明朝"); }

QFont FontOfHeight(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(bold);
    return font;
}

QFont TextFont() {
    return FontOfHeight(GothicFamily(), SystemGothicInstalled() ? kTextPixels : kStandInTextPixels);
}

QFont NumberFont() {
    return FontOfHeight(SystemGothicInstalled() ? GothicFamily() : QStringLiteral("IPAGothic"), kTextPixels);
}

QFont ChartFont() {
    QFont font = FontOfHeight(MinchoFamily(), kTextPixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void UseWindowFonts() {
    QFont::insertSubstitution(GothicFamily(), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(MinchoFamily(), QStringLiteral("IPAPMincho"));
    QApplication::setFont(TextFont());
}

}  // namespace qv
