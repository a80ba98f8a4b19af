#include "resultfile/InputView.h"

namespace qv {

InputView::InputView(ByteSource& source)
    : source_(source), buffer_(std::make_unique_for_overwrite<char[]>(kChunkSize)) {}

bool InputView::Refill() {
    if (finished_) return false;
    pos_ = 0;
    length_ = source_.ReadSome(buffer_.get(), kChunkSize);
    if (length_ == 0) finished_ = true;
    return !finished_;
}

// Nothing after a byte 1A belongs to the view, and the source is not read again.
void InputView::Finish() {
    finished_ = true;
    pos_ = length_ = 0;
}

}  // namespace qv
