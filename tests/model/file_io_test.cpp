// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "image/file_io.h"
#include "image/outcome.h"
#include "special_files.h"
#include "temp_folder.h"

namespace fuzelon {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetWriteChunkFunction(nullptr);
    SetSizeTakenFunction(nullptr);
  }
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  size_t FilesInDir() const {
    return std::distance(fs::directory_iterator(folder_.Folder()), fs::directory_iterator());
  }
  testing::TempFolder folder_;
};

TEST_F(FileIoTest, WritesAndReadsWholeFiles) {
  const std::vector<uint8_t> bytes{1, 2, 3, 4, 5};
  EXPECT_EQ(WriteFileSafely(Path("a.sna"), bytes), "");
  EXPECT_EQ(ReadWholeFile(Path("a.sna")).bytes, bytes);
  EXPECT_EQ(ReadFilePrefix(Path("a.sna"), 3).bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ReadFilePrefix(Path("a.sna"), 9).bytes, bytes);
  // Replacing an existing file leaves nothing else behind.
  EXPECT_EQ(WriteFileSafely(Path("a.sna"), std::vector<uint8_t>{9}), "");
  EXPECT_EQ(ReadWholeFile(Path("a.sna")).bytes, std::vector<uint8_t>{9});
  EXPECT_EQ(FilesInDir(), 1u);

  const ReadResult missing = ReadWholeFile(Path("none.sna"));
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(FileIoTest, AFailedWriteKeepsTheOldFile) {
  const std::vector<uint8_t> old{7, 7, 7};
  folder_.Write("keep.sna", old);
  SetWriteChunkFunction([](const void* data, size_t size, std::FILE* file) {
    std::fwrite(data, 1, size / 2, file);  // half the bytes, then the disk is full
    errno = ENOSPC;
    return size / 2;
  });
  EXPECT_EQ(WriteFileSafely(Path("keep.sna"), std::vector<uint8_t>(100, 1)), std::strerror(ENOSPC));
  EXPECT_EQ(ReadWholeFile(Path("keep.sna")).bytes, old);
  EXPECT_EQ(FilesInDir(), 1u);
  // A new name is left absent.
  EXPECT_EQ(WriteFileSafely(Path("new.sna"), std::vector<uint8_t>(100, 1)), std::strerror(ENOSPC));
  EXPECT_FALSE(FileExists(Path("new.sna")));
  EXPECT_EQ(FilesInDir(), 1u);
}

// A target another program holds open: a POSIX rename replaces it under the
// reader, who keeps the old bytes; Windows refuses to replace it, and the
// save then fails whole.
TEST_F(FileIoTest, ATargetHeldOpenElsewhereIsReplacedOrKeptWhole) {
  const std::vector<uint8_t> old{3, 3, 3};
  folder_.Write("open.sna", old);
  std::ifstream reader(folder_.Folder() / "open.sna", std::ios::binary);
  ASSERT_TRUE(reader);
  const std::string error = WriteFileSafely(Path("open.sna"), std::vector<uint8_t>{8});
  if (testing::OnWindows) {
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadWholeFile(Path("open.sna")).bytes, old);
  } else {
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadWholeFile(Path("open.sna")).bytes, std::vector<uint8_t>{8});
  }
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(reader), {}), old);
  EXPECT_EQ(FilesInDir(), 1u);
}

// The model passes names as UTF-8; Windows takes them as UTF-16, never
// through the local code page, which would save under a mangled name.
TEST_F(FileIoTest, NamesBeyondAsciiAreWrittenReplacedAndReadUnderTheirOwnName) {
  const std::vector<std::string> names{"Ñandú.sna", "Größe ΩΨ.sna", "日本語.scr", "🎮 level.sna", "Ordner ä/ß.sna"};
  fs::create_directory(folder_.Folder() / testing::Utf8Path("Ordner ä"));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string path = Path(name);
    EXPECT_FALSE(FileExists(path));
    ASSERT_EQ(WriteFileSafely(path, std::vector<uint8_t>{1, 2, 3}), "");
    EXPECT_TRUE(FileExists(path));
    ASSERT_EQ(WriteFileSafely(path, std::vector<uint8_t>{4, 5}), "");
    EXPECT_EQ(ReadWholeFile(path).bytes, (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(ReadFilePrefix(path, 1).bytes, std::vector<uint8_t>{4});
  }
  std::vector<std::string> listed, expected = names;
  expected.push_back("Ordner ä");
  for (const auto& entry : fs::recursive_directory_iterator(folder_.Folder())) {
    const std::u8string name = entry.path().lexically_relative(folder_.Folder()).generic_u8string();
    listed.emplace_back(name.begin(), name.end());
  }
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
}

// POSIX names are bytes; Windows needs UTF-16, so bytes that are not UTF-8
// are refused there rather than saved under a guessed name.
TEST_F(FileIoTest, ANameThatIsNotUtf8IsABadNameOnlyOnWindows) {
  const std::string path = testing::Utf8(folder_.Folder()) + "/bad\xff.sna";
  const std::string error = WriteFileSafely(path, std::vector<uint8_t>{1});
  EXPECT_EQ(error.empty(), !testing::OnWindows) << error;
  EXPECT_EQ(FileExists(path), !testing::OnWindows);
  EXPECT_EQ(ReadWholeFile(path).ok, !testing::OnWindows);
  EXPECT_EQ(FilesInDir(), testing::OnWindows ? 0u : 1u);
}

TEST_F(FileIoTest, RefusesTargetsThatCannotBeWritten) {
  fs::create_directory(Path("folder.sna"));
  EXPECT_NE(WriteFileSafely(Path("folder.sna"), std::vector<uint8_t>{1}), "");
  EXPECT_TRUE(fs::is_directory(Path("folder.sna")));

  if (testing::FolderBitsBindThisUser()) {
    fs::create_directory(Path("locked"));
    fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(WriteFileSafely(Path("locked/x.sna"), std::vector<uint8_t>{1}), "");
    fs::permissions(Path("locked"), fs::perms::owner_all);
  }
  EXPECT_NE(WriteFileSafely(Path("no/such/folder/x.sna"), std::vector<uint8_t>{1}), "");
  // A device (POSIX: ASaveKeepsWhatItsTargetIs, on a device of the test's own).
  if (testing::OnWindows) {
    EXPECT_EQ(WriteFileSafely("NUL", std::vector<uint8_t>{1}), NotRegularFileReason);
  }
}

TEST_F(FileIoTest, RefusesReadOnlyTargetsAndFoldersForEveryUser) {
  // Root writes anywhere and a rename replaces a file whatever its own bits
  // say, so the bits are checked, not left to the system.
  const std::vector<uint8_t> old{4, 5, 6};
  folder_.Write("locked.sna", old);
  fs::permissions(Path("locked.sna"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(WriteFileSafely(Path("locked.sna"), std::vector<uint8_t>{1}), ReadOnlyFileReason);
  EXPECT_EQ(ReadWholeFile(Path("locked.sna")).bytes, old);
  EXPECT_EQ(FilesInDir(), 1u);

  // Windows ignores a folder's read-only attribute (Explorer sets it on
  // customised folders), so there such a folder takes the save.
  fs::create_directory(Path("shelf"));
  folder_.Write("shelf/old.sna", old);
  fs::permissions(Path("shelf"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read);
  if (testing::OnWindows) {
    EXPECT_EQ(WriteFileSafely(Path("shelf/new.sna"), std::vector<uint8_t>{1}), "");
    EXPECT_EQ(WriteFileSafely(Path("shelf/old.sna"), std::vector<uint8_t>{1}), "");
    EXPECT_EQ(ReadWholeFile(Path("shelf/old.sna")).bytes, std::vector<uint8_t>{1});
  } else {
    EXPECT_EQ(WriteFileSafely(Path("shelf/new.sna"), std::vector<uint8_t>{1}), ReadOnlyFolderReason);
    EXPECT_EQ(WriteFileSafely(Path("shelf/old.sna"), std::vector<uint8_t>{1}), ReadOnlyFolderReason);
    EXPECT_EQ(ReadWholeFile(Path("shelf/old.sna")).bytes, old);
    EXPECT_FALSE(fs::exists(Path("shelf/new.sna")));
  }
  fs::permissions(Path("shelf"), fs::perms::owner_all);
  EXPECT_EQ(FilesInDir(), 2u);
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("shelf")), fs::directory_iterator()), testing::OnWindows ? 2 : 1);

  // Any one write bit is enough: such a file is replaced as before. Windows
  // keeps one bit, the owner's.
  folder_.Write("shared.sna", old);
  fs::permissions(Path("shared.sna"),
                  fs::perms::owner_read | (testing::OnWindows ? fs::perms::owner_write : fs::perms::group_write));
  EXPECT_EQ(WriteFileSafely(Path("shared.sna"), std::vector<uint8_t>{1}), "");
  EXPECT_EQ(ReadWholeFile(Path("shared.sna")).bytes, std::vector<uint8_t>{1});
}

// A FIFO with no writer would hold a read for ever, and a device hands out
// no bytes or endless ones: every read refuses what is not a regular file,
// at once, and every file message names it so.
TEST_F(FileIoTest, ReadsRefuseFifosAndDevicesAtOnce) {
#ifdef _WIN32
  // Windows has no FIFO in its folders; its device names open as devices.
  const std::string fifo;
  const std::vector<std::string> paths{"NUL"};
#else
  const std::string fifo = Path("pipe.sna");
  ASSERT_TRUE(testing::MakeFifo(fifo));
  fs::create_symlink("pipe.sna", Path("link.sna"));
  const std::vector<std::string> paths{fifo, Path("link.sna"), "/dev/null", "/dev/zero"};
#endif
  for (const std::string& path : paths) {
    for (const bool whole : {true, false}) {
      SCOPED_TRACE(path + (whole ? ", whole" : ", prefix"));
      const auto read = [&] { return whole ? ReadWholeFile(path) : ReadFilePrefix(path, 100); };
#ifdef _WIN32
      const ReadResult r = read();
#else
      bool inTime = false;
      const ReadResult r = testing::WithoutWaitingOn<ReadResult>(fifo, read, inTime);
      EXPECT_TRUE(inTime);
#endif
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error, NotRegularFileReason);
      EXPECT_TRUE(r.bytes.empty());
    }
  }
#ifndef _WIN32
  // A folder keeps the system's own reason.
  EXPECT_EQ(ReadWholeFile(folder_.Path("")).error, std::strerror(EISDIR));
#endif

  for (const Outcome outcome : {Outcome::SnapshotUnreadable, Outcome::ScreenUnreadable, Outcome::PictureUnreadable,
                                Outcome::SnapshotUnwritable, Outcome::ExportUnwritable}) {
    const Report report{outcome, "pipe.sna", NotRegularFileReason};
    EXPECT_EQ(MessageFor(report).text, "\"pipe.sna\" is not a regular file.");
    EXPECT_EQ(MessageLine(report), "\"pipe.sna\" is not a regular file.");
  }
}

#ifndef _WIN32
// A save writes through a symbolic link to the file it names, keeps the old
// file's mode (and owner, where permitted) and never puts a file in place of
// a device or a FIFO.
TEST_F(FileIoTest, ASaveKeepsWhatItsTargetIs) {
  const std::vector<uint8_t> old{1, 1}, saved{2, 2, 2};
  // Links: to a file, a chain of them from another folder, and one to a
  // file yet to be made, which is a name taken (a save there asks first).
  folder_.Write("real.sna", old);
  fs::create_symlink("real.sna", Path("link.sna"));
  fs::create_directory(Path("sub"));
  fs::create_symlink("../link.sna", Path("sub/chain.sna"));
  fs::create_symlink("made.sna", Path("dangling.sna"));
  EXPECT_TRUE(FileExists(Path("dangling.sna")));
  for (const char* name : {"link.sna", "sub/chain.sna", "dangling.sna"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(WriteFileSafely(Path(name), saved), "");
    EXPECT_TRUE(fs::is_symlink(Path(name)));
    EXPECT_EQ(ReadWholeFile(Path(name)).bytes, saved);
  }
  EXPECT_EQ(ReadWholeFile(Path("real.sna")).bytes, saved);
  EXPECT_EQ(ReadWholeFile(Path("made.sna")).bytes, saved);

  using fs::perms;
  for (const perms mode : {perms::owner_read | perms::owner_write,
                           perms::owner_read | perms::owner_write | perms::group_read | perms::group_write}) {
    folder_.Write("private.sna", old);
    fs::permissions(Path("private.sna"), mode);
    ASSERT_EQ(WriteFileSafely(Path("private.sna"), saved), "");
    EXPECT_EQ(fs::status(Path("private.sna")).permissions(), mode);
    EXPECT_EQ(ReadWholeFile(Path("private.sna")).bytes, saved);
  }
  if (::geteuid() == 0) {  // only root may give a file away
    folder_.Write("theirs.sna", old);
    ASSERT_EQ(::chown(Path("theirs.sna").c_str(), 65534, 65534), 0);
    ASSERT_EQ(WriteFileSafely(Path("theirs.sna"), saved), "");
    struct stat st {};
    ASSERT_EQ(::stat(Path("theirs.sna").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }

  // Hard-linked, the name saved becomes a new file; the other keeps the old.
  folder_.Write("one.sna", old);
  fs::create_hard_link(Path("one.sna"), Path("other.sna"));
  ASSERT_EQ(WriteFileSafely(Path("one.sna"), saved), "");
  EXPECT_EQ(ReadWholeFile(Path("one.sna")).bytes, saved);
  EXPECT_EQ(ReadWholeFile(Path("other.sna")).bytes, old);

  ASSERT_TRUE(testing::MakeFifo(Path("pipe.sna")));
  fs::create_symlink("pipe.sna", Path("to-pipe.sna"));
  std::vector<std::string> special{Path("pipe.sna"), Path("to-pipe.sna")};
  if (const std::string device = testing::HarmlessDevice(Path("null")); !device.empty()) special.push_back(device);
  for (const std::string& path : special) {
    SCOPED_TRACE(path);
    const fs::file_type type = fs::status(path).type();
    EXPECT_EQ(WriteFileSafely(path, saved), NotRegularFileReason);
    EXPECT_EQ(fs::status(path).type(), type);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)) == (path == Path("to-pipe.sna")));
  }
  for (const auto& entry : fs::recursive_directory_iterator(folder_.Folder()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".fuzelon-")) << entry.path();
}
#endif

// The file as a test hook leaves it between the size check and the read.
uintmax_t resizeTo = 0;

TEST_F(FileIoTest, AFileThatChangesSizeWhileReadIsRefused) {
  struct Case {
    bool whole;
    size_t maxBytes;
    uintmax_t from, to;
    bool ok;
  } cases[] = {
      {true, 0, 10, 10, true},    {true, 0, 10, 5, false},    {true, 0, 10, 12, false},
      {false, 11, 10, 12, false},  // it looked whole and passed a size check it no longer meets
      {false, 11, 10, 5, false},  {false, 11, 11, 10, false}, {false, 4, 10, 12, true},
      {false, 4, 10, 3, false},
  };
  SetSizeTakenFunction([](const std::string& path) { fs::resize_file(path, resizeTo); });
  for (const Case& c : cases) {
    folder_.Write("moving.sna", std::vector<uint8_t>(c.from, 9));
    resizeTo = c.to;
    const ReadResult r = c.whole ? ReadWholeFile(Path("moving.sna")) : ReadFilePrefix(Path("moving.sna"), c.maxBytes);
    EXPECT_EQ(r.ok, c.ok) << c.whole << " " << c.maxBytes << " " << c.from << " -> " << c.to;
    if (c.ok) {
      EXPECT_EQ(r.bytes.size(), c.whole ? c.from : std::min<size_t>(c.maxBytes, c.from));
    } else {
      EXPECT_EQ(r.error, FileChangedReason);
      EXPECT_TRUE(r.bytes.empty());
    }
  }
  SetSizeTakenFunction(nullptr);
}

// A process id no system hands out (Linux stops at 2^22), so its leftovers
// are a dead process's.
constexpr long DeadPid = 999'999'999;

TEST_F(FileIoTest, LeftoversOfSavesThatDiedAreSweptAndNeverStopASave) {
  const std::vector<uint8_t> bytes{1, 2, 3};
  const std::string leaf = "game.sna";
  // 150 of a save killed mid-write, one of a process that had this one's id
  // before it (older than this process), one a save of this process is
  // writing now, one of another file, and 100 in the old style.
  for (unsigned n = 0; n < 150; ++n) folder_.Write(TemporaryName(leaf, DeadPid, n), bytes);
  const std::string reused = folder_.Write(TemporaryName(leaf, testing::ProcessId(), 7), bytes);
  fs::last_write_time(testing::Utf8Path(reused), fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 30));
  const std::string live = folder_.Write(TemporaryName(leaf, testing::ProcessId(), 123456), bytes);
  const std::string other = folder_.Write(TemporaryName("other.sna", DeadPid, 0), bytes);
  for (int n = 0; n < 100; ++n) folder_.Write(leaf + ".saving" + std::to_string(n), bytes);

  EXPECT_EQ(WriteFileSafely(Path(leaf), std::vector<uint8_t>{7, 7}), "");
  EXPECT_EQ(ReadWholeFile(Path(leaf)).bytes, (std::vector<uint8_t>{7, 7}));
  EXPECT_TRUE(fs::exists(testing::Utf8Path(live)));
  EXPECT_TRUE(fs::exists(testing::Utf8Path(other)));
  EXPECT_FALSE(fs::exists(testing::Utf8Path(reused)));
  EXPECT_EQ(FilesInDir(), 1u + 2u + 100u);
  EXPECT_EQ(SweepTemporaries(folder_.Folder(), "other.sna"), 1);
  EXPECT_EQ(SweepTemporaries(folder_.Folder(), leaf), 0);  // the live one stays
}

TEST_F(FileIoTest, NamesUpToTheSystemsLimitSaveWithShortTemporaries) {
  for (size_t length : {size_t{248}, size_t{251}, size_t{255}}) {
    const std::string name = std::string(length - 4, 'n') + ".sna";
    SCOPED_TRACE(length);
    EXPECT_EQ(WriteFileSafely(Path(name), std::vector<uint8_t>{1}), "");
    EXPECT_EQ(WriteFileSafely(Path(name), std::vector<uint8_t>{2}), "");  // and over itself
    EXPECT_EQ(ReadWholeFile(Path(name)).bytes, (std::vector<uint8_t>{2}));
    EXPECT_LT(TemporaryName(name, 4'194'304, 4'294'967'295u).size(), 48u);
    EXPECT_EQ(FilesInDir(), 1u);
    fs::remove(testing::Utf8Path(Path(name)));
  }
}

TEST_F(FileIoTest, AStampTellsOtherBytesFromATouch) {
  const std::string file = folder_.Write("game.sna", {1, 2, 3, 4});
  const FileStamp stamp = StampOf(file);
  ASSERT_TRUE(stamp.exists);
  EXPECT_EQ(stamp.size, 4u);
  EXPECT_FALSE(ChangedSince(file, stamp));
  const auto later = fs::last_write_time(testing::Utf8Path(file)) + std::chrono::seconds(5);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool changed;
  } cases[] = {
      {"the same bytes written again", {1, 2, 3, 4}, false},
      {"a byte changed", {1, 2, 3, 5}, true},
      {"a byte added", {1, 2, 3, 4, 5}, true},
      {"emptied", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.Write("game.sna", c.bytes);
    fs::last_write_time(testing::Utf8Path(file), later);
    EXPECT_EQ(ChangedSince(file, stamp), c.changed);
  }
  fs::remove(testing::Utf8Path(file));
  EXPECT_FALSE(ChangedSince(file, stamp));  // gone: nothing of it to lose
  EXPECT_FALSE(StampOf(file).exists);
  EXPECT_FALSE(ChangedSince(Path("never.sna"), FileStamp{}));
}

}  // namespace
}  // namespace fuzelon
