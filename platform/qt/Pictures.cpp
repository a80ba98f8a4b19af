/*
 * Reads a picture with one fixed image format, and wraps an icon so that it is only made when Qt
 * first asks about it. DeferredIconEngine keeps the maker and the made icon together in one shared
 * State. Every QIcon question, whether painting, sizes or pixmaps, goes through Icon(), which
 * calls the maker on first use and then forwards the question to the stored icon.
 */
#include "platform/qt/Pictures.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <memory>
#include <optional>

namespace qv {

namespace {

// Every question is answered by the icon made at the first one. The copies
// Qt makes of the engine share that icon.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : state_(std::make_shared<State>(State{std::move(make), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The scale goes through to QIcon::pixmap, so high-DPI requests get a pixmap at that
        // device pixel ratio.
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("qv.DeferredIcon"); }
    // The copy shares state_, so an icon Qt copies and detaches still calls make at most once in
    // total.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct State {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };

    const QIcon& Icon() {
        // The first question of any kind calls make; every later question, from this engine or a
        // clone, reuses the stored icon.
        if (!state_->icon) state_->icon = state_->make();
        return *state_->icon;
    }

    std::shared_ptr<State> state_;
};

}  // namespace

QPixmap ReadPicture(const QString& fileName, const char* format) {
    QImageReader reader(fileName, format);
    // Keeps the reader to the given format alone; a file not in that format reads as a null image
    // and so gives a null pixmap.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// QIcon takes ownership of the engine it is given.
QIcon DeferredIcon(std::function<QIcon()> make) { return QIcon(new DeferredIconEngine(std::move(make))); }

}  // namespace qv
