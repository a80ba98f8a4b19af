#pragma once
// The windows' fonts. The windows ask for the Japanese system fonts by their
// names; where those are not installed, the IPA P fonts, which have the same
// proportional shapes, stand in for them.

#include <QFont>
#include <QString>

namespace qv {

// "ＭＳ Ｐゴシック": the windows' text, buttons and grid.
QString GothicFamily();
// "ＭＳ Ｐ明朝": the charts' titles and axes.
QString MinchoFamily();

// A font of the family at a height in pixels at 96 dpi (given in points, so
// that it follows the screen's scaling: 12 pixels is 9 points).
QFont FontOfHeight(const QString& family, int pixels, bool bold = false);

// Registers the stand-ins and makes "ＭＳ Ｐゴシック" 9 points the
// application's font. Call it after creating the application object and
// before creating any window: a chart copies the font it is created with.
void UseWindowFonts();

}  // namespace qv
