#include "platform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Exception.h"
#include "platform/PosixFile.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, std::string reason) {
    throw EFileWriteError(path.string(), std::move(reason));
}

// Fails with the system's reason for the error number.
[[noreturn]] void FailWith(const fs::path& path, int error) {
    throw EFileWriteError::FromErrno(path.string(), error);
}

// The file that a save goes to: the path with its symbolic links followed,
// as writing through them would, so that a link keeps naming the file and a
// link to a file that does not exist yet gets that file created.
fs::path FollowLinks(const fs::path& path) {
    constexpr int kMostLinks = 40;  // as many as the system follows before ELOOP
    fs::path current = path;
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        std::error_code error;
        const fs::path target = fs::read_symlink(current, error);
        if (error) FailWith(path, error.value());
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    FailWith(path, ELOOP);
}

// 0 when the file may be written, else the error number that says why not.
// A file that nobody may write (no write permission bit at all) is
// read-only, for the superuser too, whom access() lets write anything;
// otherwise the user's own right to write it decides.
int WriteRefusal(const fs::path& path, const struct stat& status) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// The file that the new contents will replace, if there is one.
struct Target {
    fs::path path;  // symbolic links followed
    bool exists = false;
    struct stat status {};
};

Target InspectTarget(const fs::path& path) {
    if (path.empty()) Fail(path, "名前がありません");
    if (!path.has_filename()) FailWith(path, EISDIR);
    Target target{FollowLinks(path)};
    if (!target.path.has_filename()) FailWith(path, EISDIR);
    if (::stat(target.path.c_str(), &target.status) != 0) {
        if (errno != ENOENT) FailWith(path, errno);  // e.g. a parent that is not a folder
        return target;                               // a missing folder shows when creating
    }
    // Only a regular file that may be written is replaced; a read-only file
    // keeps its contents.
    if (S_ISDIR(target.status.st_mode)) FailWith(path, EISDIR);
    if (!S_ISREG(target.status.st_mode)) Fail(path, "通常のファイルではありません");
    if (const int refusal = WriteRefusal(target.path, target.status)) FailWith(path, refusal);
    target.exists = true;
    return target;
}

std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix) c = kLetters[pick(generator)];
    return suffix;
}

// A new, empty file in the target's folder, removed again unless Commit
// renames it over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target) {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        // Short enough to stay within the name length limit with the suffix.
        const std::string name = target.filename().string().substr(0, 200);
        for (int attempt = 0; attempt < 100 && !fd_.IsOpen(); ++attempt) {
            path_ = folder / ("." + name + "." + RandomSuffix() + ".tmp");
            fd_ = UniqueFd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!fd_.IsOpen()) error_ = errno;
            if (!fd_.IsOpen() && errno != EEXIST && errno != EINTR) break;
        }
        created_ = fd_.IsOpen();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (created_ && !committed_) ::unlink(path_.c_str());
    }

    bool IsOpen() const { return fd_.IsOpen(); }
    int Fd() const { return fd_.Get(); }
    // Why the file could not be made.
    int Error() const { return error_; }
    // The file's path while it exists under it.
    const char* Path() const { return created_ && !committed_ ? path_.c_str() : nullptr; }

    // Closes the file (reporting a late write error) and puts it in the
    // target's place in one step. False, with errno set, on failure.
    bool Commit(const fs::path& target) {
        if (!fd_.Close()) return false;
        if (::rename(path_.c_str(), target.c_str()) != 0) return false;
        committed_ = true;
        return true;
    }

private:
    UniqueFd fd_;
    fs::path path_;
    int error_ = 0;
    bool committed_ = false;
    bool created_ = false;
};

// The replacement looks like the file it replaces: same permission bits and,
// where the system allows it, the same owner.
bool CopyOwnerAndMode(int fd, const struct stat& status) {
    if (::fchown(fd, status.st_uid, status.st_gid) != 0) {
        // Only the superuser may give a file away; anyone else keeps theirs.
    }
    return ::fchmod(fd, status.st_mode & 07777) == 0;
}

// Reserves the disk space for a file of size bytes, so that a full disk or
// a file size limit shows before the file is touched. Not every file system
// can reserve space; the writing then finds out.
bool ReserveSpace(int fd, std::uint64_t size) {
    if (size == 0 || ::fallocate(fd, 0, 0, static_cast<off_t>(size)) == 0) return true;
    return errno == EOPNOTSUPP || errno == ENOSYS;
}

// A file without a name in the temporary folder, gone when it is closed.
UniqueFd OpenScratchFile() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') folder = "/tmp";
    UniqueFd fd(::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (fd.IsOpen() || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    // A file system without unnamed files: a named one, unlinked at once.
    std::string pattern = std::string(folder) + "/.quorvane-XXXXXX";
    fd = UniqueFd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.IsOpen()) ::unlink(pattern.c_str());
    return fd;
}

// Copies size bytes from the start of the file from to the file to.
bool CopyFile(int from, int to, std::uint64_t size) {
    std::vector<char> buffer(std::size_t{1} << 20);
    for (std::uint64_t offset = 0; offset < size;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - offset));
        const ssize_t read = ::pread(from, buffer.data(), wanted, static_cast<off_t>(offset));
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) {
            if (read == 0) errno = EIO;
            return false;
        }
        if (!WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(read)))) return false;
        offset += static_cast<std::uint64_t>(read);
    }
    return true;
}

// How many new bytes are sent on to the disk at a time while the contents
// are written: seldom enough that the writer is rarely held up by the disk.
constexpr std::uint64_t kSendToDiskEvery = std::uint64_t{64} << 20;

}  // namespace

// The state of one replacement: a new file beside the target, or else the
// writable target itself, opened, with an unnamed scratch file for the
// contents until Commit.
class FileReplacement::Replacement {
public:
    explicit Replacement(const fs::path& path)
        : path_(path), target_(InspectTarget(path)), temporary_(target_.path) {
        if (temporary_.IsOpen()) {
            if (target_.exists && !CopyOwnerAndMode(temporary_.Fd(), target_.status)) FailWith(path_, errno);
            return;
        }
        // The folder takes no new file (no write permission, say), while the
        // file itself may still be writable.
        if (!target_.exists) FailWith(path_, temporary_.Error());
        inPlace_ = UniqueFd(::open(target_.path.c_str(), O_WRONLY | O_CLOEXEC));
        if (!inPlace_.IsOpen()) FailWith(path_, errno);
    }

    bool InPlace() const { return inPlace_.IsOpen(); }
    std::uint64_t Size() const { return size_; }
    const char* TemporaryPath() const { return temporary_.Path(); }

    void Write(std::string_view bytes) {
        if (InPlace() && !scratch_.IsOpen()) {
            scratch_ = OpenScratchFile();
            if (!scratch_.IsOpen()) FailWith(path_, errno);
        }
        if (!WriteAll(InPlace() ? scratch_.Get() : temporary_.Fd(), bytes)) FailWith(path_, errno);
        size_ += bytes.size();
        if (!InPlace() && size_ - sentToDisk_ >= kSendToDiskEvery) {
            // Long contents go to the disk while more are being made, so
            // that Flush waits for the last of them only. A file system
            // that cannot do this leaves it all to Flush.
            ::sync_file_range(temporary_.Fd(), static_cast<off_t>(sentToDisk_),
                              static_cast<off_t>(size_ - sentToDisk_), SYNC_FILE_RANGE_WRITE);
            sentToDisk_ = size_;
        }
    }

    void Flush() {
        // On disk before it takes the old file's place, so a crash cannot
        // leave an empty file under the old name.
        if (InPlace() || flushed_ == size_) return;
        if (::fsync(temporary_.Fd()) != 0) FailWith(path_, errno);
        flushed_ = size_;
    }

    void Commit() {
        if (InPlace()) {
            OverwriteInPlace(size_,
                             [&](int fd) { return size_ == 0 || CopyFile(scratch_.Get(), fd, size_); });
            return;
        }
        Flush();
        if (!temporary_.Commit(target_.path)) FailWith(path_, errno);
    }

    // Writes the contents over the file itself: for a writable file in a
    // folder that takes no new file, where no replacement can be prepared
    // beside it. All the contents are ready before the file is touched, and
    // their space is reserved first, so that a full disk or a size limit
    // leaves the file as it was. The risk that remains: an input/output
    // error, a crash or a power cut while the bytes are being written leaves
    // the file part new, part old (the error, when there is one, is
    // reported).
    template <typename WriteContents>
    void OverwriteInPlace(std::uint64_t size, WriteContents writeContents) {
        const int fd = inPlace_.Get();
        if (!ReserveSpace(fd, size) || !writeContents(fd) || ::ftruncate(fd, static_cast<off_t>(size)) != 0 ||
            ::fsync(fd) != 0 || !inPlace_.Close()) {
            FailWith(path_, errno);
        }
    }

private:
    fs::path path_;  // as given, for the messages
    Target target_;
    TemporaryFile temporary_;
    UniqueFd inPlace_;
    UniqueFd scratch_;
    std::uint64_t size_ = 0;
    std::uint64_t sentToDisk_ = 0;          // bytes whose writing to the disk has been started
    std::optional<std::uint64_t> flushed_;  // bytes on disk after the last Flush
};

FileReplacement::FileReplacement(const fs::path& path) : replacement_(std::make_unique<Replacement>(path)) {}
FileReplacement::~FileReplacement() = default;

void FileReplacement::Write(std::string_view bytes) { replacement_->Write(bytes); }
std::uint64_t FileReplacement::Size() const { return replacement_->Size(); }
void FileReplacement::Flush() { replacement_->Flush(); }
void FileReplacement::Commit() { replacement_->Commit(); }
const char* FileReplacement::TemporaryPath() const { return replacement_->TemporaryPath(); }

void ReplaceFileContents(const fs::path& path, std::string_view bytes) {
    FileReplacement::Replacement replacement(path);
    if (replacement.InPlace()) {
        // The bytes are all here: no scratch file needed.
        replacement.OverwriteInPlace(bytes.size(), [&](int fd) { return WriteAll(fd, bytes); });
        return;
    }
    replacement.Write(bytes);
    replacement.Commit();
}

}  // namespace qv
