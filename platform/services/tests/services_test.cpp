/*
 * Checks the desktop services that depend on the machine: folders, the settings file, the device
 * identifier, network state, opening of addresses, and the sets that bundle them. Tests that touch
 * the disk first create a temporary home, because the services find their folders through HOME and
 * the XDG variables. Settings and identifiers are then checked through the values returned, the
 * files written and the warnings logged. The opener runs a small script in place of the real
 * xdg-open, and what the script writes down shows exactly what was started.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <net/if.h>
#include <sys/socket.h>
#include <thread>

#include "framework/core/testing/GuardedFifo.h"
#include "platform/services/DeviceIdentity.h"
#include "platform/services/Paths.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/testing/ServicesTestSupport.h"

namespace Platform::Services {
namespace {

using Testing::Exists;
using Testing::LogRecorder;
using Testing::ModeOf;
using Testing::ReadWhole;
using Testing::TemporaryHome;
using Testing::WriteWhole;

// ---------------------------------------------------------------- paths

TEST(XdgPathsTest, PersistentDataIsAPrivateFolderInTheDataHome) {
    // Comes first, so that the paths are worked out from the temporary folder and not from the
    // user's own.
    TemporaryHome home;
    XdgPaths paths("content/sample/");
    EXPECT_EQ(paths.PersistentDataPath(), home.Path() + "/.local/share/varnik");
    // ModeOf gives -1 for a missing path, so this also shows that the folder exists once its path
    // has been asked for.
    EXPECT_EQ(ModeOf(paths.PersistentDataPath()), 0700);
    // The slash at the end of the given folder is dropped, so callers can add "/name" without
    // doubling it.
    EXPECT_EQ(paths.StreamingAssetsPath(), "content/sample");
}

// ---------------------------------------------------------------- settings

TEST(SettingsTest, DefaultsWithoutAFile) {
    TemporaryHome home;
    // A missing file is no error: the settings open normally and every value asked for below is
    // the default.
    auto settings = FileSettings::OpenDefault();
    EXPECT_EQ(settings->Path(), home.Path() + "/.config/varnik/settings.conf");
    EXPECT_EQ(settings->PlatformNumber(), 11);
    EXPECT_FALSE(settings->DeveloperMode());
    EXPECT_EQ(settings->PublicServerAddress(), "");
    EXPECT_EQ(settings->ResourceScheme(), "http");
    EXPECT_EQ(settings->DebugUserId(), "");
    EXPECT_EQ(settings->TestOperator(), std::nullopt);
}

TEST(SettingsTest, FileValuesWithCommentsAndBadLines) {
    TemporaryHome home;
    std::filesystem::create_directories(home.Path() + "/.config/varnik");
    const std::string path = home.Path() + "/.config/varnik/settings.conf";
    WriteWhole(path,
               "# deployment\n"
               "public_server_address = game.example.org\r\n"
               "  resource_host=res.example.org:8080  \n"
               "resource_scheme = https\n"
               "\n"
               "this line has no equals sign\n"
               "platform_number = 8\n"
               "debug_user_id = 100234\n");
    LogRecorder log;
    FileSettings settings(path);
    EXPECT_EQ(settings.PublicServerAddress(), "game.example.org");
    EXPECT_EQ(settings.ResourceHost(), "res.example.org:8080");
    EXPECT_EQ(settings.ResourceScheme(), "https");
    // This value stands after the bad line, so one bad line does not end the reading.
    EXPECT_EQ(settings.PlatformNumber(), 8);
    // The debug player stays behind the developer setting.
    EXPECT_EQ(settings.DebugUserId(), "");
    const auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path + "', line 6"), std::string::npos) << warnings[0];
    // The settings keep their warnings themselves, word for word as logged.
    EXPECT_EQ(settings.Warnings(), warnings);
}

// A file that is not read at all leaves every default and says why, both in
// the log and in the warnings the program shows again once its log is up.
TEST(SettingsTest, AnOversizedFileOrAFifoIsIgnoredWithAWarning) {
    TemporaryHome home;
    const std::string folder = home.Path() + "/.config/varnik";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/settings.conf";
    // The cases share one path and must run in this order: the second removes the regular file
    // that the first one wrote.
    struct Case {
        const char* Name;
        std::function<void()> Make;
        const char* Reason;
    };
    // Declared outside the loop so that it is still there for the check after it.
    std::optional<Tessil::Testing::GuardedFifo> fifo;
    // The oversized file starts with a valid line of 20 bytes and is therefore 20 bytes over the
    // limit. Had its beginning been used, the platform number would be 8 and not the default.
    const Case cases[] = {
        {"oversized",
         [&] { WriteWhole(path, "platform_number = 8\n" + std::string(FileSettings::MaxFileBytes, '#')); },
         "(larger than 65536 bytes)"},
        {"fifo",
         [&] {
             std::filesystem::remove(path);
             fifo.emplace(path);
         },
         "(not a regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Make();
        // A new recorder for each case, so that the count of one warning is not mixed with the
        // case before.
        LogRecorder log;
        FileSettings settings(path);
        EXPECT_EQ(settings.PlatformNumber(), ISettings::DefaultPlatformNumber);
        const auto warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("'" + path + "' cannot be read " + c.Reason), std::string::npos) << warnings[0];
        EXPECT_EQ(settings.Warnings(), warnings);
    }
    EXPECT_FALSE(fifo->Released());
}

// The debug player and the operator account need the developer setting, and the account needs all
// five of its values besides. The values are set first and the switch last, so an empty answer
// comes from the switch and not from a missing value.
TEST(SettingsTest, DeveloperSettingGatesTheDebugValues) {
    MemorySettings settings;
    settings.Set(SettingKeys::DebugUserId, "100234");
    settings.Set(SettingKeys::OperatorCode, "0123456789ABCDEF");
    settings.Set(SettingKeys::OperatorUserId, "654321");
    settings.Set(SettingKeys::OperatorUserName, "654321");
    settings.Set(SettingKeys::OperatorToken, "abcdefghijklmn");
    EXPECT_EQ(settings.DebugUserId(), "");
    // "1" and "yes" do not switch the mode on, though other programs often accept them; "True"
    // with a capital does.
    for (const char* off : {"false", "1", "yes", ""}) {
        settings.Set(SettingKeys::Developer, off);
        EXPECT_FALSE(settings.DeveloperMode()) << off;
    }
    settings.Set(SettingKeys::Developer, "True");
    EXPECT_EQ(settings.DebugUserId(), "100234");
    // Four of five values are no account.
    EXPECT_EQ(settings.TestOperator(), std::nullopt);
    // The fifth value completes the account.
    settings.Set(SettingKeys::OperatorProductCode, "FEDCBA9876543210");
    auto account = settings.TestOperator();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->Operator, "0123456789ABCDEF");
    EXPECT_EQ(account->OpToken, "abcdefghijklmn");
    EXPECT_EQ(account->OpProductCode, "FEDCBA9876543210");
}

TEST(SettingsTest, MalformedPlatformNumberKeepsTheDefault) {
    MemorySettings settings;
    // A word, a fraction, a number too large for 32 bits and empty text all leave 11 in place.
    for (const char* bad : {"eleven", "11.5", "99999999999", ""}) {
        settings.Set(SettingKeys::PlatformNumber, bad);
        EXPECT_EQ(settings.PlatformNumber(), 11) << bad;
    }
}

// ---------------------------------------------------------------- device identity

TEST(DeviceIdentityTest, IdentifierIsKeptAndRenewedWhenItsFileIsGone) {
    TemporaryHome home;
    XdgPaths paths("content");
    // Asking for the path creates the folder, which the identity then writes into.
    const std::string file = paths.PersistentDataPath() + "/device-id";

    // The object is a temporary and is gone after this line, so the next one can know the
    // identifier only from the file.
    const std::string first = LinuxDeviceIdentity(paths.PersistentDataPath()).DeviceUniqueIdentifier();
    EXPECT_TRUE(LinuxDeviceIdentity::IsUuidV4(first)) << first;
    EXPECT_EQ(ModeOf(file), 0600);
    LinuxDeviceIdentity second(paths.PersistentDataPath());
    EXPECT_EQ(second.DeviceUniqueIdentifier(), first);
    EXPECT_EQ(second.DeviceUniqueIdentifier(), first);

    // Only the file carries the identifier from one object to the next; without it a new object
    // makes a new one.
    std::filesystem::remove(file);
    const std::string renewed = LinuxDeviceIdentity(paths.PersistentDataPath()).DeviceUniqueIdentifier();
    EXPECT_TRUE(LinuxDeviceIdentity::IsUuidV4(renewed));
    EXPECT_NE(renewed, first);
    // The renewed identifier is saved at once, as a single line.
    EXPECT_EQ(ReadWhole(file), renewed + "\n");
}

TEST(DeviceIdentityTest, AFileWithoutAnIdentifierIsReplacedWithAWarning) {
    TemporaryHome home;
    XdgPaths paths("content");
    const std::string file = paths.PersistentDataPath() + "/device-id";
    // A regular, readable file whose content is not an identifier: unlike a missing file, this one
    // is reported before it is replaced.
    WriteWhole(file, "not-a-uuid\n");
    LogRecorder log;
    const std::string id = LinuxDeviceIdentity(paths.PersistentDataPath()).DeviceUniqueIdentifier();
    EXPECT_TRUE(LinuxDeviceIdentity::IsUuidV4(id));
    EXPECT_EQ(ReadWhole(file), id + "\n");
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(DeviceIdentityTest, UuidFormAndDescription) {
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(LinuxDeviceIdentity::IsUuidV4(LinuxDeviceIdentity::NewUuid()));
    // Two calls in a row must differ, which a fixed value of the right form would not.
    EXPECT_NE(LinuxDeviceIdentity::NewUuid(), LinuxDeviceIdentity::NewUuid());
    // The first long entry has 36 characters, the right length, so length alone is not enough. The
    // third group must start with 4 and the fourth with 8, 9, a or b, which rules out "3def" and
    // "c123".
    for (const char* bad : {"", "0123456789abcdef0123456789abcdef0123",   // no dashes
                            "01234567-89ab-3def-8123-456789abcdef",       // version 3
                            "01234567-89ab-4def-c123-456789abcdef",       // other variant
                            "01234567-89AB-4DEF-8123-456789ABCDEF"})      // upper case
        EXPECT_FALSE(LinuxDeviceIdentity::IsUuidV4(bad)) << bad;

    TemporaryHome home;
    LinuxDeviceIdentity device(home.Path());
    EXPECT_FALSE(device.DeviceModel().empty());
    // rfind with position 0 looks only at the start of the text, so this means "begins with
    // Linux".
    EXPECT_EQ(device.OperatingSystem().rfind("Linux ", 0), 0u) << device.OperatingSystem();
    EXPECT_EQ(device.Kind(), DeviceKind::Desktop);
}

// ---------------------------------------------------------------- reachability

TEST(ReachabilityTest, NeedsAnInterfaceOtherThanLoopbackUpRunningWithAnAddress) {
    struct Case {
        const char* name;
        // One entry for each pair of interface and address family, so an interface with several
        // addresses appears several times.
        std::vector<InterfaceState> interfaces;
        bool reachable;
    };
    // Both flags are needed: the two cases that carry just one of them are not reachable.
    const unsigned up = IFF_UP | IFF_RUNNING;
    // A single usable entry is enough, whatever stands beside it. In the last case the AF_PACKET
    // entry does not count, but the AF_INET6 entry does.
    const Case cases[] = {
        {"none", {}, false},
        {"loopback only", {{up | IFF_LOOPBACK, AF_INET}, {up | IFF_LOOPBACK, AF_INET6}}, false},
        {"up but not running", {{IFF_UP, AF_INET}}, false},
        {"running but down", {{IFF_RUNNING, AF_INET}}, false},
        {"no address", {{up, 0}}, false},
        {"link-layer entry only", {{up, AF_PACKET}}, false},
        {"IPv4", {{up | IFF_LOOPBACK, AF_INET}, {up, AF_INET}}, true},
        {"IPv6", {{up, AF_PACKET}, {up, AF_INET6}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(LinuxReachability::AnyUsable(c.interfaces), c.reachable) << c.name;

    // The machine's own answer is one of the two a desktop gives.
    const auto state = LinuxReachability().InternetReachability();
    EXPECT_TRUE(state == NetworkReachability::NotReachable ||
                state == NetworkReachability::ReachableViaLocalAreaNetwork);
}

// ---------------------------------------------------------------- URL opener

// A recording "xdg-open" first on PATH: it writes one line per argument.
class UrlOpenerTest : public ::testing::Test {
protected:
    // The script appends, so several openings build up one record. It writes the argument count
    // and then each argument on its own line, and adds "leaked" if the descriptor numbered in
    // LEAK_FD is open in its process.
    void SetUp() override {
        bin = home.Path() + "/bin";
        record = home.Path() + "/opened";
        std::filesystem::create_directories(bin);
        WriteWhole(bin + "/xdg-open",
                   "#!/bin/sh\n"
                   "{ echo \"count=$#\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done;\n"
                   "  if [ -n \"$LEAK_FD\" ] && [ -e /proc/$$/fd/$LEAK_FD ]; then echo leaked; fi; } >> '" +
                       record + "'\n");
        // The file is written without the right to execute, and the search along PATH needs it.
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // The script's folder goes in front so that it is found before an installed xdg-open; the
        // rest stays because the script may need it. The new text is complete before Set changes
        // the variable that path points into.
        home.Set("PATH", bin + ":" + (path ? path : "/usr/bin:/bin"));
    }

    TemporaryHome home;
    std::string bin;
    std::string record;
};

TEST_F(UrlOpenerTest, AGoodAddressArrivesAsExactlyOneArgument) {
    // A descriptor the program holds open (a socket, say) is not the browser's.
    const int held = ::open("/dev/null", O_RDONLY);
    // 0 to 2 are the standard streams, which a child may well have open; a higher number makes an
    // inherited descriptor a clear sign.
    ASSERT_GE(held, 3);
    home.Set("LEAK_FD", std::to_string(held));
    XdgUrlOpener opener;
    ASSERT_TRUE(opener.OpenURL("https://example.org/a?b=1"));
    // The script runs in a process of its own, so its record is complete only after it has ended.
    ASSERT_TRUE(opener.WaitForChildren(std::chrono::seconds(10)));
    EXPECT_EQ(opener.Reaped(), 1u);
    // The whole text is compared, so a second argument or a "leaked" line would show up here.
    EXPECT_EQ(ReadWhole(record), "count=1\narg=https://example.org/a?b=1\n");

    // Shell syntax inside a valid address reaches the opener untouched.
    ASSERT_TRUE(opener.OpenURL("http://example.org/$(id);x='y'&z=`1`"));
    ASSERT_TRUE(opener.WaitForChildren(std::chrono::seconds(10)));
    EXPECT_EQ(ReadWhole(record),
              "count=1\narg=https://example.org/a?b=1\ncount=1\narg=http://example.org/$(id);x='y'&z=`1`\n");
    ::close(held);
}

TEST_F(UrlOpenerTest, AnythingElseIsRefusedWithAWarningAndSpawnsNothing) {
    // Besides wrong schemes, the list has a line break, a space, too great a length, a missing
    // scheme and a missing host, in one case with a user and a port around the gap. The last entry
    // begins with a dash, which a command could take for an option.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://h/x",
        "https://example.org/a\nb",
        "https://example.org/" + std::string(3 * 1024, 'a'),
        "",
        "example.org/a",
        "https://",
        "https://user@:80/",
        "https://exa mple.org/",
        "-https://example.org/",
    };
    LogRecorder log;
    XdgUrlOpener opener;
    for (const std::string& url : refused) EXPECT_FALSE(opener.OpenURL(url)) << url;
    // Nothing was started, and the missing record further down confirms it from the script's side.
    EXPECT_EQ(opener.Started(), 0u);
    // One warning for each refused address, so none is dropped silently and none is reported
    // twice.
    EXPECT_EQ(log.Warnings().size(), std::size(refused));
    // No address text reaches the log: it may carry a token.
    for (const auto& w : log.Warnings()) EXPECT_EQ(w.find("passwd"), std::string::npos) << w;
    EXPECT_FALSE(Exists(record));
}

TEST(UrlOpenerLimits, LongestAcceptedAddress) {
    std::string reason;
    const std::string prefix = "https://example.org/";
    // The prefix has 20 bytes and the filler makes up the rest, so this address has exactly
    // MaxUrlBytes bytes and the next one has one more. The limit itself is still accepted.
    EXPECT_TRUE(IsOpenableUrl(prefix + std::string(XdgUrlOpener::MaxUrlBytes - prefix.size(), 'a'), reason)) << reason;
    EXPECT_FALSE(IsOpenableUrl(prefix + std::string(XdgUrlOpener::MaxUrlBytes - prefix.size() + 1, 'a'), reason));
    // The scheme may be in capitals, and a host without a path is enough.
    EXPECT_TRUE(IsOpenableUrl("HTTP://Example.org", reason)) << reason;
}

// ---------------------------------------------------------------- the sets

TEST(ServiceSetTest, InMemorySetTouchesNoDisk) {
    ServiceSet set = ServiceSet::InMemory();
    set.Preferences->SetString("MD5", "x");
    EXPECT_EQ(set.Preferences->GetString("MD5"), "x");
    // A path that is not meant to exist, so a service that wrote to it would be noticed by the
    // last check.
    EXPECT_EQ(set.Paths->PersistentDataPath(), "/nonexistent/data");
    EXPECT_EQ(set.Settings->PlatformNumber(), 11);
    EXPECT_TRUE(set.Reachability->IsReachable());
    EXPECT_TRUE(set.UrlOpener->OpenURL("https://example.org/"));
    EXPECT_FALSE(set.UrlOpener->OpenURL("file:///etc/passwd"));
    // The cast holds because the in-memory set carries the recording opener. The refused address
    // is not in its list, so it applies a check of its own before recording.
    EXPECT_EQ(static_cast<RecordingUrlOpener&>(*set.UrlOpener).Opened(), std::vector<std::string>{"https://example.org/"});
    EXPECT_FALSE(Exists("/nonexistent"));
}

TEST(ServiceSetTest, DesktopSetLivesInTheHomeFolder) {
    TemporaryHome home;
    // The home has to be replaced before this call, since the set works out its folders from the
    // environment.
    ServiceSet set = ServiceSet::Desktop("content/sample");
    // Zero is a value like any other and is written to the file, not treated as missing.
    set.Preferences->SetInt("Sound", 0);
    // Asking for the identifier is what guarantees that its file is there for the check below.
    const std::string id = set.Device->DeviceUniqueIdentifier();
    EXPECT_TRUE(Exists(home.Path() + "/.config/varnik/prefs.json"));
    EXPECT_EQ(ReadWhole(home.Path() + "/.local/share/varnik/device-id"), id + "\n");
    EXPECT_EQ(set.Paths->StreamingAssetsPath(), "content/sample");
}

}  // namespace
}  // namespace Platform::Services
