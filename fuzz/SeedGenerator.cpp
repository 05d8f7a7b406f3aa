// Writes the fuzz targets' seed corpora: one default instance of every
// registered class and the sample content, each encoded with the client's own
// encoders, one folder per target. Run by the build, so the seeds always match
// the current wire forms.
//
//   varnik_fuzz_seeds <output folder> <content folder>
#include <algorithm>
#include <lz4.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/PieceGroup.h"
#include "config/PieceInfo.h"
#include "config/TextInfo.h"
#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/ObjectType.h"
#include "fuzz/FuzzSupport.h"
#include "client/LoginModelFormatter.h"
#include "framework/net/TessilPackageFilter.h"
#include "framework/monitor/StateMonitorModel.h"
#include "model/registry/ModelFormatter.h"
#include "protocol/ProtocolFormatter.h"
#include "platform/engine/BundleFile.h"
#include "platform/services/Preferences.h"

namespace fs = std::filesystem;
using namespace Tessil;

namespace {

struct Sample {
    std::string Family;
    std::string Name;
    Value Object;
};

class SeedWriter {
public:
    explicit SeedWriter(fs::path root) : _root(std::move(root)) {}

    void Write(const std::string& target, const std::string& name, std::string_view bytes) {
        fs::create_directories(_root / target);
        std::ofstream out(_root / target / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write seed " + (_root / target / name).string());
        ++_count;
    }
    void Write(const std::string& target, const std::string& name, std::span<const uint8_t> bytes) {
        Write(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    int Count() const noexcept { return _count; }

private:
    fs::path _root;
    int _count = 0;
};

std::string FileName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The data-file form: the text's length (32-bit little-endian), then one LZ4 block.
std::string Compress(std::string_view text) {
    std::string out(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(text.size()))), '\0');
    const auto n = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    int block = LZ4_compress_default(text.data(), out.data() + 4, static_cast<int>(text.size()),
                                     static_cast<int>(out.size() - 4));
    if (block <= 0) throw std::runtime_error("LZ4 compression failed");
    out.resize(4 + static_cast<std::size_t>(block));
    return out;
}

// One default instance of every class (and the first member of every enum) of every family.
std::vector<Sample> DefaultInstances() {
    std::vector<Sample> samples;
    for (const auto& family : ObjectType::Families()) {
        for (const auto& info : family->TypeInfos()) {
            Value v;
            if (info->IsClass()) {
                const RuntimeClass& type = *info->Type();
                if (type.IsAbstract() || !type.CanCreate()) continue;
                v = Value(type.CreateInstance());
            } else if (info->IsEnum()) {
                v = ObjectType::CreateObject(String(info->FullName()));
            }
            if (v.IsNone()) continue;
            samples.push_back({family->AssetKey(), FileName(family->AssetKey() + "." + info->Type()->Name()), v});
        }
    }
    return samples;
}

// The records of the sample content's definition store.
std::vector<Sample> SampleRecords() {
    std::vector<Sample> samples;
    auto family = ObjectType::GetFamily(String(Varnik::Model::ModelFormatter::FamilyKey));
    if (!family) return samples;
    for (const auto& info : family->TypeInfos()) {
        if (!info->IsClass()) continue;
        int i = 0;
        for (const auto& record : DataStorage::GetObjects(info->Type()))
            samples.push_back({family->AssetKey(), FileName("sample." + info->Type()->Name() + "." + std::to_string(i++)),
                               Value(record)});
    }
    return samples;
}

void WritePackets(SeedWriter& seeds, const std::vector<Sample>& samples) {
    struct Form {
        const char* Target;
        PacketFormats Format;
        bool Compressed;
    };
    const Form forms[] = {
        {"packet_binary", PacketFormats::Binary, false}, {"packet_binary_lz4", PacketFormats::Binary, true},
        {"packet_bson", PacketFormats::Bson, false},     {"packet_bson_lz4", PacketFormats::Bson, true},
        {"packet_json", PacketFormats::Json, false},     {"packet_json_lz4", PacketFormats::Json, true},
    };
    for (const Form& form : forms) {
        auto formatter = PacketFormatter::CreatePacketFormatter(form.Format, form.Compressed);
        for (const Sample& s : samples) {
            BinaryDataWriter writer;
            // A class that its form cannot carry has no seed there.
            if (Varnik::Fuzz::Refused([&] { formatter->Encode(writer, s.Object); })) continue;
            seeds.Write(form.Target, s.Name, writer.Written());
            if (form.Compressed) seeds.Write("lz4_body", std::string(form.Target) + "." + s.Name, writer.Written());
        }
    }
}

// A data file holding every default instance, one collection per family
// and one row per record.
std::string DataFileOfInstances(const std::vector<Sample>& samples) {
    std::vector<std::shared_ptr<DataCollection>> collections;
    std::shared_ptr<DataCollection> current;
    std::string family;
    for (const Sample& s : samples) {
        auto record = s.Object.ObjectAs<Object>();
        if (!record) continue;
        // A class without a formatter of its own cannot be stored in a data file.
        JsonDataWriter probe;
        if (Varnik::Fuzz::Refused([&] { ObjectType::WriteObject(probe, s.Object); })) continue;
        if (!current || s.Family != family) {
            family = s.Family;
            current = std::make_shared<DataCollection>(String("Fuzz." + family), String(family));
            collections.push_back(current);
        }
        auto row = std::make_shared<DataObject>(String(s.Name));
        row->Add(record);
        current->AddDataObject(row);
    }
    JsonDataWriter writer;
    IDataArrayWriter& list = writer.Nodes("DataCollection", static_cast<int32_t>(collections.size()));
    for (const auto& c : collections) c->WriteTo(list.Item());
    list.Finish();
    return writer.ToString().str();
}

template <class T, class Manager, class Write>
void WriteSection(pugi::xml_node root, const char* section, const Manager& manager, Write write) {
    pugi::xml_node node = root.append_child(section);
    for (const auto& record : manager.ToArray()) {
        pugi::xml_node item = node.append_child(section);
        if (Varnik::Fuzz::Refused([&] { write(item, record); })) node.remove_child(item);
    }
}

std::string Save(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ");
    return out.str();
}

void WriteXml(SeedWriter& seeds, const fs::path& content) {
    using namespace Varnik::Infos;
    const std::string config = ReadText(content / Varnik::App::DataStage::ConfigAsset);
    const std::string text = ReadText(content / Varnik::App::DataStage::TextAsset);
    seeds.Write("config_xml", "sample", config);
    seeds.Write("text_xml", "sample", text);

    // The tables the sample filled, written back by the records' own writers.
    pugi::xml_document data;
    pugi::xml_node root = data.append_child("data");
    WriteSection<GameConfigInfo>(root, "Config", GameConfigInfoManager::Global(), &GameConfigInfo::XmlWriteGameConfigInfo);
    WriteSection<PieceInfo>(root, "Piece", PieceInfoManager::Global(), &PieceInfo::XmlWritePieceInfo);
    WriteSection<PieceGroup>(root, "PieceGroup", PieceGroupManager::Global(), &PieceGroup::XmlWritePieceGroup);
    seeds.Write("config_xml", "written", Save(data));

    pugi::xml_document names;
    WriteSection<TextInfo>(names.append_child("data"), "NPCName", TextInfoManager::NpcName(), &TextInfo::XmlWriteTextInfo);
    seeds.Write("text_xml", "written", Save(names));
}

// The message families' default instances, each in the form its connection
// uses, and a stream of game-server frames for the frame decoder. Registered
// after the data stage's seeds were taken, so those stay as they were.
void WriteMessages(SeedWriter& seeds) {
    using Varnik::Protocol::ProtocolFormatter;
    ProtocolFormatter::Initialize();
    Varnik::LoginModel::LoginModelFormatter::Initialize();
    StateMonitoring::StateMonitorModelFormatter::Initialize();
    struct Form {
        const char* Target;
        const char* Family;
        PacketFormats Format;
        bool Compressed;
    };
    const Form forms[] = {
        {"protocol_packet", ProtocolFormatter::FamilyKey, PacketFormats::Bson, true},
        {"login_packet", Varnik::LoginModel::LoginModelFormatter::FamilyKey, PacketFormats::Bson, true},
        {"monitor_packet", StateMonitoring::StateMonitorModelFormatter::FamilyKey, PacketFormats::Bson, false},
    };
    const std::vector<Sample> all = DefaultInstances();
    for (const Form& form : forms) {
        auto formatter = PacketFormatter::CreatePacketFormatter(form.Format, form.Compressed);
        for (const Sample& s : all) {
            if (s.Family != form.Family) continue;
            BinaryDataWriter writer;
            if (Varnik::Fuzz::Refused([&] { formatter->Encode(writer, s.Object); })) continue;
            seeds.Write(form.Target, s.Name, writer.Written());
        }
    }
    // Frames of a few messages back to back, behind the chunk sizes: one
    // piece, then small and uneven cuts.
    Tessil::Networking::TessilPackageFilter filter;
    filter.Formatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true));
    std::string stream;
    int framed = 0;
    for (const Sample& s : all) {
        if (s.Family != ProtocolFormatter::FamilyKey || framed >= 6) continue;
        BinaryDataWriter writer;
        if (Varnik::Fuzz::Refused([&] {
                filter.Frame(writer, s.Object, Tessil::Networking::NetworkDeliveryMethods::ReliableOrdered, framed % 3);
            }))
            continue;
        auto bytes = writer.Written();
        stream.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ++framed;
    }
    seeds.Write("tcp_frames", "whole", std::string(1, '\0') + stream);
    seeds.Write("tcp_frames", "cuts", std::string("\x03\x06\x00\xff", 4) + stream);
}

// Texts for the path and expression reader: a path line, then an expression.
void WriteReactive(SeedWriter& seeds) {
    const char* samples[][2] = {
        {"plain", "Player.Level\nget('Player.Level') * 2 + 1"},
        {"indexed", "a.[2].b\nget('a.[2].b') > 3 ? 'high' : 'low'"},
        {"logic", "[0]\nfalse && get('A') || !(1 == 2)"},
        {"empty", "\n"},
    };
    for (const auto& s : samples) seeds.Write("reactive_paths", s[0], std::string_view(s[1]));
}

}  // namespace

// The display texts of the sample, each behind the four bytes of a box: a
// label's, a narrow wrapping one and an unbounded one.
void WriteTextLayouts(SeedWriter& seeds, const fs::path& content) {
    pugi::xml_document doc;
    if (!doc.load_file((content / "text.xml").c_str())) throw std::runtime_error("cannot read text.xml");
    int n = 0;
    const std::string boxes[] = {std::string("\x6c\x20\x14\x04", 4), std::string("\x0c\x6c\x14\x00", 4),
                                 std::string("\x00\x00\x1e\x08", 4)};
    for (const pugi::xpath_node& node : doc.select_nodes("//Text")) {
        const std::string text = node.node().text().get();
        seeds.Write("text_layout", "text" + std::to_string(n), boxes[n % 3] + text);
        ++n;
    }
    seeds.Write("text_layout", "coloured", boxes[1] + "<color=#FFA100FF>3</color>格 a\r\nb\n<color=#ff0000>红</color>");
}

// Data files for the comparison of one reader with several: the sample as
// the content folder keeps it and behind a byte order mark, its collections
// one a line as a compact writer puts them, a list of empty collections one
// a line, and the default instances.
void WriteDataReaderSeeds(SeedWriter& seeds, const std::string& sample, const std::string& instances) {
    seeds.Write("data_readers", "sample", sample);
    seeds.Write("data_readers", "sample.marked", "\xEF\xBB\xBF" + sample);
    std::string lines = "{\"DataCollection\":[";
    const auto document = nlohmann::json::parse(sample, nullptr, false);
    if (document.is_object() && document.contains("DataCollection") && document["DataCollection"].is_array()) {
        const char* separator = "\n";
        for (const auto& c : document["DataCollection"]) {
            lines += separator + c.dump();
            separator = ",\n";
        }
    }
    seeds.Write("data_readers", "sample.lines", lines + "\n]}\n");
    std::string empties = "{\"DataCollection\":[\n{}";
    for (int i = 0; i < 64; ++i) empties += ",\n{}";
    seeds.Write("data_readers", "empty.lines", empties + "\n]}\n");
    seeds.Write("data_readers", "instances", instances);
}

// Preference files as the client writes them.
void WritePreferences(SeedWriter& seeds) {
    Platform::Services::PreferenceValues values;
    seeds.Write("preferences", "empty", values.ToJson());
    values.Set("userId", std::string("u-1001"));
    values.Set("MD5", std::string("0123456789abcdef0123456789abcdef"));
    values.Set("Sound", 1);
    values.Set("Volume", 0.75f);
    values.Set("LastServer", std::string("一区"));
    values.Set("Level", -2147483647 - 1);
    seeds.Write("preferences", "client", values.ToJson());
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: varnik_fuzz_seeds <output folder> <content folder>\n";
        return 2;
    }
    try {
        const fs::path out = argv[1];
        const fs::path content = argv[2];
        fs::remove_all(out);
        SeedWriter seeds(out);

        Varnik::Fuzz::RegisterAsClient();
        const std::vector<Sample> defaults = DefaultInstances();
        Varnik::App::DataStage::Load(content);

        WritePackets(seeds, defaults);
        WritePackets(seeds, SampleRecords());
        WriteXml(seeds, content);

        const std::string sampleData = ReadText(content / Varnik::App::DataStage::DataAsset);
        const std::string instances = DataFileOfInstances(defaults);
        seeds.Write("data_json", "sample", sampleData);
        seeds.Write("data_json", "instances", instances);
        seeds.Write("data_lz4", "sample", Compress(sampleData));
        seeds.Write("data_lz4", "instances", Compress(instances));
        seeds.Write("lz4_body", "data.sample", Compress(sampleData));
        WriteDataReaderSeeds(seeds, sampleData, instances);
        WriteMessages(seeds);
        WriteReactive(seeds);
        for (const auto& e : fs::directory_iterator(content / "scripts"))
            if (e.is_regular_file()) seeds.Write("controller_script", e.path().filename().string(), ReadText(e.path()));
        for (const auto& e : fs::directory_iterator(content / "scenarios"))
            if (e.is_regular_file() && e.path().extension() == ".json")
                seeds.Write("scenario", e.path().filename().string(), ReadText(e.path()));
        // The golden replays seed the game file reader.
        for (const auto& e : fs::directory_iterator(content / "replays"))
            if (e.is_regular_file() && e.path().extension() == ".json")
                seeds.Write("game_file", e.path().filename().string(), ReadText(e.path()));
        // A game whose scenario carries a script's calls, one of each kind of argument.
        {
            std::string scripted = ReadText(content / "replays" / "board_drags.game.json");
            const std::string inputs = "\"inputs\": [";
            const auto at = scripted.find(inputs);
            if (at != std::string::npos)
                scripted.insert(at + inputs.size(),
                                R"({"kind":"script","frame":2,"function":"ReplaceRandomPiece","arguments":["Piece_Stone_1",3,1,5,0]},)"
                                R"({"kind":"script","frame":3,"function":"HighlightPieceDrag","arguments":[[1,2],[1,3],1]},)"
                                R"({"kind":"script","frame":4,"function":"HighlightPieces","arguments":[[[0,7],[7,7]],1]},)"
                                R"({"kind":"script","frame":5,"function":"SetMoveEnabled","arguments":[false]},)"
                                R"({"kind":"script","frame":6,"function":"TutorialHoldOn","arguments":[0.1]},)");
            seeds.Write("game_file", "scripted.game.json", scripted);
        }
        // Bundle files as the content packer writes them: the sample data as
        // the asset "data", and a bundle of a few members in folders.
        seeds.Write("bundle_file", "data.ab", Platform::BundleWriter().Add("data", std::string_view(sampleData)).Finish());
        seeds.Write("bundle_file", "folders.ab",
                    Platform::BundleWriter()
                        .Add("Text/NPC.xml", std::string_view("<NPCName/>"))
                        .Add(std::string(120, 'f') + "/deep.txt", std::string_view("deep"))
                        .Add("empty", std::string_view(""))
                        .Finish());

        // The art manifests as they are.
        for (const auto& e : fs::directory_iterator(content / "art"))
            if (e.is_regular_file() && e.path().extension() == ".json")
                seeds.Write("art_manifest", e.path().filename().string(), ReadText(e.path()));
        WriteTextLayouts(seeds, content);
        WritePreferences(seeds);
        // The GUI's layouts as they are, named by their path under gui/.
        if (fs::is_directory(content / "gui"))
            for (const auto& e : fs::recursive_directory_iterator(content / "gui"))
                if (e.is_regular_file() && e.path().extension() == ".json") {
                    std::string name = fs::relative(e.path(), content / "gui").generic_string();
                    std::replace(name.begin(), name.end(), '/', '_');
                    seeds.Write("layout_reader", name, ReadText(e.path()));
                }
        // References the reader leaves to the library: into a template
        // object's tree and onto the object itself.
        seeds.Write("layout_reader", "into_template.json",
                    R"({"path": "Fuzz/Into", "root": {"name": "R", "components": [)"
                    R"({"kind": "Mover", "target": "Slot/Icon", "trails": ["Slot", "Body", "Slot/Icon/Glow"]},)"
                    R"({"kind": "ScrollRect", "content": "Slot"}], "children": [)"
                    R"({"name": "Slot", "template": "Cards/Coin"}, {"name": "Body"}]}})");

        std::cout << "fuzz seeds: " << seeds.Count() << " files in " << out.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "varnik_fuzz_seeds: " << e.what() << "\n";
        return 1;
    }
}
