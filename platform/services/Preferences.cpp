#include "platform/services/Preferences.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"
#include "framework/core/environment/Logs.h"
#include "platform/services/PrivateFiles.h"
#include "platform/services/XdgFolders.h"

namespace Platform::Services {

namespace {

using Json = nlohmann::json;

template <class T>
std::optional<T> FindAs(const PreferenceValues& values, std::string_view key) {
    const PreferenceValues::Entry* e = values.Find(key);
    if (!e) return std::nullopt;
    if (const T* v = std::get_if<T>(e)) return *v;
    return std::nullopt;
}

}  // namespace

const PreferenceValues::Entry* PreferenceValues::Find(std::string_view key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

void PreferenceValues::Set(std::string_view key, Entry value) {
    auto it = _entries.find(key);
    if (it == _entries.end())
        _entries.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

bool PreferenceValues::Erase(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

std::string PreferenceValues::ToJson() const {
    Json object = Json::object();
    for (const auto& [key, value] : _entries) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            object[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            // Doubles print shortest round-trip and always with a fraction or
            // an exponent, so the kind survives the trip and the float reads
            // back bit for bit.
            object[key] = static_cast<double>(*f);
        else
            object[key] = std::get<std::string>(value);
    }
    std::string text;
    try {
        text = object.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::type_error&) {
        throw Tessil::ArgumentException("A preference key or text is not valid UTF-8.", "value");
    }
    if (text.size() > MaxTextBytes)
        throw Tessil::InvalidOperationException("The preferences would be larger than " +
                                                std::to_string(MaxTextBytes) + " bytes.");
    return text;
}

namespace {

// Reads the one flat object straight into the values, event by event: a
// nested array or object is refused where it opens, so the parser never
// holds more than one level and a hostile file costs one pass over its bytes.
class FlatObjectReader final : public nlohmann::json_sax<Json> {
public:
    PreferenceValues Values;
    std::string Reason;  // set when this reader stopped the parse

    bool null() override { return Refuse(); }
    bool boolean(bool) override { return Refuse(); }
    bool number_integer(number_integer_t v) override {
        if (!InMember()) return Refuse();
        if (v < INT32_MIN || v > INT32_MAX) return Stop("the integer of \"" + _key + "\" is out of range");
        Values.Set(_key, static_cast<int32_t>(v));
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (!InMember()) return Refuse();
        if (v > static_cast<uint64_t>(INT32_MAX)) return Stop("the integer of \"" + _key + "\" is out of range");
        Values.Set(_key, static_cast<int32_t>(v));
        return true;
    }
    bool number_float(number_float_t d, const string_t&) override {
        if (!InMember()) return Refuse();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return Stop("the number of \"" + _key + "\" is out of range");
        Values.Set(_key, static_cast<float>(d));
        return true;
    }
    bool string(string_t& v) override {
        if (!InMember()) return Refuse();
        Values.Set(_key, std::move(v));
        return true;
    }
    bool binary(binary_t&) override { return Refuse(); }
    bool start_object(std::size_t) override {
        if (_depth++ == 0) return true;
        return Refuse();
    }
    bool key(string_t& k) override {
        _key = std::move(k);
        return true;
    }
    bool end_object() override {
        --_depth;
        return true;
    }
    bool start_array(std::size_t) override { return Refuse(); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        if (Reason.empty()) Reason = "not well-formed JSON";
        return false;
    }

private:
    bool InMember() const noexcept { return _depth == 1; }
    // A value that is not a member's integer, number or text: at the top, the
    // text is no object; inside, the member's value is of the wrong kind.
    bool Refuse() {
        if (_depth == 0) return Stop("not a JSON object");
        return Stop("the value of \"" + _key + "\" is no integer, number or text");
    }
    bool Stop(std::string reason) {
        Reason = std::move(reason);
        return false;
    }

    int _depth = 0;
    std::string _key;
};

}  // namespace

bool PreferenceValues::TryParse(std::string_view json, PreferenceValues& result, std::string& reason) {
    if (json.size() > MaxTextBytes) {
        reason = "larger than " + std::to_string(MaxTextBytes) + " bytes";
        return false;
    }
    FlatObjectReader reader;
    if (!Json::sax_parse(json.begin(), json.end(), &reader) || !reader.Reason.empty()) {
        reason = reader.Reason.empty() ? "not well-formed JSON" : reader.Reason;
        return false;
    }
    result = std::move(reader.Values);
    return true;
}

std::optional<int32_t> PreferenceStore::FindInt(std::string_view key) const {
    std::lock_guard guard(_lock);
    return FindAs<int32_t>(_values, key);
}

std::optional<float> PreferenceStore::FindFloat(std::string_view key) const {
    std::lock_guard guard(_lock);
    return FindAs<float>(_values, key);
}

std::optional<std::string> PreferenceStore::FindString(std::string_view key) const {
    std::lock_guard guard(_lock);
    return FindAs<std::string>(_values, key);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard guard(_lock);
    return _values.Find(key) != nullptr;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Change(key, PreferenceValues::Entry(value)); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) throw Tessil::ArgumentException("A preference number must be finite.", "value");
    Change(key, PreferenceValues::Entry(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Change(key, PreferenceValues::Entry(std::string(value)));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    {
        std::lock_guard guard(_lock);
        if (!_values.Find(key)) return;
    }
    Change(key, std::nullopt);
}

void PreferenceStore::Change(std::string_view key, std::optional<PreferenceValues::Entry> value) {
    std::lock_guard guard(_lock);
    PreferenceValues next = _values;
    if (value)
        next.Set(key, std::move(*value));
    else
        next.Erase(key);
    // Only what was saved becomes the store's state.
    Commit(next);
    _values = std::move(next);
}

FilePreferences::FilePreferences(std::string folder)
    : PreferenceStore(Load(JoinPath(folder, FileName))), _path(JoinPath(folder, FileName)) {}

std::unique_ptr<FilePreferences> FilePreferences::OpenDefault() {
    return std::make_unique<FilePreferences>(XdgFolders::ConfigFolder());
}

PreferenceValues FilePreferences::Load(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    EnsurePrivateFolder(slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash));

    PreferenceValues values;
    ReadResult read = ReadFileCapped(path, PreferenceValues::MaxTextBytes);
    std::string reason;
    switch (read.Outcome) {
        case ReadOutcome::Missing:
            return values;
        case ReadOutcome::Read:
            if (PreferenceValues::TryParse(read.Bytes, values, reason)) return values;
            break;
        case ReadOutcome::TooLarge:
        case ReadOutcome::NotRegular:
            reason = read.Reason;
            break;
        case ReadOutcome::Failed:
            // Not moved: a file that cannot be opened cannot be judged either.
            Tessil::Logs::LogWarning("The preferences file '" + path + "' cannot be read (" + read.Reason +
                                     "); the preferences start empty.");
            return values;
    }
    // Never overwritten silently: the old bytes stay beside the new file.
    const std::string aside = path + SetAsideSuffix;
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        Tessil::Logs::LogWarning("The preferences file '" + path + "' is unusable (" + reason + "); it was moved to '" +
                                 aside + "' and the preferences start empty.");
    } else {
        Tessil::Logs::LogWarning("The preferences file '" + path + "' is unusable (" + reason +
                                 ") and cannot be moved to '" + aside + "' (" + std::strerror(errno) +
                                 "); the preferences start empty.");
    }
    return PreferenceValues();
}

void FilePreferences::Commit(const PreferenceValues& next) {
    const std::string text = next.ToJson();  // what the store refuses still throws
    try {
        WriteFileAtomically(_path, text, 0600);
        _blocked = false;
    } catch (const Tessil::IOException& e) {
        // Something other than a file in the file's place (a folder that could
        // not be set aside) is no reason to stop the program: the values live
        // on in memory and are saved once the place is free. Any other failure
        // (a full disk, a folder without rights) is the caller's.
        struct stat st {};
        if (::lstat(_path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) throw;
        if (!_blocked)
            Tessil::Logs::LogError("The preferences cannot be saved (" + std::string(e.what()) + "): '" + _path +
                                   "' is not a file; they are kept until the program ends.");
        _blocked = true;
    }
}

}  // namespace Platform::Services
