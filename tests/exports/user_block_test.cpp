// The six USER-block plug-ins: identification, rows, details texts and damaged USER chains.
#include "tests/exports/export_fixture.h"

namespace pellan::exports_test {
namespace {

// Each TEST_P below runs once for every plug-in that UserBlockPlugins() lists, as instantiated at
// the end of the file; Plugin(), Library() and temp_ come from PluginTest.
class UserBlockTest : public PluginTest {
protected:
    // The tests assert that this is not negative before they use it as a slot index.
    int CommentSlot() const { return Plugin().SlotOf("コメント"); }
};

// In memory form IsSupported is given a byte count, so the first two checks show that exactly four
// bytes of magic are needed: three are refused even though they match.
TEST_P(UserBlockTest, IdentifiesBytesByMagicOnly) {
    const std::string& magic = Plugin().magic;
    EXPECT_EQ(Library().IsSupported(magic.data(), 3), 0) << "three bytes are too few";
    EXPECT_EQ(Library().IsSupported(magic.data(), 4), 1);
    Bytes image = BuildReplay(ReplayWith(Plugin(), "Name x\r\n", "c"));
    EXPECT_EQ(Library().IsSupported(image.data(), std::uint32_t(image.size())), 1);

    // The magic is compared byte for byte, letter case included.
    std::string flipped = magic;
    // Each letter swaps case and every other byte stays, so this check needs at least one letter
    // among the first four bytes of the magic.
    for (char& c : flipped) c = char(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
    EXPECT_EQ(Library().IsSupported(flipped.data(), 4), 0);
    // A rotation by one keeps the same bytes in another order (for example ABCD becomes BCDA), so
    // a check that only looked at which bytes occur would fail here.
    std::string shifted = magic.substr(1) + magic.substr(0, 1);
    EXPECT_EQ(Library().IsSupported(shifted.data(), 4), 0);
}

// Each case decides what lies at the path, if anything, and whether both IsSupported and
// GetFileInfoList must accept it.
struct PathCase {
    const char* suffix;  // appended to "<plug-in name>"
    enum Content { FullReplay, MagicOnly, ThreeBytes, Empty, Folder, Missing } content;
    bool accepted;
};

// The table shows that only the last extension counts, that it is compared without regard to case,
// and that the file must hold at least the four magic bytes.
TEST_P(UserBlockTest, IdentifiesFilesByExtensionAndMagic) {
    const PathCase cases[] = {
        {"_01.rpy", PathCase::FullReplay, true},
        {"_02.RPY", PathCase::FullReplay, true},
        {"_03.Rpy", PathCase::FullReplay, true},
        {"_04.rpy", PathCase::MagicOnly, true},
        {"_05.rpy.bak", PathCase::FullReplay, false},
        {"_06", PathCase::FullReplay, false},
        {"_07.rp", PathCase::FullReplay, false},
        {"_08.rpyx", PathCase::FullReplay, false},
        {"_09.rep", PathCase::FullReplay, false},
        {"_10.rpy", PathCase::ThreeBytes, false},
        {"_11.rpy", PathCase::Empty, false},
        {"_12.rpy", PathCase::Folder, false},
        {"_13.rpy", PathCase::Missing, false},
        {".rpy.d_14.rpy", PathCase::FullReplay, true},  // a dot earlier in the name does not count
    };
    // One image is built and written for every FullReplay case.
    Bytes replay = BuildReplay(ReplayWith(Plugin(), "Name x\r\n", "c"));
    for (const PathCase& c : cases) {
        std::string name = Plugin().name + c.suffix;
        SCOPED_TRACE(name);
        std::string path = (temp_.Path() / name).string();
        switch (c.content) {
            case PathCase::FullReplay: temp_.Write(name, replay); break;
            case PathCase::MagicOnly: temp_.Write(name, BytesOf(Plugin().magic)); break;
            case PathCase::ThreeBytes: temp_.Write(name, BytesOf(Plugin().magic.substr(0, 3))); break;
            case PathCase::Empty: temp_.Write(name, {}); break;
            // The path then names a folder, which must be refused like a file with no magic.
            case PathCase::Folder: fs::create_directory(path); break;
            // Nothing is written, so the path does not exist.
            case PathCase::Missing: break;
        }
        // Refused paths go through ExpectRejected and skip the row check below.
        if (!c.accepted) {
            ExpectRejected(path.c_str(), 0);
            continue;
        }
        EXPECT_EQ(Library().IsSupported(path.c_str(), 0), 1);
        DataResult row = CallData(Library().GetFileInfoList, path.c_str(), 0);
        EXPECT_EQ(row.status, kDone);
        EXPECT_TRUE(row.buffer);
    }
}

// Slot 2 ("No.") comes from the file name, so only the path form fills it.
TEST_P(UserBlockTest, ReplayNumberInPathFormOnly) {
    // This pins slot 2 as the number column, which SlotText(…, 2) relies on here and in the tests
    // below.
    ASSERT_EQ(Plugin().SlotOf("No."), 2);
    Bytes image = BuildReplay(ReplayWith(Plugin(), "Name x\r\n", "comment"));
    struct {
        std::string name;
        const char* shown;
    } cases[] = {
        {Plugin().name + "_07.rpy", "No.07"},
        {Plugin().name + "_01.rpy", "No.01"},
        {Plugin().name + "_00.rpy", "User"},
        {Plugin().name + "_replay.rpy", "User"},
        {"other_07.rpy", "User"},
    };
    // A number shows as "No.NN" only after the plug-in's own name and an underscore; "_00", a
    // non-digit tail or another prefix all give "User".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = temp_.Write(c.name, image);
        DataResult row = CallData(Library().GetFileInfoList, path.c_str(), 0);
        ASSERT_EQ(row.status, kDone);
        ASSERT_TRUE(row.buffer);
        EXPECT_TRUE(HasHostBufferSize(row.buffer.get(), Plugin().RowBytes()));
        EXPECT_EQ(SlotText(row.buffer.get(), 2), c.shown);
    }
    // Bytes in memory carry no file name, so the slot stays empty rather than showing "User".
    DataResult row = CallData(Library().GetFileInfoList, image.data(), std::uint32_t(image.size()));
    ASSERT_EQ(row.status, kDone);
    ASSERT_TRUE(row.buffer);
    EXPECT_TRUE(HasHostBufferSize(row.buffer.get(), Plugin().RowBytes()));
    EXPECT_EQ(SlotText(row.buffer.get(), 2), "");
}

// The replay number comes from the text after the last separator that is a character of its
// own. On Windows a double-byte character whose second byte is 0x5C ('\\') is no separator; on
// Linux the bytes of a UTF-8 name never hide a '/', though read as Shift-JIS they would.
TEST_P(UserBlockTest, ReplayNumberComesFromTheWholeFileName) {
    Bytes image = BuildReplay(ReplayWith(Plugin(), "Name x\r\n", "comment"));
    const std::string numbered = Plugin().name + "_07.rpy";
#ifdef _WIN32
    const std::string folder = temp_.Path().string() + "\\\x95\x5C";  // 表: its second byte is 0x5C
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::vector<std::pair<std::string, const char*>> cases = {
        {folder + "\\" + numbered, "No.07"},
        {temp_.Path().string() + "\\\x95\x5C" + numbered, "User"},  // the character is part of the name
    };
#else
    const std::string folder = temp_.Path().string() + "/\xE3\x81\x82";  // あ in UTF-8 ends in 0x82, a Shift-JIS lead byte
    // The folder must exist before WriteBytes can place the replay inside it.
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::vector<std::pair<std::string, const char*>> cases = {{folder + "/" + numbered, "No.07"}};
#endif
    for (const auto& [path, shown] : cases) {
        SCOPED_TRACE(path);
        // The replay goes inside the new folder, whose name ends in a byte that some decoders
        // could misread.
        ASSERT_TRUE(pellan::samples::WriteBytes(path, image));
        DataResult row = CallData(Library().GetFileInfoList, path.c_str(), 0);
        ASSERT_EQ(row.status, kDone);
        EXPECT_EQ(SlotText(row.buffer.get(), 2), shown);
    }
}

// The columns that the host fills itself stay zero, whatever the replay holds.
TEST_P(UserBlockTest, HostColumnsStayZero) {
    // The summary holds Date and Score lines, so a plug-in that copied them into host columns
    // would fail below.
    Bytes image = BuildReplay(ReplayWith(Plugin(), "Name x\r\nDate 01/02/03\r\nScore 12345\r\n", "comment"));
    std::string path = temp_.Write(Plugin().name + "_07.rpy", image);
    DataResult row = CallData(Library().GetFileInfoList, path.c_str(), 0);
    ASSERT_EQ(row.status, kDone);
    ASSERT_TRUE(row.buffer);
    for (std::size_t i = 0; i < Plugin().columns.size(); ++i) {
        // Only columns with a nonzero hostColumn are checked; slot i covers bytes i*kSlotSize up
        // to (i+1)*kSlotSize.
        if (Plugin().columns[i].hostColumn == 0) continue;
        EXPECT_TRUE(AllZero(row.buffer.get(), i * kSlotSize, (i + 1) * kSlotSize)) << "slot " << i;
    }
}

// A replay without any USER block: the row holds the number only (quillet composes its stage
// slot even from nothing), and there is no details text.
TEST_P(UserBlockTest, ReplayWithoutUserBlocks) {
    // These images share the magic but hold no USER block: one with a body, one with an empty
    // body, one cut to 15 bytes, plus the bare magic.
    ReplayLayout noBlocks = PlainReplay(Plugin());
    ReplayLayout headerOnly = PlainReplay(Plugin());
    headerOnly.body.clear();
    ReplayLayout offsetAtEnd = PlainReplay(Plugin());
    ReplayLayout shortHeader = PlainReplay(Plugin());
    shortHeader.truncateTo = 15;
    struct {
        const char* what;
        Bytes image;
    } cases[] = {
        {"body, no blocks", BuildReplay(noBlocks)},
        {"header only", BuildReplay(headerOnly)},
        {"magic only", BytesOf(Plugin().magic)},
        {"15 bytes", BuildReplay(shortHeader)},
    };
    // Other plug-ins get -1, which no unsigned index can equal, so only quillet's stage slot is
    // expected to read "  -".
    int stageSlot = Plugin().name == "quillet" ? Plugin().SlotOf("ステージ") : -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = temp_.Write(Plugin().name + "_07.rpy", c.image);
        // Every image is tried both as a path with size 0 and as bytes in memory with their count.
        for (bool pathForm : {true, false}) {
            SCOPED_TRACE(pathForm ? "path form" : "memory form");
            const void* source = pathForm ? static_cast<const void*>(path.c_str()) : c.image.data();
            std::uint32_t size = pathForm ? 0 : std::uint32_t(c.image.size());
            DataResult row = CallData(Library().GetFileInfoList, source, size);
            ASSERT_EQ(row.status, kDone);
            ASSERT_TRUE(row.buffer);
            EXPECT_EQ(SlotText(row.buffer.get(), 2), pathForm ? "No.07" : "");
            for (std::size_t i = 0; i < Plugin().columns.size(); ++i) {
                if (i == 2) continue;
                if (int(i) == stageSlot) {
                    EXPECT_EQ(SlotText(row.buffer.get(), i), "  -");
                    continue;
                }
                EXPECT_TRUE(AllZero(row.buffer.get(), i * kSlotSize, (i + 1) * kSlotSize)) << "slot " << i;
            }
            // Both details texts must report kNotSupported and leave the output untouched.
            for (auto fn : {Library().GetFileInfoText1, Library().GetFileInfoText2}) {
                DataResult text = CallData(fn, source, size);
                EXPECT_EQ(text.status, kNotSupported);
                EXPECT_FALSE(text.stored);
            }
        }
    }
}

// Details text 1 is the summary as the game wrote it, with 10240 spare bytes; details text 2
// is the comment as the player wrote it (line breaks and all, not cut), in a buffer of the
// comment and its NUL (new generation) or of the block's body and a NUL (old generation).
TEST_P(UserBlockTest, DetailsTextsAreRaw) {
    const std::string summary = "Name \x83\x76\x83\x8C\x83\x43\x83\x84\r\nDate 2024/01/02 03:04\r\nScore 123456789\r\n";
    // The comment mixes CR LF, a lone CR and a lone LF, runs past 700 bytes and ends in a
    // double-byte character, so any conversion or cutting would show.
    const std::string comment = "first line\r\nsecond\rthird\n" + Repeat('c', 700) + "\x82\xA0";
    ReplayLayout replayLayout = ReplayWith(Plugin(), summary, comment);
    // The block size counts a 12-byte header plus the body, so commentBlockSize - 11 is the body
    // plus one byte; a 10-byte body gives a block of 22 and a buffer of 11.
    const std::uint32_t commentBlockSize = std::uint32_t(12 + replayLayout.blocks[1].body.size());
    Bytes image = BuildReplay(replayLayout);
    std::string path = temp_.Write(Plugin().name + "_03.rpy", image);

    for (bool pathForm : {true, false}) {
        SCOPED_TRACE(pathForm ? "path form" : "memory form");
        const void* source = pathForm ? static_cast<const void*>(path.c_str()) : image.data();
        std::uint32_t size = pathForm ? 0 : std::uint32_t(image.size());

        DataResult text1 = CallData(Library().GetFileInfoText1, source, size);
        ASSERT_EQ(text1.status, kDone);
        ASSERT_TRUE(text1.buffer);
        // Everything after the summary up to the spare bytes must be zero, and that zero also ends
        // the string read at 280.
        EXPECT_TRUE(HasHostBufferSize(text1.buffer.get(), summary.size() + kSummarySpareBytes));
        EXPECT_EQ(std::string(text1.buffer.get()), summary);
        EXPECT_TRUE(AllZero(text1.buffer.get(), summary.size(), summary.size() + kSummarySpareBytes));

        DataResult text2 = CallData(Library().GetFileInfoText2, source, size);
        ASSERT_EQ(text2.status, kDone);
        ASSERT_TRUE(text2.buffer);
        // New-generation plug-ins size text 2 by the comment alone; old ones by the whole body,
        // which can be longer than the comment, so 290 also requires those extra bytes to be zero.
        std::size_t text2Size =
            Plugin().family == Family::NewGeneration ? comment.size() + 1 : std::size_t(commentBlockSize - 11);
        EXPECT_TRUE(HasHostBufferSize(text2.buffer.get(), text2Size));
        EXPECT_EQ(std::string(text2.buffer.get()), comment);
        EXPECT_TRUE(AllZero(text2.buffer.get(), comment.size(), text2Size));
    }
}

// The comment slot holds at most 511 bytes and never half a double-byte character. The
// comments have no line breaks, so every display mode shows them unchanged.
TEST_P(UserBlockTest, CommentSlotIsCutTo511Bytes) {
    // The cases pin the cut: 512 or 600 bytes keep 511; a double-byte character at 510 would need
    // byte 511 and is dropped, one at 509 ends at 510 and stays; 300 such characters (600 bytes)
    // keep 255 (510 bytes), as 256 would need 512.
    const std::string kana = "\x82\xA0";  // one double-byte character
    struct {
        const char* what;
        std::string comment;
        std::string shown;
    } cases[] = {
        {"short", "hello", "hello"},
        {"511 bytes", Repeat('x', 511), Repeat('x', 511)},
        {"512 bytes", Repeat('x', 512), Repeat('x', 511)},
        {"600 bytes", Repeat('x', 600), Repeat('x', 600).substr(0, 511)},
        {"double-byte character at 510", Repeat('x', 510) + kana + "yy", Repeat('x', 510)},
        {"double-byte character at 509", Repeat('x', 509) + kana + "yy", Repeat('x', 509) + kana},
        {"511 bytes ending in a double-byte character", Repeat('x', 509) + kana, Repeat('x', 509) + kana},
        {"double-byte text", [&] { std::string s; for (int i = 0; i < 300; ++i) s += kana; return s; }(),
         [&] { std::string s; for (int i = 0; i < 255; ++i) s += kana; return s; }()},
    };
    ASSERT_GE(CommentSlot(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only memory form is used, since the comment slot does not depend on the file name.
        Bytes image = BuildReplay(ReplayWith(Plugin(), "Name x\r\n", c.comment));
        DataResult row = CallData(Library().GetFileInfoList, image.data(), std::uint32_t(image.size()));
        ASSERT_EQ(row.status, kDone);
        ASSERT_TRUE(row.buffer);
        EXPECT_EQ(SlotText(row.buffer.get(), std::size_t(CommentSlot())), c.shown);
        // The details text keeps the comment whole.
        DataResult text2 = CallData(Library().GetFileInfoText2, image.data(), std::uint32_t(image.size()));
        ASSERT_EQ(text2.status, kDone);
        EXPECT_EQ(std::string(text2.buffer.get()), c.comment);
    }
}

// Damaged and unusual USER chains. Every walk must stay inside the image and end; the row is
// still made, and the details texts report what they could find.
struct ChainCase {
    const char* what;
    // Captureless lambdas convert to this pointer, and each builds its layout from the plug-in
    // under test.
    ReplayLayout (*build)(const PluginCase&);
    std::int32_t text1Status;
    const char* summary;  // text 1 when found
    std::int32_t text2Status;
    const char* comment;  // text 2 when found, and the comment slot ("" when missing)
};

constexpr const char* kSummary = "Name tester\r\nScore 42\r\n";
constexpr const char* kComment = "a comment";

const ChainCase kChainCases[] = {
    {"USER offset 0xFFFFFFFF",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // The offset points far past any image, so no block can be read.
         s.userOffset = 0xFFFFFFFFu;
         return s;
     },
     kNotSupported, "", kNotSupported, ""},
    {"USER offset at the end of the image",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // The offset equals the image length, leaving no room for even a block header.
         s.userOffset = std::uint32_t(BuildReplay(s).size());
         return s;
     },
     kNotSupported, "", kNotSupported, ""},
    {"USER offset inside the header",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         s.userOffset = 4;  // reads game data as a block header: no marker, a size that skips nothing useful
         return s;
     },
     kNotSupported, "", kNotSupported, ""},
    {"summary block size 0xFFFFFFFF hides the comment",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // The summary is still read, but a step of this size from it lands outside the image, so
         // the comment after it is never reached.
         s.blocks[0].size = 0xFFFFFFFFu;
         return s;
     },
     kDone, kSummary, kNotSupported, ""},
    {"comment block size 0xFFFFFFFF at the end",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // The comment is the last block, so its size only matters for a step after it, and both
         // texts are still found.
         s.blocks[1].size = 0xFFFFFFFFu;
         return s;
     },
     kDone, kSummary, kDone, kComment},
    {"foreign block of size 0xFFFFFFFF first",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         BlockLayout foreign = pellan::samples::TextBlock(2, "other data");
         foreign.size = 0xFFFFFFFFu;
         // The walk cannot get past this first block, so neither USER block is found.
         s.blocks.insert(s.blocks.begin(), foreign);
         return s;
     },
     kNotSupported, "", kNotSupported, ""},
    {"comment body truncated",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // The image is cut so that only the first four bytes of the comment body remain.
         s.truncateTo = BuildReplay(s).size() - (s.blocks[1].body.size() - 4);  // keeps "a co"
         return s;
     },
     kDone, kSummary, kDone, "a co"},
    {"truncated inside the comment block header",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // This drops the body and the last four bytes of the comment's 12-byte header, so its
         // header cannot be read whole.
         s.truncateTo = BuildReplay(s).size() - s.blocks[1].body.size() - 4;
         return s;
     },
     kDone, kSummary, kNotSupported, ""},
    {"truncated inside the summary body",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // The sum counts 16 bytes before the body, then the body, then the summary's 12-byte
         // block header, so four bytes of the summary text survive.
         s.truncateTo = 16 + s.body.size() + 12 + 4;  // keeps "Name"
         return s;
     },
     kDone, "Name", kNotSupported, ""},
    {"comment marker misspelt",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // Only the case of one letter differs, so marker matching must be exact and the block is
         // passed over.
         s.blocks[1].marker = "USEr";
         return s;
     },
     kDone, kSummary, kNotSupported, ""},
    {"foreign block, summary, comment",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         // A well-formed foreign block before the USER blocks is stepped over by its size.
         s.blocks.insert(s.blocks.begin(), pellan::samples::TextBlock(2, "other data"));
         return s;
     },
     kDone, kSummary, kDone, kComment},
    {"empty foreign blocks with size 0 and 12",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, kComment);
         BlockLayout zero{7, "", 0u};
         BlockLayout twelve{9, "", 12u};
         // The walk must pass over a block of size 0 and one whose size covers only a 12-byte
         // header, end, and still find both USER blocks.
         s.blocks.insert(s.blocks.begin(), {zero, twelve});
         return s;
     },
     kDone, kSummary, kDone, kComment},
    {"comment before summary, two of each",
     [](const PluginCase& p) {
         ReplayLayout s = PlainReplay(p);
         // The first summary and the first comment found are the ones used; the later pair is
         // ignored, as the expected kSummary and kComment show.
         s.blocks = {pellan::samples::Comment(kComment, ExtraZeros(p)), pellan::samples::Summary(kSummary, ExtraZeros(p)),
                     pellan::samples::Comment("later comment", ExtraZeros(p)),
                     pellan::samples::Summary("later summary", ExtraZeros(p))};
         return s;
     },
     kDone, kSummary, kDone, kComment},
    {"text without NUL up to the end",
     [](const PluginCase& p) {
         ReplayLayout s = ReplayWith(p, kSummary, "");
         // The body is set to the text with no NUL, so the comment ends at the end of the image.
         s.blocks[1].body = kComment;
         return s;
     },
     kDone, kSummary, kDone, kComment},
};

// For every chain both forms still pass IsSupported, since the magic is intact, and a row is
// always made; the details texts store output only when they report kDone.
TEST_P(UserBlockTest, DamagedAndUnusualChains) {
    ASSERT_GE(CommentSlot(), 0);
    for (const ChainCase& c : kChainCases) {
        SCOPED_TRACE(c.what);
        Bytes image = BuildReplay(c.build(Plugin()));
        std::string path = temp_.Write(Plugin().name + "_05.rpy", image);
        for (bool pathForm : {true, false}) {
            SCOPED_TRACE(pathForm ? "path form" : "memory form");
            const void* source = pathForm ? static_cast<const void*>(path.c_str()) : image.data();
            std::uint32_t size = pathForm ? 0 : std::uint32_t(image.size());
            EXPECT_EQ(Library().IsSupported(source, size), 1);

            DataResult row = CallData(Library().GetFileInfoList, source, size);
            ASSERT_EQ(row.status, kDone);
            ASSERT_TRUE(row.buffer);
            EXPECT_EQ(SlotText(row.buffer.get(), 2), pathForm ? "No.05" : "");
            EXPECT_EQ(SlotText(row.buffer.get(), std::size_t(CommentSlot())), c.comment);

            DataResult text1 = CallData(Library().GetFileInfoText1, source, size);
            EXPECT_EQ(text1.status, c.text1Status);
            EXPECT_EQ(text1.stored, c.text1Status == kDone);
            // A buffer is compared only when one came back, since failed calls need not return
            // one.
            if (text1.buffer) {
                EXPECT_EQ(std::string(text1.buffer.get()), c.summary);
            }

            DataResult text2 = CallData(Library().GetFileInfoText2, source, size);
            EXPECT_EQ(text2.status, c.text2Status);
            EXPECT_EQ(text2.stored, c.text2Status == kDone);
            if (text2.buffer) {
                EXPECT_EQ(std::string(text2.buffer.get()), c.comment);
            }
        }
    }
}

// ParamName names each instance, so a failure shows which plug-in it came from.
INSTANTIATE_TEST_SUITE_P(Plugins, UserBlockTest, ::testing::ValuesIn(UserBlockPlugins()), ParamName);

}  // namespace
}  // namespace pellan::exports_test
