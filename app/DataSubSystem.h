#pragma once
// The data module. Once the version check has passed it fetches the three
// data bundles ("data": the compressed definition store, "Sarnivo": the
// configuration XML, "Text": the NPC names) through its own asset manager,
// reads them with the data stage's reading steps, opens the local save
// "level" and builds the look-ups that the screens use through IDataService.
//
// Reading runs inside the asset manager's callbacks (the download queue's, or
// the download action's own for bundles already on the device) or inside an
// action's listener. Bad content never escapes from there: the error is
// written to the on-screen log as "读取数据失败" with the asset and the cause,
// and "Data.IsAssetBundleLoaded" turns false, so the boot can offer its retry.
//
// Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/AssetsManager.h"
#include "registry/IDataService.h"
#include "app/SaveData.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/ludra/LudraDezApplication.h"
#include "platform/engine/VisualRandom.h"

namespace Platform::Services {
class IPreferences;
}

namespace Varnik::App {

class DataSubSystem final : public Tessil::LudraDez::DezModule, public IDataService {
    TESSIL_CLASS(DataSubSystem, Tessil::LudraDez::DezModule)

    // The bundles' assets, each named as its bundle.
    static constexpr const char* DataAssetName = "data";
    static constexpr const char* ConfigAssetName = "Sarnivo";
    static constexpr const char* TextAssetName = "Text";
    // The local save's entry that holds the pending finish request.
    static constexpr const char* LevelRequestKey = "level";

    // A uniform draw in [min, max); max > min.
    using RandomSource = std::function<int32_t(int32_t min, int32_t max)>;

    // The local save lives in the preferences installed in AppPrefs.
    DataSubSystem();
    // The local save lives in `preferences`; ArgumentNullException without one.
    explicit DataSubSystem(std::shared_ptr<Platform::Services::IPreferences> preferences);
    ~DataSubSystem() override;

    // Offers the module as IDataService, listens to the download and the
    // local-data actions and installs "LocalStorage.LevelRequest".
    void OnStart() override;

    // Bundles whose asset holds the definition store.
    std::vector<std::string> V3DataNames{DataAssetName};
    // The store's asset is compressed binary data (else JSON text).
    bool BinaryResource = true;
    // Bundles whose asset holds editor XML.
    std::vector<std::string> V2DataNames{ConfigAssetName, TextAssetName};
    // The local save "level"; none until the first reading.
    std::shared_ptr<SaveData> LocalStorage;

    // One download pass over all bundles; a pass whose bundles are all on the
    // device is read before this returns.
    void DownloadAssetbundle();
    // Reads the loaded bundles into the tables and the store and rebuilds the
    // look-ups. False (logged, flag false) when the content could not be read.
    bool ReadAssetBundleData();

    // The reading steps, in the order ReadAssetBundleData runs them. They
    // raise the loaders' errors.
    void ReadEditorV2Text();
    void ReadEditorV2Data();
    void ResetDataCache();
    void ReadEditorV3Data();
    void BuildDataCache();
    void BuildOrderPetList();

    // The loaded asset of that name; none (the asset manager logs it) when absent.
    std::shared_ptr<Platform::LoadedAsset> GetResource(const std::string& name);
    // Every asset of a bundle file yields both its text and its bytes.
    std::optional<std::string> GetTextResource(const std::string& name);
    std::optional<std::vector<uint8_t>> GetBinaryResource(const std::string& name);

    // The loading tip's draws; by default the current engine's unseeded
    // visual source (one of the module's own without an engine).
    void SetRandomSource(RandomSource source) { _random = std::move(source); }

    AssetBundles::AssetsManager& Assets() noexcept { return _assetsManager; }
    // Bundles of the current pass that have not arrived yet.
    int32_t RemainingBundles() const noexcept { return _numLoadAssetBundleRest; }

    // IDataService.
    std::shared_ptr<Model::PetInfo> GetPetCard(const Tessil::String& key) override;
    std::vector<std::shared_ptr<Model::PetInfo>> PetInfos() override;
    std::vector<std::shared_ptr<Model::PetInfo>> GetPetInfosExceptWith(
        const std::vector<Tessil::String>& exceptKeys) override;
    std::shared_ptr<Tessil::DataCollection> MainLevelData() override { return _mainLevels; }
    std::shared_ptr<Tessil::DataCollection> StoryRewardData() override { return _storyReward; }
    std::vector<std::shared_ptr<Model::LevelSeries>> Series() override;
    int32_t GetLevelIndexInSeries(const Tessil::String& levelKey) override;
    int32_t GetMainLevelIndex(const Tessil::String& levelKey) override;
    std::shared_ptr<Model::LevelSeries> GetLevelSeries(const Tessil::String& levelKey) override;
    Tessil::String GetLevelSeriesKey(const Tessil::String& levelKey) override;
    int32_t GetLevelSeriesIndex(const Tessil::String& seriesKey) override;
    void SortSideLevel(std::vector<std::shared_ptr<Model::PlayerLevelItem>>& list) override;
    int32_t CompareSideLevel(const std::shared_ptr<Model::PlayerLevelItem>& levelItem1,
                             const std::shared_ptr<Model::PlayerLevelItem>& levelItem2) override;
    int32_t CompareSideLevel(const Tessil::String& levelKey1, const Tessil::String& levelKey2) override;
    Tessil::String GetRandomLoadingTips() override;

private:
    struct OrderedPet {
        Tessil::String DataId;
        std::shared_ptr<Model::PetInfo> Pet;
    };

    // The store of the local save; InvalidOperationException when none is installed.
    Platform::Services::IPreferences& Preferences() const;
    void OnBundleLoaded(const std::string& name);
    void OnBundleFailed(const std::string& name);
    // Step 4 of reading: the save from the preference "level".
    void OpenLocalStorage();
    Tessil::Value ReadLevelRequest() const;
    void WriteLevelRequest(const Tessil::Value& value);
    // The enabled pets of "Pet" that are not abandoned, with their data ids.
    std::vector<OrderedPet> EnabledPets() const;
    static std::shared_ptr<Model::LevelBasicInfo> FindLevel(const Tessil::String& levelKey);
    int32_t Draw(int32_t max);
    static void UiLog(Tessil::LogMessageType type, const std::string& text);

    // Null: AppPrefs' store, looked up when used.
    std::shared_ptr<Platform::Services::IPreferences> _preferences;
    AssetBundles::AssetsManager _assetsManager;
    int32_t _numLoadAssetBundleRest = 0;
    std::shared_ptr<Tessil::DataCollection> _series;
    std::shared_ptr<Tessil::DataCollection> _pets;
    std::shared_ptr<Tessil::DataCollection> _loadingTips;
    std::shared_ptr<Tessil::DataCollection> _mainLevels;
    std::shared_ptr<Tessil::DataCollection> _storyReward;
    std::unordered_map<Tessil::String, int32_t> _mainLevelIndexes;
    std::unordered_map<Tessil::String, int32_t> _seriesIndexes;
    std::optional<std::vector<OrderedPet>> _orderPetList;
    RandomSource _random;
    std::unique_ptr<Platform::VisualRandom> _ownRandom;
};

}  // namespace Varnik::App
