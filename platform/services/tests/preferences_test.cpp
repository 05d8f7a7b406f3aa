/*
 * Checks the preference stores at three levels: behaviour shared by the memory and file stores,
 * what the file store does on disk, and the parsing of the JSON text itself. The shared tests run
 * once for each kind through a factory parameter. The file tests work in a temporary home and
 * often open a second store on the same folder, because only a fresh one shows what was really
 * written. Log recorders are created before the store under test, so that warnings given while it
 * opens are caught.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/core/base/Exceptions.h"
#include "framework/core/testing/GuardedFifo.h"
#include "platform/services/Preferences.h"
#include "platform/services/XdgFolders.h"
#include "platform/services/testing/ServicesTestSupport.h"

namespace Platform::Services {
namespace {

using Testing::Exists;
using Testing::LogRecorder;
using Testing::ModeOf;
using Testing::ReadWhole;
using Testing::TemporaryHome;
using Testing::WriteWhole;

// Both stores must behave alike: the in-memory one stands in for the file in
// every module test.
struct StoreKind {
    // Becomes the suffix of the test's name, so it must be unique among the kinds and hold only
    // letters, digits or underscores.
    const char* name;
    std::function<std::unique_ptr<IPreferences>(const std::string& folder)> make;
};

class PreferenceStores : public ::testing::TestWithParam<StoreKind> {
protected:
    // Must stay declared before the store: members are initialised in this order, and the store's
    // folder is built from the home's path. In the other direction, the store is destroyed before
    // the folder is removed.
    TemporaryHome home;
    std::unique_ptr<IPreferences> store = GetParam().make(home.Path() + "/config");
};

TEST_P(PreferenceStores, EachKindReadsBackOnlyAsItself) {
    // One key of each kind, with text outside ASCII, and a float that has no exact decimal form
    // yet must compare equal.
    store->SetInt("i", -7);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "令牌 token");
    EXPECT_EQ(store->FindInt("i"), -7);
    EXPECT_EQ(store->FindFloat("f"), 0.1f);
    EXPECT_EQ(store->FindString("s"), "令牌 token");
    // A key read as another kind reads as missing, yet the key is there.
    EXPECT_EQ(store->FindString("i"), std::nullopt);
    // There is no conversion between kinds: 0.1 is not cut to 0, and the number -7 is not given as
    // text.
    EXPECT_EQ(store->FindInt("f"), std::nullopt);
    EXPECT_EQ(store->FindFloat("s"), std::nullopt);
    // A key of another kind gives the caller's fallback, just as a missing key would.
    EXPECT_EQ(store->GetInt("s", 5), 5);
    EXPECT_TRUE(store->HasKey("s"));
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetString("missing"), "");
}

TEST_P(PreferenceStores, SetReplacesAnyKindAndDeleteRemoves) {
    store->SetInt("k", 1);
    store->SetString("k", "");
    EXPECT_EQ(store->FindInt("k"), std::nullopt);
    // Empty text is a stored value, different from the nullopt of a missing key.
    EXPECT_EQ(store->FindString("k"), "");
    store->DeleteKey("k");
    EXPECT_FALSE(store->HasKey("k"));
    store->DeleteKey("k");  // absent: nothing happens
    EXPECT_FALSE(store->HasKey("k"));
}

TEST_P(PreferenceStores, RefusedValuesLeaveTheStoreAsItWas) {
    store->SetString("s", "kept");
    // The bytes ff fe are not valid UTF-8, and NaN and infinity have no form in JSON. The memory
    // store must refuse them as well, or code tested with it could fail later with the file.
    EXPECT_THROW(store->SetString("s", "\xff\xfe"), Tessil::ArgumentException);
    EXPECT_THROW(store->SetFloat("s", std::numeric_limits<float>::quiet_NaN()), Tessil::ArgumentException);
    EXPECT_THROW(store->SetFloat("s", std::numeric_limits<float>::infinity()), Tessil::ArgumentException);
    // The value alone has MaxTextBytes bytes, so with its key and punctuation the whole text goes
    // over the limit. That is a different exception from the one for a bad value.
    EXPECT_THROW(store->SetString("big", std::string(PreferenceValues::MaxTextBytes, 'x')),
                 Tessil::InvalidOperationException);
    EXPECT_EQ(store->FindString("s"), "kept");
    // A failed set must not leave the new key in memory either.
    EXPECT_FALSE(store->HasKey("big"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStores,
    ::testing::Values(StoreKind{"Memory", [](const std::string&) { return std::make_unique<MemoryPreferences>(); }},
                      StoreKind{"File",
                                [](const std::string& folder) { return std::make_unique<FilePreferences>(folder); }}),
    [](const auto& info) { return std::string(info.param.name); });

class FilePreferencesTest : public ::testing::Test {
protected:
    TemporaryHome home;
    std::string folder = home.Path() + "/.config/varnik";
    std::string file = folder + "/prefs.json";
};

TEST_F(FilePreferencesTest, EverySetIsOnDiskBeforeItReturns) {
    {
        // The old value is written and its store closed first, so the child has to replace
        // something on disk and the parent holds no open store across the fork.
        FilePreferences prefs(folder);
        prefs.SetString("MD5", "before");
    }
    // The child is a separate process, so nothing it keeps in memory can reach the parent; only
    // the file can.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructor, no flush at exit: only what the set itself wrote counts.
        FilePreferences prefs(folder);
        prefs.SetString("MD5", "from the child");
        prefs.SetFloat("Volume", 0.75f);
        ::_exit(0);
    }
    int status = 0;
    // The file is read only after the child has ended with code 0, so a crash in the child is not
    // mistaken for a missing write.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    FilePreferences reread(folder);
    EXPECT_EQ(reread.FindString("MD5"), "from the child");
    EXPECT_EQ(reread.FindFloat("Volume"), 0.75f);
}

TEST_F(FilePreferencesTest, ValuesSurviveReopeningBitForBit) {
    // 0.1 needs enough digits to come back the same, 1.0 looks like an integer, the next extremes
    // are the largest and the smallest normal float, and 16777217 is 2^24 + 1, which a float
    // rounds to 16777216.
    const float values[] = {0.1f, 1.0f, -0.0f, 3.4028235e38f, 1.17549435e-38f, 16777217.0f};
    {
        FilePreferences prefs(folder);
        for (int i = 0; i < 6; ++i) prefs.SetFloat("f" + std::to_string(i), values[i]);
        prefs.SetInt("max", INT32_MAX);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetInt("one", 1);
    }
    // The first store is gone by now, so these values come from the file.
    FilePreferences prefs(folder);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(prefs.FindFloat("f" + std::to_string(i)), values[i]) << i;
    EXPECT_EQ(prefs.FindInt("max"), INT32_MAX);
    EXPECT_EQ(prefs.FindInt("min"), INT32_MIN);
    // An integral float stays a float and an integer stays an integer.
    EXPECT_EQ(prefs.FindInt("f1"), std::nullopt);
    EXPECT_EQ(prefs.FindFloat("one"), std::nullopt);
}

TEST_F(FilePreferencesTest, FolderAndFileAreTheUsersAlone) {
    // With a umask of 0 the system takes nothing away from the requested modes, so 0700 and 0600
    // must come from the store itself. The umask belongs to the whole process and is put back
    // right after.
    const mode_t old = ::umask(0);  // the modes must not depend on the umask
    {
        FilePreferences prefs(folder);
        prefs.SetString("MD5", "secret");
    }
    ::umask(old);
    EXPECT_EQ(ModeOf(folder), 0700);
    EXPECT_EQ(ModeOf(file), 0600);

    // A folder left open by someone else is closed again.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    // Opening alone is enough to restore the mode; nothing is set before the check.
    FilePreferences again(folder);
    EXPECT_EQ(ModeOf(folder), 0700);
    EXPECT_EQ(again.FindString("MD5"), "secret");
}

TEST_F(FilePreferencesTest, NoTemporaryFileIsLeftBehind) {
    FilePreferences prefs(folder);
    // Several sets in a row, since each one writes the file anew and could leave a temporary of
    // its own.
    for (int i = 0; i < 5; ++i) prefs.SetInt("n", i);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "prefs.json");
    }
    EXPECT_EQ(entries, 1);
}

struct BadFile {
    const char* name;
    // The exact content of the file. It is kept as a string with a length, so an empty file can be
    // a case too.
    std::string bytes;
};

// Takes the folder and file members from the plain fixture and adds only the parameter.
class UnusablePreferenceFiles : public FilePreferencesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusablePreferenceFiles, AreMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
    std::filesystem::create_directories(folder);
    WriteWhole(file, GetParam().bytes);
    // Installed before the store opens, because the warning is given during opening.
    LogRecorder log;

    FilePreferences prefs(folder);
    EXPECT_FALSE(prefs.HasKey("userId"));
    // The old bytes are kept whole under the .bad name, so a user's data can still be recovered by
    // hand.
    EXPECT_EQ(ReadWhole(file + ".bad"), GetParam().bytes);
    // Opening does not write a new file; the first set does.
    EXPECT_FALSE(Exists(file));
    const auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];

    // The new file does not touch the old bytes.
    prefs.SetString("userId", "u");
    EXPECT_EQ(ReadWhole(file + ".bad"), GetParam().bytes);
    EXPECT_EQ(FilePreferences(folder).FindString("userId"), "u");
}

// Each entry is unusable in its own way. 2147483648 is one more than INT32_MAX, 1e300 fits a
// double but not a float, and the oversized text is 8 bytes over the limit through its braces, key
// and quotes. The deep entries have up to a million brackets, which would exhaust the stack of a
// reader that recursed once per level.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusablePreferenceFiles,
    ::testing::Values(BadFile{"Truncated", R"({"userId":"abc","MD5":"12)"}, BadFile{"NotAnObject", "[1,2]"},
                      BadFile{"Empty", ""}, BadFile{"FlagValue", R"({"Sound":true})"},
                      BadFile{"NestedValue", R"({"Sound":{"x":1}})"},
                      BadFile{"IntegerOutOfRange", R"({"Sound":2147483648})"},
                      BadFile{"NumberOutOfRange", R"({"Volume":1e300})"},
                      BadFile{"Oversized", "{\"a\":\"" + std::string(PreferenceValues::MaxTextBytes, 'x') + "\"}"},
                      BadFile{"DeepArrays", std::string(1000000, '[')},
                      BadFile{"DeepInAMember", "{\"Sound\":" + std::string(500000, '[') + std::string(500000, ']') + "}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Anything but a regular file in the file's place is never waited on (a
// FIFO without a writer) and is set aside as a bad file is.
TEST_F(FilePreferencesTest, AFifoOrAFolderInTheFilesPlaceIsSetAside) {
    namespace fs = std::filesystem;
    for (const fs::file_type kind : {fs::file_type::fifo, fs::file_type::directory}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Clears the .bad entry of the round before; a name already taken would keep the next one
        // from being set aside.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::optional<Tessil::Testing::GuardedFifo> fifo;
        if (kind == fs::file_type::fifo)
            fifo.emplace(file);
        else
            fs::create_directories(file + "/inside");
        LogRecorder log;

        FilePreferences prefs(folder);
        EXPECT_FALSE(prefs.HasKey("userId"));
        // The type is read without following links and must be unchanged: the entry was renamed,
        // not opened, copied or replaced.
        EXPECT_EQ(fs::symlink_status(file + ".bad").type(), kind);
        EXPECT_FALSE(Exists(file));
        const auto warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file + "' is unusable (not a regular file)"), std::string::npos) << warnings[0];

        prefs.SetString("userId", "u");
        EXPECT_EQ(FilePreferences(folder).FindString("userId"), "u");
        if (fifo) {
            EXPECT_FALSE(fifo->Released());
        }
    }
}

// A folder that cannot be set aside (a bad file already holds the name) is
// no reason to stop the program: changes are kept in memory, one error says
// why, and the first change once the place is free saves them all.
TEST_F(FilePreferencesTest, AFolderThatStaysInThePlaceKeepsTheChangesInMemory) {
    // The folder stands where the file belongs, and the .bad name is already taken by a regular
    // file, so the folder cannot be renamed onto it.
    std::filesystem::create_directories(file);
    WriteWhole(file + ".bad", "older");
    LogRecorder log;
    FilePreferences prefs(folder);
    EXPECT_NO_THROW(prefs.SetString("userId", "u"));
    EXPECT_NO_THROW(prefs.SetInt("n", 1));
    EXPECT_EQ(prefs.FindString("userId"), "u");
    EXPECT_EQ(prefs.FindInt("n"), 1);
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.Type == Tessil::LogMessageType::Error) errors.push_back(line.Text);
    // Two sets failed to reach the disk but only one error is logged, so a lasting problem does
    // not fill the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'" + file + "' is not a file"), std::string::npos) << errors[0];
    EXPECT_EQ(ReadWhole(file + ".bad"), "older");

    // The folder is empty, so a plain remove frees the name.
    std::filesystem::remove(file);
    prefs.SetInt("n", 2);
    FilePreferences reread(folder);
    // userId was set only while the place was blocked. Finding it here shows that the next save
    // wrote all the values and not just the changed one.
    EXPECT_EQ(reread.FindString("userId"), "u");
    EXPECT_EQ(reread.FindInt("n"), 2);
}

struct ParseCase {
    const char* Name;
    std::string Json;
    std::string Reason;  // empty: accepted
};

class PreferenceText : public ::testing::TestWithParam<ParseCase> {};

// The text is read as one flat object: anything nested is refused where it
// opens, naming the member, before the rest is read.
TEST_P(PreferenceText, IsOneFlatObject) {
    PreferenceValues values;
    // One value is there beforehand, so that a refused text which cleared or partly filled the
    // store would change the count.
    values.Set("kept", 1);
    std::string reason;
    const bool ok = PreferenceValues::TryParse(GetParam().Json, values, reason);
    EXPECT_EQ(ok, GetParam().Reason.empty());
    // An accepted text has no reason to compare, and its count depends on the case.
    if (ok) return;
    EXPECT_EQ(reason, GetParam().Reason);
    EXPECT_EQ(values.Count(), 1u);  // a refused text changes nothing
}

// The nested object opens 200000 braces and closes none, yet the reason names the member "o" and
// not malformed JSON, so the refusal comes at the first brace. -2147483649 is one below INT32_MIN,
// 18446744073709551615 is 2^64 - 1, and 1e39 is above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceText,
    ::testing::Values(ParseCase{"Flat", R"({"a":1,"b":2.5,"c":"x","a":3})", ""},
                      ParseCase{"Empty", "{}", ""},
                      ParseCase{"TopArray", std::string(1000000, '['), "not a JSON object"},
                      ParseCase{"TopNumber", "12", "not a JSON object"},
                      ParseCase{"NestedArray", R"({"a":1,"deep":[[[[1]]]]})", "the value of \"deep\" is no integer, number or text"},
                      ParseCase{"NestedObject", "{\"o\":" + std::string(200000, '{'), "the value of \"o\" is no integer, number or text"},
                      ParseCase{"Flag", R"({"f":false})", "the value of \"f\" is no integer, number or text"},
                      ParseCase{"Null", R"({"n":null})", "the value of \"n\" is no integer, number or text"},
                      ParseCase{"IntegerRange", R"({"i":-2147483649})", "the integer of \"i\" is out of range"},
                      ParseCase{"UnsignedRange", R"({"u":18446744073709551615})", "the integer of \"u\" is out of range"},
                      ParseCase{"FloatRange", R"({"v":1e39})", "the number of \"v\" is out of range"},
                      ParseCase{"Trailing", R"({"a":1} x)", "not well-formed JSON"},
                      ParseCase{"Cut", R"({"a":)", "not well-formed JSON"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PreferenceText, FlatValuesKeepTheirKinds) {
    PreferenceValues values;
    std::string reason;
    ASSERT_TRUE(PreferenceValues::TryParse(R"({"a":1,"b":2.5,"c":"x","a":-3,"m":2147483647})", values, reason));
    // Five members but four keys, as "a" occurs twice.
    EXPECT_EQ(values.Count(), 4u);
    EXPECT_EQ(std::get<int32_t>(*values.Find("a")), -3);  // the last of a repeated key
    // std::get throws when the variant holds another kind, so these lines check the kind along
    // with the value.
    EXPECT_EQ(std::get<float>(*values.Find("b")), 2.5f);
    EXPECT_EQ(std::get<std::string>(*values.Find("c")), "x");
    EXPECT_EQ(std::get<int32_t>(*values.Find("m")), INT32_MAX);
}

TEST(XdgFolders, RelativeBaseFoldersAreIgnored) {
    TemporaryHome home;
    // A relative path would depend on the current folder, and an empty value counts as unset; both
    // lead to the default folders under HOME.
    home.Set("XDG_CONFIG_HOME", "relative/x");
    home.Set("XDG_DATA_HOME", "");
    EXPECT_EQ(XdgFolders::ConfigFolder(), home.Path() + "/.config/varnik");
    EXPECT_EQ(XdgFolders::DataFolder(), home.Path() + "/.local/share/varnik");

    auto prefs = FilePreferences::OpenDefault();
    prefs->SetInt("n", 1);
    EXPECT_EQ(prefs->Path(), home.Path() + "/.config/varnik/prefs.json");
    EXPECT_TRUE(Exists(home.Path() + "/.config/varnik/prefs.json"));
    // Looked up from the current folder, where a relative setting would have put the files.
    EXPECT_FALSE(Exists("relative"));

    home.Set("XDG_CONFIG_HOME", home.Path() + "/cfg");
    home.Set("XDG_DATA_HOME", home.Path() + "/data");
    // Absolute values are used, with the program's own folder added. The change shows at once, so
    // the variables are read at each call and not remembered.
    EXPECT_EQ(XdgFolders::ConfigFolder(), home.Path() + "/cfg/varnik");
    EXPECT_EQ(XdgFolders::DataFolder(), home.Path() + "/data/varnik");
}

}  // namespace
}  // namespace Platform::Services
