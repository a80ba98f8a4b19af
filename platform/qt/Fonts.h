#pragma once
// The windows' fonts: the Japanese system fonts where they are installed;
// elsewhere the IPA fonts stand in for them.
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

// The faces the fonts below name: each system font where it is installed,
// else its stand-in, "IPAPGothic" and "IPAPMincho". A font that names a
// missing system font would also reach its stand-in, through the
// substitution UseWindowFonts registers, but only after Qt has asked the
// font configuration for fallback fonts for every script of its texts,
// which took milliseconds of the start-up.
QString GothicFace();
QString MinchoFace();

// A font of the face at a height in pixels at 96 dpi (given in points, so
// that it follows the screen's scaling: 12 pixels is 9 points). Its glyphs
// are drawn without hinting, in their own shapes and at their own widths,
// as on a high-resolution screen: hinting these Japanese faces runs
// FreeType's auto-hinter over each glyph as it is first laid out, which
// took several milliseconds of the start-up for no visible gain at these
// sizes.
QFont FontOfHeight(const QString& face, int pixels, bool bold = false);

// The windows' text: "ＭＳ Ｐゴシック" at 12 pixels, or its stand-in at 11.
QFont TextFont();
// The windows' own fixed texts (labels, captions, menus, page tabs):
// TextFont() drawn with its face alone. Every character of those texts is
// in the face (and in its stand-in), so Qt need not look for fallback fonts,
// which it does for each script of a text at its first use. Texts a user
// types or a file brings (fields, file names, messages) keep TextFont().
QFont FixedTextFont();
// The font with fallback fonts for characters its face lacks, for a text a
// user types or the locale brings (a field, a number's decimal separator)
// in a window whose own texts are drawn with FixedTextFont().
QFont WithFallbackFonts(QFont font);
// The numbers in the result grid's cells: "ＭＳ Ｐゴシック", or IPAGothic,
// at 12 pixels.
QFont NumberFont();
// The charts' titles, axis titles and tick labels: "ＭＳ Ｐ明朝" at 12
// pixels, drawn with that face alone, for the same reason as
// FixedTextFont().
QFont ChartFont();

// Registers the stand-ins and makes TextFont() the application's font. Call
// it after creating the application object and before creating any window:
// a chart copies the font it is created with.
void UseWindowFonts();

}  // namespace qv
