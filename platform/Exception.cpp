#include "platform/Exception.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/ShortestText.h"

namespace qv {

namespace {
// "<before><text><after>"; built by appending, which also keeps GCC 12's
// -Wrestrict false positive on string concatenation quiet.
std::string Around(std::string_view before, std::string_view text, std::string_view after) {
    std::string s;
    s.reserve(before.size() + text.size() + after.size());
    s.append(before).append(text).append(after);
    return s;
}
}  // namespace

Exception::Exception(std::string message) : message_(std::move(message)) {}

EConvertError::EConvertError(std::string_view text)
    : Exception(Around("'", text, "' は浮動小数点数ではありません")) {}

EZeroDivide::EZeroDivide() : EMathError("0 による浮動小数点数除算") {}

EOverflow::EOverflow() : EMathError("浮動小数点数のオーバーフロー") {}

EInvalidOp::EInvalidOp() : EMathError("不正な浮動小数点数演算命令") {}

EListError::EListError(long long index)
    : Exception(Around("リストのインデックスが範囲を超えています (", std::to_string(index), ")")) {}

ENoFermiLevel::ENoFermiLevel(double temperature)
    : Exception(Around("温度 ", ShortestText(temperature),
                       " K では、電荷を釣り合わせるフェルミ準位がバンド端の間にありません")),
      temperature_(temperature) {}

EParameterError::EParameterError(std::string_view parameter, double value, std::string_view requirement)
    : Exception(Around("「", parameter,
                       Around("」の値 ", ShortestText(value), Around(" は使えません (", requirement, ")")))) {
}

ERunStopped::ERunStopped(std::string_view cause, double fromTemperature, double lastTemperature)
    : Exception(Around(cause, "。\n",
                       Around(ShortestText(fromTemperature), " K から ",
                              Around(ShortestText(lastTemperature), " K までは計算されていないため、",
                                     "表示も保存もされません")))) {}

ENothingComputed::ENothingComputed()
    : Exception("書き出す計算結果がありません (先に「実行！」で計算してください)") {}

EFileWriteError::EFileWriteError(std::string_view path, std::string reason)
    : Exception(Around("ファイル ", path, " に書き込めません")), reason_(std::move(reason)) {}

EFileWriteError EFileWriteError::FromErrno(std::string_view path, int error) {
    return EFileWriteError(path, SystemErrorText(error));
}

std::string EFileWriteError::MessageWithReason() const {
    return reason_.empty() ? Message() : Around(Message(), ": ", reason_);
}

std::string SystemErrorText(int error) {
    switch (error) {
    case ENOENT: return "フォルダがありません";
    case ENOTDIR: return "途中の名前がフォルダではありません";
    case EISDIR: return "フォルダです";
    case EACCES: return "書き込みが許可されていません";
    case EPERM: return "許可されていない操作です";
    case EROFS: return "読み取り専用のファイルシステムです";
    case ENOSPC: return "空き容量がありません";
    case EDQUOT: return "ディスク使用量の上限に達しました";
    case EFBIG: return "ファイルが大きすぎます";
    case EIO: return "入出力エラーです";
    case ELOOP: return "シンボリックリンクが多すぎるか、循環しています";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case ETXTBSY: return "実行中のプログラムのファイルです";
    case EBUSY: return "使用中です";
    case ENXIO: return "書き込む相手がいません (ソケットなど)";
    case EPIPE: return "読み手がいなくなりました";
    default: return std::system_category().message(error);
    }
}

EFileOpenError::EFileOpenError(std::string_view path)
    : Exception(Around("ファイル ", path, " を開けません")) {}

EImageFormatError::EImageFormatError(std::string_view path)
    : Exception(Around("ファイル ", path,
                       " の拡張子では画像を保存できません (.png、.svg、.pdf のどれかにしてください)")) {}

}  // namespace qv
