// A data file read by the loader on the loading thread alone and on several
// threads at once, the threads cutting even a short collection list into
// batches of a few collections: both must leave the same store, raise the
// same error and log the same errors in the same order, and take the checked
// way alike. A difference is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataJsonText.h"
#include "framework/core/data/DataLayer.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/types/ObjectType.h"
#include "fuzz/FuzzSupport.h"

using namespace Tessil;

namespace {

// Keeps the error log, for the comparison.
class ErrorLog final : public Device {
public:
    std::string Location() const override { return "Fuzz"; }
    float Time() const override { return 0; }
    // The action runs on the calling thread before this returns, so nothing stays queued from one
    // load to the next.
    void QueueAction(std::function<void()> action) override { action(); }
    // Reader threads may log at the same moment, hence the lock. Other message types are dropped,
    // and the order of arrival is kept because the comparison depends on it.
    void AddLog(LogMessageType type, const LogMessage& message) override {
        if (type != LogMessageType::Error) return;
        std::lock_guard<std::mutex> lock(_sync);
        _texts.push_back(message.Text);
    }
    void AddNetworkLog(LogMessageType, NetworkDirection, const String&, const String&, const LogMessage&) override {}
    void AddOperationLog(int32_t, const String&, const String&, const String&, const LogMessage&, bool) override {}
    String GetEnvironmentConfig(std::string_view) override { return String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }

    // Moving into the returned vector leaves _texts empty, so each call yields only what was
    // logged since the one before.
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(_sync);
        return std::move(_texts);
    }

private:
    std::mutex _sync;
    std::vector<std::string> _texts;
};

// The first call installs the device, and the static pointer keeps it alive for the rest of the
// process.
ErrorLog& Log() {
    static const std::shared_ptr<ErrorLog> log = [] {
        auto device = std::make_shared<ErrorLog>();
        Environment::InitializeDevice(device);
        return device;
    }();
    return *log;
}

// A refused write becomes a fixed text, so a record that cannot be written still takes its line in
// the comparison.
std::string Written(const Value& value) {
    JsonDataWriter w;
    if (Varnik::Fuzz::Refused([&] { ObjectType::WriteObject(w, value); })) return "<not written>";
    return w.ToString(false).str();
}

// Null and empty stay apart: null gives <null>, an empty string gives ''.
std::string Quoted(const String& s) { return s.IsNull() ? "<null>" : "'" + s.str() + "'"; }

// What the layer holds: every record by class, key and id, and each
// collection the text names with its raw entries and rows.
void Describe(const DataLayer& layer, std::string_view text, std::vector<std::string>& lines) {
    // Nothing is sorted here, so two stores that list the same keys in a different order compare
    // as different.
    for (const auto& family : ObjectType::Families()) {
        for (const auto& info : family->TypeInfos()) {
            if (!info->IsClass()) continue;
            const RuntimeClass* type = info->Type();
            for (const auto& key : layer.GetAssetKeys(type))
                lines.push_back(type->Name() + " " + Quoted(key) + " " + Written(layer.GetObject(key, type)));
            for (const auto& id : layer.GetDataIds(type)) lines.push_back(type->Name() + " by id " + Quoted(id));
        }
    }
    // The text is parsed a second time just to learn which collections to ask the layer for. If
    // that parse fails, the record lines gathered above still stand.
    JsonValue doc;
    try {
        doc = JsonDataReader::Parse(text);
    } catch (const std::exception&) {
        return;
    }
    if (!doc.is_object() || !doc.contains("DataCollection") || !doc["DataCollection"].is_array()) return;
    for (const auto& c : doc["DataCollection"]) {
        if (!c.is_object()) continue;
        // A collection may be found under either name. One that carries both and is found by both
        // adds its lines twice, in both passes alike.
        for (const char* name : {"AssetKey", "TableId"}) {
            if (!c.contains(name) || !c[name].is_string()) continue;
            const auto collection = layer.GetCollection(String(c[name].get<std::string>()));
            if (!collection) continue;
            lines.push_back("collection " + Quoted(collection->AssetMainKey()) + " " + Quoted(collection->TableId()));
            for (const auto& raw : collection->RawDatas()) lines.push_back("  raw " + Quoted(raw->Name) + " " + Quoted(raw->Data));
            for (const auto& row : collection->DataObjects()) {
                lines.push_back("  row " + Quoted(row->Key()));
                for (const auto& part : row->Components()) lines.push_back("    " + Written(Value(part.ComponentObject)));
            }
        }
    }
}

struct Outcome {
    std::vector<std::string> Lines;
    std::string Error;
    std::vector<std::string> Logged;
    uint64_t Checked = 0;

    // The defaulted comparison takes in every field, so one added later is compared as well.
    bool operator==(const Outcome&) const = default;
};

Outcome Load(std::string_view text) {
    Outcome o;
    // Drops whatever was logged before this load, so that Logged holds this load's errors alone.
    Log().Take();
    // The counter runs on across loads, so the difference is kept: 5 before and 6 after gives 1.
    const uint64_t checked = Detail::CheckedJsonLoads();
    try {
        // A fresh layer for each pass keeps the first pass's records out of the second. When Load
        // throws, Lines stays empty and the error, the log and the count are left to compare.
        DataLayer layer;
        layer.Load(String(text), DataConflictMode::Override);
        Describe(layer, text, o.Lines);
    } catch (const std::exception& e) {
        // The type name goes in too, so two exception classes with the same message still differ.
        o.Error = std::string(typeid(e).name()) + ": " + e.what();
    }
    // Read after the catch, so a load that failed is counted too.
    o.Checked = Detail::CheckedJsonLoads() - checked;
    o.Logged = Log().Take();
    return o;
}

void Print(const char* name, const Outcome& o) {
    std::fprintf(stderr, "== %s: error '%s', %zu line(s), %zu logged, %llu checked\n", name, o.Error.c_str(),
                 o.Lines.size(), o.Logged.size(), static_cast<unsigned long long>(o.Checked));
    for (const auto& l : o.Lines) std::fprintf(stderr, "  %s\n", l.c_str());
    for (const auto& l : o.Logged) std::fprintf(stderr, "  logged: %s\n", l.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Varnik::Fuzz::RegisterAsClient();
    // The device has to be in place before the first load, or that pass could log elsewhere.
    Log();
    const std::string_view text = Varnik::Fuzz::AsText(data, size);
    Outcome alone;
    {
        // No list can hold more than this many collections, so the threshold keeps this pass on
        // one thread. The braces end the object's life before the next one is made.
        const Detail::ReadCollectionsTogetherFrom never(std::numeric_limits<std::size_t>::max());
        alone = Load(text);
    }
    Outcome together;
    {
        // Every list on three threads, however many processors there are.
        const Detail::ReadCollectionsTogetherFrom always(1, 3);
        together = Load(text);
    }
    if (!(alone == together)) {
        Print("one reader", alone);
        Print("three readers", together);
        std::abort();
    }
    return 0;
}
