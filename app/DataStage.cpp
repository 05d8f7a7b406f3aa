/*
 * Loads a content folder into the process-wide definition store and info managers, then reports
 * what they hold. Load runs the steps in a fixed order: formatters, NPC names, configuration,
 * definitions, scripts, model caches, summary. Missing assets do not stop it; they are collected
 * by name in the summary, while a missing folder or an oversized file throws. The results live in
 * the shared stores, so a second load works on the state the first one left.
 */
#include "app/DataStage.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/CoreInfoFamily.h"
#include "config/InfoLoader.h"
#include "config/InfoManagers.h"
#include "framework/core/data/DataExtensions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/ObjectType.h"
#include "framework/core/types/Results.h"
#include "gui/types/GuiTypesFormatter.h"
#include "model/battle/BattleConfig.h"
#include "model/battle/MatchConfig.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/ShopConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Model.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "quests/ModelClientFormatter.h"
#include "quests/ModelServerFormatter.h"

namespace Varnik::App {

using namespace Tessil;

namespace {

// Content files are read whole; a bound keeps a stray huge file from
// exhausting memory (the largest real asset is a few megabytes).
constexpr std::uintmax_t MaxAssetBytes = 64u * 1024u * 1024u;

// Answers false for a path that is missing, not a regular file or cannot be opened, and then
// leaves `out` as it was. A file of exactly 67,108,864 bytes is still read; one byte more throws.
bool ReadAsset(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    if (size > MaxAssetBytes) throw InvalidOperationException("Asset is too large: " + path.string());
    // Binary mode keeps the compressed asset's bytes free of newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

// Must run before any definitions are read, as Load does, because the records are resolved through
// the type families set up here.
void DataStage::RegisterFormatters() {
    ObjectType::EnsureInitialized();
    ResultFormatter::Initialize();
    DescriptorFormatter::Initialize();
    Model::ModelFormatter::Initialize();
    QuestModel::QuestModelFormatter::Initialize();
    // Quest definitions in the store name their conditions by these families' keys.
    Model::ModelServerFormatter::Initialize();
    Model::ModelClientFormatter::Initialize();
    Infos::CoreInfoFamily::Initialize();
    // The tutorial dialogues in the store are records of the GUI's type family.
    Functions::GuiTypesFormatter::Initialize();
}

void DataStage::ReadNpcNames(std::string_view xml) { Infos::InfoLoader::ReadTextXml(xml); }

void DataStage::ReadConfiguration(std::string_view xml) { Infos::InfoLoader::ReadDataXml(xml); }

void DataStage::ClearDefinitions() { DataStorage::Clear(); }

bool DataStage::ReadDefinitions(std::optional<std::span<const uint8_t>> asset, DefinitionForm form,
                                std::string_view assetName) {
    // An absent asset is logged and reported as false instead of throwing, so the caller can carry
    // on. An asset that is present but empty is not absent and goes on to the loader.
    if (!asset) {
        Logs::LogError(LogMessage("S3Data not found : " + std::string(assetName)));
        return false;
    }
    if (form == DefinitionForm::Compressed)
        DataExtensions::LoadCompressed(*asset, DataConflictMode::Override);
    else
        DataStorage::Load(String(std::string(reinterpret_cast<const char*>(asset->data()), asset->size())),
                          DataConflictMode::Override);
    Logs::LogDebug(LogMessage("S3Data loaded : " + std::string(assetName)));
    return true;
}

std::vector<ScriptAsset> DataStage::ReadScripts(const std::filesystem::path& folder) {
    std::vector<ScriptAsset> scripts;
    std::error_code ec;
    const auto dir = folder / ScriptFolder;
    // A missing script folder simply means no scripts; it is not listed among the missing assets.
    if (!std::filesystem::is_directory(dir, ec)) return scripts;
    std::vector<std::filesystem::path> files;
    // The error-code forms keep the walk from throwing: a directory error ends the loop with the
    // files found so far.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const auto& path = it->path();
        const std::string name = path.filename().string();
        // The length test rejects a file named just ".js", which would leave an empty script name;
        // "a.js" has four characters and passes. The suffix match is case-sensitive.
        if (name.size() <= 3 || !name.ends_with(".js") || !it->is_regular_file(ec)) continue;
        // Tested before the push, so exactly MaxScripts files are accepted and the next matching
        // one throws. Other files in the folder do not count.
        if (files.size() == MaxScripts)
            throw InvalidOperationException("Too many scripts in " + dir.string() + " (at most " +
                                            std::to_string(MaxScripts) + ")");
        files.push_back(path);
    }
    // Directory order is unspecified; sorting gives the same script order on every run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string text;
        if (!ReadAsset(path, text)) continue;
        const std::string name = path.filename().string();
        // Drops the three characters of the suffix: "intro.js" has eight, so the key is the prefix
        // followed by "intro".
        scripts.push_back({ScriptKeyPrefix + name.substr(0, name.size() - 3), std::move(text)});
    }
    return scripts;
}

void DataStage::StoreScripts(const std::vector<ScriptAsset>& scripts) {
    if (scripts.empty()) return;
    // Wraps the scripts in the store's own JSON shape: a DataCollection array with one object per
    // script, holding its AssetKey and a Data array of a single Script record. The later dump()
    // throws on text that is not valid UTF-8, so script files must be UTF-8.
    nlohmann::json collections = nlohmann::json::array();
    for (const auto& s : scripts)
        collections.push_back({{"AssetKey", s.Key},
                               {"Data", nlohmann::json::array({{{"Key", "Script"}, {"RawData", s.Text}}})}});
    DataStorage::Load(String(nlohmann::json({{"DataCollection", collections}}).dump()), DataConflictMode::Override);
}

void DataStage::BuildModelCaches() { Model::Model::CreateCache(); }

void DataStage::ForgetDefaultRecords() {
    Model::TazenGameConfig::Default(nullptr);
    Model::PlayerConfig::Default(nullptr);
    Model::ShopConfig::Default(nullptr);
    Model::ClientEffectConfig::Default(nullptr);
    Model::BattleConfig::Default(nullptr);
    Model::MatchConfig::Default(nullptr);
}

ContentSummary DataStage::Load(const std::filesystem::path& folder) {
    std::error_code ec;
    // Checked before anything is registered or cleared, so a wrong path leaves the loaded
    // definitions untouched.
    if (!std::filesystem::is_directory(folder, ec))
        throw ArgumentException("Content folder not found : " + folder.string(), "folder");
    RegisterFormatters();
    std::vector<std::string> missing;

    // The opponents' names, then the configuration sections: each step is
    // skipped when its asset is missing.
    std::string text;
    // One buffer serves all assets. A failed read leaves the previous asset's text in it, so it
    // may be used only in the branch where ReadAsset returned true.
    if (ReadAsset(folder / TextAsset, text))
        ReadNpcNames(text);
    else
        missing.push_back(TextAsset);
    if (ReadAsset(folder / ConfigAsset, text))
        ReadConfiguration(text);
    else
        missing.push_back(ConfigAsset);

    // The definition store, cleared and reloaded.
    ClearDefinitions();
    // Builds the view at each call, after the read has filled the buffer; a span taken earlier
    // could point at storage the next read has replaced.
    const auto bytes = [&text] {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    // The compressed form wins: when it can be read, the plain one is not even opened.
    if (ReadAsset(folder / CompressedDataAsset, text)) {
        ReadDefinitions(bytes(), DefinitionForm::Compressed, "data");
    } else if (ReadAsset(folder / DataAsset, text)) {
        ReadDefinitions(bytes(), DefinitionForm::Json, "data");
    } else {
        // Reached only when neither form can be read; the plain asset's name stands for both. The
        // call with no asset just logs the error, and the store stays cleared.
        missing.push_back(DataAsset);
        ReadDefinitions(std::nullopt, DefinitionForm::Json, "data");
    }
    // Scripts go into the same store, so they must follow the clearing above, which would
    // otherwise wipe them. The caches are built once definitions and scripts are both in place.
    StoreScripts(ReadScripts(folder));
    BuildModelCaches();

    ContentSummary summary = Summarize();
    summary.MissingAssets = std::move(missing);
    return summary;
}

// Counts what the stores hold now, not what the last load read. Types without records are left
// out, and MissingAssets stays empty for Load to fill in.
ContentSummary DataStage::Summarize() {
    ContentSummary summary;
    if (auto family = ObjectType::GetFamily(String(Model::ModelFormatter::FamilyKey))) {
        for (const auto& info : family->TypeInfos()) {
            if (!info->IsClass()) continue;
            auto n = static_cast<int>(DataStorage::GetObjects(info->Type()).size());
            if (n > 0) summary.Definitions.emplace_back(info->Type()->Name(), n);
        }
    }
    summary.RuleRecords = Infos::GameConfigInfoManager::Global().Count();
    summary.Levels = Infos::LevelInfoManager::Global().Count();
    summary.PieceTypes = Infos::PieceInfoManager::Global().Count();
    summary.PieceGroups = Infos::PieceGroupManager::Global().Count();
    summary.NpcNames = Infos::TextInfoManager::NpcName().Count();
    return summary;
}

std::string DataStage::Describe(const ContentSummary& s) {
    std::ostringstream o;
    o << "Configuration: " << s.RuleRecords << " rules record(s), " << s.Levels << " level(s), " << s.PieceTypes
      << " piece type(s), " << s.PieceGroups << " piece group(s), " << s.NpcNames << " NPC name(s)\n";
    // The total is printed above the breakdown, so it needs its own pass: counts of 3 and 5 give
    // "Definitions: 8 record(s)" and then one line per type.
    int total = 0;
    for (const auto& d : s.Definitions) total += d.second;
    o << "Definitions: " << total << " record(s)\n";
    for (const auto& [name, count] : s.Definitions) o << "  " << name << ": " << count << "\n";
    for (const auto& m : s.MissingAssets) o << "Missing asset: " << m << "\n";
    return o.str();
}

}  // namespace Varnik::App
