/*
 * Downloads the bundles, counts them in, and turns their content into look-ups for level, pet and
 * loading-tip queries. The last arrival triggers one reading, which fills the text and
 * configuration tables, opens the local save, empties the definition store and then refills it.
 * Collections and index maps are built from that store and shared by the query methods, which
 * answer with null, -1 or an empty result while a collection is absent. The clear has to come
 * before the refill and the look-ups after it, because definitions are merged over what the store
 * holds and the maps record positions in its collections.
 */
#include "app/DataSubSystem.h"

#include <algorithm>
#include <set>
#include <span>
#include <type_traits>
#include <variant>

#include "app/DataStage.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/MatchConfig.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/services/Preferences.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

namespace Varnik::App {

using Client::Rexes;
using Tessil::DataCollection;
using Tessil::DataStorage;
using Tessil::LogMessageType;
using Tessil::String;
using Tessil::Value;

namespace {

// The stored value of a tree value. Narrow integers widen; kinds the save
// cannot hold are an invalid cast.
SaveValue ToSaveValue(const Value& value) {
    // The branch is picked at compile time for each alternative, but an unsupported kind is
    // reported at run time, when such a value is actually written.
    return std::visit(
        [](const auto& v) -> SaveValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return SaveValue();
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                                 std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                                 std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
                return SaveValue(v);
            } else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t> ||
                                 std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t>) {
                // Each of these types fits in int32_t, so no value changes: a uint16_t of 65535 is
                // stored as 65535. The original width is lost, and ToValue gives back an int32_t.
                return SaveValue(static_cast<int32_t>(v));
            } else if constexpr (std::is_same_v<T, uint32_t>) {
                // int32_t would not do here: 4294967295 lies above its maximum of 2147483647,
                // while int64_t holds the whole range.
                return SaveValue(static_cast<int64_t>(v));
            } else if constexpr (std::is_same_v<T, std::shared_ptr<Tessil::Object>>) {
                return SaveValue(v);
            } else {
                throw Tessil::InvalidCastException("The local save cannot hold a value of this kind.");
            }
        },
        value.storage());
}

// The way back is not an exact mirror of ToSaveValue: a vector or quaternion in the save reads as
// an empty value instead of raising an error, and widened integers stay wide.
Value ToValue(const SaveValue& value) {
    return std::visit(
        [](const auto& v) -> Value {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Platform::Vector3> || std::is_same_v<T, Platform::Quaternion> ||
                          std::is_same_v<T, std::monostate>) {
                return Value();  // no tree value holds them
            } else {
                return Value(v);
            }
        },
        value.storage());
}

// The error's message; an argument error's names its argument too (the
// configuration readers name the missing section there).
std::string MessageOf(const std::exception& e) {
    std::string what = e.what();
    if (what.empty()) what = "未知错误";
    // The name is appended only when the message does not contain it yet, so a message that
    // already quotes its argument is not given it twice.
    if (const auto* a = dynamic_cast<const Tessil::ArgumentException*>(&e); a && !a->ParamName().empty() &&
                                                                          what.find(a->ParamName()) == std::string::npos)
        what += " Parameter name: " + a->ParamName();
    return what;
}

}  // namespace

// Without preferences of its own the module asks AppPrefs at the time of use, so construction
// succeeds even if none are installed yet. The readers are registered here because any later
// reading depends on them.
DataSubSystem::DataSubSystem() { DataStage::RegisterFormatters(); }

DataSubSystem::DataSubSystem(std::shared_ptr<Platform::Services::IPreferences> preferences)
    : _preferences(std::move(preferences)) {
    // The member is tested, not the parameter, which has been moved from by now and is null in
    // every case.
    if (!_preferences) throw Tessil::ArgumentNullException("preferences");
    DataStage::RegisterFormatters();
}

DataSubSystem::~DataSubSystem() {
    // A destructor is noexcept by default, so an exception leaving Dispose would end the process.
    // The handlers made in OnStart capture a plain this, which is why the subscriptions are ended
    // here.
    try {
        if (Listeners) Listeners->Dispose();
    } catch (...) {
    }
}

Platform::Services::IPreferences& DataSubSystem::Preferences() const {
    if (_preferences) return *_preferences;
    auto installed = Client::AppPrefs::Preferences();
    if (!installed) throw Tessil::InvalidOperationException("The preferences are not installed.");
    return *installed;
}

void DataSubSystem::UiLog(LogMessageType type, const std::string& text) {
    Rexes::AddUiLog().Invoke(type, String(text));
}

void DataSubSystem::OnStart() {
    // shared_from_this needs a shared_ptr that already owns the module, so this work cannot move
    // into a constructor.
    auto self = std::static_pointer_cast<DataSubSystem>(shared_from_this());
    Listeners += Mapper()->Provide<IDataService>(std::static_pointer_cast<IDataService>(self));
    // The module lives as long as the process and its subscriptions go with
    // it, so the handlers may hold it plainly.
    Listeners += Rexes::DownloadAssetbundle().AddActionListener([this] { DownloadAssetbundle(); });
    // This path reads without a download pass. A failure turns the loaded flag false, but a
    // success leaves the flag as it was, since OnBundleLoaded is what raises it.
    Listeners += Rexes::InitializeLocalData().AddActionListener([this] { ReadAssetBundleData(); });
    // Both delegates look up LocalStorage when they are called, so a save opened by a later
    // reading is used without registering them again.
    Listeners += Rexes::LocalLevelRequest().SetComputed(
        Tessil::Delegate<Value()>([this] { return ReadLevelRequest(); }),
        Tessil::Delegate<void(Value)>([this](Value value) { WriteLevelRequest(value); }));
}

// ---- the download pass

void DataSubSystem::DownloadAssetbundle() {
    UiLog(LogMessageType::Info, "开始下载资源");
    // Names are made unique across both lists because the countdown expects one arrival for each
    // request. With the default lists that is three names, and a name present in both lists still
    // counts once.
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto* list : {&V3DataNames, &V2DataNames})
        for (const auto& name : *list)
            if (seen.insert(name).second) names.push_back(name);
    // Set before the first request: bundles already on the device report
    // inside their request, and the last of them starts the reading.
    _numLoadAssetBundleRest = static_cast<int32_t>(names.size());
    _assetsManager.Reset();
    for (const auto& name : names)
        _assetsManager.DownloadAsync(
            name, [this](const std::string& n) { OnBundleLoaded(n); }, [this](const std::string& n) { OnBundleFailed(n); });
}

void DataSubSystem::OnBundleLoaded(const std::string& name) {
    // With three bundles the count goes 2, 1, 0 and the reading starts at 0. A failed bundle does
    // not lower it, so a pass with one failure stops at 1 and reads nothing.
    --_numLoadAssetBundleRest;
    UiLog(LogMessageType::Debug, "下载资源成功：" + name + " count:" + std::to_string(_numLoadAssetBundleRest));
    if (_numLoadAssetBundleRest != 0) return;
    if (ReadAssetBundleData()) Rexes::IsAssetBundleLoaded().Value(true);
}

void DataSubSystem::OnBundleFailed(const std::string& name) {
    // The count stays: only a new pass completes.
    UiLog(LogMessageType::Error, "下载资源失败：" + name + " count:" + std::to_string(_numLoadAssetBundleRest));
    Rexes::IsAssetBundleLoaded().Value(false);
}

// ---- reading

bool DataSubSystem::ReadAssetBundleData() {
    // The asset whose step runs, for the failure line.
    std::string asset;
    // The catch blocks below turn a failure into a log line, a false flag and a false result. What
    // earlier steps loaded is not rolled back, so a failure after ResetDataCache leaves the old
    // definitions gone.
    try {
        UiLog(LogMessageType::Debug, "读取数据(V2)");
        asset = TextAssetName;
        ReadEditorV2Text();
        asset = ConfigAssetName;
        ReadEditorV2Data();
        OpenLocalStorage();
        UiLog(LogMessageType::Debug, "读取数据(V3)");
        // Calling front() on an empty vector is undefined, hence the fallback to the default name
        // for the failure line.
        asset = V3DataNames.empty() ? std::string(DataAssetName) : V3DataNames.front();
        ResetDataCache();
        ReadEditorV3Data();
        BuildDataCache();
        UiLog(LogMessageType::Debug, "完成读取资源");
        return true;
    } catch (const std::exception& e) {
        UiLog(LogMessageType::Error, "读取数据失败：" + asset + " " + MessageOf(e));
    } catch (...) {
        UiLog(LogMessageType::Error, "读取数据失败：" + asset + " 未知错误");
    }
    Rexes::IsAssetBundleLoaded().Value(false);
    return false;
}

// A missing asset is no error here: the step is skipped and the reading goes on. Only content that
// is present but cannot be read raises one.
void DataSubSystem::ReadEditorV2Text() {
    if (auto text = GetTextResource(TextAssetName)) DataStage::ReadNpcNames(*text);
}

void DataSubSystem::ReadEditorV2Data() {
    if (auto text = GetTextResource(ConfigAssetName)) DataStage::ReadConfiguration(*text);
}

// Runs on every reading and replaces the save object. WriteLevelRequest saves at once, so a
// request stored before a repeated reading is found again in the preferences.
void DataSubSystem::OpenLocalStorage() {
    try {
        LocalStorage = std::make_shared<SaveData>(SaveData::LoadPrefs(Preferences(), SaveData::PreferenceKey));
    } catch (const std::exception& e) {
        // An unreadable save is dropped rather than stopping the boot; what it
        // held (the pending finish request) cannot be recovered.
        UiLog(LogMessageType::Error, "本地存档无法读取，已改用空存档，其中待确认的关卡请求已丢失：" + MessageOf(e));
        LocalStorage = std::make_shared<SaveData>();
    }
}

// Has to run before ReadEditorV3Data, which merges into the store, or definitions dropped from the
// new content would live on. The collection pointers are reset as well because BuildDataCache
// leaves a field untouched when its collection is not found.
void DataSubSystem::ResetDataCache() {
    DataStage::ClearDefinitions();
    _mainLevelIndexes.clear();
    _seriesIndexes.clear();
    _orderPetList.reset();
    // The collections and the configuration records that were picked as
    // defaults belong to the store just cleared: nothing may answer from it.
    _series.reset();
    _pets.reset();
    _loadingTips.reset();
    _mainLevels.reset();
    _storyReward.reset();
    DataStage::ForgetDefaultRecords();
}

void DataSubSystem::ReadEditorV3Data() {
    for (const auto& name : V3DataNames) {
        if (BinaryResource) {
            // The bytes are kept in a named local because the span passed on does not own them;
            // they must stay alive until ReadDefinitions returns. The text branch below relies on
            // the same thing.
            const auto bytes = GetBinaryResource(name);
            // The result is not looked at: a missing asset is logged by ReadDefinitions and the
            // remaining names are still merged in list order.
            DataStage::ReadDefinitions(bytes ? std::optional<std::span<const uint8_t>>(*bytes) : std::nullopt,
                                       DataStage::DefinitionForm::Compressed, name);
        } else {
            const auto text = GetTextResource(name);
            DataStage::ReadDefinitions(
                text ? std::optional<std::span<const uint8_t>>(std::span<const uint8_t>(
                           reinterpret_cast<const uint8_t*>(text->data()), text->size()))
                     : std::nullopt,
                DataStage::DefinitionForm::Json, name);
        }
    }
}

void DataSubSystem::BuildDataCache() {
    const auto find = [](const char* name, std::shared_ptr<DataCollection>& field,
                         std::unordered_map<String, int32_t>* indexes) {
        auto collection = DataStorage::GetCollection(String(name));
        // A missing collection is logged but does not fail the reading. Its field stays null, and
        // the queries that use it test for that.
        if (!collection) {
            Tessil::Logs::LogError(std::string(name) + " data not found.");
            return;
        }
        field = collection;
        if (!indexes) return;
        for (int32_t i = 0; i < collection->Count(); ++i) {
            // The stored number is the row's position in the collection, and rows without an id
            // still take one up: ids A, empty, B give A 0 and B 2.
            const String id = collection->GetDataIdAt(i);
            if (!id.IsNullOrEmpty()) (*indexes)[id] = i;  // a later duplicate wins
        }
    };
    find("LevelSeries", _series, &_seriesIndexes);
    find("Pet", _pets, nullptr);
    find("MainLevel", _mainLevels, &_mainLevelIndexes);
    find("StoryReward", _storyReward, nullptr);
    find("LoadingTipsText", _loadingTips, nullptr);
    DataStage::BuildModelCaches();
    // The default battle configuration is asked for only when the store holds at least one such
    // record, so content without any passes through here quietly.
    if (!DataStorage::GetObjects<Model::BattleConfig>().empty())
        if (auto battle = Model::BattleConfig::Default()) battle->CreateCache();
}

std::vector<DataSubSystem::OrderedPet> DataSubSystem::EnabledPets() const {
    std::vector<OrderedPet> pets;
    // Before the first reading, or when the content has no "Pet" collection, the result is simply
    // empty.
    if (!_pets) return pets;
    for (const auto& row : _pets->DataObjects()) {
        // Both an empty row and a row whose object is no PetInfo end up as null and are skipped by
        // the next test.
        auto pet = row ? row->GetObject<Model::PetInfo>() : nullptr;
        if (pet && pet->Enabled && !pet->Abandoned) pets.push_back({row->DataId(), std::move(pet)});
    }
    return pets;
}

void DataSubSystem::BuildOrderPetList() {
    auto pets = EnabledPets();
    // Stable: pets equal in both keys keep their collection order, so the
    // list is the same on every run.
    std::stable_sort(pets.begin(), pets.end(), [](const OrderedPet& a, const OrderedPet& b) {
        // Lower Rare comes first, then lower UnlockRankLevel: pets with (2,1), (1,5), (1,3) come
        // out as (1,3), (1,5), (2,1).
        if (a.Pet->Rare != b.Pet->Rare) return a.Pet->Rare < b.Pet->Rare;
        return a.Pet->UnlockRankLevel < b.Pet->UnlockRankLevel;
    });
    _orderPetList = std::move(pets);
}

// ---- assets

std::shared_ptr<Platform::LoadedAsset> DataSubSystem::GetResource(const std::string& name) {
    return _assetsManager.GetResource(name);
}

// Nothing means that the asset is absent, while an asset that is there but empty yields an empty
// string. The reading steps depend on this difference.
std::optional<std::string> DataSubSystem::GetTextResource(const std::string& name) {
    auto asset = GetResource(name);
    if (!asset) return std::nullopt;
    return asset->Text();
}

std::optional<std::vector<uint8_t>> DataSubSystem::GetBinaryResource(const std::string& name) {
    auto asset = GetResource(name);
    if (!asset) return std::nullopt;
    return asset->Bytes();
}

// ---- the local save

Value DataSubSystem::ReadLevelRequest() const {
    if (!LocalStorage) return Value();
    return ToValue(LocalStorage->Get(LevelRequestKey));
}

void DataSubSystem::WriteLevelRequest(const Value& value) {
    // There is no save to write to before the first reading, so the value is dropped without a log
    // line.
    if (!LocalStorage) return;
    try {
        (*LocalStorage)[LevelRequestKey] = ToSaveValue(value);
        // Saved on every write, so the request survives a restart. If saving fails, the new value
        // still stands in memory for this run.
        LocalStorage->SavePrefs(Preferences());
    } catch (const std::exception& e) {
        UiLog(LogMessageType::Error, "保存本地存档失败：" + MessageOf(e));
    }
}

// ---- IDataService

std::shared_ptr<Model::PetInfo> DataSubSystem::GetPetCard(const String& key) {
    if (!_pets || key.IsNull()) return nullptr;
    return _pets->GetObject<Model::PetInfo>(key);
}

// Pets come in collection order and are gathered anew on each call, unlike GetPetInfosExceptWith,
// which uses the sorted list.
std::vector<std::shared_ptr<Model::PetInfo>> DataSubSystem::PetInfos() {
    std::vector<std::shared_ptr<Model::PetInfo>> result;
    for (auto& p : EnabledPets()) result.push_back(std::move(p.Pet));
    return result;
}

std::vector<std::shared_ptr<Model::PetInfo>> DataSubSystem::GetPetInfosExceptWith(
    const std::vector<String>& exceptKeys) {
    // The sorted list is built on first use and kept until ResetDataCache drops it. An empty list
    // counts as built too, so a call made before the reading is corrected by that reset.
    if (!_orderPetList) BuildOrderPetList();
    std::vector<std::shared_ptr<Model::PetInfo>> result;
    for (const auto& p : *_orderPetList)
        if (std::find(exceptKeys.begin(), exceptKeys.end(), p.DataId) == exceptKeys.end()) result.push_back(p.Pet);
    return result;
}

std::vector<std::shared_ptr<Model::LevelSeries>> DataSubSystem::Series() {
    if (!_series) return {};
    return _series->GetObjects<Model::LevelSeries>();
}

std::shared_ptr<Model::LevelBasicInfo> DataSubSystem::FindLevel(const String& levelKey) {
    if (levelKey.IsNullOrEmpty()) return nullptr;
    return DataStorage::GetObject<Model::LevelBasicInfo>(levelKey);
}

// The position is the one in the series' LevelCaches, counted from 0. An unknown level, a level
// without a series and a level that its series does not list all give -1.
int32_t DataSubSystem::GetLevelIndexInSeries(const String& levelKey) {
    auto level = FindLevel(levelKey);
    if (!level) return -1;
    auto series = level->GetSeriesObject();
    if (!series) return -1;
    const auto& levels = series->LevelCaches;
    const auto it = std::find(levels.begin(), levels.end(), levelKey);
    return it == levels.end() ? -1 : static_cast<int32_t>(it - levels.begin());
}

int32_t DataSubSystem::GetMainLevelIndex(const String& levelKey) {
    // Null is tested first because IsNullOrEmpty would catch it as well and report the wrong
    // error. Unlike the other index queries, this one throws on a missing key and keeps -1 for an
    // unknown level.
    if (levelKey.IsNull()) throw Tessil::ArgumentNullException("levelKey");
    if (levelKey.IsNullOrEmpty()) throw Tessil::ArgumentException("The level key is empty.", "levelKey");
    const auto it = _mainLevelIndexes.find(levelKey);
    return it == _mainLevelIndexes.end() ? -1 : it->second;
}

std::shared_ptr<Model::LevelSeries> DataSubSystem::GetLevelSeries(const String& levelKey) {
    auto level = FindLevel(levelKey);
    return level ? level->GetSeriesObject() : nullptr;
}

String DataSubSystem::GetLevelSeriesKey(const String& levelKey) {
    auto level = FindLevel(levelKey);
    return level ? level->Series : String();
}

int32_t DataSubSystem::GetLevelSeriesIndex(const String& seriesKey) {
    if (seriesKey.IsNullOrEmpty()) return -1;
    const auto it = _seriesIndexes.find(seriesKey);
    return it == _seriesIndexes.end() ? -1 : it->second;
}

int32_t DataSubSystem::CompareSideLevel(const String& levelKey1, const String& levelKey2) {
    auto level1 = FindLevel(levelKey1);
    auto level2 = FindLevel(levelKey2);
    // Zero here means "not comparable" rather than "same place", so the result alone does not tell
    // the two apart.
    if (!level1 || !level2) return 0;
    const int32_t series1 = GetLevelSeriesIndex(level1->Series);
    const int32_t series2 = GetLevelSeriesIndex(level2->Series);
    // The series decides before the place within it: a level at series 0, index 4 comes before one
    // at series 1, index 0. An unknown series has position -1 and so precedes every known one.
    if (series1 != series2) return series1 > series2 ? 1 : -1;
    const int32_t index1 = GetLevelIndexInSeries(levelKey1);
    const int32_t index2 = GetLevelIndexInSeries(levelKey2);
    if (index1 != index2) return index1 > index2 ? 1 : -1;
    return 0;
}

int32_t DataSubSystem::CompareSideLevel(const std::shared_ptr<Model::PlayerLevelItem>& levelItem1,
                                        const std::shared_ptr<Model::PlayerLevelItem>& levelItem2) {
    if (!levelItem1 || !levelItem2) return 0;
    return CompareSideLevel(levelItem1->Level, levelItem2->Level);
}

void DataSubSystem::SortSideLevel(std::vector<std::shared_ptr<Model::PlayerLevelItem>>& list) {
    // CompareSideLevel calls an item without a level definition equal to
    // every other, which is no ordering a sort may be given. Items with a
    // level sort by its two positions (what the comparison compares); the
    // others follow in their own order.
    struct Keyed {
        int32_t Series;
        int32_t Index;
        std::shared_ptr<Model::PlayerLevelItem> Item;
    };
    // The two positions are worked out once per item here, which spares the sort the repeated
    // level and series searches of CompareSideLevel.
    std::vector<Keyed> known;
    std::vector<std::shared_ptr<Model::PlayerLevelItem>> unknown;
    for (auto& item : list) {
        auto level = item ? FindLevel(item->Level) : nullptr;
        // Null items count as unknown too, so the list keeps its length. In the braces below,
        // initializers run from left to right, so item->Level is read before the item is moved
        // away.
        if (!level)
            unknown.push_back(std::move(item));
        else
            known.push_back({GetLevelSeriesIndex(level->Series), GetLevelIndexInSeries(item->Level), std::move(item)});
    }
    std::stable_sort(known.begin(), known.end(), [](const Keyed& a, const Keyed& b) {
        if (a.Series != b.Series) return a.Series < b.Series;
        return a.Index < b.Index;
    });
    list.clear();
    // An input of an unknown x, then (1,0), then (0,2) comes back as (0,2), (1,0), x.
    for (auto& k : known) list.push_back(std::move(k.Item));
    for (auto& u : unknown) list.push_back(std::move(u));
}

int32_t DataSubSystem::Draw(int32_t max) {
    // An injected source takes precedence over the engine's, which makes draws predictable when
    // wanted. The module's own generator is created only if neither exists, and is then kept for
    // later draws.
    if (_random) return _random(0, max);
    if (auto* engine = Platform::Engine::Current()) return engine->Random().Range(0, max);
    if (!_ownRandom) _ownRandom = std::make_unique<Platform::VisualRandom>();
    return _ownRandom->Range(0, max);
}

String DataSubSystem::GetRandomLoadingTips() {
    // Besides covering absent tips, this keeps max above 0 for Draw, whose range [0, max) would
    // otherwise be empty.
    if (!_loadingTips || _loadingTips->Count() == 0) return String("");
    const int32_t count = _loadingTips->Count();
    const int32_t index = Draw(count);
    // A source that answers out of range gets no say.
    if (index < 0 || index >= count) return String("");
    // A row without a tip object and a tip with null text both give an empty string, so a caller
    // need not handle a null one.
    auto tip = _loadingTips->GetObject<Model::ClientTextInfo>(index);
    return tip && !tip->Text.IsNull() ? tip->Text : String("");
}

}  // namespace Varnik::App
