#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "TestFiles.h"
#include "platform/Exception.h"
#include "resultfile/ResultFile.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::HeaderLine;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::string kZeroLine =
    "0" + std::string(11, ' ') + "0" + std::string(14, ' ') + "0" + std::string(14, ' ') + "0\r\n";

std::string ZeroTableFile() {
    std::string bytes = HeaderLine();
    for (int k = 0; k < 100; ++k) bytes += kZeroLine;
    return bytes;
}

TEST(WriteResultFileTest, StartsWithTheShiftJisHeaderLine) {
    TempDir dir;
    WriteResultFile(dir / "r.txt", ResultTable{});
    const std::string bytes = ReadBytes(dir / "r.txt");
    ASSERT_GE(bytes.size(), 72u);
    EXPECT_EQ(bytes.substr(0, 72), HeaderLine());
}

TEST(WriteResultFileTest, WritesAnUntouchedTableAs4572Bytes) {
    TempDir dir;
    WriteResultFile(dir / "r.txt", ResultTable{});
    const std::string bytes = ReadBytes(dir / "r.txt");
    EXPECT_EQ(kZeroLine.size(), 45u);
    EXPECT_EQ(bytes.size(), 4572u);
    EXPECT_EQ(bytes, ZeroTableFile());
}

TEST(WriteResultFileTest, WritesARowAsItsFiftySevenBytes) {
    ResultTable table;
    table.Row(1) = {300.0, 0.9, 1e16, 10000.0};
    TempDir dir;
    WriteResultFile(dir / "r.txt", table);
    const std::string bytes = ReadBytes(dir / "r.txt");
    const std::string expected = "300" + std::string(11, ' ') + "0.9" + std::string(14, ' ') + "1e+16" +
                                 std::string(14, ' ') + "10000\r\n";
    ASSERT_EQ(expected.size(), 57u);
    EXPECT_EQ(bytes.substr(72, 57), expected);
    EXPECT_EQ(bytes.substr(72 + 57), ZeroTableFile().substr(72 + 45));
}

TEST(WriteResultFileTest, ReplacesALongerFileCompletelyAndKeepsItsPermissions) {
    TempDir dir;
    const fs::path path = dir / "r.txt";
    WriteBytes(path, std::string(10000, 'x'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteResultFile(path, ResultTable{});
    EXPECT_EQ(ReadBytes(path), ZeroTableFile());
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::FolderEntries(dir.Path()), std::vector<std::string>{"r.txt"});
}

TEST(WriteResultFileTest, WritesThroughASymbolicLink) {
    TempDir dir;
    WriteBytes(dir / "real.txt", "old");
    fs::create_symlink("real.txt", dir / "link.txt");
    WriteResultFile(dir / "link.txt", ResultTable{});
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(ReadBytes(dir / "real.txt"), ZeroTableFile());
}

// Expects the write to fail with EFileWriteError naming the path, and the
// folder to hold afterwards exactly what it held before (no temporary file).
void ExpectWriteFails(const fs::path& path, const fs::path& folder) {
    const auto before = test::FolderEntries(folder);
    try {
        WriteResultFile(path, ResultTable{});
        ADD_FAILURE() << "no error for " << path;
    } catch (const EFileWriteError& error) {
        EXPECT_NE(error.Message().find(path.string()), std::string::npos) << error.Message();
    }
    EXPECT_EQ(test::FolderEntries(folder), before);
}

struct UnwritableCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> prepare;  // returns the target
    friend std::ostream& operator<<(std::ostream& os, const UnwritableCase& c) { return os << c.name; }
};

class UnwritableTargetTest : public ::testing::TestWithParam<UnwritableCase> {};

// These fail for the superuser too, so they hold wherever the tests run.
TEST_P(UnwritableTargetTest, RaisesAndLeavesNothingBehind) {
    TempDir dir;
    WriteBytes(dir / "keep.txt", "keep");
    const fs::path target = GetParam().prepare(dir.Path());
    ExpectWriteFails(target, dir.Path());
    EXPECT_EQ(ReadBytes(dir / "keep.txt"), "keep");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RootProof, UnwritableTargetTest,
    ::testing::Values(
        UnwritableCase{"TargetIsAFolder",
                       [](const fs::path& dir) {
                           fs::create_directory(dir / "folder");
                           return dir / "folder";
                       }},
        UnwritableCase{"FolderIsMissing", [](const fs::path& dir) { return dir / "missing" / "r.txt"; }},
        UnwritableCase{"ParentIsAFile", [](const fs::path& dir) { return dir / "keep.txt" / "r.txt"; }},
        UnwritableCase{"EmptyPath", [](const fs::path&) { return fs::path(); }}),
    ::testing::PrintToStringParamName());
// clang-format on

// A write that fails part-way (here the process may not write files larger
// than 1000 bytes, which binds the superuser too) leaves the old file whole.
TEST(WriteResultFileTest, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path path = dir / "r.txt";
    WriteBytes(path, "old contents\r\n");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    ExpectWriteFails(path, dir.Path());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadBytes(path), "old contents\r\n");
}

// Makes the file unchangeable: read-only for an ordinary user, immutable for
// the superuser (whom permission bits do not stop). False if neither works.
bool MakeUnchangeable(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::access(path.c_str(), W_OK) != 0) return true;
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    bool immutable = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= FS_IMMUTABLE_FL;
    immutable = immutable && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return immutable;
}

void MakeChangeable(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
}

TEST(WriteResultFileTest, AReadOnlyFileKeepsItsBytes) {
    TempDir dir;
    const fs::path path = dir / "r.txt";
    WriteBytes(path, "old contents\r\n");
    const bool unchangeable = MakeUnchangeable(path);
    struct Restore {
        fs::path path;
        ~Restore() { MakeChangeable(path); }
    } restore{path};
    if (!unchangeable) GTEST_SKIP() << "cannot make a file read-only here";
    ExpectWriteFails(path, dir.Path());
    EXPECT_EQ(ReadBytes(path), "old contents\r\n");
}

}  // namespace
}  // namespace qv
