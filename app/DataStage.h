#pragma once
// The boot's data stage for a content folder on disk: the text asset, the
// configuration asset and the definition store with the controller scripts,
// then the model caches.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Varnik::App {

// One controller script of a content folder: its data-storage key and text.
struct ScriptAsset {
    std::string Key;
    std::string Text;
};

struct ContentSummary {
    // Definitions in the store by model type name, in registration order (types with none are left out).
    std::vector<std::pair<std::string, int>> Definitions;
    int RuleRecords = 0;
    int Levels = 0;
    int PieceTypes = 0;
    int PieceGroups = 0;
    int NpcNames = 0;
    std::vector<std::string> MissingAssets;
};

class DataStage {
public:
    // The content folder holds "text.xml" (the text asset), "config.xml" (the
    // configuration asset) and "data.json" or the LZ4-wrapped "data.lz4".
    static constexpr const char* TextAsset = "text.xml";
    static constexpr const char* ConfigAsset = "config.xml";
    static constexpr const char* DataAsset = "data.json";
    static constexpr const char* CompressedDataAsset = "data.lz4";
    // The controller scripts: each file of this folder ending in ".js" is
    // stored under ScriptKeyPrefix + its name without ".js".
    static constexpr const char* ScriptFolder = "scripts";
    static constexpr const char* ScriptKeyPrefix = "Tutorial/";
    static constexpr std::size_t MaxScripts = 1024;

    // Registers the type families and configuration readers, once per process.
    static void RegisterFormatters();
    // Loads everything in boot order; raises the loaders' errors unchanged.
    static ContentSummary Load(const std::filesystem::path& folder);
    static std::string Describe(const ContentSummary& summary);
    // What the tables and the store hold now, in Load's terms (no asset is
    // missing): the same text for the same content, however it was read.
    static ContentSummary Summarize();

    // The reading steps, in boot order, one function each: Load runs them on
    // the files of a content folder and the data module on the assets of its
    // bundles, so both read the same way. The loaders' errors are raised
    // unchanged.
    //
    // The NPC names: section "NPCName" of the text asset.
    static void ReadNpcNames(std::string_view xml);
    // The configuration sections ("Config", "Level", "Piece", then
    // "PieceGroup": a group links its pieces), then the check that a rules
    // record is keyed "default".
    static void ReadConfiguration(std::string_view xml);
    // Empties every layer of the definition store.
    static void ClearDefinitions();
    enum class DefinitionForm { Compressed, Json };
    // The definition store from the asset `assetName` (nothing: the asset is
    // missing), merged over what the store holds. Logs "S3Data loaded : " or
    // "S3Data not found : " with the name; false when it is missing.
    static bool ReadDefinitions(std::optional<std::span<const uint8_t>> asset, DefinitionForm form,
                                std::string_view assetName);
    // The folder's scripts in name order (none without the folder); more
    // than MaxScripts, or a script past the asset bound, is an error naming it.
    static std::vector<ScriptAsset> ReadScripts(const std::filesystem::path& folder);
    // Each script as raw data of its key (one item "Script"), over what the store holds.
    static void StoreScripts(const std::vector<ScriptAsset>& scripts);
    // The model's caches over the loaded definitions.
    static void BuildModelCaches();
    // The configuration records picked as defaults (the game's, the player's,
    // the shop's, the effects', the battles' and the matches'), forgotten:
    // they belong to a store that was cleared, and each is picked anew.
    static void ForgetDefaultRecords();
};

}  // namespace Varnik::App
