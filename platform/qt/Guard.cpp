#include "platform/qt/Guard.h"

#include <QWidget>
#include <new>

#include "platform/Exception.h"
#include "platform/FloatFaults.h"
#include "platform/qt/ErrorBox.h"

namespace qv {

void ReportError(const QString& message) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    ClearFloatFaults();
    ShowErrorBox(message);
}

QString MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return QString::fromStdString(e.Message());
    } catch (const std::bad_alloc&) {
        return QStringLiteral("メモリが不足しています");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("予期しないエラーが発生しました");
    }
}

}  // namespace qv
