#include "platform/qt/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace qv {

namespace {

constexpr int kTextPixels = 12;
constexpr int kStandInTextPixels = 11;

const QString kGothicStandIn = QStringLiteral("IPAPGothic");
const QString kMinchoStandIn = QStringLiteral("IPAPMincho");

// True where "ＭＳ Ｐゴシック" itself is installed, not a stand-in. Asked
// once: the font database does not change while the program runs.
bool SystemGothicInstalled() {
    static const bool installed = QFontDatabase::hasFamily(GothicFamily());
    return installed;
}

QFont WithoutFallbackFonts(QFont font) {
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace

QString GothicFamily() { return QStringLiteral("ＭＳ Ｐゴシック"); }

QString MinchoFamily() { return QStringLiteral("ＭＳ Ｐ明朝"); }

QString GothicFace() { return SystemGothicInstalled() ? GothicFamily() : kGothicStandIn; }

QString MinchoFace() {
    static const bool installed = QFontDatabase::hasFamily(MinchoFamily());
    return installed ? MinchoFamily() : kMinchoStandIn;
}

QFont FontOfHeight(const QString& face, int pixels, bool bold) {
    QFont font(face);
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont TextFont() {
    return FontOfHeight(GothicFace(), SystemGothicInstalled() ? kTextPixels : kStandInTextPixels);
}

QFont FixedTextFont() { return WithoutFallbackFonts(TextFont()); }

QFont WithFallbackFonts(QFont font) {
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QFont NumberFont() {
    return FontOfHeight(SystemGothicInstalled() ? GothicFamily() : QStringLiteral("IPAGothic"), kTextPixels);
}

QFont ChartFont() { return WithoutFallbackFonts(FontOfHeight(MinchoFace(), kTextPixels)); }

void UseWindowFonts() {
    QFont::insertSubstitution(GothicFamily(), kGothicStandIn);
    QFont::insertSubstitution(MinchoFamily(), kMinchoStandIn);
    QApplication::setFont(TextFont());
}

}  // namespace qv
