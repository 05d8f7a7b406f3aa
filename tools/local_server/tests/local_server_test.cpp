// The local server against the client's own network modules: a device login
// and a game login, the name set, and a second server over the same data
// folder handing the same device its named player back.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/DataStage.h"
#include "app/tests/NetworkModuleFixture.h"
#include "app/testing/ContentPack.h"
#include "client/ProtocolSender.h"
#include "protocol/ShopMessages.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/GameData.h"
#include "model/player/PlayerCardDeck.h"
#include "model/registry/ModelData.h"
#include "protocol/ProtocolCatalog.h"
#include "tools/local_server/LocalServer.h"

namespace {

using Varnik::Client::Rexes;
using Varnik::Tools::LocalPlayer;
using Varnik::Tools::LocalServer;
using Varnik::Tools::LocalServerOptions;

// Returns a path where nothing exists: whatever stood there is deleted, and the folder is not
// created. The process id keeps parallel runs apart, but the same name in one process gives the
// same path again, so calling this a second time also cleans up after the first use. Take it only
// once while a server is using the folder.
std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("varnik_local_server_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// Port 0 asks the system for a free port, so two servers can run side by side. The real numbers
// are known only once the server stands, through LoginPort(), GamePort() and HttpPort().
LocalServerOptions FreePorts(const std::filesystem::path& data) {
    LocalServerOptions options;
    options.Content = VARNIK_SAMPLE_CONTENT;
    options.Data = data;
    options.LoginPort = 0;
    options.GamePort = 0;
    options.HttpPort = 0;
    return options;
}

// One GET on a fresh connection, bounded by a receive timeout; the whole answer.
std::string HttpGet(int port, const std::string& path) {
    // A failed connection gives an empty answer and a broken one gives what had arrived, so a
    // caller sees the failure when it compares the text.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Ten seconds for each recv call, not for the whole exchange.
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // "Connection: close" asks the server to hang up after its answer. The loop below relies
        // on that: it reads no Content-Length, and on a connection kept open it would sit out the
        // timeout.
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        (void)::send(fd, request.data(), request.size(), 0);
        char buffer[4096];
        // Ends when the peer closes (0), on an error or timeout (-1), or once 16 MiB (1 << 24
        // bytes) are held. The size is tested after the read, so the block that arrives past the
        // limit is dropped.
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0 && answer.size() < (1u << 24);)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

// Gives what follows the first blank line, or an empty string when the headers never ended. For
// "HTTP/1.1 200 OK\r\n\r\nabc" the blank line is found at 15 and the body starts at 19, past its
// four characters.
std::string Body(const std::string& answer) {
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

// The expected lists come from packing the same sample content a second time into a folder of its
// own, so the two packings must agree to the byte for the comparison to hold.
TEST(LocalServer, ServesThePackedVersionListsAndPrintsItsPorts) {
    const auto data = FreshFolder("http");
    LocalServer server(FreePorts(data));
    const auto files = Varnik::App::ContentPack::Pack(VARNIK_SAMPLE_CONTENT, FreshFolder("expected"));
    const std::string answer = HttpGet(server.HttpPort(), "/Android/Version/VersionNum.xml");
    // rfind with start 0 can match only at the very beginning, which makes this a prefix test. The
    // first 200 characters are printed on failure to show the status that came instead.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, 200);
    EXPECT_EQ(Body(answer), Varnik::App::ContentPack::VersionNumXml(files));
    EXPECT_EQ(Body(HttpGet(server.HttpPort(), "/Android/Version/VersionMD5.xml")),
              Varnik::App::ContentPack::VersionMD5Xml(files));
    EXPECT_EQ(server.ResourceAddress(), "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/");
    EXPECT_EQ(server.ReadyLine(), "local server ready: login " + std::to_string(server.LoginPort()) + ", game " +
                                      std::to_string(server.GamePort()) + ", http " + std::to_string(server.HttpPort()));
    // The options asked for port 0, so a 0 here would mean the server repeats the request instead
    // of telling the port it was given.
    EXPECT_NE(server.LoginPort(), 0);
    EXPECT_NE(server.GamePort(), 0);
    std::filesystem::remove_all(data);
    // FreshFolder already deletes the folder on the way to returning its path; the outer call then
    // finds nothing, which remove_all accepts.
    std::filesystem::remove_all(FreshFolder("expected"));
}

// A start that cannot listen has to fail in the constructor. `first` stays alive through the whole
// test because it holds the ports the others collide with.
TEST(LocalServer, APortInUseStopsTheStartWithAnError) {
    const auto data = FreshFolder("busy");
    LocalServer first(FreePorts(data));
    auto options = FreePorts(FreshFolder("busy2"));
    options.LoginPort = first.LoginPort();
    EXPECT_ANY_THROW(LocalServer second(options));
    // Built anew so that the login port is free again and the HTTP port alone can cause the
    // failure.
    options = FreePorts(FreshFolder("busy2"));
    options.HttpPort = first.HttpPort();
    EXPECT_ANY_THROW(LocalServer second(options));
    // Past 65535, the highest TCP port. It has to be refused as it is; cut to 16 bits it would
    // become 4464 and could start without complaint.
    options.HttpPort = 70000;
    EXPECT_ANY_THROW(LocalServer second(options));
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(FreshFolder("busy2"));
}

TEST(LocalServer, EachDeviceKeepsItsOwnPlayerAndNameAcrossRuns) {
    const auto data = FreshFolder("players");
    int64_t a = 0, b = 0;
    {
        // The inner scope destroys this server before `again` opens the same folder, so what the
        // second one knows can only have come from the disk.
        LocalServer server(FreePorts(data));
        const LocalPlayer first = server.PlayerOfDevice("device-a");
        // The tab and the line break check that a device id may hold the very characters that
        // could split a record in a file of lines.
        const LocalPlayer second = server.PlayerOfDevice("device b\twith\nbreaks");
        a = first.Id;
        b = second.Id;
        EXPECT_NE(a, b);
        EXPECT_TRUE(first.Name.empty());
        EXPECT_EQ(server.PlayerOfDevice("device-a").Id, a);
        // The id stays with the device, while the token differs from one call to the next.
        EXPECT_NE(server.PlayerOfDevice("device-a").Token, first.Token);
        EXPECT_TRUE(server.SetName(b, "小明"));
        EXPECT_FALSE(server.SetName(a, ""));
        // One character over the limit. Together with the empty name above, it must leave device-a
        // nameless, which is checked after the restart; 999 is an id that was never handed out.
        EXPECT_FALSE(server.SetName(a, std::string(LocalServer::MaxNameLength + 1, 'x')));
        EXPECT_FALSE(server.SetName(999, "nobody"));
    }
    LocalServer again(FreePorts(data));
    EXPECT_EQ(again.PlayerOfDevice("device b\twith\nbreaks").Id, b);
    EXPECT_EQ(again.Player(b)->Name, "小明");
    EXPECT_EQ(again.PlayerOfDevice("device-a").Name, "");
    std::filesystem::remove_all(data);
}

// Record is static and works from a LocalPlayer alone, so this test needs neither a server nor a
// data folder.
TEST(LocalServer, ANewPlayerOwnsFourSamplePetsTwoOfThemInDeckAWhoseProfessionBothFit) {
    // With no server running, the test loads the sample content itself, before the record is built
    // and before PlayerConfig and PetInfo are looked up.
    Varnik::App::DataStage::Load(VARNIK_SAMPLE_CONTENT);
    LocalPlayer player;
    player.Id = 7;
    const auto record = LocalServer::Record(player);
    std::vector<std::string> owned;
    for (const auto& pet : record->Pets) owned.push_back(pet->Pet.str());
    // Compares the order as well as the contents.
    EXPECT_EQ(owned, (std::vector<std::string>{"Pet.Tabby", "Pet.Hawk", "Pet.Corgi", "Pet.Dragon"}));
    EXPECT_EQ(record->EquipPetAttackSlots, 2);
    ASSERT_EQ(record->CardDecks.size(), 1u);
    const auto& deck = *record->CardDecks[0];
    // An ASSERT, since the lines below index into the deck. It always has six places: two hold
    // pets and the other four must be there with an empty key, not be left out.
    ASSERT_EQ(deck.Cards.size(), 6u);
    EXPECT_EQ(deck.Cards[0].str(), "Pet.Tabby");
    EXPECT_EQ(deck.Cards[1].str(), "Pet.Hawk");
    for (size_t i = 2; i < deck.Cards.size(); ++i) EXPECT_TRUE(deck.Cards[i].IsNullOrEmpty()) << i;
    // A profession of its own, unlocked, one a deck may take, that each of
    // its pets fits (no card shows the mismatch nor loses its food).
    using Varnik::Model::CardProfession;
    EXPECT_EQ(deck.Profession, LocalServer::StarterProfession);
    EXPECT_NE(deck.Profession, CardProfession::Neutral);
    ASSERT_TRUE(record->CharacterAbility);
    // The whole list is compared, so the deck's profession must be the only one unlocked.
    EXPECT_EQ(record->CharacterAbility->Professions, std::vector<CardProfession>{deck.Profession});
    const auto config = Varnik::Model::PlayerConfig::Default();
    ASSERT_TRUE(config);
    const auto& listed = config->CardDeckProfessions;
    EXPECT_NE(std::find(listed.begin(), listed.end(), deck.Profession), listed.end());
    for (size_t i = 0; i < 2; ++i) {
        const auto info = Varnik::Model::ModelData::Get<Varnik::Model::PetInfo>(deck.Cards[i]);
        ASSERT_TRUE(info) << deck.Cards[i].str();
        // A pet fits when it is Neutral or has the deck's own profession. Only the first two cards
        // are looked up, as the other places are empty and have no PetInfo.
        EXPECT_TRUE(info->Profession == CardProfession::Neutral || info->Profession == deck.Profession)
            << deck.Cards[i].str();
    }
}

TEST(LocalServer, TriggersSwitchedOffAreKeptForTheNextLoginWithinBounds) {
    const auto data = FreshFolder("triggers");
    LocalServer server(FreePorts(data));
    const auto id = server.PlayerOfDevice("dev-t").Id;
    // The cases run in order against one server and build on each other. Guide.Card and Guide.Shop
    // go off, Guide.Card goes off again without a second entry, and Guide.Shop comes back on,
    // which leaves Guide.Card alone. Switching on a trigger that was never off is accepted and
    // stores nothing. An unknown player, an empty key and a key one character too long are
    // refused.
    struct Case {
        int64_t player;
        std::string key;
        bool enabled, accepted;
    } cases[] = {
        {id, "Guide.Card", false, true},   {id, "Guide.Shop", false, true}, {id, "Guide.Card", false, true},
        {id, "Guide.Shop", true, true},    {id, "Never.Off", true, true},   {id + 1, "Guide.Home", false, false},
        {id, "", false, false},            {id, std::string(LocalServer::MaxTriggerKeyLength + 1, 'k'), false, false},
    };
    for (const auto& c : cases) {
        // Cut to 20 characters because the last key is longer than the limit and would flood the
        // trace.
        SCOPED_TRACE(c.key.substr(0, 20));
        EXPECT_EQ(server.SetTrigger(c.player, c.key, c.enabled), c.accepted);
    }
    const auto record = LocalServer::Record(*server.Player(id));
    ASSERT_EQ(record->DisabledClientGlobalTriggers.size(), 1u);
    EXPECT_EQ(record->DisabledClientGlobalTriggers[0].str(), "Guide.Card");
    // A bounded number of triggers off; one already off may be sent again.
    for (std::size_t i = 1; i < LocalServer::MaxDisabledTriggers; ++i)
        ASSERT_TRUE(server.SetTrigger(id, "T" + std::to_string(i), false));
    // Guide.Card and T1 up to T(MaxDisabledTriggers - 1) fill the list exactly, so the next new
    // key is refused. Sending Guide.Card again adds nothing and passes even when full, and
    // switching T1 on frees the one place that OneTooMany then takes.
    EXPECT_FALSE(server.SetTrigger(id, "OneTooMany", false));
    EXPECT_TRUE(server.SetTrigger(id, "Guide.Card", false));
    EXPECT_TRUE(server.SetTrigger(id, "T1", true));
    EXPECT_TRUE(server.SetTrigger(id, "OneTooMany", false));
    std::filesystem::remove_all(data);
}

// Each line holds an id, the device in hex and the name in hex, or "-" for no name. A line that
// breaks this form is skipped by itself, and the reader goes on with the next.
TEST(LocalServer, ADamagedPlayersFileLosesOnlyItsBadLines) {
    const auto data = FreshFolder("damaged");
    std::filesystem::create_directories(data);
    {
        // Written before any server starts, which is why the folder had to be created by hand
        // above. Binary mode keeps the line ends exactly as given.
        std::ofstream out(data / LocalServer::PlayersFile, std::ios::binary);
        out << "3 6465762d31 e5b08fe6988e\n"         // dev-1, 小明
            << "4 zz 00\n"                          // not hex
            << "5 6465762d31 -\n"                   // dev-1 again
            << "-2 6465762d32 -\n"                  // a bad id
            << "6 6465762d33\n"                     // cut short
            << std::string(100000, '7') << '\n'     // far too long
            << "8 6465762d34 - extra\n"             // a field too many
            << "9 6465762d35 -\n";                  // dev-5, no name
    }
    const auto players = LocalServer::ReadPlayers(data / LocalServer::PlayersFile);
    // Only ids 3 and 9 remain. When a device turns up twice the earlier line wins, so dev-1 stays
    // with player 3 and id 5 is dropped.
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players.at(3).Device, "dev-1");
    EXPECT_EQ(players.at(3).Name, "小明");
    EXPECT_EQ(players.at(9).Device, "dev-5");
    EXPECT_EQ(players.at(9).Name, "");
    LocalServer server(FreePorts(data));
    // dev-2 stood only on a refused line, so it counts as a new device. It gets 10, one past the
    // highest id kept, and so cannot collide with a player read from the file.
    EXPECT_EQ(server.PlayerOfDevice("dev-2").Id, 10);
    std::filesystem::remove_all(data);
}

// The client's account and game modules, pointed at the local server.
class LocalServerClient : public VarnikAppTest::NetworkModules {
protected:
    // Call it before LogIn, and only with a running server, whose ports are not known until it has
    // bound them.
    void StartAt(LocalServer& server) {
        Start();
        Varnik::App::Testing::SelectEndPoints(Tessil::String("127.0.0.1"), server.LoginPort(), server.GamePort());
    }
    // A device login, then a game login through to its finish.
    void LogIn() {
        DeviceLogin();
        // Events of an earlier login would satisfy the wait below at once. This matters when a
        // test logs in twice, as the restart test does.
        fired.clear();
        GameLogin();
        // The wait also ends on a failure, so a refused login is reported with its own message and
        // not as a timeout. A failed ASSERT leaves only this helper, not the test that called it,
        // which is why tests check GameData before reading from it.
        ASSERT_TRUE(WaitFor([&] {
            return std::find(fired.begin(), fired.end(), "OnLoginGameFinished") != fired.end() || !gameFailures.empty();
        }));
        ASSERT_TRUE(gameFailures.empty()) << gameFailures[0];
    }
    // Sends the name on the game connection; the server's answer, or null.
    std::optional<bool> SetName(const std::string& name) {
        auto request = std::make_shared<Varnik::Protocol::SetPlayerName>();
        request->Name = Tessil::String(name);
        // Shared with the callbacks by value: a reply that comes after the wait has given up still
        // writes to live memory, not to a stack frame that is gone.
        auto answer = std::make_shared<std::optional<bool>>();
        auto failed = std::make_shared<std::atomic<bool>>(false);
        Varnik::Client::VarnikClientGlobal::Sender()
            ->SendSetPlayerName(request, Tessil::Networking::NetworkDeliveryMethods::Default, 1)
            ->OnResult([answer](const std::shared_ptr<Varnik::Protocol::SetPlayerNameResult>& r) { *answer = r->IsSuccessed; })
            .OnError([failed](const std::shared_ptr<Tessil::ErrorResult>&) { failed->store(true); });
        // EXPECT, because a gtest ASSERT cannot be used in a function that returns a value. After
        // an error or a timeout the result stays null, whereas false means the server did answer
        // and refused the name.
        EXPECT_TRUE(WaitFor([&] { return answer->has_value() || failed->load(); }));
        return *answer;
    }
};

TEST_F(LocalServerClient, TheMainUIsVitalityStepAndDailyResetAreAnswered) {
    const auto data = FreshFolder("main-ui");
    LocalServer server(FreePorts(data));
    StartAt(server);
    LogIn();
    const auto before = Tessil::DateTime::UtcNow();
    auto vitality = std::make_shared<std::optional<Tessil::DateTime>>();
    Varnik::Client::VarnikClientGlobal::Sender()
        ->SendVitalityRecover(std::make_shared<Varnik::Protocol::VitalityRecover>(),
                              Tessil::Networking::NetworkDeliveryMethods::Default, 2)
        ->OnResult([vitality](const std::shared_ptr<Varnik::Protocol::VitalityRecoverResult>& r) {
            // An answer without success leaves the value unset, so it shows up as the wait running
            // out.
            if (r->Success) *vitality = r->RecoverTime;
        });
    ASSERT_TRUE(WaitFor([&] { return vitality->has_value(); }));
    // The second of slack lets through a time slightly behind `before`, such as one cut to whole
    // seconds.
    EXPECT_GE(**vitality, before.AddSeconds(-1));
    auto reset = std::make_shared<std::optional<Tessil::DateTime>>();
    Varnik::Client::VarnikClientGlobal::Sender()
        ->SendDailyResetTime(std::make_shared<Varnik::Protocol::DailyResetTime>(),
                             Tessil::Networking::NetworkDeliveryMethods::Default, 2)
        ->OnResult([reset](const std::shared_ptr<Varnik::Protocol::DailyResetTimeResult>& r) {
            if (r->Success) *reset = r->Time;
        });
    ASSERT_TRUE(WaitFor([&] { return reset->has_value(); }));
    // The coming midnight: after now, within a day, on the hour.
    EXPECT_GT(**reset, before);
    // Equality is allowed because a login at exactly midnight has a full day to the next one.
    EXPECT_LE(**reset, before.AddDays(1));
    // Date() drops the time of day, so the two are equal only at midnight itself.
    EXPECT_EQ(**reset, (*reset)->Date());
    std::filesystem::remove_all(data);
}

TEST_F(LocalServerClient, ATriggerSwitchAndAnErrorReportAreAnswered) {
    const auto data = FreshFolder("trigger");
    LocalServer server(FreePorts(data));
    StartAt(server);
    LogIn();
    ASSERT_TRUE(Rexes::GameData().Value());
    const auto id = Rexes::GameData().Value()->Id;
    const auto sender = Varnik::Client::VarnikClientGlobal::Sender();
    // Folds both callbacks into one value: "ok" for a result, the status code for an error, "?"
    // for an error without an object. The wait then ends either way and the comparison names what
    // happened.
    auto outcome = std::make_shared<std::optional<std::string>>();
    auto trigger = std::make_shared<Varnik::Protocol::SetClientGlobalTrigger>();
    trigger->Key = Tessil::String("Guide.Card");
    trigger->Enabled = false;
    sender->SendSetClientGlobalTrigger(trigger, Tessil::Networking::NetworkDeliveryMethods::Default, 2)
        ->OnResult([outcome](const std::shared_ptr<Varnik::Protocol::SetClientGlobalTriggerResult>&) { *outcome = "ok"; })
        .OnError([outcome](const std::shared_ptr<Tessil::ErrorResult>& e) { *outcome = e ? e->StatusCode.str() : "?"; });
    ASSERT_TRUE(WaitFor([&] { return outcome->has_value(); }));
    EXPECT_EQ(**outcome, "ok");
    // Looks into the server itself, since an answer alone would not prove that the switch was
    // stored.
    EXPECT_EQ(server.Player(id)->DisabledTriggers, (std::set<std::string>{"Guide.Card"}));
    // A key the server will not keep is refused as a bad request.
    outcome->reset();
    // The same request goes out again with only the key changed; Enabled is still false. The
    // outcome had to be emptied first, or the wait would end on the earlier "ok".
    trigger->Key = Tessil::String("");
    sender->SendSetClientGlobalTrigger(trigger, Tessil::Networking::NetworkDeliveryMethods::Default, 2)
        ->OnResult([outcome](const std::shared_ptr<Varnik::Protocol::SetClientGlobalTriggerResult>&) { *outcome = "ok"; })
        .OnError([outcome](const std::shared_ptr<Tessil::ErrorResult>& e) { *outcome = e ? e->StatusCode.str() : "?"; });
    ASSERT_TRUE(WaitFor([&] { return outcome->has_value(); }));
    EXPECT_EQ(**outcome, "BadRequest");
    outcome->reset();
    auto report = std::make_shared<Varnik::Protocol::DebugClientError>();
    // The line break makes this a report of more than one line, which must be accepted too.
    report->Error = Tessil::String("Resource not found : PetCard/Pet.Mole\nat the card page");
    sender->SendDebugClientError(report, Tessil::Networking::NetworkDeliveryMethods::Default, 6)
        ->OnResult([outcome](const std::shared_ptr<Varnik::Protocol::DebugClientErrorResult>&) { *outcome = "ok"; })
        .OnError([outcome](const std::shared_ptr<Tessil::ErrorResult>& e) { *outcome = e ? e->StatusCode.str() : "?"; });
    ASSERT_TRUE(WaitFor([&] { return outcome->has_value(); }));
    EXPECT_EQ(**outcome, "ok");
    std::filesystem::remove_all(data);
}

TEST_F(LocalServerClient, ANewDeviceLogsInNamelessAndItsNameOutlivesARestart) {
    const auto data = FreshFolder("client");
    {
        // Lives only in this block, so its ports and data folder are released before the second
        // server starts.
        LocalServer server(FreePorts(data));
        StartAt(server);
        LogIn();
        ASSERT_TRUE(Rexes::GameData().Value());
        const auto id = Rexes::GameData().Value()->Id;
        // Asking by the device id the client logs in with must find the player it was given, not
        // create another.
        EXPECT_EQ(server.PlayerOfDevice(VarnikClientTest::LoopbackLoginServer::DeviceId).Id, id);
        EXPECT_FALSE(Rexes::GameData().Value()->PlayerNameCreated);
        EXPECT_EQ(Rexes::GameData().Value()->PlayerName.str(), "");
        EXPECT_EQ(SetName("小明"), std::optional<bool>(true));
        // The server pushes the name taken: the client's record shows it at once.
        EXPECT_TRUE(WaitFor([&] { return Rexes::GameData().Value()->PlayerName.str() == "小明"; }));
        // A refused name must not wipe the one already set, as the next line checks on the server.
        EXPECT_EQ(SetName(""), std::optional<bool>(false));
        EXPECT_EQ(server.Player(id)->Name, "小明");
    }
    // The client keeps running; a new server over the same data folder.
    LocalServer again(FreePorts(data));
    // The new server has bound ports of its own, so the client must be pointed at them before it
    // logs in again.
    Varnik::App::Testing::SelectEndPoints(Tessil::String("127.0.0.1"), again.LoginPort(), again.GamePort());
    LogIn();
    ASSERT_TRUE(Rexes::GameData().Value());
    EXPECT_EQ(Rexes::GameData().Value()->PlayerName.str(), "小明");
    EXPECT_TRUE(Rexes::GameData().Value()->PlayerNameCreated);
    std::filesystem::remove_all(data);
}

}  // namespace

TEST_F(LocalServerClient, TheShopsPurchasesAreAnsweredAndACardPurchasePushesItsNewCountFirst) {
    const auto data = FreshFolder("shop");
    LocalServer server(FreePorts(data));
    StartAt(server);
    LogIn();
    // Held for the whole test. The purchases below read their counts through it, so a push has to
    // update this very record and not put a new one in its place.
    const auto player = Rexes::GameData().Value();
    ASSERT_TRUE(player);
    EXPECT_NE(std::find(player->OpenedGameSystem.begin(), player->OpenedGameSystem.end(),
                        Varnik::Model::GameSystemEnum::ShopCard),
              player->OpenedGameSystem.end());
    ASSERT_EQ(player->ShopCardItems.size(), std::size(LocalServer::ShopOffers));
    const auto sender = Varnik::Client::VarnikClientGlobal::Sender();
    // `times` is the running total after each case, not the amount bought: 2, then 2 + 1 = 3, and
    // still 3 after both refusals. The order of the cases therefore matters. It is read from item
    // 0, which has to be Pet.Fox.
    struct Case {
        const char* card;
        int32_t count;
        std::string outcome;
        int32_t times;
    } cases[] = {
        {"Pet.Fox", 2, "ok", 2},
        {"Pet.Fox", 1, "ok", 3},
        {"Pet.Dragon", 1, "BadRequest", 3},
        {"Pet.Fox", 0, "BadRequest", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " x" + std::to_string(c.count));
        auto request = std::make_shared<Varnik::Protocol::ShopBuyCard>();
        request->Card = Tessil::String(c.card);
        request->Count = c.count;
        auto outcome = std::make_shared<std::optional<std::string>>();
        // Starts at -1, which no purchase count can be, and is filled inside the reply callback.
        // Reading the count only after the wait would also pass if the push came behind the reply.
        auto timesAtReply = std::make_shared<int32_t>(-1);
        sender->SendShopBuyCard(request, Tessil::Networking::NetworkDeliveryMethods::Default, 1)
            ->OnResult([outcome, timesAtReply, player](const std::shared_ptr<Varnik::Protocol::ShopBuyCardResult>&) {
                *timesAtReply = player->ShopCardItems[0]->Times;
                *outcome = "ok";
            })
            .OnError([outcome](const std::shared_ptr<Tessil::ErrorResult>& e) { *outcome = e ? e->StatusCode.str() : "?"; });
        ASSERT_TRUE(WaitFor([&] { return outcome->has_value(); }));
        EXPECT_EQ(**outcome, c.outcome);
        EXPECT_EQ(player->ShopCardItems[0]->Times, c.times);
        // A refused purchase never reaches the result callback, so its timesAtReply is still -1.
        if (c.outcome == "ok") {
            EXPECT_EQ(*timesAtReply, c.times) << "the push comes ahead of the reply";
        }
    }
    // A reply without rewards is stored as -1, which ends the wait but fails the check for more
    // than 0. An error is not listened for and shows as the wait running out.
    auto gold = std::make_shared<std::optional<int32_t>>();
    sender->SendShopOpenChest(std::make_shared<Varnik::Protocol::ShopOpenChest>(),
                              Tessil::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult([gold](const std::shared_ptr<Varnik::Protocol::ShopOpenChestResult>& r) {
            *gold = r && r->Rewards ? r->Rewards->Gold : -1;
        });
    ASSERT_TRUE(WaitFor([&] { return gold->has_value(); }));
    EXPECT_GT(**gold, 0);
    std::filesystem::remove_all(data);
}
