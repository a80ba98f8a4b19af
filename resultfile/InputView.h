#pragma once
// The bytes of a result file as its reader sees them: everything before the
// first byte 1A, with every CR byte (0D) left out wherever it stands. Read
// in fixed-size chunks, so a file of any size takes the same memory.

#include <cstddef>
#include <memory>

namespace qv {

// Where the raw bytes come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies up to capacity next bytes into buffer; 0 means the end.
    virtual std::size_t ReadSome(char* buffer, std::size_t capacity) = 0;
};

class InputView {
public:
    static constexpr int kEnd = -1;
    static constexpr std::size_t kChunkSize = 64 * 1024;

    explicit InputView(ByteSource& source);

    // The next byte of the view (0..255), not consumed; kEnd at the end.
    int Peek() {
        for (;;) {
            if (pos_ == length_ && !Refill()) return kEnd;
            const auto byte = static_cast<unsigned char>(buffer_[pos_]);
            if (byte == kCarriageReturn) {
                ++pos_;
            } else if (byte == kEndOfText) {
                Finish();
                return kEnd;
            } else {
                return byte;
            }
        }
    }

    // Consumes the byte that Peek has just returned (not kEnd).
    void Take() { ++pos_; }

    bool AtEnd() { return Peek() == kEnd; }

private:
    static constexpr unsigned char kCarriageReturn = 0x0D;
    static constexpr unsigned char kEndOfText = 0x1A;

    bool Refill();
    void Finish();

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t length_ = 0;
    bool finished_ = false;
};

}  // namespace qv
