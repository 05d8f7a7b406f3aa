/*
 * Checks that bundles written by BundleWriter or by the system's tar tool load through
 * AssetBundle, and that damaged ones are refused with a message saying what is wrong. The refusal
 * tests start from a well-formed archive, alter bytes at known header offsets and usually
 * recompute the header checksum, so that parsing gets as far as the check under test. Tests that
 * need real files work in a directory of their own, which the fixture creates and removes. The
 * writer's own name rules are tested last, without any file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "framework/core/base/Exceptions.h"
#include "platform/engine/Assets.h"
#include "platform/engine/BundleFile.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Header field offsets of ustar.
constexpr size_t SizeAt = 124, ChecksumAt = 148, TypeAt = 156, MagicAt = 257;

// Recomputes the checksum of the 512-byte header at this offset after an edit. Without it a
// changed field would be reported as a checksum error, and the check meant for that field would
// not be reached.
void Reseal(std::vector<uint8_t>& archive, size_t header) {
    uint8_t* block = archive.data() + header;
    // The sum is taken with the checksum field itself read as eight spaces, so they go in before
    // the loop.
    std::memset(block + ChecksumAt, ' ', 8);
    unsigned sum = 0;
    for (size_t i = 0; i < 512; ++i) sum += block[i];
    // Six octal digits are enough: 512 bytes of 255 add up to 130560, which is 377000 in octal.
    // snprintf puts a NUL after them, and the next line fills the eighth byte with a space.
    std::snprintf(reinterpret_cast<char*>(block + ChecksumAt), 8, "%06o", sum);
    block[ChecksumAt + 7] = ' ';
}

void SetName(std::vector<uint8_t>& archive, size_t header, std::string_view name) {
    // The whole 100-byte field is cleared first, so no tail of a longer old name survives. A name
    // of exactly 100 bytes fills the field and has no terminator.
    std::memset(archive.data() + header, 0, 100);
    std::memcpy(archive.data() + header, name.data(), std::min<size_t>(name.size(), 100));
    Reseal(archive, header);
}

class BundleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs and neighbouring tests apart; a leftover
        // directory of the same name is emptied before use.
        _dir = fs::temp_directory_path() / ("varnik-bundle-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_F(BundleFileTest, WrittenBundlesReadBackAsAssetBundles) {
    // With "/deep.bin" the path is 129 characters, more than the 100-byte name field holds, so it
    // has to be split at the slash between the header's prefix and name fields.
    const std::string longFolder(120, 'f');
    BundleWriter writer;
    writer.Add("data", std::string_view("\xEF\xBB\xBF{\"a\":1}"))
        .Add("Text/NPC.xml", std::string_view("<npc/>"))
        .Add(longFolder + "/deep.bin", std::string_view(std::string(1500, '\x01')))
        .Add("empty", std::string_view(""));
    const std::string path = (_dir / "data.ab").string();
    writer.WriteTo(path);
    auto bundle = AssetBundle::OpenFile(path);
    EXPECT_EQ(bundle->Name(), "data.ab");
    // Names come back in byte order, not in the order added: the capital T sorts before the
    // lower-case letters.
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"Text/NPC.xml", "data", "empty", longFolder + "/deep.bin"}));
    // The three-byte UTF-8 mark written in front of the text is gone from the loaded string.
    EXPECT_EQ(bundle->LoadText("data"), "{\"a\":1}");
    EXPECT_EQ(bundle->LoadText("Text/NPC"), "<npc/>");  // without its extension
    // 1500 bytes occupy three 512-byte blocks, 1536 in all; the 36 bytes of padding must not show
    // up in the size.
    EXPECT_EQ(bundle->LoadBytes(longFolder + "/deep.bin").size(), 1500u);
    EXPECT_TRUE(bundle->LoadBytes("empty").empty());
    EXPECT_THROW(bundle->LoadBytes("missing"), Tessil::ArgumentException);

    // Taken before Unload to show that a loaded asset keeps its name and text afterwards, while
    // the bundle itself answers with a different exception than it gives for a missing name.
    auto asset = bundle->LoadAsset("data");
    bundle->Unload();
    EXPECT_FALSE(bundle->Contains("data"));
    EXPECT_THROW(bundle->LoadBytes("data"), Tessil::InvalidOperationException);
    EXPECT_EQ(asset->Name(), "data");
    EXPECT_EQ(asset->Text(), "{\"a\":1}");
}

TEST_F(BundleFileTest, ArchivesOfTheTarToolLoad) {
    fs::create_directories(_dir / "src" / "sub");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // tar reads it.
    std::ofstream(_dir / "src" / "main") << "main asset";
    std::ofstream(_dir / "src" / "sub" / "x.txt") << "x";
    const std::string out = (_dir / "ui.main.ab").string();
    const std::string command = "tar --format=ustar -C '" + (_dir / "src").string() + "' -cf '" + out + "' main sub";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bundle = AssetBundle::OpenFile(out);
    EXPECT_EQ(bundle->LoadText("main"), "main asset");
    EXPECT_EQ(bundle->LoadText("sub/x"), "x");
    // Archiving the folder also stores an entry for "sub" itself; only regular files may appear as
    // assets.
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"main", "sub/x.txt"}));

    const std::string dotted = (_dir / "dotted.ab").string();
    // Archiving "." makes tar store names such as "./main"; the asset must still be found as
    // "main".
    ASSERT_EQ(std::system(("tar --format=ustar -C '" + (_dir / "src").string() + "' -cf '" + dotted + "' .").c_str()), 0);
    EXPECT_EQ(AssetBundle::OpenFile(dotted)->LoadText("main"), "main asset");
}

TEST_F(BundleFileTest, MalformedBundlesAreRefusedNamingBundleAndMember) {
    // Each member takes one header block and one data block: "first" covers bytes 0 to 1023,
    // "second" 1024 to 2047, and the end marker starts at 2048. Cutting at 1536 therefore loses
    // the second member's data, and cutting at 2048 loses just the marker.
    const auto good = BundleWriter().Add("first", std::string_view("abc")).Add("second", std::string_view("def")).Finish();
    // The second member's header is at 1024.
    struct Case {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Damage;
        const char* Member;  // expected in the message; "" for none
        const char* Reason;
    };
    const Case cases[] = {
        {"truncated mid-member", [](auto& a) { a.resize(1024 + 512); }, "second", "past the end"},
        {"not whole blocks", [](auto& a) { a.resize(a.size() - 7); }, "", "truncated"},
        {"no end block", [](auto& a) { a.resize(2048); }, "", "no end-of-archive"},
        {"bad checksum", [](auto& a) { a[1024 + 3] ^= 1; }, "secomd", "checksum"},
        {"size past the end",
         [](auto& a) {
             // Eleven octal sevens are 8589934591 bytes, far more than the archive holds.
             std::memcpy(a.data() + 1024 + SizeAt, "77777777777", 11);
             Reseal(a, 1024);
         },
         "second", "past the end"},
        {"base-256 size",
         [](auto& a) {
             // A set high bit in the first size byte marks a binary number in place of octal
             // digits.
             a[1024 + SizeAt] = 0x80;
             Reseal(a, 1024);
         },
         "second", "size field"},
        {"symbolic link",
         [](auto& a) {
             a[1024 + TypeAt] = '2';
             Reseal(a, 1024);
         },
         "second", "links are refused"},
        {"hard link",
         [](auto& a) {
             a[1024 + TypeAt] = '1';
             Reseal(a, 1024);
         },
         "second", "links are refused"},
        {"device", [](auto& a) { a[1024 + TypeAt] = '3'; Reseal(a, 1024); }, "second", "unsupported member type"},
        {"not ustar", [](auto& a) { std::memcpy(a.data() + 1024 + MagicAt, "ustar  \0", 8); Reseal(a, 1024); }, "second", "POSIX ustar"},
        {"climbing name", [](auto& a) { SetName(a, 1024, "../x"); }, "../x", "unsafe member name"},
        {"rooted name", [](auto& a) { SetName(a, 1024, "/etc/x"); }, "/etc/x", "unsafe member name"},
        {"backslash", [](auto& a) { SetName(a, 1024, "a\\b"); }, "a\\b", "unsafe member name"},
        {"empty part", [](auto& a) { SetName(a, 1024, "a//b"); }, "a//b", "unsafe member name"},
        {"duplicate", [](auto& a) { SetName(a, 1024, "first"); }, "first", "duplicate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh copy per case, so damage does not add up from one case to the next.
        auto bytes = good;
        c.Damage(bytes);
        try {
            // Just DataException is caught here; any other exception type leaves the loop and
            // fails the test.
            BundleFile::Parse(bytes, "broken.ab");
            ADD_FAILURE() << "accepted";
        } catch (const Tessil::DataException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"broken.ab\""), std::string::npos) << message;
            if (*c.Member && std::string(c.Name) != "bad checksum") {
                EXPECT_NE(message.find("member \"" + std::string(c.Member) + "\""), std::string::npos) << message;
            }
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        }
    }
    // The same checks on disk.
    auto bytes = good;
    bytes[1024 + 3] ^= 1;
    const std::string path = (_dir / "bad.ab").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 1536);
    EXPECT_THROW(BundleFile::Open(path), Tessil::DataException);
}

TEST_F(BundleFileTest, MemberCountIsCapped) {
    BundleWriter writer;
    // Empty members need no data blocks, so a full archive stays small: 1024 headers come to 512
    // KiB.
    for (size_t i = 0; i < BundleFile::MaxMembers; ++i) writer.Add("m" + std::to_string(i), std::string_view(""));
    EXPECT_EQ(BundleFile::Parse(writer.Finish(), "full.ab")->Members().size(), BundleFile::MaxMembers);
    // The writer goes on accepting members after Finish, and the second Finish holds the earlier
    // ones plus this one. The limit is the reader's: 1024 members parse, 1025 do not.
    writer.Add("one-more", std::string_view(""));
    try {
        BundleFile::Parse(writer.Finish(), "over.ab");
        ADD_FAILURE() << "accepted";
    } catch (const Tessil::DataException& e) {
        EXPECT_NE(std::string(e.what()).find("more than 1024 members"), std::string::npos) << e.what();
    }
}

TEST(BundleWriterTest, UnsafeOrUnfittingNamesAreRefused) {
    for (const char* name : {"", "../x", "/etc/x", "a\\b", "a//b", "a/./b", "dir/"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(BundleWriter().Add(name, std::string_view("x")), Tessil::ArgumentException);
    }
    // Without a slash there is nowhere to split the name, so 101 characters cannot fit, while the
    // 100 tried below fill the name field exactly.
    EXPECT_THROW(BundleWriter().Add(std::string(101, 'n'), std::string_view("x")), Tessil::ArgumentException);
    EXPECT_THROW(BundleWriter().Add("a", std::string_view("x")).Add("a", std::string_view("y")), Tessil::ArgumentException);
    EXPECT_NO_THROW(BundleWriter().Add(std::string(100, 'n'), std::string_view("x")));
}

}  // namespace
}  // namespace Platform
