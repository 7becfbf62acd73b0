#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "platform/files.h"
#include "tests/support/sys_call_faults.h"
#include "tests/support/test_support.h"

namespace pellan {
namespace {

using testing::BytesOf;
using testing::TempDir;
using testing::WriteFile;

class ReadWholeFileTest : public ::testing::Test {
protected:
    TempDir dir;
    Bytes out = BytesOf("previous");  // what a failed read must leave as it was
};

TEST_F(ReadWholeFileTest, ReadsTheWholeFileWithoutLimit) {
    WriteFile(dir.File("ten"), "0123456789");
    ASSERT_TRUE(platform::ReadWholeFile(dir.File("ten"), out));
    EXPECT_EQ(out, BytesOf("0123456789"));
}

// A file that holds fewer bytes than its size claims: sysfs attributes report 4096 bytes and
// read a few. The read gives fewer bytes than asked, which must fail rather than hand on an
// image padded with zeros.
TEST_F(ReadWholeFileTest, FailsWhenTheFileGivesFewerBytesThanItsSize) {
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    Bytes probe;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || st.st_size != 4096) GTEST_SKIP() << "no sysfs attribute to read";
    EXPECT_FALSE(platform::ReadWholeFile(path, out));
    EXPECT_EQ(out, BytesOf("previous"));
    // Reading no more than the file really holds still works.
    platform::FileReader reader;
    ASSERT_TRUE(reader.Open(path, 4));
    EXPECT_TRUE(reader.AppendRange(0, 4, probe));
    EXPECT_EQ(probe.size(), 4u);
}

// The system calls made while a FileReader is used, by name.
std::map<std::string, int> gCalls;
bool CountCall(const char* call) {
    ++gCalls[call];
    return false;
}
struct CountedCalls {
    CountedCalls() {
        gCalls.clear();
        testing::SetSysCallFaultHook(CountCall);
    }
    ~CountedCalls() { testing::SetSysCallFaultHook(nullptr); }
    int operator[](const char* call) const { return gCalls.count(call) ? gCalls.at(call) : 0; }
};

// A caller's largest size is checked against the size of the open file before anything is
// read or allocated.
TEST_F(ReadWholeFileTest, AFileOverTheCallersLargestSizeIsRefusedUnread) {
    WriteFile(dir.File("ten"), "0123456789");
    {
        CountedCalls calls;
        EXPECT_FALSE(platform::ReadWholeFile(dir.File("ten"), out, 9));
        EXPECT_EQ(calls["pread"], 0);
    }
    EXPECT_EQ(out, BytesOf("previous"));
    ASSERT_TRUE(platform::ReadWholeFile(dir.File("ten"), out, 10));
    EXPECT_EQ(out, BytesOf("0123456789"));
}

Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * 7 + i / 251);
    return bytes;
}

// Any range reads the same bytes whatever was read ahead, for files on both sides of the page
// that is read ahead; a range past the end fails without calling it a failed read.
TEST(FileReader, ReadsAnyRangeAlikeWhateverWasReadAhead) {
    const std::uint32_t page = platform::kReadAheadBytes;
    TempDir dir;
    for (std::uint32_t size : {1u, 15u, page - 1, page, page + 1, 3 * page + 17}) {
        const Bytes file = Pattern(size);
        const std::string path = dir.Write("f.rpy", file);
        for (std::uint32_t readAhead : {0u, 4u, page}) {
            platform::FileReader reader;
            ASSERT_TRUE(reader.Open(path, readAhead)) << size;
            EXPECT_EQ(reader.Size(), size);
            for (std::uint32_t offset : {0u, 10u, page - 1, page, page + 1, 2 * page + 5, size, size + 9}) {
                for (std::uint32_t count : {0u, 1u, 7u, page, size}) {
                    Bytes out = BytesOf("x");
                    const bool inside = std::uint64_t(offset) + count <= size;
                    EXPECT_EQ(reader.AppendRange(offset, count, out), inside) << size << " " << offset << " " << count;
                    Bytes expected = BytesOf("x");
                    if (inside) expected.insert(expected.end(), file.begin() + offset, file.begin() + offset + count);
                    EXPECT_EQ(out, expected) << size << " " << offset << " " << count;
                }
            }
            EXPECT_FALSE(reader.Failed());
        }
    }
}

// The floor of a path-form export: a small replay costs one open, one look at the handle, one
// read and one close; a part past the page read ahead one more read.
TEST(FileReader, ReadsASmallFileOnceAndAPartPastThePageOnceMore) {
    const std::uint32_t page = platform::kReadAheadBytes;
    TempDir dir;
    const std::string small = dir.Write("small.rpy", Pattern(2000));
    const std::string large = dir.Write("large.rpy", Pattern(100000));
    struct Case {
        const std::string* path;
        std::uint32_t from;
        int preads;
    };
    const Case cases[] = {
        {&small, 0, 1},      // the whole file came with the read ahead
        {&small, 1900, 1},   // and so did its tail
        {&large, 100, 1},    // inside the page
        {&large, 99000, 2},  // past it: one more read
    };
    for (const Case& c : cases) {
        Bytes head, part;
        CountedCalls calls;
        {
            platform::FileReader reader;
            ASSERT_TRUE(reader.Open(*c.path, page));
            ASSERT_TRUE(reader.AppendRange(0, 16, head));
            ASSERT_TRUE(reader.AppendRange(c.from, 100, part));
        }
        EXPECT_EQ(calls["open"], 1) << *c.path << " " << c.from;
        EXPECT_EQ(calls["fstat"], 1) << *c.path << " " << c.from;
        EXPECT_EQ(calls["close"], 1) << *c.path << " " << c.from;
        EXPECT_EQ(calls["pread"], c.preads) << *c.path << " " << c.from;
    }
}

TEST(FileReader, FoldersPipesEmptyAndHugeFiles) {
    TempDir dir;
    platform::FileReader folder;
    EXPECT_FALSE(folder.Open(dir.path(), 4));

    // A pipe without a writer would block a plain open: it is refused at once, unread.
    const std::string pipe = dir.File("pipe.rpy");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    platform::FileReader fifo;
    EXPECT_FALSE(fifo.Open(pipe, 4));

    // An empty file opens with nothing in it and is not read.
    CountedCalls calls;
    platform::FileReader empty;
    ASSERT_TRUE(empty.Open(dir.Write("empty.rpy", Bytes{}), 4));
    Bytes out;
    EXPECT_FALSE(empty.AppendRange(0, 4, out));
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_EQ(calls["pread"], 0);

    // A file of 4 GiB or more (sparse): its leading bytes can be read and its size is known.
    const std::string huge = dir.Write("huge.rpy", BytesOf("vrsk"));
    ASSERT_EQ(::truncate(huge.c_str(), off_t(0x100000010ll)), 0);
    platform::FileReader reader;
    ASSERT_TRUE(reader.Open(huge, platform::kReadAheadBytes));
    EXPECT_TRUE(reader.AppendRange(0, 4, out));
    EXPECT_EQ(out, BytesOf("vrsk"));
    EXPECT_EQ(reader.Size(), 0x100000010ull);
    EXPECT_GT(reader.Size(), platform::kLargestReplay);
    Bytes whole;
    EXPECT_FALSE(platform::ReadWholeFile(huge, whole));
}

// A file cut short after the open: a read past its new end is a failed read, never zeros.
TEST(FileReader, AFileCutShortAfterTheOpenFailsTheRead) {
    TempDir dir;
    const std::string path = dir.Write("cut.rpy", Pattern(20000));
    platform::FileReader reader;
    ASSERT_TRUE(reader.Open(path, 16));
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    Bytes out;
    EXPECT_TRUE(reader.AppendRange(0, 16, out));
    EXPECT_FALSE(reader.Failed());
    EXPECT_FALSE(reader.AppendRange(10000, 16, out));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(out.size(), 16u);
}

}  // namespace
}  // namespace pellan
