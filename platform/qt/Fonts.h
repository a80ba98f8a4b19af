#pragma once
// The windows' fonts. The windows ask for the Japanese system fonts by their
// names; where those are not installed, the IPA fonts stand in for them.
//
// The stand-ins are wider than the fonts the windows were laid out for: at
// the same height, IPAPGothic's Latin letters and digits take about a tenth
// more room. The windows' 12-pixel text is laid out to the pixel (a prompt
// ends a few pixels before its field, a grid column holds a 15-digit number
// with a three-digit exponent), so the stand-in takes that text one pixel
// smaller; and the grid's numbers take the fixed-pitch IPAGothic, whose
// digits are half an em wide like the system font's, at the full 12 pixels
// (at 11 its decimal point looks like a comma).
// Larger texts (the buttons' captions, the charts) have room to spare and
// keep their height.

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

// The windows' text: "ＭＳ Ｐゴシック" at 12 pixels, or its stand-in at 11.
QFont TextFont();
// The numbers in the result grid's cells: "ＭＳ Ｐゴシック", or IPAGothic,
// at 12 pixels.
QFont NumberFont();
// The charts' titles, axis titles and tick labels: "ＭＳ Ｐ明朝" at 12
// pixels, drawn with that face alone. Every character of those fixed texts
// is in the face (and in its stand-in), so Qt need not look for fallback
// fonts, which it does for each script of the text at the first use, a
// costly part of the start-up.
QFont ChartFont();

// Registers the stand-ins and makes TextFont() the application's font. Call
// it after creating the application object and before creating any window:
// a chart copies the font it is created with.
void UseWindowFonts();

}  // namespace qv
