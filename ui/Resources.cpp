#include "ui/Resources.h"

#include <QIconEngine>
#include <QPainter>
#include <QtGlobal>
#include <optional>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterUiResources() { Q_INIT_RESOURCE(ui); }

namespace qv {

void UseUiResources() {
    static const bool registered = (RegisterUiResources(), true);
    (void)registered;
}

namespace {

// An icon read from its file at the first question about it; every
// question is then answered by the icon read.
class DeferredFileIcon : public QIconEngine {
public:
    explicit DeferredFileIcon(QString fileName) : fileName_(std::move(fileName)) {}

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
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("qv.DeferredFileIcon"); }
    QIconEngine* clone() const override { return new DeferredFileIcon(*this); }

private:
    const QIcon& Icon() {
        if (!icon_) icon_ = QIcon(fileName_);
        return *icon_;
    }

    QString fileName_;
    std::optional<QIcon> icon_;
};

}  // namespace

QIcon ProgramIcon() {
    UseUiResources();
    return QIcon(new DeferredFileIcon(QStringLiteral(":/ui/Quorvane.ico")));
}

}  // namespace qv
