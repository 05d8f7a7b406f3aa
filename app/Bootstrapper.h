#pragma once
// The boot: from the loading screen to a logged-in game connection. It only
// decides the order of the steps, publishes "Bootstrap.Values.BootStatus",
// writes the progress lines of the on-screen log and opens the boot dialogs;
// the steps themselves belong to the modules that answer the registry's
// actions (login server, resource update, data bundles, game server).
//
// Every stop of the boot leaves the player a way on: each dialog's button
// repeats its step or restarts the boot. A bundle that fails to load and a
// login result without a game server, which would otherwise leave the boot
// waiting for ever, open a dialog whose button boots again.
//
// Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppNamespace.h"
#include "app/ResourceDownloadManager.h"
#include "client/OpSettings.h"
#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/ludra/LudraDezApplication.h"
#include "platform/services/Reachability.h"
#include "platform/services/UrlOpener.h"

namespace Varnik::App {

class Bootstrapper final : public Tessil::LudraDez::DezModule {
    TESSIL_CLASS(Bootstrapper, Tessil::LudraDez::DezModule)

    // The boot dialogs' texts.
    static constexpr const char* NoNetworkText = "请开启网络连接";
    static constexpr const char* RetryButton = "重试";
    static constexpr const char* NewAppText = "需要下载新客户端";
    static constexpr const char* DownloadNowButton = "立即下载";
    static constexpr const char* DownloadFailedText = "网络出错，重新下载";
    static constexpr const char* DownloadAgainButton = "重新下载";
    static constexpr const char* DamagedFilesText = "数据描述文件已埙坏";

    using LoginMode = Client::OpSettings::LoginMode;

    // The device's network state and its URL opener. ArgumentNullException
    // for a missing one.
    Bootstrapper(std::shared_ptr<Platform::Services::IReachability> reachability,
                 std::shared_ptr<Platform::Services::IUrlOpener> urlOpener);
    ~Bootstrapper() override;

    // Subscribes the boot's listeners and sets the login mode to MachineCode.
    void OnStart() override;

    // The steps, each one a listener of its registry entry.
    void StartBoot();
    void DoRequestUrl();
    void OnCheckVersionOK();
    void OnDownloadAssetBundleFinished();
    void OnDownloadAssetBundleFailed();
    void DoDownloadApp();
    void DoDownloadVersionInfo();
    void DoLoginAccount();
    void OnLoginAccountFinished(int64_t playerId);
    void DoLoginGame();
    void OnLoginGameFinished();
    void OnLoginGameFailed(const Tessil::String& code);

    LoginMode GetLoginMode() const noexcept { return _loginMode; }
    void SetLoginMode(LoginMode mode) noexcept { _loginMode = mode; }
    // The resource update of the current boot run (null before the first).
    AssetsBundles::ResourceDownloadManager* ResVersionManager() const noexcept { return _resVersionManager.get(); }

private:
    void ShowLoginPanel();
    // Opens the one-button common dialog; the button runs `onClick` while
    // the module is alive.
    void OpenDialog(const char* content, const char* button, std::function<void()> onClick);
    void OpenDialog(const std::string& content, const char* button, std::function<void()> onClick);
    void OpenDamagedFilesDialog(bool restartBoot);
    void OpenAppAddressAndQuit();
    static void Progress(Tessil::LogMessageType level, const std::string& text);

    std::shared_ptr<Platform::Services::IReachability> _reachability;
    std::shared_ptr<Platform::Services::IUrlOpener> _urlOpener;
    std::unique_ptr<AssetsBundles::ResourceDownloadManager> _resVersionManager;
    // Managers replaced while one of their own callbacks ran: they go at the
    // next boot, never under their own feet.
    std::vector<std::unique_ptr<AssetsBundles::ResourceDownloadManager>> _retired;
    int32_t _inManagerCallback = 0;
    LoginMode _loginMode = LoginMode::None;
    // Set while the data bundles of the current pass are awaited, so that one
    // failing pass opens one dialog.
    bool _awaitingBundles = false;
    // Dialog buttons and queued steps hold it weakly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Varnik::App
