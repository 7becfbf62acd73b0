#include "platform/file_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "platform/platform.h"
#include "platform/posix/sys_calls.h"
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
    ASSERT_TRUE(ReadWholeFile(dir.File("ten"), out));
    EXPECT_EQ(out, BytesOf("0123456789"));
}

TEST_F(ReadWholeFileTest, LimitAndStrictness) {
    WriteFile(dir.File("three"), "abc");
    WriteFile(dir.File("four"), "abcd");
    WriteFile(dir.File("ten"), "0123456789");
    struct Case {
        const char* name;
        bool strict;
        bool ok;
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {"three", true, false, "previous"},  // shorter than the limit
        {"three", false, true, "abc"},       // without strict the whole file
        {"four", true, true, "abcd"},
        {"ten", true, true, "0123"},
        {"ten", false, true, "0123"},
    };
    for (const Case& c : cases) {
        Bytes bytes = BytesOf("previous");
        EXPECT_EQ(ReadWholeFile(dir.File(c.name), bytes, 4, c.strict), c.ok) << c.name << " strict " << c.strict;
        EXPECT_EQ(bytes, BytesOf(c.expected)) << c.name << " strict " << c.strict;
    }
}

TEST_F(ReadWholeFileTest, FailsForEmptyMissingAndDirectory) {
    WriteFile(dir.File("empty"), "");
    for (const std::string& path : {dir.File("empty"), dir.File("missing"), dir.path()}) {
        EXPECT_FALSE(ReadWholeFile(path, out)) << path;
        EXPECT_FALSE(ReadWholeFile(path, out, 4, false)) << path;
        EXPECT_EQ(out, BytesOf("previous")) << path;
    }
}

// A file that holds fewer bytes than its size claims: sysfs attributes report 4096 bytes and
// read a few. The read gives fewer bytes than asked, which must fail rather than hand on an
// image padded with zeros.
TEST_F(ReadWholeFileTest, FailsWhenTheFileGivesFewerBytesThanItsSize) {
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    Bytes probe;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || st.st_size != 4096) GTEST_SKIP() << "no sysfs attribute to read";
    EXPECT_FALSE(ReadWholeFile(path, out));
    EXPECT_EQ(out, BytesOf("previous"));
    // Reading no more than the file really holds still works.
    EXPECT_TRUE(ReadWholeFile(path, probe, 4, true));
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
        platform::sys::SetFaultHook(CountCall);
    }
    ~CountedCalls() { platform::sys::SetFaultHook(nullptr); }
    int operator[](const char* call) const { return gCalls.count(call) ? gCalls.at(call) : 0; }
};

Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * 7 + i / 251);
    return bytes;
}

// Every way of opening gives the same bytes to the end of the file, from any offset, for files
// on both sides of the page that is read ahead.
TEST(FileReader, ToTheEndFromAnyOffsetAlikeInBothOpenings) {
    const std::uint32_t page = platform::kReadAheadBytes;
    TempDir dir;
    for (std::uint32_t size : {1u, 15u, page - 1, page, page + 1, 3 * page + 17}) {
        const Bytes file = Pattern(size);
        const std::string path = dir.Write("f.rpy", file);
        for (std::uint32_t offset : {0u, 10u, page - 1, page, page + 1, 2 * page + 5, size, size + 9}) {
            for (int opening = 0; opening < 3; ++opening) {
                platform::FileReader reader;
                // 0: sized open; 1: a page ahead (the data exports); 2: four bytes ahead (IsSupported).
                const bool opened = opening == 0   ? reader.Open(path)
                                    : opening == 1 ? reader.OpenReadingAhead(path, page)
                                                   : reader.OpenReadingAhead(path, 4);
                ASSERT_TRUE(opened) << size;
                Bytes out = BytesOf("x");
                ASSERT_TRUE(reader.AppendToEnd(offset, out)) << size << " from " << offset << " opening " << opening;
                Bytes expected = BytesOf("x");
                if (offset < size) expected.insert(expected.end(), file.begin() + offset, file.end());
                EXPECT_EQ(out, expected) << size << " from " << offset << " opening " << opening;
                EXPECT_EQ(reader.Size(), size) << "opening " << opening;
            }
        }
    }
}

// The floor of a path-form export: a small replay costs one open, the fstat that finds it a
// regular file, one read and one close; the tail of a larger one a second read, and neither
// asks the size of the file again.
TEST(FileReader, ReadsASmallFileOnceAndALargerTailWithoutAskingTheSize) {
    const std::uint32_t page = platform::kReadAheadBytes;
    TempDir dir;
    const std::string small = dir.Write("small.rpy", Pattern(2000));
    const std::string large = dir.Write("large.rpy", Pattern(100000));
    struct Case {
        const std::string* path;
        std::uint32_t tailFrom;
        int preads;
        int fstats;
    };
    const Case cases[] = {
        {&small, 0, 1, 1},       // the whole file came with the read ahead
        {&small, 1900, 1, 1},    // and so did its tail
        {&large, 99000, 2, 1},   // a short tail: one more read, which comes back short
        {&large, 90000, 3, 2},   // a tail longer than a page: read to the size of the file
    };
    for (const Case& c : cases) {
        Bytes head, tail;
        CountedCalls calls;
        {
            platform::FileReader reader;
            ASSERT_TRUE(reader.OpenReadingAhead(*c.path, page));
            ASSERT_TRUE(reader.AppendRange(0, 16, head));
            ASSERT_TRUE(reader.AppendToEnd(c.tailFrom, tail));
        }
        EXPECT_EQ(calls["open"], 1) << *c.path << " " << c.tailFrom;
        EXPECT_EQ(calls["close"], 1) << *c.path << " " << c.tailFrom;
        EXPECT_EQ(calls["pread"], c.preads) << *c.path << " " << c.tailFrom;
        EXPECT_EQ(calls["fstat"], c.fstats) << *c.path << " " << c.tailFrom;
    }
}

TEST(FileReader, ReadingAheadOfFoldersEmptyAndHugeFiles) {
    TempDir dir;
    platform::FileReader folder;
    EXPECT_FALSE(folder.OpenReadingAhead(dir.path(), 4));

    // An empty file opens with nothing in it; its end is right at the start.
    platform::FileReader empty;
    ASSERT_TRUE(empty.OpenReadingAhead(dir.Write("empty.rpy", Bytes{}), 4));
    Bytes out;
    EXPECT_FALSE(empty.AppendRange(0, 4, out));
    EXPECT_TRUE(empty.AppendToEnd(0, out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(empty.Size(), 0u);

    // A file of 4 GiB or more (sparse): its leading bytes can be read, but no size fits and
    // nothing is read to its end.
    const std::string huge = dir.Write("huge.rpy", BytesOf("vrsk"));
    ASSERT_EQ(::truncate(huge.c_str(), off_t(0x100000010ll)), 0);
    platform::FileReader reader;
    ASSERT_TRUE(reader.OpenReadingAhead(huge, platform::kReadAheadBytes));
    EXPECT_TRUE(reader.AppendRange(0, 4, out));
    EXPECT_EQ(out, BytesOf("vrsk"));
    EXPECT_EQ(reader.Size(), 0u);
    Bytes rest;
    EXPECT_FALSE(reader.AppendToEnd(0, rest));
    EXPECT_TRUE(rest.empty());
    platform::FileReader sized;
    EXPECT_FALSE(sized.Open(huge));
}

}  // namespace
}  // namespace pellan
