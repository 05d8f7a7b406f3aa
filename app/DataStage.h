#pragma once
// The boot's data stage for a content folder on disk: the text asset, the
// configuration asset and the definition store, then the model caches.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Varnik::App {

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

    // Registers the type families and configuration readers, once per process.
    static void RegisterFormatters();
    // Loads everything in boot order; raises the loaders' errors unchanged.
    static ContentSummary Load(const std::filesystem::path& folder);
    static std::string Describe(const ContentSummary& summary);
};

}  // namespace Varnik::App
