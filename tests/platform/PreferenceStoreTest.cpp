/*
 * Exercises the JSON preference store and the lookup of the data directory against real files in a
 * temporary directory. The fixture owns that directory and one warning stream, which the stores it
 * opens share, so a test can count warnings over several opens and saves. A test sets up the
 * files, opens a store, changes values, saves, and then checks the directory, the bytes and the
 * warnings. Failures that are hard to cause for real come from a PreferenceStore::FileSystem whose
 * calls are replaced one by one, often behind a shared `armed` flag. The last part sets
 * environment variables and restores them afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/PreferenceStore.h"
#include "support/EndedProcess.h"
#include "support/TempDir.h"

namespace chipfall {
namespace {

using testing::EndedProcess;
using testing::TempDir;

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string rather than an error, so the tests check
// with FileNames whether a file exists at all.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes when the function returns, so the bytes can be read back by whatever runs
// next.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sorted because directory_iterator promises no order; only the top level is listed, and a
// directory counts as a name like any file.
std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// 2026-12-23 05:17:00 UTC.
std::chrono::system_clock::time_point FixedNow() {
    return std::chrono::system_clock::from_time_t(1798003020);
}

// Replaces only the clock and leaves the other calls at their defaults. The faulty file systems
// below start from this one, so the names of files kept aside stay predictable there too.
PreferenceStore::FileSystem FixedClock() {
    PreferenceStore::FileSystem fileSystem;
    fileSystem.now = FixedNow;
    return fileSystem;
}

// The members outlive a store created in a test body. That matters because a store writes to
// `warnings` during Save as well as while it is opened.
class PreferenceStoreTest : public ::testing::Test {
protected:
    fs::path PrefsPath() const { return dir.Path() / "prefs.json"; }
    // Each call loads the directory afresh, so a second Open shows what reached the disk and not
    // what an earlier store holds in memory.
    PreferenceStore Open() { return PreferenceStore::OpenFile(dir.Path(), warnings, FixedClock()); }

    TempDir dir;
    std::ostringstream warnings;
};

TEST(PreferenceStoreMemoryTest, ReadsDefaultsUntilWrittenAndHasNoFile) {
    PreferenceStore store;
    EXPECT_FALSE(store.HasKey("Mute"));
    // The fallback 7 is never stored, so it can only come from the missing key. After the writes
    // below the same call gives 0, which shows that a stored zero is not taken for an absent
    // value.
    EXPECT_EQ(store.GetInt("Mute", 7), 7);
    store.SetInt("Mute", 1);
    store.SetInt("Mute", 0);
    EXPECT_TRUE(store.HasKey("Mute"));
    EXPECT_EQ(store.GetInt("Mute", 7), 0);
    EXPECT_FALSE(store.FilePath().has_value());
    EXPECT_NO_THROW(store.Save());
}

TEST_F(PreferenceStoreTest, MissingFileStartsEmptyWithoutWarning) {
    PreferenceStore store = Open();
    EXPECT_FALSE(store.HasKey("Best_Score_1"));
    EXPECT_EQ(store.GetInt("Best_Score_1", 0), 0);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(store.FilePath(), PrefsPath());
    // Opening alone creates nothing; the file appears with the first save.
    EXPECT_TRUE(FileNames(dir.Path()).empty());
}

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReopenUnderTheirExactKeys) {
    {
        PreferenceStore store = Open();
        store.SetInt("Best_Score_3", 1250);
        store.SetInt("Complete_3", 1);
        store.SetInt("Mute", 0);
        store.SetInt("item_cut", 2);
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        store.Save();
        store.SetInt("Complete_3", 0);  // changed after the save: must not reach the file
    }
    // The store is destroyed by now, so the comparison below also proves that neither SetInt nor
    // destruction writes: Complete_3 is still 1 in the file although memory last held 0.
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"prefs.json"});
    // Comparing parsed JSON leaves key order and spacing free, while an extra, missing or renamed
    // key still fails.
    const nlohmann::json file = nlohmann::json::parse(ReadBytes(PrefsPath()));
    EXPECT_EQ(file, nlohmann::json({{"Best_Score_3", 1250},
                                    {"Complete_3", 1},
                                    {"Mute", 0},
                                    {"item_cut", 2},
                                    {"lowest", INT_MIN},
                                    {"highest", INT_MAX}}));

    PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.GetInt("Best_Score_3", 0), 1250);
    EXPECT_EQ(reopened.GetInt("Complete_3", 0), 1);
    EXPECT_TRUE(reopened.HasKey("Mute"));
    // Here and below the fallbacks differ from the stored values, so a lost key cannot pass for a
    // loaded one.
    EXPECT_EQ(reopened.GetInt("Mute", 1), 0);
    EXPECT_EQ(reopened.GetInt("item_cut", 3), 2);
    EXPECT_EQ(reopened.GetInt("lowest", 0), INT_MIN);
    EXPECT_EQ(reopened.GetInt("highest", 0), INT_MAX);
    EXPECT_FALSE(reopened.HasKey("best_score_3"));
    EXPECT_EQ(warnings.str(), "");
}

// write may accept fewer bytes than it was given. This one takes a single byte per call, so the
// save has to loop and advance its pointer each time; resending from the start would repeat the
// first byte and leave no valid JSON.
TEST_F(PreferenceStoreTest, WritesThatTakeSeveralCallsStillSaveEveryByte) {
    PreferenceStore::FileSystem trickle = FixedClock();
    trickle.write = [](int fd, const void* data, std::size_t size) {
        static_cast<void>(size);
        return ::write(fd, data, 1);
    };
    PreferenceStore store = PreferenceStore::OpenFile(dir.Path(), warnings, trickle);
    store.SetInt("Best_Score_12", 98765);
    store.Save();
    EXPECT_EQ(Open().GetInt("Best_Score_12", 0), 98765);
}

// The warning lines written so far.
std::vector<std::string> Lines(const std::ostringstream& stream) {
    std::vector<std::string> lines;
    std::istringstream in(stream.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// No file can be created once the directory is gone, so the save reports ENOENT. The value set
// before stays readable, as a failed save must not cost the player the running session's data.
TEST_F(PreferenceStoreTest, SaveIntoAVanishedDirectoryWarnsNamingThePathAndKeepsTheValues) {
    PreferenceStore store = Open();
    store.SetInt("Mute", 1);
    fs::remove_all(dir.Path());
    EXPECT_FALSE(store.Save());
    const auto lines = Lines(warnings);
    // An ASSERT, since the checks after it index lines[0], which would be out of bounds in an
    // empty vector.
    ASSERT_EQ(lines.size(), 1u) << warnings.str();
    EXPECT_TRUE(Contains(lines[0], PrefsPath().string())) << lines[0];
    EXPECT_TRUE(Contains(lines[0], std::strerror(ENOENT))) << lines[0];
    EXPECT_EQ(store.GetInt("Mute", 0), 1);
}

// A save that fails at one of its steps, with the error it reports.
struct SaveFault {
    const char* name;
    // The errno value whose strerror text must appear in the warning.
    int error;
    // Builds the faulty file system; `armed` turns the fault on and off.
    PreferenceStore::FileSystem (*make)(std::shared_ptr<bool> armed);
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct. The other PrintTo functions serve the same end.
void PrintTo(const SaveFault& c, std::ostream* out) {
    *out << c.name;
}

// Lets ten bytes through and then reports a full disk. Given 30 bytes, the first call writes 10
// and uses up the budget, and the call for the other 20 fails with ENOSPC. A partly written
// temporary file is therefore left for the save to clean up.
PreferenceStore::FileSystem FailWriteAfterSomeBytes(std::shared_ptr<bool> armed) {
    // Held by pointer because the lambda is not mutable and may be copied: all copies draw on one
    // budget.
    auto budget = std::make_shared<std::size_t>(10);
    PreferenceStore::FileSystem fileSystem = FixedClock();
    fileSystem.write = [armed, budget](int fd, const void* data, std::size_t size) -> ssize_t {
        if (!*armed) return ::write(fd, data, size);
        if (*budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::write(fd, data, std::min(size, *budget));
        *budget -= static_cast<std::size_t>(n);
        return n;
    };
    return fileSystem;
}

// A write that returns 0 is no error by itself and sets no errno. A loop that only looks for -1
// would spin for ever here, so the store has to give up by itself; the case list expects it to
// report ENOSPC.
PreferenceStore::FileSystem FailWriteWithNoProgress(std::shared_ptr<bool> armed) {
    PreferenceStore::FileSystem fileSystem = FixedClock();
    fileSystem.write = [armed](int fd, const void* data, std::size_t size) -> ssize_t {
        return *armed ? 0 : ::write(fd, data, size);
    };
    return fileSystem;
}

PreferenceStore::FileSystem FailFileFsync(std::shared_ptr<bool> armed) {
    auto calls = std::make_shared<int>(0);
    PreferenceStore::FileSystem fileSystem = FixedClock();
    // The count rises only while armed, because && stops at a false flag. The baseline save made
    // before arming thus does not use up the first call, and the armed save fails at its own first
    // flush.
    fileSystem.fsync = [armed, calls](int fd) {
        // The first flush of a save is the temporary file's; the directory's comes after the rename.
        if (*armed && ++*calls == 1) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    return fileSystem;
}

// The last step before the new contents take the old file's place. The temporary file is complete
// at this point, yet it must be removed and prefs.json left as it was.
PreferenceStore::FileSystem FailRename(std::shared_ptr<bool> armed) {
    PreferenceStore::FileSystem fileSystem = FixedClock();
    fileSystem.rename = [armed](const char* from, const char* to) {
        if (*armed) {
            errno = EXDEV;
            return -1;
        }
        return std::rename(from, to);
    };
    return fileSystem;
}

class PreferenceStoreFaultTest : public PreferenceStoreTest,
                                 public ::testing::WithParamInterface<SaveFault> {};

// Runs once for each fault. A good save first puts a known file on disk; the armed save must then
// leave those bytes untouched, add no file, warn once and keep the newer values in memory.
TEST_P(PreferenceStoreFaultTest, FailedSaveLeavesTheOldFileIntactAndNoTemporaryFile) {
    const SaveFault& fault = GetParam();
    auto armed = std::make_shared<bool>(false);
    // The flag is shared with the lambdas inside the store, so the test can switch the fault on
    // and off after the store has been opened.
    PreferenceStore store = PreferenceStore::OpenFile(dir.Path(), warnings, fault.make(armed));
    store.SetInt("Best_Score_1", 100);
    store.SetInt("Complete_1", 1);
    store.Save();
    const std::string before = ReadBytes(PrefsPath());

    store.SetInt("Best_Score_1", 200);
    store.SetInt("Best_Score_2", 300);
    *armed = true;
    EXPECT_FALSE(store.Save());
    const auto lines = Lines(warnings);
    ASSERT_EQ(lines.size(), 1u) << warnings.str();
    EXPECT_TRUE(Contains(lines[0], PrefsPath().string())) << lines[0];
    EXPECT_TRUE(Contains(lines[0], std::strerror(fault.error))) << lines[0];
    EXPECT_EQ(ReadBytes(PrefsPath()), before);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(store.GetInt("Best_Score_1", 0), 200);
    EXPECT_EQ(store.GetInt("Best_Score_2", 0), 300);

    // Once the fault is gone the same store saves what it holds.
    *armed = false;
    EXPECT_TRUE(store.Save());
    // Reads through a file system without the fault, so 200 and 300 can only come from the file
    // that the last save wrote.
    PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.GetInt("Best_Score_1", 0), 200);
    EXPECT_EQ(reopened.GetInt("Best_Score_2", 0), 300);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"prefs.json"});
}

// The function at the end turns the parameter's name into the test name, which GoogleTest requires
// to be unique within the suite and made of characters valid in an identifier.
INSTANTIATE_TEST_SUITE_P(Faults, PreferenceStoreFaultTest,
                         ::testing::Values(SaveFault{"WriteFailsAfterTenBytes", ENOSPC,
                                                     FailWriteAfterSomeBytes},
                                           SaveFault{"WriteMakesNoProgress", ENOSPC, FailWriteWithNoProgress},
                                           SaveFault{"FsyncFails", EIO, FailFileFsync},
                                           SaveFault{"RenameFails", EXDEV, FailRename}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenContents {
    const char* name;
    // A std::string and not a C string, because one case contains a NUL byte in its contents.
    std::string bytes;
};

void PrintTo(const BrokenContents& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceStoreBrokenFileTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<BrokenContents> {};

// A file that cannot be used is renamed, not deleted or repaired: its bytes must be found
// unchanged under the new name, both right after opening and after a later save has created a new
// prefs.json.
TEST_P(PreferenceStoreBrokenFileTest, IsKeptAsideWithAWarningAndTheStoreStartsFromDefaults) {
    const std::string& bytes = GetParam().bytes;
    WriteBytes(PrefsPath(), bytes);

    PreferenceStore store = Open();
    // The suffix is the time from FixedNow in UTC, without separators.
    const fs::path aside = dir.Path() / "prefs.json.broken-20261223T051700Z";
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{aside.filename().string()});
    EXPECT_EQ(ReadBytes(aside), bytes);
    const std::string warning = warnings.str();
    // The path kept aside begins with the same characters as the original one, so the closing
    // quote is needed to prove that the original path is named by itself.
    EXPECT_NE(warning.find(PrefsPath().string() + "'"), std::string::npos) << warning;
    EXPECT_NE(warning.find(aside.string()), std::string::npos) << warning;
    // Must come before the next check: for an empty warning find returns npos, and size() - 1
    // wraps round to the same value, so the comparison would pass.
    ASSERT_FALSE(warning.empty());
    EXPECT_EQ(warning.find('\n'), warning.size() - 1) << "the warning is one line: " << warning;
    EXPECT_FALSE(store.HasKey("Mute"));
    EXPECT_FALSE(store.HasKey("Best_Score_1"));

    store.SetInt("Mute", 1);
    store.Save();
    std::ostringstream laterWarnings;
    // A separate stream, so the first warning does not hide or imitate a new one, and the default
    // file system with its real clock.
    PreferenceStore reopened = PreferenceStore::OpenFile(dir.Path(), laterWarnings);
    EXPECT_EQ(reopened.GetInt("Mute", 0), 1);
    EXPECT_EQ(laterWarnings.str(), "");
    EXPECT_EQ(ReadBytes(aside), bytes);
}

// The values must be JSON integers that fit an int: 1.0 is refused although it is whole, and
// 2147483648 and -2147483649 lie one past either end. One bad value condemns the file, even beside
// a good one. The binary case passes its length explicitly, as a C string would stop at the NUL.
// In the key that is not UTF-8, \xc3 announces a continuation byte and \x28 is none.
INSTANTIATE_TEST_SUITE_P(
    Contents, PreferenceStoreBrokenFileTest,
    ::testing::Values(BrokenContents{"Empty", ""}, BrokenContents{"NotJson", "Mute = 1\n"},
                      BrokenContents{"Truncated", "{\"Best_Score_1\": 120, \"Comp"},
                      BrokenContents{"Array", "[1, 2, 3]"}, BrokenContents{"Number", "5"},
                      BrokenContents{"Null", "null"}, BrokenContents{"StringValue", "{\"Mute\": \"1\"}"},
                      BrokenContents{"FloatValue", "{\"Mute\": 1.5}"},
                      BrokenContents{"WholeFloatValue", "{\"Mute\": 1.0}"},
                      BrokenContents{"BoolValue", "{\"Mute\": true}"},
                      BrokenContents{"NestedValue", "{\"Mute\": {\"on\": 1}}"},
                      BrokenContents{"JustAboveInt", "{\"Best_Score_1\": 2147483648}"},
                      BrokenContents{"JustBelowInt", "{\"Best_Score_1\": -2147483649}"},
                      BrokenContents{"HugeNumber", "{\"Best_Score_1\": 123456789012345678901234567890}"},
                      BrokenContents{"OneGoodOneBad", "{\"Complete_1\": 1, \"Complete_2\": \"yes\"}"},
                      BrokenContents{"TrailingGarbage", "{\"Mute\": 1} {"},
                      BrokenContents{"BinaryBytes", std::string("\0\xff\xfe{\"\n\x01", 7)},
                      BrokenContents{"InvalidUtf8Key", "{\"\xc3\x28\": 1}"},
                      BrokenContents{"DeepNesting", std::string(100000, '[')}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed clock gives both files the same timestamp, as two broken files within one second would
// get. The second name then takes the suffix -1 instead of replacing the first file.
TEST_F(PreferenceStoreTest, BrokenFileNeverOverwritesAnEarlierOneKeptAside) {
    const fs::path first = dir.Path() / "prefs.json.broken-20261223T051700Z";
    WriteBytes(first, "earlier");
    WriteBytes(PrefsPath(), "later");
    Open();
    const fs::path second = dir.Path() / "prefs.json.broken-20261223T051700Z-1";
    EXPECT_EQ(ReadBytes(first), "earlier");
    EXPECT_EQ(ReadBytes(second), "later");
    EXPECT_NE(warnings.str().find(second.string()), std::string::npos) << warnings.str();
}

// Something in place of prefs.json that the store must not, or cannot, read.
struct UnusableFile {
    const char* name;
    // Receives the full path of prefs.json and puts the unusable thing there.
    void (*make)(const fs::path& prefs);
    const char* reason;  // part of the warning
    // Replaces the file system's calls, for what a test cannot set up for real.
    PreferenceStore::FileSystem (*fileSystem)() = FixedClock;
    // Set where only permission bits block the reading. They do not bind root, so the test is
    // skipped for that user.
    bool rootReadsIt = false;
};

void PrintTo(const UnusableFile& c, std::ostream* out) {
    *out << c.name;
}

void MakeDirectory(const fs::path& prefs) {
    fs::create_directory(prefs);
    WriteBytes(prefs / "inside", "kept");
}

// Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so a
// store that simply opened it would hang. A failed ASSERT leaves only this helper, not the test
// that called it.
void MakeNamedPipe(const fs::path& prefs) {
    ASSERT_EQ(::mkfifo(prefs.c_str(), 0644), 0) << std::strerror(errno);
}

// Sparse, so it costs no disk.
void MakeHugeFile(const fs::path& prefs) {
    WriteBytes(prefs, "{");
    // Grows the one-byte file to 300 MiB, or 314572800 bytes, far past the limit.
    fs::resize_file(prefs, std::uintmax_t{300} << 20);
}

// Well-formed, and one byte too many.
void MakeJustTooLargeFile(const fs::path& prefs) {
    const std::string object = "{\"Mute\": 1}";
    // Trailing spaces are legal JSON, so the size alone can condemn this file. The object has 11
    // characters, and the padding fills up the rest of maxFileSize + 1.
    WriteBytes(prefs, object + std::string(PreferenceStore::maxFileSize + 1 - object.size(), ' '));
}

void MakeUnreadableFile(const fs::path& prefs) {
    WriteBytes(prefs, "{\"Mute\": 1}");
    // The file can still be moved aside, because a rename needs write permission on the directory
    // and not on the file.
    fs::permissions(prefs, fs::perms::none);
}

void MakeGoodFile(const fs::path& prefs) {
    WriteBytes(prefs, "{\"Mute\": 1}");
}

// Opening prefs.json for reading fails as it does for a file of another user.
PreferenceStore::FileSystem ReadingRefused() {
    PreferenceStore::FileSystem fileSystem = FixedClock();
    fileSystem.open = [](const char* path, int flags, mode_t mode) {
        // O_RDONLY is zero on common systems and cannot be tested as a bit, hence the mask. Other
        // names and opens for writing pass through, so saving still works with this file system.
        if ((flags & O_ACCMODE) == O_RDONLY && fs::path(path).filename() == "prefs.json") {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    return fileSystem;
}

class PreferenceStoreUnusableFileTest : public PreferenceStoreTest,
                                        public ::testing::WithParamInterface<UnusableFile> {};

// Covers things that are refused before their contents matter. Each one has to be moved away as it
// is, with a single warning that gives the old path, the reason and the new path.
TEST_P(PreferenceStoreUnusableFileTest, IsKeptAsideWithOneWarningAndTheStoreStartsFromDefaults) {
    const UnusableFile& c = GetParam();
    if (c.rootReadsIt && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    c.make(PrefsPath());
    // symlink_status neither opens the file nor follows a link, so it works on a pipe and on an
    // unreadable file too.
    const fs::file_status before = fs::symlink_status(PrefsPath());

    PreferenceStore store = PreferenceStore::OpenFile(dir.Path(), warnings, c.fileSystem());
    const fs::path aside = dir.Path() / "prefs.json.broken-20261223T051700Z";
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{aside.filename().string()});
    EXPECT_EQ(fs::symlink_status(aside).type(), before.type()) << "the very thing is kept";
    const auto lines = Lines(warnings);
    ASSERT_EQ(lines.size(), 1u) << warnings.str();
    EXPECT_TRUE(Contains(lines[0], PrefsPath().string() + "'")) << lines[0];
    EXPECT_TRUE(Contains(lines[0], c.reason)) << lines[0];
    EXPECT_TRUE(Contains(lines[0], aside.string())) << lines[0];
    EXPECT_FALSE(store.HasKey("Mute"));

    store.SetInt("Complete_1", 1);
    // This also needs the move to have happened: a regular file cannot be renamed over a
    // directory.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PrefsPath())));
    EXPECT_EQ(Open().GetInt("Complete_1", 0), 1);
    EXPECT_EQ(Lines(warnings).size(), 1u) << warnings.str();
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreUnusableFileTest,
    ::testing::Values(UnusableFile{"Directory", MakeDirectory, "it is a directory"},
                      UnusableFile{"NamedPipe", MakeNamedPipe, "it is a named pipe"},
                      UnusableFile{"HugeFile", MakeHugeFile, "larger than 1 MiB"},
                      UnusableFile{"JustTooLarge", MakeJustTooLargeFile, "larger than 1 MiB"},
                      UnusableFile{"Unreadable", MakeUnreadableFile, std::strerror(EACCES), FixedClock, true},
                      UnusableFile{"ReadingRefused", MakeGoodFile, std::strerror(EACCES), ReadingRefused}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the JustTooLarge case, one byte shorter: the limit itself is still allowed.
TEST_F(PreferenceStoreTest, AFileOfExactlyTheLimitIsRead) {
    const std::string object = "{\"Mute\": 1}";
    WriteBytes(PrefsPath(), object + std::string(PreferenceStore::maxFileSize - object.size(), '\n'));
    EXPECT_EQ(Open().GetInt("Mute", 0), 1);
    EXPECT_EQ(warnings.str(), "");
}

// Creating and renaming files fail as on a file system mounted read-only.
PreferenceStore::FileSystem ReadOnly(std::shared_ptr<bool> armed) {
    PreferenceStore::FileSystem fileSystem = FixedClock();
    fileSystem.open = [armed](const char* path, int flags, mode_t mode) {
        // Only opens that may create a file are refused, so prefs.json can still be read while the
        // flag is set.
        if (*armed && (flags & O_CREAT)) {
            errno = EROFS;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    fileSystem.rename = [armed](const char* from, const char* to) {
        if (*armed) {
            errno = EROFS;
            return -1;
        }
        return std::rename(from, to);
    };
    return fileSystem;
}

// Warnings are counted per outage and not per save. Three failed saves in a row give one line, the
// good save ends that outage, and the next failure adds the second line.
TEST_F(PreferenceStoreTest, ReadOnlyDirectoryKeepsTheValuesAndWarnsOncePerOutage) {
    WriteBytes(PrefsPath(), "{\"Best_Score_1\": 250}");
    auto armed = std::make_shared<bool>(true);
    PreferenceStore store = PreferenceStore::OpenFile(dir.Path(), warnings, ReadOnly(armed));
    EXPECT_EQ(store.GetInt("Best_Score_1", 0), 250);
    EXPECT_EQ(warnings.str(), "") << "reading needs no writing";

    store.SetInt("Best_Score_1", 300);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    auto lines = Lines(warnings);
    ASSERT_EQ(lines.size(), 1u) << warnings.str();
    EXPECT_TRUE(Contains(lines[0], std::strerror(EROFS))) << lines[0];
    EXPECT_TRUE(Contains(lines[0], "without saving")) << lines[0];
    EXPECT_EQ(ReadBytes(PrefsPath()), "{\"Best_Score_1\": 250}");

    *armed = false;
    EXPECT_TRUE(store.Save());
    *armed = true;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Lines(warnings).size(), 2u) << "a new outage after a good save is told again";
}

// The broken file stays in place because the rename fails, and the save fails as well. The warning
// from opening already covers both, so Save returns false without adding a line, and the
// unreadable bytes are not overwritten.
TEST_F(PreferenceStoreTest, ABrokenFileThatCannotBeMovedAsideIsTheOnlyWarning) {
    WriteBytes(PrefsPath(), "garbage");
    auto armed = std::make_shared<bool>(true);
    PreferenceStore store = PreferenceStore::OpenFile(dir.Path(), warnings, ReadOnly(armed));
    store.SetInt("Mute", 1);
    EXPECT_FALSE(store.Save());
    const auto lines = Lines(warnings);
    ASSERT_EQ(lines.size(), 1u) << warnings.str();
    EXPECT_TRUE(Contains(lines[0], "nor moved")) << lines[0];
    EXPECT_TRUE(Contains(lines[0], std::strerror(EROFS))) << lines[0];
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(ReadBytes(PrefsPath()), "garbage");
}

// A leftover goes only if its name is the prefix, the number of a process that has ended and at
// most a numeric suffix, and if it is a regular file. Other names, and files of live processes,
// have to survive.
TEST_F(PreferenceStoreTest, OpeningRemovesTheTemporaryFilesOfKilledSavesOnly) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    // The two accepted forms: with process number 4711 they would be prefs.json.tmp-4711 and
    // prefs.json.tmp-4711-2.
    const std::vector<std::string> stale = {"prefs.json.tmp-" + ended, "prefs.json.tmp-" + ended + "-2"};
    // Each name misses the rule in one way: a process that still runs, such as this one or process
    // 1, no number, a letter before or after it, another ending or another base name.
    const std::vector<std::string> kept = {
        "prefs.json",
        "prefs.json.tmp-" + self,  // a live process: its save may be under way
        "prefs.json.tmp-1",
        "prefs.json.tmp-",
        "prefs.json.tmp-x" + ended,
        "prefs.json.tmp-" + ended + "-x",
        "prefs.json.tmp-" + ended + ".bak",
        "prefs.json.broken-20261223T051700Z",
        "other.json.tmp-" + ended,
    };
    for (const std::string& name : stale) WriteBytes(dir.Path() / name, "{\"Mute\": ");
    for (const std::string& name : kept) WriteBytes(dir.Path() / name, "{\"Mute\": 1}");
    fs::create_directory(dir.Path() / ("prefs.json.tmp-" + std::to_string(EndedProcess())));

    PreferenceStore store = Open();
    EXPECT_EQ(store.GetInt("Mute", 0), 1);
    EXPECT_EQ(warnings.str(), "");
    const std::vector<std::string> names = FileNames(dir.Path());
    for (const std::string& name : stale) EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    for (const std::string& name : kept) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    // The total also shows that opening created no file of its own.
    EXPECT_EQ(names.size(), kept.size() + 1) << "the directory of that name stays too";
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    // Copies each value, since a pointer from getenv may become invalid once the variable is
    // changed. nullopt records that a variable was unset, which is not the same as set to nothing.
    ScopedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    // A copy would restore the old values a second time, perhaps in the middle of another test.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Set(name, value);
    }

    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // The names are stored as bare pointers and must outlive the object; the string literals used
    // here do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// In the three inputs nullopt means not given or not set.
struct DataDirectoryCase {
    const char* name;
    std::optional<std::string> overrideDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<std::string> expected;  // none: no directory can be found
};

void PrintTo(const DataDirectoryCase& c, std::ostream* out) {
    *out << c.name;
}

class DataDirectoryTest : public ::testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryTest, Resolves) {
    const DataDirectoryCase& c = GetParam();
    // Must come before the calls to Set, or the test's own values would be saved as the old ones.
    // The destructor restores the variables even when a check fails or throws.
    ScopedEnvironment environment{"XDG_DATA_HOME", "HOME"};
    ScopedEnvironment::Set("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment::Set("HOME", c.home);
    const std::optional<fs::path> overrideDir =
        c.overrideDir ? std::optional<fs::path>(*c.overrideDir) : std::nullopt;
    if (c.expected) {
        EXPECT_EQ(ResolveDataDirectory(overrideDir), fs::path(*c.expected));
    } else {
        EXPECT_THROW(ResolveDataDirectory(overrideDir), std::runtime_error);
    }
}

// An override comes first and is used as it stands, even if relative, with nothing appended. Next
// comes an absolute XDG_DATA_HOME plus chipfall, then an absolute HOME plus .local/share/chipfall.
// A relative XDG_DATA_HOME is passed over: "data" falls through to HOME. If HOME is relative as
// well, nothing is left and the call throws.
INSTANTIATE_TEST_SUITE_P(
    Rules, DataDirectoryTest,
    ::testing::Values(DataDirectoryCase{"OverrideWins", "/srv/saves", "/xdg", "/home/ann", "/srv/saves"},
                      DataDirectoryCase{"RelativeOverrideKept", "saves", std::nullopt, std::nullopt, "saves"},
                      DataDirectoryCase{"EmptyOverrideRefused", "", "/xdg", "/home/ann", std::nullopt},
                      DataDirectoryCase{"XdgDataHome", std::nullopt, "/xdg", "/home/ann", "/xdg/chipfall"},
                      DataDirectoryCase{"XdgUnsetUsesHome", std::nullopt, std::nullopt, "/home/ann",
                                        "/home/ann/.local/share/chipfall"},
                      DataDirectoryCase{"XdgEmptyUsesHome", std::nullopt, "", "/home/ann",
                                        "/home/ann/.local/share/chipfall"},
                      DataDirectoryCase{"XdgRelativeIgnored", std::nullopt, "data", "/home/ann",
                                        "/home/ann/.local/share/chipfall"},
                      DataDirectoryCase{"XdgWithoutHome", std::nullopt, "/xdg", std::nullopt,
                                        "/xdg/chipfall"},
                      DataDirectoryCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      DataDirectoryCase{"EmptyHome", std::nullopt, std::nullopt, "", std::nullopt},
                      DataDirectoryCase{"RelativeEverything", std::nullopt, "data", "ann", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Two levels are missing at first, xdg and chipfall. The second call finds both and must be
// content with that, as it would be on every later start.
TEST(DataDirectoryCreateTest, CreatesMissingParentsAndAcceptsAnExistingDirectory) {
    TempDir dir;
    const fs::path target = dir.Path() / "xdg" / "chipfall";
    CreateDataDirectory(target);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_NO_THROW(CreateDataDirectory(target));
}

TEST(DataDirectoryCreateTest, FileInTheWayIsAnErrorNamingThePath) {
    TempDir dir;
    // First the file stands where the directory should be, then where its parent should be. The
    // message has to name the requested target in both rounds, not just the file in the way.
    for (const fs::path& target : {dir.Path() / "chipfall", dir.Path() / "chipfall" / "below"}) {
        WriteBytes(dir.Path() / "chipfall", "not a directory");
        try {
            CreateDataDirectory(target);
            ADD_FAILURE() << "creating " << target << " should have failed";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace chipfall
