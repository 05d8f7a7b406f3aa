/*
 * Drives the client from start to game login as a chain of registry actions. StartBoot makes a
 * fresh download manager and asks for the version check; the answer leads to a new application, a
 * resource update, or straight to the data bundles. A finished resource update goes round through
 * the version check again, while loaded bundles lead to the account login and then the game login.
 * Failures mostly end in a one-button dialog whose click repeats a step or the whole boot.
 * Deferred callbacks hold _alive weakly and do nothing once the module is gone.
 */
#include "app/Bootstrapper.h"

#include <string_view>
#include <utility>
#include <variant>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "client/LoginModel.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/viewmodels/DialogVos.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace Varnik::App {

using AssetsBundles::ResourceDownloadManager;
using Client::AppPrefs;
using Client::BootStatusCode;
using Client::Rexes;
using Data::ClientText;
using Tessil::LogMessageType;
using Tessil::String;

Bootstrapper::Bootstrapper(std::shared_ptr<Platform::Services::IReachability> reachability,
                           std::shared_ptr<Platform::Services::IUrlOpener> urlOpener)
    : _reachability(std::move(reachability)), _urlOpener(std::move(urlOpener)) {
    if (!_reachability) throw Tessil::ArgumentNullException("reachability");
    if (!_urlOpener) throw Tessil::ArgumentNullException("urlOpener");
    // OnLoginGameFailed later looks codes up through this helper.
    Helpers::StatusCodeHelper::Initialize();
}

Bootstrapper::~Bootstrapper() {
    // The token goes first, so deferred work that still fires while the listeners are being
    // disposed already finds the module gone.
    _alive.reset();
    try {
        // Exceptions stop here because one that leaves a destructor ends the process.
        if (Listeners) Listeners->Dispose();
    } catch (...) {
    }
}

void Bootstrapper::OnStart() {
    // The module lives as long as the process and its subscriptions go with
    // it, so the listeners may hold it plainly.
    Listeners += Rexes::StartBoot().AddActionListener([this] { StartBoot(); });
    Listeners += Rexes::OnNetworkError().AddActionListener([] {});
    Listeners += Rexes::DoDownloadApp().AddActionListener([this] { DoDownloadApp(); });
    Listeners += Rexes::DoDownloadVersionInfo().AddActionListener([this] { DoDownloadVersionInfo(); });
    Listeners += Rexes::OnCheckVersionOK().AddActionListener([this] { OnCheckVersionOK(); });
    Listeners += Rexes::DoLoginAccount().AddActionListener([this] { DoLoginAccount(); });
    // The login screen shows the failure.
    Listeners += Rexes::OnLoginAccountFailed().AddActionListener([](Model::AccountStatusCode, String) {});
    Listeners += Rexes::OnLoginAccountFinished().AddActionListener([this](int64_t id) { OnLoginAccountFinished(id); });
    Listeners += Rexes::DoLoginGame().AddActionListener([this] { DoLoginGame(); });
    Listeners += Rexes::OnLoginGameFailed().AddActionListener([this](String code) { OnLoginGameFailed(code); });
    const auto& loaded = Rexes::IsAssetBundleLoaded();
    // Both values matter here: true moves the boot on to the login, false reports a bundle
    // failure. The login flag below acts on true alone.
    Listeners += loaded.Tree()->AddDataListener<bool>(loaded.Path(), [this](bool value) {
        if (value) {
            OnDownloadAssetBundleFinished();
        } else {
            OnDownloadAssetBundleFailed();
        }
    });
    const auto& successful = Rexes::GameLoginSuccessful();
    Listeners += successful.Tree()->AddDataListener<bool>(successful.Path(), [this](bool value) {
        if (value) OnLoginGameFinished();
    });
    // This choice decides which branch DoLoginAccount takes.
    _loginMode = LoginMode::MachineCode;
}

void Bootstrapper::Progress(LogMessageType level, const std::string& text) { Rexes::AddUiLog().Invoke(level, String(text)); }

void Bootstrapper::OpenDialog(const std::string& content, const char* button, std::function<void()> onClick) {
    auto dialog = std::make_shared<ClientModel::CommonDialogVo>();
    dialog->ContentText = String(content);
    dialog->ButtonText = String(button);
    // A dialog can stay open longer than this module lives, so the click checks the token before
    // it runs a handler that may hold a plain pointer to the module.
    const std::weak_ptr<int> alive = _alive;
    dialog->OnClick = Tessil::Box(Tessil::Delegate<void()>([alive, onClick = std::move(onClick)] {
        if (!alive.expired()) onClick();
    }));
    Mapper()->Handle<ClientModel::CommonDialogVo>(dialog);
}

void Bootstrapper::OpenDialog(const char* content, const char* button, std::function<void()> onClick) {
    OpenDialog(std::string(content), button, std::move(onClick));
}

// ---- network check and version check

void Bootstrapper::StartBoot() {
    // A manager whose own callback is running stays until the next boot.
    if (_inManagerCallback == 0) {
        _retired.clear();
        _resVersionManager.reset();
    } else if (_resVersionManager) {
        // Destroying the manager here would destroy the function that is still on the call stack.
        // For example, a finished update calls DoRequestUrl at depth 1; if that leads to StartBoot
        // before returning, the old manager is parked and freed by a later boot that starts at
        // depth 0.
        _retired.push_back(std::move(_resVersionManager));
    }
    _resVersionManager = std::make_unique<ResourceDownloadManager>();
    // Clearing the flag keeps a bundle failure left over from the previous boot from opening a
    // dialog in this one.
    _awaitingBundles = false;
    DoRequestUrl();
}

void Bootstrapper::DoRequestUrl() {
    Rexes::BootStatus().Value(BootStatusCode::RequestingUrl);
    Progress(LogMessageType::Info, ClientText::Boot_CheckVersion_Start());
    if (!_reachability->IsReachable()) {
        // The retry repeats only this step, so the manager made by StartBoot is kept.
        OpenDialog(NoNetworkText, RetryButton, [this] { DoRequestUrl(); });
        return;
    }
    Rexes::AccountCheckServerVersion().Invoke();
}

void Bootstrapper::OnCheckVersionOK() {
    Progress(LogMessageType::Info, ClientText::Boot_CheckVersion_Finished());
    AppPrefs::DownloadFinished(true);
    Rexes::BootStatus().Value(BootStatusCode::DownloadAssetBundle);
    Progress(LogMessageType::Info, ClientText::Boot_DownLoadFile_Start());
    // Missing lists leave the cache as it was: the bundles are read all the same.
    ResourceDownloadManager::ParseDownloadedVersionInfo();
    // The flag is set before the action is invoked, because a bundle may fail inside that call and
    // the failure handler ignores failures while the flag is false.
    _awaitingBundles = true;
    Rexes::DownloadAssetbundle().Invoke();
}

// ---- data bundles

void Bootstrapper::OnDownloadAssetBundleFinished() {
    _awaitingBundles = false;
    Progress(LogMessageType::Info, ClientText::Boot_DownloadFile_Finished());
    // After the property change has reached all its listeners.
    const std::weak_ptr<int> alive = _alive;
    Tessil::QueuedAction::Do([alive, this] {
        // The action runs later from a queue, so the token is tested before the module is used.
        if (!alive.expired()) DoLoginAccount();
    });
}

void Bootstrapper::OnDownloadAssetBundleFailed() {
    // Only a pass of this boot counts, and it offers one dialog however many
    // of its bundles fail; the data module has logged each failure.
    if (!_awaitingBundles || Rexes::BootStatus().Value() != BootStatusCode::DownloadAssetBundle) return;
    // The first failure clears the flag. With three broken bundles, the first opens the dialog and
    // the other two return at the check above.
    _awaitingBundles = false;
    OpenDamagedFilesDialog(true);
}

void Bootstrapper::OpenDamagedFilesDialog(bool restartBoot) {
    // With restartBoot false, the check after a resource download failed and only that download is
    // repeated. With true, the files passed but a bundle could not be read, so the boot starts
    // over from the version check.
    OpenDialog(DamagedFilesText, DownloadAgainButton, [this, restartBoot] {
        // The click may come when no manager exists, so one is made on demand.
        if (!_resVersionManager) _resVersionManager = std::make_unique<ResourceDownloadManager>();
        _resVersionManager->DeleteAllFilesAndReset();
        if (!restartBoot) {
            DoDownloadVersionInfo();
            return;
        }
        // Bundles that were fetched but cannot be read: with the folder gone
        // and the update marked unfinished, the next version check sends no
        // resource address and the server asks for a full update.
        AppPrefs::DownloadFinished(false);
        Rexes::StartBoot().Invoke();
    });
}

// ---- new application

void Bootstrapper::DoDownloadApp() {
    Progress(LogMessageType::Info, ClientText::Boot_DownloadApp_Start());
    OpenDialog(NewAppText, DownloadNowButton, [this] { OpenAppAddressAndQuit(); });
}

void Bootstrapper::OpenAppAddressAndQuit() {
    // The address comes from the login server: only a web address is handed
    // to the device, and a refused one does not keep the client from quitting.
    const std::string url = Rexes::TargetAppUrl().Value().str();
    std::string reason;
    if (!Platform::Services::IsOpenableUrl(url, reason)) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("The download address of the new client was not opened: " + reason));
    } else if (!_urlOpener->OpenURL(url)) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("The download address of the new client could not be opened."));
    }
    // The quit is requested on each path: address opened, address refused, or opening failed.
    Rexes::HandleApplicationQuit().Invoke();
}

// ---- resource update

void Bootstrapper::DoDownloadVersionInfo() {
    Rexes::BootStatus().Value(BootStatusCode::DownloadVersionInfo);
    Progress(LogMessageType::Info, ClientText::Boot_DownloadVersionInfo_Start());
    AppPrefs::ResoureUrl(Rexes::TargetResUrl().Value());
    // The update is marked unfinished before the download begins and finished only after the
    // checksum check, so a client that stops halfway is still marked unfinished at its next start.
    AppPrefs::DownloadFinished(false);
    if (!_resVersionManager) _resVersionManager = std::make_unique<ResourceDownloadManager>();
    const std::weak_ptr<int> alive = _alive;
    // Counts how deep the code is inside the manager's callbacks. The destructor lowers the count
    // on every way out, early returns and exceptions included, so StartBoot can rely on zero
    // meaning that none is running.
    struct InCallback {
        int32_t& Depth;
        explicit InCallback(int32_t& depth) : Depth(depth) { ++Depth; }
        ~InCallback() { --Depth; }
    };
    _resVersionManager->DownLoadVersionInfo(
        [alive, this] {
            if (alive.expired()) return;
            // The token is tested before this line because the counter is a member of the module.
            InCallback in(_inManagerCallback);
            if (!ResourceDownloadManager::Md5ConsistencyCheck()) {
                OpenDamagedFilesDialog(false);
                return;
            }
            // From here the files count as complete, and the boot goes back through the version
            // check instead of going directly to the bundles.
            AppPrefs::DownloadFinished(true);
            Progress(LogMessageType::Info, ClientText::Boot_DownloadVersionInfo_Finished());
            DoRequestUrl();
        },
        [alive, this] {
            if (alive.expired()) return;
            InCallback in(_inManagerCallback);
            Progress(LogMessageType::Error, ClientText::GetBoot_DownloadVersionInfo_ErrorFormat(std::string_view("")));
            // The click comes after this callback and downloads again with the same manager,
            // unless a new boot has replaced it by then.
            OpenDialog(DownloadFailedText, DownloadAgainButton, [this] { DoDownloadVersionInfo(); });
        });
}

// ---- account login

void Bootstrapper::DoLoginAccount() {
    Rexes::BootStatus().Value(BootStatusCode::LoginAccount);
    Progress(LogMessageType::Debug, ClientText::Boot_LoginAccount_Start());
    switch (_loginMode) {
        case LoginMode::MachineCode:
            Rexes::AccountAndroidMachineCodeLogin().Invoke();
            break;
        case LoginMode::CPAndroid:
            Rexes::AccountAndroidCPLogin().Invoke();
            break;
        case LoginMode::Password: {
            const String userId = AppPrefs::UserId();
            const String md5 = AppPrefs::MD5();
            // A stored login needs both values; if either is empty, the player gets the login
            // panel.
            if (userId.IsNullOrEmpty() || md5.IsNullOrEmpty()) {
                ShowLoginPanel();
            } else {
                Rexes::AccountMD5Login().Invoke(userId, md5);
            }
            break;
        }
        // In this mode no login is sent, and the boot waits at this status.
        case LoginMode::None:
            break;
    }
}

void Bootstrapper::ShowLoginPanel() {
    // The value is queued, so its listeners are not run within this call, whereas the dialog value
    // below is set directly.
    Rexes::BootstrapLoginAvailable().SetValueQueued(true);
    auto panel = std::make_shared<ClientModel::LoginDialogVo>();
    panel->NameText = String("");
    panel->StatusText = String("");
    Rexes::LoginDialog().Value(panel);
}

void Bootstrapper::OnLoginAccountFinished(int64_t) {
    Progress(LogMessageType::Info, ClientText::Boot_LoginAccount_Finished());
    const auto config = Rexes::TargetGameServerConfig().Value();
    // The config must exist, name a host and have a port other than 0; a host with port 0 is
    // treated like no config at all.
    if (config && !config->GameSeverIP.IsNullOrEmpty() && config->GameServerPort != 0) {
        // Setting null takes the login dialog away before the game login starts; when no dialog
        // was open this changes nothing of note.
        Rexes::LoginDialog().Value(nullptr);
        DoLoginGame();
        return;
    }
    // A result that names no game server: the boot cannot go on, so the
    // player is told and may boot again.
    const std::string text = ClientText::Boot_LoginAccount_ConfigError();
    Progress(LogMessageType::Info, text);
    // The retry starts the whole boot, because the config comes with the account login and
    // repeating the game login alone would meet the same one.
    OpenDialog(text, RetryButton, [] { Rexes::StartBoot().Invoke(); });
}

// ---- game login

void Bootstrapper::DoLoginGame() {
    Rexes::BootStatus().Value(BootStatusCode::LoginGame);
    Progress(LogMessageType::Info, ClientText::Boot_LoginGame_Start());
    Rexes::GameLogin().Invoke();
}

void Bootstrapper::OnLoginGameFinished() { Progress(LogMessageType::Info, ClientText::Boot_LoginGame_Finished()); }

void Bootstrapper::OnLoginGameFailed(const String& code) {
    const auto value = Helpers::StatusCodeHelper::GetEnumObject(code.str());
    // An unknown code leaves the pointer null, and so does a code that belongs to another status
    // enum; the next line returns for both.
    const auto* game = value ? std::get_if<Model::VarnikStatusCode>(&*value) : nullptr;
    // Just one status code is handled here: it reports the running challenge and opens the
    // countdown dialog. Other codes leave the boot status and the dialogs as they are.
    if (!game || *game != Model::VarnikStatusCode::ChallengingByAnotherPlayer) return;
    Progress(LogMessageType::Info, ClientText::Boot_LoginGame_InChallenge());
    Rexes::CountDownDialog().Value(Tessil::LudraDez::EmptyVo::Empty());
}

}  // namespace Varnik::App
