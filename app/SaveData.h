#pragma once
// A small key/value store of texts, numbers, flags, vectors, rotations and
// records that writes itself as one XML document, into a ".uml" file or into
// one preference, and reads itself back.
//
// The document: the root "SaveData" holds "fileName", "serializedTypes" (one
// "string" per value type that is not primitive, in order of first
// appearance) and "serializedData" (one "DataContainer" per entry with a
// value, in insertion order), each container a "key" and a "value" whose
// xsi:type names the value's type. Reading resolves only the closed list of
// types below and records of a registered family (by type key); anything else
// is refused with a DataException that names the source and the cause, and
// nothing is built.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Object.h"
#include "platform/engine/Math.h"

namespace Platform::Services {
class IPaths;
class IPreferences;
}  // namespace Platform::Services

namespace Varnik::App {

// One stored value: none, text, flag, 32- or 64-bit integer, float, double,
// 3-vector, rotation or a record of a registered family.
class SaveValue {
public:
    using Storage = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, double,
                                 Platform::Vector3, Platform::Quaternion, std::shared_ptr<Tessil::Object>>;

    SaveValue() noexcept = default;
    SaveValue(std::nullptr_t) noexcept {}
    SaveValue(std::string v) : _v(std::move(v)) {}
    SaveValue(std::string_view v) : _v(std::string(v)) {}
    SaveValue(const char* v) {
        if (v) _v = std::string(v);
    }
    SaveValue(bool v) : _v(v) {}
    SaveValue(int32_t v) : _v(v) {}
    SaveValue(int64_t v) : _v(v) {}
    SaveValue(float v) : _v(v) {}
    SaveValue(double v) : _v(v) {}
    SaveValue(Platform::Vector3 v) : _v(v) {}
    SaveValue(Platform::Quaternion v) : _v(v) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Tessil::Object, T>>>
    SaveValue(std::shared_ptr<T> v) {
        if (v) _v = std::shared_ptr<Tessil::Object>(std::move(v));
    }

    bool IsNone() const noexcept { return _v.index() == 0; }
    template <class T>
    bool Is() const noexcept {
        return std::holds_alternative<T>(_v);
    }
    template <class T>
    const T* TryGet() const noexcept {
        return std::get_if<T>(&_v);
    }
    const std::shared_ptr<Tessil::Object>* Record() const noexcept {
        return std::get_if<std::shared_ptr<Tessil::Object>>(&_v);
    }
    const Storage& storage() const noexcept { return _v; }

    // Records compare field by field, everything else by value and kind.
    friend bool operator==(const SaveValue& a, const SaveValue& b);

private:
    Storage _v;
};

class SaveData {
public:
    static constexpr const char* extension = ".uml";
    static constexpr const char* DefaultFileName = "SavedData";
    // The preference every store writes itself into.
    static constexpr const char* PreferenceKey = "level";

    // Limits on what is read: the text of a preference, a file, the entries of
    // one store. Nesting of records is bounded by the core's nesting guard.
    static constexpr std::size_t MaxPreferenceBytes = std::size_t{1} << 20;
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;
    static constexpr std::size_t MaxEntries = 65536;

    class DataContainer {
    public:
        DataContainer() = default;
        DataContainer(std::string key_, SaveValue value_) : key(std::move(key_)), value(std::move(value_)) {}
        std::string key;
        SaveValue value;
    };

    // The indexer's write side: `store["k"] = value`.
    class Entry {
    public:
        Entry& operator=(SaveValue value) {
            _store.Set(_key, std::move(value));
            return *this;
        }
        operator SaveValue() const { return _store.Get(_key); }

    private:
        friend class SaveData;
        Entry(SaveData& store, std::string_view key) : _store(store), _key(key) {}
        SaveData& _store;
        std::string _key;
    };

    SaveData() : SaveData(DefaultFileName) {}
    explicit SaveData(std::string fileName) : fileName(std::move(fileName)) {}

    const std::string& FileName() const noexcept { return fileName; }

    Entry operator[](std::string_view key) { return Entry(*this, key); }
    SaveValue operator[](std::string_view key) const { return Get(key); }
    // The value, or none when the key is absent.
    SaveValue Get(std::string_view key) const;
    // Stores or replaces the entry (keeping its place); none is accepted. A
    // scene component is refused with InvalidOperationException "Cannot
    // serialize classes derived from Component!", any other object that is no
    // record of a registered family with InvalidOperationException naming its
    // class, and an entry beyond MaxEntries with InvalidOperationException.
    void Set(std::string_view key, SaveValue value);

    // Also true for a key without value.
    bool HasKey(std::string_view key) const;
    bool TryGetValue(std::string_view key, SaveValue& value) const;
    // True and the value when the key holds exactly a T (for records, exactly
    // that class); otherwise false and T's default.
    template <class T>
    bool TryGetValue(std::string_view key, T& value) const;
    // The value as T; KeyNotFoundException for an absent key,
    // InvalidCastException for a value of another type.
    template <class T>
    T GetValue(std::string_view key) const;

    std::size_t Count() const noexcept { return _data.size(); }
    std::vector<std::string> Keys() const;

    // Into the streaming-assets folder as "<fileName>.uml".
    void Save(const Platform::Services::IPaths& paths) const;
    // Creates or replaces the file (written to a temporary file and renamed,
    // so a failed write keeps the old one). IOException naming the file.
    void Save(const std::string& path) const;
    // Into the preference "level", whatever the file name.
    void SavePrefs(Platform::Services::IPreferences& preferences) const;
    // The document as text.
    std::string ToXml() const;

    // None when there is no file or the extension is not exactly ".uml";
    // DataException naming the file when it cannot be read.
    static std::optional<SaveData> Load(const std::string& path);
    static std::optional<SaveData> LoadFromStreamingAssets(const Platform::Services::IPaths& paths,
                                                           std::string_view fileName);
    // The empty text (or a missing preference) gives a new empty store.
    static SaveData LoadPrefs(const Platform::Services::IPreferences& preferences, std::string_view key);
    // `source` names the text in errors ("file '...'", "preference \"level\"").
    static SaveData FromXml(std::string_view xml, const std::string& source);

private:
    std::string fileName;
    // The entries in insertion order, and where each key is.
    std::vector<DataContainer> _data;
    std::unordered_map<std::string, std::size_t> _index;
};

template <class T>
bool SaveData::TryGetValue(std::string_view key, T& value) const {
    SaveValue v = Get(key);
    if constexpr (requires { typename T::element_type; }) {
        using R = typename T::element_type;
        if (const auto* r = v.Record(); r && &(*r)->GetClass() == &R::StaticClass()) {
            value = std::static_pointer_cast<R>(*r);
            return true;
        }
    } else if (const T* t = v.TryGet<T>()) {
        value = *t;
        return true;
    }
    value = T();
    return false;
}

template <class T>
T SaveData::GetValue(std::string_view key) const {
    if (!HasKey(key)) throw Tessil::KeyNotFoundException("The key '" + std::string(key) + "' is not in the store.");
    T value{};
    if (!TryGetValue(key, value)) throw Tessil::InvalidCastException();
    return value;
}

}  // namespace Varnik::App
