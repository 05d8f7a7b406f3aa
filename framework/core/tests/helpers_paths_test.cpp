/*
 * Checks the path, file, directory and stream helpers against literal expected results. The path
 * tests pass plain strings, while the file and directory tests share a fixture that gives each one
 * its own folder below the system's temporary directory. Where exact bytes matter, the tests read
 * and write through the fixture's raw stream helpers, so that the encoding code is not judged by
 * its own output. One test lowers the process's file size limit and ignores a signal, and puts
 * both back before it reads its file again.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/base/IOException.h"
#include "framework/core/helpers/CappedFile.h"
#include "framework/core/helpers/DirectoryUtility.h"
#include "framework/core/helpers/FileUtils.h"
#include "framework/core/helpers/PathUtility.h"
#include "framework/core/helpers/StreamHelper.h"
#include "framework/core/testing/GuardedFifo.h"

using namespace Tessil;
using namespace Tessil::Helpers;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time apart, and the test name keeps the tests
        // of one run apart.
        root = fs::temp_directory_path() /
               ("tessil_paths_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left this folder, and its files would upset
        // the tests that count entries.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // rel must be relative, because operator/ drops root when its right side is absolute.
    std::string P(const std::string& rel) const { return (root / rel).string(); }
    static void Put(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        // The unnamed stream is destroyed at the end of the statement, so the bytes are on file
        // before the caller goes on. Opening also truncates, so a second Put replaces the content.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string, just like an empty file.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path root;
};

}  // namespace

TEST(PathUtilityTest, PathPieces) {
    // The root is the first named segment and not the leading slash: "/a/b" gives "a". The parent
    // keeps its leading slash and its kind of separator, and a path of separators alone has no
    // pieces.
    const struct {
        const char* path;
        const char* terminal;
        const char* root;
        const char* parent;
    } cases[] = {
        {"a/b/c/", "c", "a", "a/b"},  {"/a/b", "b", "a", "/a"}, {"abc", "abc", "abc", ""},
        {"a\\b\\c", "c", "a", "a\\b"}, {"", "", "", ""},         {"///", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathUtility::GetPathTerminal(c.path), c.terminal) << c.path;
        EXPECT_EQ(PathUtility::GetPathRoot(c.path), c.root) << c.path;
        EXPECT_EQ(PathUtility::GetParentPath(c.path), c.parent) << c.path;
    }
    // The id is lower case with forward slashes and no trailing one, so spellings that differ only
    // in these compare equal.
    EXPECT_EQ(PathUtility::GetPathLowId("Data\\Levels\\"), "data/levels");
    // Directory names go the other way, to backslashes with one at the end; one already there is
    // not doubled.
    EXPECT_EQ(PathUtility::NormalizeDirectoryName("a/b"), "a\\b\\");
    EXPECT_EQ(PathUtility::NormalizeDirectoryName("a\\"), "a\\");
}

TEST(PathUtilityTest, AppendAndPrepend) {
    EXPECT_EQ(PathUtility::PathAppend("a", "b"), "a/b");
    EXPECT_EQ(PathUtility::PathAppend("a/", "b"), "a/b");
    // A separator of either kind at the end is kept as it is, and "/" is added only where there is
    // none.
    EXPECT_EQ(PathUtility::PathAppend("a\\", "b"), "a\\b");
    EXPECT_EQ(PathUtility::PathAppend("a", "/b"), "/b");  // a rooted suffix replaces the path
    EXPECT_EQ(PathUtility::PathAppend("", "b"), "b");
    EXPECT_EQ(PathUtility::PathAppend("a", ""), "a");
    // The path comes first and the prefix second, the reverse of their order in the result.
    EXPECT_EQ(PathUtility::PathPreppend("b", "a"), "a/b");
}

TEST(PathUtilityTest, SafeCombineRejectsEscapes) {
    EXPECT_EQ(PathUtility::SafeCombine("/data", "levels/1.json"), std::optional<std::string>("/data/levels/1.json"));
    EXPECT_EQ(PathUtility::SafeCombine("/data/", "a.txt"), std::optional<std::string>("/data/a.txt"));
    // The explicit length keeps the NUL; without it the string would end at "a", a plain name.
    const std::string nul("a\0b", 3);
    // Refusal goes by the form of the name and not only by where it leads: "./a" and "a//b" would
    // stay below /data and are refused too.
    for (std::string_view bad : {std::string_view("../x"), std::string_view("a/../../x"), std::string_view("/etc/passwd"),
                                 std::string_view("a\\..\\x"), std::string_view("a//b"), std::string_view("a/"),
                                 std::string_view(""), std::string_view("./a"), std::string_view("C:/x"),
                                 std::string_view(nul), std::string_view("..")})
        EXPECT_FALSE(PathUtility::SafeCombine("/data", bad).has_value()) << bad;
}

TEST(PathUtilityTest, UriRelativeAndFullPaths) {
    EXPECT_EQ(PathUtility::MakeRalativePath("/a/b/c/d.txt", "/a/b"), "c/d.txt");
    // The common part is /a, so the result takes one step up out of b and then goes down to
    // x/y.txt. The base counts as a folder with or without its trailing slash.
    EXPECT_EQ(PathUtility::MakeRalativePath("/a/x/y.txt", "/a/b/"), "../x/y.txt");
    EXPECT_EQ(PathUtility::MakeRalativePath("C:\\game\\res\\a b.png", "C:\\game"), "res/a b.png");
    // With a URI base the escapes are decoded, so %20 comes back as a space.
    EXPECT_EQ(PathUtility::MakeRalativePath("http://h/res/x%20y.png", "http://h/"), "res/x y.png");
    // An empty path or an empty base leaves the path as it was given.
    EXPECT_EQ(PathUtility::MakeRalativePath("", "/a"), "");
    EXPECT_EQ(PathUtility::MakeRalativePath("/a/b", ""), "/a/b");
    EXPECT_EQ(PathUtility::MakeFullPath("c/d.txt", "/a/b"), "/a/b/c/d.txt");
    EXPECT_EQ(PathUtility::MakeFullPath("../d.txt", "/a/b"), "/a/d.txt");
    EXPECT_EQ(PathUtility::MakeFullPath("res/x.png", "C:\\game"), "C:/game/res/x.png");
    EXPECT_EQ(PathUtility::MakeFullPath("x%20y.png", "http://h/res/"), "http://h/res/x y.png");
    EXPECT_EQ(PathUtility::MakeFullPath("x", ""), "x");
    // Decoding never turns an encoded name into a step out of the folder.
    EXPECT_EQ(PathUtility::MakeFullPath("%2e%2e/secret", "/a/b"), "/a/b/%2e%2e/secret");
    // Decoding %2f would split this one name into x, .. and y, so the whole text stays encoded.
    EXPECT_EQ(PathUtility::MakeFullPath("x%2f..%2fy", "/a/"), "/a/x%2f..%2fy");
}

TEST(PathUtilityTest, ValidityAndCase) {
    // A default String is null and differs from an empty one. Neither is a valid path, and the
    // comparisons below hold null equal to null but not to "".
    EXPECT_FALSE(PathUtility::IsPathValid(String()));
    EXPECT_FALSE(PathUtility::IsPathValid(String("")));
    EXPECT_FALSE(PathUtility::IsPathValid(String(std::string("a\0b", 3))));
    EXPECT_TRUE(PathUtility::IsPathValid(String("a/b.txt")));
    EXPECT_TRUE(PathUtility::IgnoreCaseEquals(String("Data/X"), String("data/x")));
    EXPECT_TRUE(PathUtility::IgnoreCaseEquals(String(), String()));
    EXPECT_FALSE(PathUtility::IgnoreCaseEquals(String(), String("")));
    EXPECT_FALSE(PathUtility::IgnoreCaseEquals(String("a"), String("b")));
}

TEST_F(TempDirTest, FileReadWriteAndEncodings) {
    const std::string f = P("sub/dir/save.txt");
    FileUtils::Write(f, "h\xC3\xA9llo");  // creates the missing folders
    EXPECT_EQ(Bytes(f), "\xEF\xBB\xBFh\xC3\xA9llo");  // UTF-8 with its byte-order mark
    EXPECT_EQ(FileUtils::Read(f), "h\xC3\xA9llo");
    FileUtils::Write(f, "h\xC3\xA9", TextEncoding::Unicode);
    // Six bytes with the length given, since the text holds NULs: the mark FF FE, then h as 68 00
    // and U+00E9 as E9 00, low byte first.
    EXPECT_EQ(Bytes(f), std::string("\xFF\xFEh\0\xE9\0", 6));
    EXPECT_EQ(FileUtils::Read(f), "h\xC3\xA9");  // the mark selects the encoding
    // This character lies beyond 16 bits, so UTF-16 needs a surrogate pair for it, and the round
    // trip covers joining the two halves again.
    FileUtils::Write(f, "\xF0\x9F\x98\x80", TextEncoding::BigEndianUnicode);
    EXPECT_EQ(FileUtils::Read(f), "\xF0\x9F\x98\x80");
    try {
        FileUtils::Read(P("missing.txt"));
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.Message(), "File not found:" + P("missing.txt"));
    }
    // No temporary files are left behind.
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root / "sub/dir")) ++count;
    // The three writes went to the same name, so save.txt is the only entry.
    EXPECT_EQ(count, 1);
}

TEST_F(TempDirTest, FailedWriteKeepsTheOldFile) {
    const std::string f = P("save.json");
    FileUtils::Write(f, "old content");
    // Let the process write no file larger than 64 bytes: the next write fails part way.
    struct sigaction ignore {}, previous {};
    // Passing the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored, the write call returns an error instead.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit goes down. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // This must be an EXPECT: an ASSERT would return from the test on failure and skip the lines
    // that restore the limit and the signal.
    EXPECT_THROW(FileUtils::Write(f, std::string(4096, 'x')), IOException);
    // The limit goes back before the signal does, so no write can meet the small limit while the
    // default action is in force.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(FileUtils::Read(f), "old content");
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root)) ++count;
    EXPECT_EQ(count, 1);  // the temporary file is gone
}

// Only a regular file is read, and nothing in its place is ever waited on
// (a FIFO without a writer) or read without end (a device).
TEST_F(TempDirTest, CappedReadsTakeRegularFilesOnly) {
    // The two files lie on either side of the cap of 3 bytes used below.
    Put(P("three"), "abc");
    Put(P("four"), "abcd");
    fs::create_directories(P("folder"));
    fs::create_symlink(P("three"), P("link"));
    Testing::GuardedFifo fifo(P("fifo"));
    const struct {
        std::string Path;
        FinalLink Link;
        CappedReadOutcome Outcome;
        const char* Bytes;
    } cases[] = {
        {P("three"), FinalLink::Refuse, CappedReadOutcome::Read, "abc"},
        {P("four"), FinalLink::Follow, CappedReadOutcome::TooLarge, ""},
        {P("missing"), FinalLink::Follow, CappedReadOutcome::Missing, ""},
        {P("folder"), FinalLink::Follow, CappedReadOutcome::NotRegular, ""},
        {fifo.Path(), FinalLink::Follow, CappedReadOutcome::NotRegular, ""},
        {"/dev/zero", FinalLink::Follow, CappedReadOutcome::NotRegular, ""},
        {P("link"), FinalLink::Follow, CappedReadOutcome::Read, "abc"},
        {P("link"), FinalLink::Refuse, CappedReadOutcome::Failed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // The cap is inclusive: "abc" is read whole, while "abcd" is TooLarge and yields no bytes,
        // not its first three.
        const CappedRead read = ReadCappedFile(c.Path, 3, c.Link);
        EXPECT_EQ(read.Outcome, c.Outcome) << read.Reason;
        EXPECT_EQ(read.Bytes, c.Bytes);
        // A reason is given exactly when the outcome is not Read.
        EXPECT_EQ(read.Reason.empty(), c.Outcome == CappedReadOutcome::Read) << read.Reason;
    }
    EXPECT_FALSE(fifo.Released());
}

TEST_F(TempDirTest, AutoNewFileName) {
    const std::string base = P("save");
    EXPECT_EQ(FileUtils::GetAutoNewFileName(base, "xml"), base + ".xml");
    Put(base + ".xml", "");
    Put(base + "1.xml", "");
    // With save.xml and save1.xml taken, the number counts up from 1 to the first free name,
    // save2.xml.
    EXPECT_EQ(FileUtils::GetAutoNewFileName(base, "xml"), base + "2.xml");
}

TEST_F(TempDirTest, DirectoryListingAndCopy) {
    Put(P("src/a.txt"), "a");
    Put(P("src/sub/b.txt"), "b");
    Put(P("src/sub/deep/c.txt"), "c");
    Put(P("src/skip/d.txt"), "d");
    // The link leads back to its own parent, so a walk that followed it would list the same files
    // again.
    fs::create_directory_symlink(root / "src", root / "src/loop");  // never entered

    std::vector<std::string> flat, all;
    for (const auto& e : DirectoryUtility::GetAllFiles(root / "src", false)) flat.push_back(e.path().filename().string());
    for (const auto& e : DirectoryUtility::GetAllFiles(root / "src", true)) all.push_back(e.path().filename().string());
    EXPECT_EQ(flat, (std::vector<std::string>{"a.txt"}));
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "d.txt"}));

    // True means copy. The words are looked for anywhere in the string passed in, not just in its
    // last segment.
    auto filter = [](const std::string& p) { return p.find("skip") == std::string::npos && p.find("loop") == std::string::npos; };
    EXPECT_TRUE(DirectoryUtility::CopyDirectory(root / "src", root / "dst", false, filter));
    EXPECT_EQ(Bytes(P("dst/sub/deep/c.txt")), "c");
    EXPECT_FALSE(fs::exists(root / "dst/skip"));
    // overwrite false onto an existing target copies nothing.
    Put(P("src/new.txt"), "n");
    EXPECT_FALSE(DirectoryUtility::CopyDirectory(root / "src", root / "dst", false, filter));
    EXPECT_FALSE(fs::exists(root / "dst/new.txt"));
    Put(P("src/a.txt"), "a2");
    // With overwrite true an existing target is accepted, and a.txt takes its new content.
    EXPECT_TRUE(DirectoryUtility::CopyDirectory(root / "src", root / "dst", true, filter));
    EXPECT_EQ(Bytes(P("dst/a.txt")), "a2");
    EXPECT_FALSE(DirectoryUtility::CopyDirectory(root / "nothing", root / "dst2", true));

    DirectoryUtility::CleanUpDirectory(root / "dst");
    EXPECT_TRUE(fs::is_directory(root / "dst"));
    EXPECT_TRUE(fs::is_empty(root / "dst"));
    DirectoryUtility::CleanUpDirectory(root / "missing");  // logged, not thrown

    Put(P("blocker"), "x");
    // A regular file that holds the name gives way to a folder.
    DirectoryUtility::EnsureDirectory(root / "blocker");
    EXPECT_TRUE(fs::is_directory(root / "blocker"));
}

TEST(StreamHelperTest, CopyAndReadText) {
    std::string big(100000, 'q');
    std::istringstream in(big);
    std::ostringstream out;
    StreamHelper::CopyTo(in, out);
    EXPECT_EQ(out.str(), big);
    std::istringstream withBom("\xEF\xBB\xBFtext");
    EXPECT_EQ(StreamHelper::ReadAllText(withBom), "text");
    // The literal is in two parts because "\xFEa" would be read as one hex escape. The length of 4
    // keeps the final NUL, the high byte of the letter.
    std::istringstream utf16(std::string("\xFF\xFE" "a\0", 4));
    EXPECT_EQ(StreamHelper::ReadAllText(utf16), "a");
}
