// The login screens of the boot scene, from the scene's own layout, in the
// logged-in world (its game server answers the name window and the
// count-down from its table), and end to end in the boot world.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/BootWorld.h"
#include "app/testing/LoggedInWorld.h"
#include "client/LoginModel.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/shell/CountDownComponent.h"
#include "gui/shell/PasswordLoginRegisterComponent.h"
#include "gui/shell/ReconnectDialog.h"
#include "gui/shell/SignalWeakComponent.h"
#include "gui/shell/SimpleLoginComponent.h"
#include "gui/shell/UserNameInput.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/StringHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "protocol/BattleMessages.h"
#include "protocol/SessionMessages.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"
#include "texts/EnumTexts.h"

namespace {

using Tessil::LogMessageType;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::App::Testing::BootWorld;
using Varnik::App::Testing::KeptRecords;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Client::Rexes;
using Varnik::ClientModel::CommonDialogVo;
using Varnik::ClientModel::LoginDialogVo;
using Varnik::ClientModel::OkDialogVo;
using Varnik::ClientModel::UserNameInputVo;
using Varnik::Helpers::StatusCodeHelper;
using Varnik::Helpers::StringHelper;
using Varnik::Model::BattleBriefInfo;
using Varnik::Model::ChallengePhase;
using Varnik::Protocol::GetBattleBrief;
using Varnik::Protocol::GetBattleBriefResult;
using Varnik::Protocol::SetPlayerName;
using Varnik::Protocol::SetPlayerNameResult;
using Varnik::Views::PopUpWindowComponent;
using namespace VarnikScripts::GuiComponent;
using Strings = std::vector<std::string>;

// A newline goes before each line except the first, so {"a", "b"} gives "a\nb" with none at the
// end, and an empty list gives "". An empty entry still takes up a line, which the count-down
// tests need when they compare the panel's whole text with an absent name on top.
std::string Join(const Strings& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// The rests are fixed at 7 and 2, which is why the count-down tests expect "7" and "2" as the
// fourth and fifth lines of the panel. Cleared is left at its default, and a test that wants
// another phase sets it on the returned record.
std::shared_ptr<BattleBriefInfo> Brief(int32_t score, int32_t scoreMax) {
    auto brief = std::make_shared<BattleBriefInfo>();
    brief->Phase = ChallengePhase::None;
    brief->Score = score;
    brief->ScoreMax = scoreMax;
    brief->StepRest = 7;
    brief->TargetRest = 2;
    return brief;
}

// ---- the panels of the boot scene in the logged-in world

class LoginScreens : public ::testing::Test {
protected:
    // The order matters: log in first, then register the record keepers and the log listener, and
    // load the scene last, so that whatever its components open or log while starting is already
    // caught here.
    void SetUp() override {
        world.LogIn();
        // A failed ASSERT inside LogIn returns from LogIn alone; without this check the set-up
        // would carry on in a world that never logged in.
        ASSERT_FALSE(HasFatalFailure());
        // Offered before the scene's dialogs, so the records stay here.
        commons = world.KeepRecords<CommonDialogVo>();
        oks = world.KeepRecords<OkDialogVo>();
        // Each line of the ui log is copied into ui with its type. Tests read ui.back() for the
        // latest line, or clear ui before comparing the whole list.
        world.keep.push_back(Rexes::AddUiLog().AddActionListener(
            Tessil::Delegate<void(LogMessageType, String)>([this](LogMessageType type, String text) {
                ui.push_back({type, text.str()});
            })));
        world.engine->Scenes().LoadScene("GameBegin");
        // The scene is built, started, and its windows hide at the next drain.
        world.Step(3);
        ASSERT_NE(Object("Canvas"), nullptr);
        // The panels are pressed at once here: the logo, which would cover
        // them for its first seconds, is put away.
        Object("Canvas/Logo")->SetActive(false);
    }
    // Hidden objects too (the engine finds active ones only).
    std::shared_ptr<Platform::SceneObject> Object(const std::string& path) const {
        // Only the root has to be active for this lookup; the rest of the path is walked from it.
        // Paths given here therefore start below "GameBegin", at "Canvas", while the world's Press
        // and Type are given the full path.
        auto root = world.engine->Find("GameBegin");
        return root ? root->Find(path) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> Component(const std::string& path) const {
        // Null comes back both for a missing object and for an object without the component, so a
        // failed lookup in a test does not tell which of the two it was.
        auto object = Object(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Counts exact matches. A controller event is stored with the prefix "Event ", so its key
    // alone would match nothing.
    int Fired(const std::string& what) const {
        int n = 0;
        for (const auto& e : events) n += e == what;
        return n;
    }
    // Records the named actions of the login screens.
    void Follow() {
        // Each call adds listeners anew, so a second call in one test would double every count.
        // The name-window and count-down fixtures already call this in their set-up, and their
        // tests must not call it again.
        world.keep.push_back(Rexes::StartBoot().AddActionListener(Tessil::Delegate<void()>([this] { events.push_back("StartBoot"); })));
        world.keep.push_back(Rexes::DoLoginGame().AddActionListener(Tessil::Delegate<void()>([this] { events.push_back("DoLoginGame"); })));
        world.keep.push_back(Rexes::ForceReboot().AddActionListener(Tessil::Delegate<void()>([this] { events.push_back("ForceReboot"); })));
        world.keep.push_back(Rexes::DoControllerEvent().AddActionListener(
            Tessil::Delegate<void(String)>([this](String key) { events.push_back("Event " + key.str()); })));
    }

    LoggedInWorld world;
    std::shared_ptr<KeptRecords<CommonDialogVo>> commons;
    std::shared_ptr<KeptRecords<OkDialogVo>> oks;
    std::vector<std::pair<LogMessageType, std::string>> ui;
    // Stays empty until Follow has been called, so a check for zero proves something only after
    // that call.
    Strings events;
};

TEST_F(LoginScreens, TheSceneHoldsEveryPanelWiredAndHidesThemAtStart) {
    auto simple = Component<SimpleLoginComponent>("Canvas/SimpleLoginPanel");
    auto password = Component<PasswordLoginRegisterComponent>("Canvas/PasswordLoginPanel");
    auto name = Component<UserNameInput>("Canvas/LoginWindows/UserNameWindow");
    auto reconnect = Component<ReconnectDialog>("Canvas/LoginWindows/ReconnectWindow");
    auto signal = Component<SignalWeakComponent>("Canvas/SignalWeak");
    // The five pointers are dereferenced from here on, so a panel missing from the layout has to
    // end the test at this line.
    ASSERT_TRUE(simple && password && name && reconnect && signal);
    // The fields are weak references to widgets. IsAlive tells that the scene's layout bound each
    // one to an object that exists, which a mere lookup of the panel would not show.
    EXPECT_TRUE(simple->LoginButton.IsAlive());
    EXPECT_TRUE(password->LoginBtn.IsAlive() && password->RegistBtn.IsAlive() && password->StatusText.IsAlive());
    ASSERT_TRUE(password->PasswordText.IsAlive());
    EXPECT_EQ(password->PasswordText.Lock()->Type, Platform::ContentType::Password);
    EXPECT_TRUE(name->SubmitBtn.IsAlive() && name->UserName.IsAlive());
    EXPECT_TRUE(reconnect->RetryBtn.IsAlive() && reconnect->ReloginBtn.IsAlive());
    EXPECT_TRUE(signal->Dialog.IsAlive() && signal->SignalImg.IsAlive() && signal->LoadText.IsAlive());
    for (const char* hidden : {"SimpleLoginPanel", "PasswordLoginPanel", "BootDialog", "CountDownPanel", "SignalWeak/Dialog"})
        EXPECT_FALSE(Object(std::string("Canvas/") + hidden)->ActiveSelf()) << hidden;
    // The name window is asked for its popped-up state and not for its active flag, since opening
    // and closing are kept by its PopUpWindowComponent.
    EXPECT_FALSE(name->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
    // The count-down panel waits for the loading screen; its wiring is there.
    auto countDown = Object("Canvas/CountDownPanel");
    countDown->SetActive(true);
    auto panel = countDown->GetComponent<CountDownComponent>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Content.IsAlive() && panel->GoalBar.IsAlive());
    // The brief test indexes the three lists from 0 to 2, so their sizes have to agree.
    ASSERT_EQ(panel->Stars.size(), 3u);
    EXPECT_EQ(panel->StarsHas.size(), 3u);
    EXPECT_EQ(panel->StarsEmpty.size(), 3u);
}

// ---- the simple login panel

TEST_F(LoginScreens, TheSimplePanelShowsOnItsActionAndItsButtonHidesItAndBoots) {
    Follow();
    auto panel = Object("Canvas/SimpleLoginPanel");
    Rexes::ShowSimpleLoginDialog().Invoke();
    EXPECT_TRUE(panel->ActiveSelf());
    ASSERT_FALSE(ui.empty());
    // Showing the panel also writes an empty Info line to the ui log; the pair compares type and
    // text together.
    EXPECT_EQ(ui.back(), std::make_pair(LogMessageType::Info, std::string()));
    ASSERT_TRUE(world.Press("GameBegin/Canvas/SimpleLoginPanel/LoginButton"));
    // No step runs between the press and these checks, so hiding the panel and raising StartBoot
    // must both happen within the press itself.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Fired("StartBoot"), 1);
}

TEST_F(LoginScreens, AFailedAccountLoginOpensItsDialogOnALaterFrameWhoseButtonShowsThePanel) {
    auto panel = Object("Canvas/SimpleLoginPanel");
    Rexes::OnLoginAccountFailed().Invoke(Varnik::Model::AccountStatusCode::NoUser, String("<b>没有这个账号</b>"));
    EXPECT_TRUE(commons->Shown.empty()) << "posted to the main-thread queue";
    world.Step();
    ASSERT_EQ(commons->Shown.size(), 1u);
    const auto& dialog = commons->Shown[0];
    EXPECT_EQ(dialog->ButtonText, "确 定");
    // The record carries the tags exactly as they came in. That the dialog draws them as plain
    // characters is checked in the boot world further down.
    EXPECT_EQ(dialog->ContentText, "登录失败:\r\n<b>没有这个账号</b>");
    ASSERT_TRUE(dialog->OnClick && dialog->OnClick->Callback());
    // Emptied so that the comparison after the click sees only what the callback logs, which has
    // to be the one empty Info line of the panel being shown.
    ui.clear();
    // The kept record never reaches a dialog on screen, so the button's callback is run by hand.
    dialog->OnClick->Callback()();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(ui, (std::vector<std::pair<LogMessageType, std::string>>{{LogMessageType::Info, ""}}));
}

// Three kinds of code are tried: a running challenge, which opens nothing, a known failure, and a
// code no table is expected to hold, which must still open a dialog.
TEST_F(LoginScreens, AFailedGameLoginShowsItsStatusTextButARunningChallengeNoDialog) {
    const struct {
        const char* code;
        bool dialog;
    } cases[] = {{"ChallengingByAnotherPlayer", false}, {"TimeOut", true}, {"NoSuchCodeAtAll", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        commons->Shown.clear();
        Rexes::OnLoginGameFailed().Invoke(String(c.code));
        // The steps run for the silent case too, so a dialog posted to a later frame would still
        // be caught.
        world.Step(2);
        ASSERT_EQ(commons->Shown.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            // The expected text comes from the same helper the code is looked up with, so the test
            // holds when the wording of a status changes, and for the unknown code it accepts
            // whatever the helper falls back to.
            EXPECT_EQ(commons->Shown[0]->ContentText.str(), "登录失败:\r\n" + StatusCodeHelper::GetText(c.code));
        }
    }
}

TEST_F(LoginScreens, AnOverlongFailureMessageIsCutAtACharacterBoundary) {
    // The character used takes three bytes in UTF-8, so the message grows in threes until it is at
    // least three times the limit, and a cut at an arbitrary byte could land inside a character.
    std::string message;
    while (message.size() < 3 * SimpleLoginComponent::MaxMessageBytes) message += "登";
    Rexes::OnLoginAccountFailed().Invoke(Varnik::Model::AccountStatusCode::None, String(message));
    world.Step();
    ASSERT_EQ(commons->Shown.size(), 1u);
    // The fixed heading is taken off first, because the limit applies to the server's message
    // alone.
    const std::string shown = commons->Shown[0]->ContentText.str().substr(std::string("登录失败:\r\n").size());
    EXPECT_LE(shown.size(), SimpleLoginComponent::MaxMessageBytes);
    // Together the bounds ask for the longest run of whole characters that fits. With a limit of
    // 100, for instance, 99 bytes would pass, while 96 would be cut too early and 100 would split
    // a character.
    EXPECT_GT(shown.size(), SimpleLoginComponent::MaxMessageBytes - 3);
    EXPECT_EQ(shown.size() % 3, 0u) << "three bytes a character, none cut";
    // What is left must be the beginning of the message, unchanged.
    EXPECT_EQ(message.compare(0, shown.size(), shown), 0);
}

// ---- the password panel

TEST_F(LoginScreens, ThePasswordPanelFollowsItsPropertyAndShowsTheRecordsName) {
    auto panel = Object("Canvas/PasswordLoginPanel");
    auto component = panel->GetComponent<PasswordLoginRegisterComponent>();
    auto vo = std::make_shared<LoginDialogVo>();
    vo->NameText = String("小明");
    // The record's status text is set on purpose to something visible, so the empty status field
    // checked below shows that it was not taken over from the record.
    vo->StatusText = String("not shown");
    Rexes::LoginDialog().Value(vo);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(component->NameText.Lock()->GetText(), "小明");
    EXPECT_EQ(component->StatusText.Lock()->Content, "");
    EXPECT_EQ(component->PasswordText.Lock()->Type, Platform::ContentType::Password);
    // A null value closes the panel. An empty record, as used next, is something else: it opens
    // the panel with an empty field.
    Rexes::LoginDialog().Value(nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    // A record with an empty name empties the field.
    Rexes::LoginDialog().Value(std::make_shared<LoginDialogVo>());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(component->NameText.Lock()->GetText(), "");
    Rexes::SetLoginUserName().Invoke(String("阿强"));
    EXPECT_EQ(component->NameText.Lock()->GetText(), "阿强");
}

TEST_F(LoginScreens, EachButtonHandsTheTypedTextsToItsActionOnlyAndLocksTheLoginAFrameLater) {
    const struct {
        const char* button;
        const char* status;
        const char* action;
    } cases[] = {{"LoginBtn", "登录请求中请稍后", "login"}, {"RegistBtn", "注册请求中请稍后", "register"}};
    Strings calls;
    // Both listeners write into one list with their own prefix, so a button that raised the other
    // action, or both, would fail the comparison of the list.
    world.keep.push_back(Rexes::AccountPasswordLogin().AddActionListener(
        Tessil::Delegate<void(String, String)>([&](String n, String p) { calls.push_back("login " + n.str() + "|" + p.str()); })));
    world.keep.push_back(Rexes::AccountRegister().AddActionListener(
        Tessil::Delegate<void(String, String)>([&](String n, String p) { calls.push_back("register " + n.str() + "|" + p.str()); })));
    // An unusual text, so that finding it in a log line could not be chance.
    const std::string secret = "pa55-w0rd-secret";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        calls.clear();
        // The round before left the property false and the panel closed, so both are set up
        // afresh; otherwise the second button would be judged on the first one's leftovers.
        Rexes::BootstrapLoginAvailable().Value(true);
        Rexes::LoginDialog().Value(std::make_shared<LoginDialogVo>());
        world.Step();
        // The blanks at both ends are there to show that the name is not trimmed.
        ASSERT_TRUE(world.Type("GameBegin/Canvas/PasswordLoginPanel/NameText", " player one "));
        ASSERT_TRUE(world.Type("GameBegin/Canvas/PasswordLoginPanel/PasswordText", secret));
        // The label shows one star for each typed character, here 16, while the field itself keeps
        // the real text for the action.
        EXPECT_EQ(Object("Canvas/PasswordLoginPanel/PasswordText/Text")->GetComponent<Platform::Text>()->Content,
                  std::string(secret.size(), '*'));
        // Pressed by hand: the account module would answer a press through the pointer on the next frames.
        auto component = Component<PasswordLoginRegisterComponent>("Canvas/PasswordLoginPanel");
        (std::string(c.button) == "LoginBtn" ? component->LoginBtn : component->RegistBtn).Lock()->Click();
        // The expected entry has two blanks after the action's name: one from the listener's
        // prefix, one from the typed text. Comparing the whole list also proves that one action
        // fired, and once.
        EXPECT_EQ(calls, Strings{std::string(c.action) + "  player one |" + secret}) << "as typed, untrimmed";
        EXPECT_FALSE(Object("Canvas/PasswordLoginPanel")->ActiveSelf());
        EXPECT_EQ(component->StatusText.Lock()->Content, c.status);
        EXPECT_TRUE(Rexes::BootstrapLoginAvailable().Value()) << "the queued setter waits for the next step";
        world.Step();
        EXPECT_FALSE(Rexes::BootstrapLoginAvailable().Value());
    }
    // The password went to the two actions alone.
    for (const auto& line : world.Lines()) EXPECT_EQ(line.Text.find(secret), std::string::npos) << line.Text;
    // The ui log is a channel of its own beside the engine's lines, so it is searched separately.
    for (const auto& line : ui) EXPECT_EQ(line.second.find(secret), std::string::npos) << line.second;
}

TEST_F(LoginScreens, TheSetUpsFillTheNameFieldFromTheSavedIdOrEmptyBothFields) {
    auto component = Component<PasswordLoginRegisterComponent>("Canvas/PasswordLoginPanel");
    Varnik::Client::AppPrefs::UserId(String("saved-user"));
    component->SetupPasswordLogin();
    EXPECT_TRUE(component->Owner()->ActiveSelf());
    EXPECT_EQ(component->NameText.Lock()->GetText(), "saved-user");
    // Something is typed first, so the empty field after SetupRegister shows that it was cleared
    // and had not just stayed empty.
    component->PasswordText.Lock()->SetText("x");
    component->SetupRegister();
    EXPECT_EQ(component->NameText.Lock()->GetText(), "");
    EXPECT_EQ(component->PasswordText.Lock()->GetText(), "");
}

// ---- the player-name window

class NameWindow : public LoginScreens {
protected:
    // Tests of this fixture begin with the window already open, the actions followed and the ui
    // log holding the line that the opening wrote.
    void SetUp() override {
        LoginScreens::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Follow();
        window = Component<PopUpWindowComponent>("Canvas/LoginWindows/UserNameWindow");
        ASSERT_NE(window, nullptr);
        // Handling the record is what opens the window; the half second after it gives the window
        // time to open before a test types or presses.
        DezMapper::Global()->Handle<UserNameInputVo>(UserNameInputVo::Empty());
        world.RunFor(0.5);
    }
    int Requests() const { return world.gameServer.Count("SetPlayerName on channel 1"); }
    // The three steps run only once the count is reached, and the comma makes the result true
    // after them. If the wait runs out, nothing is stepped and false comes back.
    bool WaitForAnswer(int requests) {
        return world.WaitFor([&] { return Requests() >= requests; }) && (world.Step(3), true);
    }

    std::shared_ptr<PopUpWindowComponent> window;
};

TEST_F(NameWindow, ItsRecordPopsItUpAndLogsWhetherItPoppedNow) {
    EXPECT_TRUE(window->IsPoppedUp());
    ASSERT_FALSE(ui.empty());
    EXPECT_EQ(ui.back(), std::make_pair(LogMessageType::Debug, std::string("UserNameInput Popped = True")));
    // The window is still open from the set-up, so this second record opens nothing and the logged
    // flag is False. It tells whether this record popped the window up, not whether the window is
    // open.
    DezMapper::Global()->Handle<UserNameInputVo>(UserNameInputVo::Empty());
    EXPECT_EQ(ui.back(), std::make_pair(LogMessageType::Debug, std::string("UserNameInput Popped = False")));
}

TEST_F(NameWindow, AnEmptyNameOpensTheOkDialogAndSendsNothing) {
    ASSERT_TRUE(world.Press("GameBegin/Canvas/LoginWindows/UserNameWindow/SubmitBtn"));
    ASSERT_EQ(oks->Shown.size(), 1u);
    EXPECT_EQ(oks->Shown[0]->Message, "昵称不能空!");
    EXPECT_FALSE(oks->Shown[0]->ForceClose);
    EXPECT_FALSE(oks->Shown[0]->OnOk);
    // A request would go out some frames later, so its absence is watched for a while and not just
    // read once.
    EXPECT_FALSE(world.HappensSoon([&] { return Requests() > 0; }));
    EXPECT_TRUE(window->IsPoppedUp());
}

TEST_F(NameWindow, AnAcceptedNameRaisesTheControllerEventAndClosesTheWindow) {
    // The answer depends on the name received: a name changed on its way would be refused, no
    // event would come, and the wait below would fail.
    world.gameServer.Reply<SetPlayerName, SetPlayerNameResult>([](const SetPlayerName& r) {
        auto result = std::make_shared<SetPlayerNameResult>();
        result->IsSuccessed = r.Name == "美食家";
        return result;
    });
    ASSERT_TRUE(world.Type("GameBegin/Canvas/LoginWindows/UserNameWindow/UserName", "美食家"));
    ASSERT_TRUE(world.Press("GameBegin/Canvas/LoginWindows/UserNameWindow/SubmitBtn"));
    ASSERT_TRUE(world.WaitFor([&] { return Fired("Event GuiTypes.ktype|SetUsername") > 0; }));
    const auto names = world.gameServer.Taken<SetPlayerName>();
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const SetPlayerName& r) { return r.Name == "美食家"; }), 1);
    // The wait above ends at the first event; this asks that there was exactly one.
    EXPECT_EQ(Fired("Event GuiTypes.ktype|SetUsername"), 1);
    EXPECT_FALSE(window->IsPoppedUp());
    EXPECT_TRUE(oks->Shown.empty());
}

TEST_F(NameWindow, ANameTheServerDidNotTakeKeepsTheWindowOpenWithoutTheEvent) {
    // The result is left at its defaults, standing for a server that answers the request without
    // an error but does not report success. That is a different path from the refusal with a
    // status code in the next test.
    world.gameServer.Reply<SetPlayerName, SetPlayerNameResult>(std::make_shared<SetPlayerNameResult>());
    ASSERT_TRUE(world.Type("GameBegin/Canvas/LoginWindows/UserNameWindow/UserName", "重名"));
    ASSERT_TRUE(world.Press("GameBegin/Canvas/LoginWindows/UserNameWindow/SubmitBtn"));
    ASSERT_TRUE(WaitForAnswer(1));
    // The logged warning shows that the answer has been handled. Only after it do the missing
    // event and the open window mean anything.
    ASSERT_TRUE(world.WaitFor([&] {
        return world.LinesContaining(Platform::LogType::Warning, "SetPlayerName was not accepted") > 0;
    }));
    EXPECT_EQ(Fired("Event GuiTypes.ktype|SetUsername"), 0);
    EXPECT_TRUE(window->IsPoppedUp());
}

TEST_F(NameWindow, ARefusalShowsTheStatusTextAndTheWindowStaysOpenForAnotherTry) {
    world.gameServer.Refuse<SetPlayerName>("RequestIsInvalid");
    ASSERT_TRUE(world.Type("GameBegin/Canvas/LoginWindows/UserNameWindow/UserName", "名字"));
    ASSERT_TRUE(world.Press("GameBegin/Canvas/LoginWindows/UserNameWindow/SubmitBtn"));
    ASSERT_TRUE(world.WaitFor([&] { return !oks->Shown.empty(); }));
    EXPECT_EQ(oks->Shown[0]->Message.str(), StatusCodeHelper::GetText("RequestIsInvalid"));
    EXPECT_EQ(Fired("Event GuiTypes.ktype|SetUsername"), 0);
    EXPECT_TRUE(window->IsPoppedUp());
    // The list holds one entry for each request, so this checks the channel and also that the
    // refused name was sent only once.
    EXPECT_EQ(world.gameServer.ChannelsOf("SetPlayerName"), std::vector<int32_t>{1});
}

// ---- the reconnect dialog

TEST_F(LoginScreens, TheReconnectDialogRebootsOnReloginAndRetryAndItsCallbacksDoNothing) {
    Follow();
    auto dialog = Component<ReconnectDialog>("Canvas/LoginWindows/ReconnectWindow");
    int runs = 0;
    // Both callbacks raise the same counter, so a single zero covers the two of them.
    dialog->SetupDialog([&runs] { ++runs; }, [&runs] { ++runs; });
    EXPECT_TRUE(dialog->HasCallbacks());
    EXPECT_TRUE(dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press("GameBegin/Canvas/LoginWindows/ReconnectWindow/RetryBtn"));
    // The retry press has raised none of the followed actions, so the one ForceReboot counted
    // below comes from the relogin button.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(runs, 0);
    dialog->ReloginBtn.Lock()->Click();
    EXPECT_EQ(Fired("ForceReboot"), 1);
    EXPECT_EQ(runs, 0);
}

// ---- the weak-signal indicator

TEST_F(LoginScreens, TwoWeakSignalsStartOneBlinkAndAStrongOneStopsIt) {
    auto signal = Component<SignalWeakComponent>("Canvas/SignalWeak");
    auto image = signal->SignalImg.Lock();
    auto& tweens = world.engine->Tweens();
    // The scene's own opening tweens (the logo's) end first, so that what
    // is counted below is the blink alone.
    world.RunFor(3.5);
    // Counted against a baseline, because other tweens of the scene may still be running and the
    // blink has to add exactly one.
    const int before = tweens.ActiveCount();
    // Red at first, so the white found below proves that starting the indicator resets the image's
    // colour.
    image->GraphicColor = Platform::Color(1, 0, 0, 1);
    Rexes::IsGameSignalWeak().Value(true);
    // The same value again must not start a second blink. Two on one image would show as a count
    // of before + 2.
    Rexes::IsGameSignalWeak().Value(true);
    EXPECT_TRUE(signal->Visible());
    EXPECT_TRUE(signal->Dialog.Lock()->ActiveSelf());
    EXPECT_EQ(image->GraphicColor, Platform::Color(1, 1, 1, 1));
    EXPECT_EQ(signal->LoadText.Lock()->Content, "信号弱");
    EXPECT_EQ(tweens.ActiveCount(), before + 1);
    // It blinks back and forth without end.
    world.RunFor(0.15);
    // The blink started at full opacity, so a lower alpha after 0.15 seconds shows that it is the
    // alpha that moves.
    EXPECT_LT(image->GraphicColor.a, 1.0f);
    world.RunFor(3.0);
    // A tween that ended by itself would have left the count by now; the blink lasts until the
    // signal is strong again.
    EXPECT_EQ(tweens.ActiveCount(), before + 1);
    Rexes::IsGameSignalWeak().Value(false);
    EXPECT_FALSE(signal->Visible());
    EXPECT_FALSE(signal->Dialog.Lock()->ActiveSelf());
    EXPECT_EQ(tweens.ActiveCount(), before);
    // Nothing is left to end on this image, so stopping the blink removed the tween and did not
    // merely hide the dialog.
    EXPECT_EQ(tweens.Kill(image.get()), 0);
}

// ---- the count-down panel

class CountDown : public LoginScreens {
protected:
    // The panel is left inactive, so a test can prepare the server's answer before the first poll
    // goes out.
    void SetUp() override {
        LoginScreens::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Follow();
        panelObject = Object("Canvas/CountDownPanel");
        panel = panelObject->GetComponent<CountDownComponent>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(Rexes::TargetGameServerConfig().Value(), nullptr);
        // The polls ask for this player. With an id of 0 the panel sends none, and the tests that
        // wait for a poll would run out of time without a clear reason.
        ASSERT_GT(Rexes::TargetGameServerConfig().Value()->PlayerId, 0);
    }
    int Polls() const { return world.gameServer.Count("GetBattleBrief on channel 5"); }
    // Activates the panel (as the loading screen does) and waits for the first answer.
    void Open() {
        // The first poll leaves on the first frame after this, so the reply or refusal a test
        // wants must be in place before Open is called.
        panelObject->SetActive(true);
        world.Step();
        EXPECT_TRUE(world.WaitFor([&] { return Polls() >= 1; }));
        world.Step(5);
    }
    float BarWidth() const { return panel->GoalBar.Lock()->GetRect().width; }
    std::string Content() const { return panel->Content.Lock()->Content; }

    std::shared_ptr<Platform::SceneObject> panelObject;
    std::shared_ptr<CountDownComponent> panel;
};

TEST_F(CountDown, TheFirstPollGoesOutOnTheFirstFrameAndThenEveryThreeSeconds) {
    // An answer without a brief and without leave to log in neither changes nor closes the panel,
    // so only the rhythm of the polls is at work here.
    world.gameServer.Reply<GetBattleBrief, GetBattleBriefResult>(std::make_shared<GetBattleBriefResult>());
    // The player the last poll the server took asked for, 0 before one.
    const auto asked = [&] {
        const auto polls = world.gameServer.Taken<GetBattleBrief>();
        return polls.empty() ? int64_t{0} : polls.back().PlayerId;
    };
    panelObject->SetActive(true);
    world.Step();
    // Waits for the count and for a readable request, so the player compared next is the one
    // really asked for and not the placeholder 0.
    ASSERT_TRUE(world.WaitFor([&] { return Polls() == 1 && asked() != 0; }));
    EXPECT_EQ(asked(), Rexes::TargetGameServerConfig().Value()->PlayerId);
    EXPECT_EQ(world.gameServer.ChannelsOf("GetBattleBrief"), std::vector<int32_t>{5});
    world.RunFor(2.5);
    EXPECT_EQ(Polls(), 1);
    // The two runs add up to 3.1 seconds: none but the first poll within 2.5, the second just
    // after 3.
    world.RunFor(0.6);
    ASSERT_TRUE(world.WaitFor([&] { return Polls() == 2; }));
}

TEST_F(CountDown, ABriefShowsItsSixLinesTheBarAndTheStars) {
    auto result = std::make_shared<GetBattleBriefResult>();
    // A name with markup in it. The panel's text is rich text, so an unescaped name would colour
    // the line instead of showing its tags.
    result->ChallengingPlayerName = String("<color=red>大胃王</color>");
    result->Brief = Brief(120, 200);
    result->Brief->Phase = ChallengePhase::Challenge;
    result->Brief->Cleared = true;
    world.gameServer.Reply<GetBattleBrief, GetBattleBriefResult>(result);
    // The bar is measured against its background, so the expected widths follow the layout and are
    // not written down as pixels.
    const float width = Object("Canvas/CountDownPanel/GoalBarBg")->GetComponent<Platform::RectTransform>()->GetRect().width;
    Open();
    // The server has the poll; its answer may take a few more frames.
    ASSERT_TRUE(world.WaitFor([&] { return !Content().empty(); }));
    EXPECT_EQ(Content(), Join({StringHelper::EscapeRichText("<color=red>大胃王</color>"),
                               Varnik::Model::Texts::ChallengePhaseText::GetText(ChallengePhase::Challenge), "120", "7", "2",
                               "已通关"}));
    EXPECT_TRUE(panel->Content.Lock()->RichText) << "the name is escaped, not shown as plain text";
    // 120 of 200 is 0.6 of the background's width.
    EXPECT_FLOAT_EQ(BarWidth(), width * 0.6f);
    // The number of stars is taken from the brief itself. With 2, for example, indexes 0 and 1
    // show the full picture and index 2 the empty one.
    const int stars = result->Brief->GetStar();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->Stars[i].Lock()->SpriteAsset, i < stars ? panel->StarsHas[i] : panel->StarsEmpty[i]) << i;
    EXPECT_TRUE(panelObject->ActiveSelf()) << "no login allowed yet";
    EXPECT_EQ(Fired("DoLoginGame"), 0);
}

// 300 of 200 would be 1.5 and is held at 1, 50 of 200 is 0.25, and -40 of 200 is held at 0. A
// maximum of 0 needs a rule of its own: 80 / 0 is infinite in floating point, and limiting that
// would fill the bar, where an empty one is expected.
TEST_F(CountDown, TheBarIsFullAboveTheMaximumAndEmptyWithoutOne) {
    const struct {
        int32_t score, scoreMax;
        float fill;
    } cases[] = {{300, 200, 1.0f}, {50, 200, 0.25f}, {-40, 200, 0.0f}, {80, 0, 0.0f}, {80, -5, 0.0f}};
    const float width = Object("Canvas/CountDownPanel/GoalBarBg")->GetComponent<Platform::RectTransform>()->GetRect().width;
    panelObject->SetActive(true);
    world.Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + "/" + std::to_string(c.scoreMax));
        auto result = std::make_shared<GetBattleBriefResult>();
        result->Brief = Brief(c.score, c.scoreMax);
        // The replies are handed over directly, so each case is checked at once without waiting
        // for a poll.
        panel->OnBrief(result);
        EXPECT_FALSE(std::isnan(BarWidth()));
        EXPECT_FLOAT_EQ(BarWidth(), width * c.fill);
    }
    // NaN is neither below 0 nor above 1, so limiting by comparison alone can let it through; the
    // bar must come out empty.
    panel->UpdateProgressBar(std::nanf(""));
    EXPECT_FLOAT_EQ(BarWidth(), 0.0f);
}

TEST_F(CountDown, AReplyWithAbsentFieldsShowsEmptyLinesAndWithoutABriefChangesNothing) {
    panelObject->SetActive(true);
    world.Step();
    auto result = std::make_shared<GetBattleBriefResult>();
    // A marker text: if it is still there after the reply, the reply without a brief wrote
    // nothing.
    panel->Content.Lock()->Content = "before";
    panel->OnBrief(result);
    EXPECT_EQ(Content(), "before");
    result->Brief = std::make_shared<BattleBriefInfo>();
    panel->OnBrief(result);
    EXPECT_EQ(Content(), Join({"", Varnik::Model::Texts::ChallengePhaseText::GetText(ChallengePhase::None), "0", "0", "0",
                               "未通关"}));
    // A long name is cut, never inside a character, and still escaped.
    std::string name;
    while (name.size() < 4 * CountDownComponent::MaxTextBytes) name += "吃";
    result->ChallengingPlayerName = String(name);
    panel->OnBrief(result);
    // The name is the first of the six lines, so it ends at the first newline.
    const std::string first = Content().substr(0, Content().find('\n'));
    EXPECT_LE(first.size(), StringHelper::EscapeRichText(name.substr(0, CountDownComponent::MaxTextBytes)).size());
    // The division drops the remainder, which gives the largest multiple of three within the
    // limit: 100 would become 33 * 3 = 99. Cutting comes before escaping, so the escaped line may
    // be longer than the limit.
    EXPECT_EQ(first, StringHelper::EscapeRichText(name.substr(0, CountDownComponent::MaxTextBytes / 3 * 3)));
    // Star indexes outside the lists change nothing.
    panel->StarGet(99);
    panel->StarGet(-1);
    // The lists hold three entries, 0 to 2. These calls have no result to compare; the test asks
    // that they return.
    panel->SetStarEmpty(7);
    panel->SetStarEmpty(-2);
}

TEST_F(CountDown, AFailedPollShowsTheStatusTextAndPollingGoesOn) {
    world.gameServer.Refuse<GetBattleBrief>("TimeOut");
    Open();
    ASSERT_TRUE(world.WaitFor([&] { return !Content().empty(); }));
    // A failure replaces the whole content with one text, escaped like the name because the same
    // rich text shows it.
    EXPECT_EQ(Content(), StringHelper::EscapeRichText(StatusCodeHelper::GetText("TimeOut")));
    world.RunFor(3.1);
    EXPECT_TRUE(world.WaitFor([&] { return Polls() >= 2; }));
    EXPECT_TRUE(panelObject->ActiveSelf());
}

TEST_F(CountDown, CanLoginClosesThePanelStopsThePollingAndLogsInOnce) {
    auto result = std::make_shared<GetBattleBriefResult>();
    // No brief is set: the leave to log in is enough by itself.
    result->CanLogin = true;
    world.gameServer.Reply<GetBattleBrief, GetBattleBriefResult>(result);
    Open();
    ASSERT_TRUE(world.WaitFor([&] { return Fired("DoLoginGame") > 0; }));
    EXPECT_FALSE(panelObject->ActiveSelf());
    // A late reply of an earlier poll logs in no second time.
    panel->OnBrief(result);
    // Seven seconds would hold two more polls at one every three seconds, so the count of 1 below
    // shows that closing the panel stopped them.
    world.RunFor(7.0);
    EXPECT_EQ(Fired("DoLoginGame"), 1);
    EXPECT_EQ(Polls(), 1);
}

TEST_F(CountDown, WithoutAPlayerToAskForItPollsNothing) {
    auto login = std::make_shared<Varnik::LoginModel::UserLoginResultV2>();
    login->PlayerId = 0;
    // Replaces the login that the set-up checked for a positive id, before the panel is activated
    // and would read it.
    Rexes::TargetGameServerConfig().Value(login);
    panelObject->SetActive(true);
    // Long enough for the poll of the first frame and for the one due after three seconds; neither
    // may go out.
    world.RunFor(3.5);
    EXPECT_FALSE(world.HappensSoon([&] { return Polls() > 0; }));
}

// ---- end to end in the boot world

class BootLogin : public ::testing::Test, protected BootWorld {
protected:
    void StartInTheBootScene() {
        Start();
        engine->Scenes().LoadScene("GameBegin");
        Step(3);
    }
    // The logo plays its three seconds, then the loading screen starts the boot.
    void PlayTheLogo() {
        // Counted before the logo plays, so the wait is for a new StartBoot and not satisfied by
        // an earlier one.
        const std::size_t before = Count("StartBoot");
        RunFor(3.0);
        ASSERT_TRUE(WaitFor([&] { return Count("StartBoot") > before; }));
    }
    // The world keeps the common dialogs it is handed; here the scene's own shows them.
    void ShowDialogsOnScreen() {
        // Goes through the handler collections, passes over those for other records, and takes the
        // world's keeper out of the one for CommonDialogVo. From then on dialogs->Shown stays
        // empty, and what opens has to be read from the scene.
        for (const auto& collection : DezMapper::Global()->HandlerTypes()) {
            if (!(collection->RequestType() == Tessil::Dez::Mapping::DezType::Of<CommonDialogVo>())) continue;
            // Held as a pointer to the interface, because the key is built from it and the same
            // object can have another address when seen through another base.
            const Tessil::Dez::Mapping::IDezHandler<CommonDialogVo>* kept = dialogs.get();
            collection->Remove(Tessil::Dez::Mapping::DezMappingKey{kept, typeid(void)});
        }
    }
};

TEST_F(BootLogin, ARefusedDeviceLoginShowsTheServersMessageAndItsButtonBringsTheLoginPanelBack) {
    // Scripted before the world starts, so the boot's very first login already meets the refusal.
    loginServer.ScriptLogin(Varnik::Model::AccountStatusCode::NoUser);
    loginServer.ScriptNotice("<b>服务器维护中</b>");
    StartInTheBootScene();
    ShowDialogsOnScreen();
    auto dialog = engine->Find("GameBegin")->Find("Canvas/BootDialog");
    auto panel = engine->Find("GameBegin")->Find("Canvas/SimpleLoginPanel");
    ASSERT_TRUE(dialog && panel);
    PlayTheLogo();
    ASSERT_TRUE(WaitFor([&] { return dialog->ActiveSelf(); }));
    // The world's keeper got nothing, so the dialog on screen is the scene's own and the record
    // was not taken twice.
    EXPECT_TRUE(dialogs->Shown.empty());
    auto content = dialog->Find("Content")->GetComponent<Platform::Text>();
    EXPECT_EQ(content->Content, "登录失败:\r\n<b>服务器维护中</b>");
    EXPECT_FALSE(content->RichText) << "the server's tags are shown, not read";
    EXPECT_EQ(dialog->Find("UpdateBtn/Label")->GetComponent<Platform::Text>()->Content, "确 定");
    // The login panel must wait for the dialog's button; the failure alone does not bring it up.
    EXPECT_FALSE(panel->ActiveSelf());

    ASSERT_TRUE(Press("GameBegin/Canvas/BootDialog/UpdateBtn"));
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());

    // The panel's button boots again, and this time the login goes through.
    loginServer.ScriptLogin(std::nullopt);
    // With no scripted code and no notice, the next login gets the server's ordinary answer.
    loginServer.ScriptNotice(std::nullopt);
    ASSERT_TRUE(Press("GameBegin/Canvas/SimpleLoginPanel/LoginButton"));
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1; }));
    EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(BootLogin, AChallengedGameLoginShowsTheBriefUntilTheServerLetsTheLoginThrough) {
    // Atomic because the reply may be made on another thread than the one the test runs on.
    std::atomic<bool> canLogin{false};
    gameServer.RefuseLoginsWith(Challenged);
    // The answer is built anew for each poll, so changing canLogin during the test changes what
    // the next poll brings.
    gameServer.Reply<GetBattleBrief, GetBattleBriefResult>([&canLogin](const GetBattleBrief& r) {
        auto result = std::make_shared<GetBattleBriefResult>();
        result->ChallengingPlayerName = String("挑战者" + std::to_string(r.PlayerId));
        result->Brief = Brief(90, 300);
        result->CanLogin = canLogin.load();
        return result;
    });
    StartInTheBootScene();
    auto panelObject = engine->Find("GameBegin")->Find("Canvas/CountDownPanel");
    ASSERT_NE(panelObject, nullptr);
    // The loading screen opens the panel when the boot asks for it.
    PlayTheLogo();
    auto panel = panelObject->GetComponent<CountDownComponent>();
    // The panel is active before its first answer has arrived, so the text is waited for as well.
    ASSERT_TRUE(WaitFor([&] { return panelObject->ActiveSelf() && !panel->Content.Lock()->Content.empty(); }));
    EXPECT_EQ(panel->Content.Lock()->Content,
              Join({StringHelper::EscapeRichText("挑战者" + std::to_string(Varnik::App::Testing::BootLoginServer::PlayerId)),
                    Varnik::Model::Texts::ChallengePhaseText::GetText(ChallengePhase::None), "90", "7", "2", "未通关"}));
    EXPECT_TRUE(dialogs->Shown.empty()) << "a running challenge is no failure";
    EXPECT_EQ(Count("LoadMainUI"), 0u);
    // Several polls may have gone out by now, so only the first one's channel is looked at.
    EXPECT_EQ(gameServer.ChannelsOf("GetBattleBrief").front(), 5);

    // The attack ends: the next poll lets the login through.
    gameServer.RefuseLoginsWith("");
    // Set after the refusal is lifted. The other way round, a poll in between could start a login
    // that the server still turns away.
    canLogin = true;
    // No button is pressed: the poll's answer closes the panel and raises the login, which then
    // leads on to the main screen.
    ASSERT_TRUE(WaitFor([&] { return Count("LoadMainUI") == 1; }));
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_TRUE(LoggedIn());
    EXPECT_TRUE(dialogs->Shown.empty());
}

}  // namespace
