#include "platform/qt/ErrorBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace qv {

namespace {

// A field may hold a text of any length, and the conversion error names all
// of it. The box stays readable whatever the length:
// - a message longer than kLongestMessage characters keeps its start and its
//   end, with "…" in place of its middle;
// - a run of text that cannot be broken across lines (a long number), wider
//   than a line of the box, keeps its start and its end around "…": the box
//   wraps lines only where a line may break, and would clip such a run
//   together with the rest of the message.
constexpr qsizetype kLongestMessage = 600;

QString WithoutMiddle(const QString& text) {
    if (text.size() <= kLongestMessage) return text;
    qsizetype head = kLongestMessage / 2;
    qsizetype tail = text.size() - kLongestMessage / 2;
    if (text.at(head).isLowSurrogate()) --head;  // keep surrogate pairs whole
    if (text.at(tail).isLowSurrogate()) ++tail;
    // The word joiner after "…" keeps a run cut here one run, which is then
    // shortened as a whole.
    return text.left(head) + u'…' + QChar(0x2060) + text.mid(tail);
}

// The width of a line of the box: Qt's message box takes half the screen's
// width, at most 500 pixels, when its text needs wrapping; the icon and the
// margins take up to 120 of that.
int LineWidth(const QScreen* screen) {
    const int screenWidth = screen ? screen->availableGeometry().width() : 800;
    return std::min(screenWidth / 2, 500) - 120;
}

QString WithShortenedRuns(const QString& text, const QFontMetrics& metrics, int width) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString fitted;
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end != -1; end = breaks.toNextBoundary()) {
        const QString run = text.mid(start, end - start);
        fitted +=
            metrics.horizontalAdvance(run) > width ? metrics.elidedText(run, Qt::ElideMiddle, width) : run;
        start = end;
    }
    return fitted;
}

}  // namespace

QString ApplicationTitle() { return QStringLiteral("Quorvane"); }

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString(), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The message names what the user typed or chose (a field's text, a file
    // name), which may contain "<" or "&": shown as it stands, never read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(WithShortenedRuns(WithoutMiddle(ErrorBoxText(message)), QFontMetrics(box.font()),
                                  LineWidth(box.screen())));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace qv
