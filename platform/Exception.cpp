#include "platform/Exception.h"

#include <cstdio>
#include <utility>

namespace qv {

Exception::Exception(std::string message) : message_(std::move(message)) {}

EConvertError::EConvertError(std::string_view text)
    : Exception("'" + std::string(text) + "' は浮動小数点数ではありません") {}

EZeroDivide::EZeroDivide() : EMathError("0 による浮動小数点数除算") {}

EOverflow::EOverflow() : EMathError("浮動小数点数のオーバーフロー") {}

EInvalidOp::EInvalidOp() : EMathError("不正な浮動小数点数演算命令") {}

EListError::EListError(long long index)
    : Exception("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")") {}

namespace {
std::string TemperatureText(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", t);
    return buf;
}
}  // namespace

ENoFermiLevel::ENoFermiLevel(double temperature)
    : Exception("温度 " + TemperatureText(temperature) +
                " K では、電荷を釣り合わせるフェルミ準位がバンド端の間にありません"),
      temperature_(temperature) {}

EFileWriteError::EFileWriteError(std::string_view path)
    : Exception("ファイル " + std::string(path) + " に書き込めません") {}

EFileOpenError::EFileOpenError(std::string_view path)
    : Exception("ファイル " + std::string(path) + " を開けません") {}

}  // namespace qv
