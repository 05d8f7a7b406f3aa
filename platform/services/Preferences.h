#pragma once
// The stored preferences: 32-bit integers, floats and texts by key. They hold
// the login token, so the file form is readable by the user alone and every
// change is on disk before the call that made it returns (unless no file can
// stand at its place: see FilePreferences::Commit).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Platform::Services {

class IPreferences {
public:
    virtual ~IPreferences() = default;

    // The value when the key holds one of that kind; a key that holds another
    // kind reads as missing.
    virtual std::optional<int32_t> FindInt(std::string_view key) const = 0;
    virtual std::optional<float> FindFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;

    // Stores or replaces the key's value, whatever kind it held. Texts are
    // UTF-8 (ArgumentException otherwise); floats are finite
    // (ArgumentException otherwise).
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // Nothing when the key is absent.
    virtual void DeleteKey(std::string_view key) = 0;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const {
        return FindInt(key).value_or(defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const {
        return FindFloat(key).value_or(defaultValue);
    }
    std::string GetString(std::string_view key, std::string defaultValue = std::string()) const {
        auto v = FindString(key);
        return v ? std::move(*v) : std::move(defaultValue);
    }
};

// The preference values themselves and their JSON text: one object whose
// members are the keys; integers as JSON integers, floats as JSON numbers
// with a fraction or exponent, texts as strings.
class PreferenceValues {
public:
    using Entry = std::variant<int32_t, float, std::string>;

    // Largest preference text read or written, in bytes.
    static constexpr std::size_t MaxTextBytes = std::size_t{1} << 20;

    const Entry* Find(std::string_view key) const;
    void Set(std::string_view key, Entry value);
    bool Erase(std::string_view key);
    std::size_t Count() const noexcept { return _entries.size(); }

    // ArgumentException for text that is not UTF-8; InvalidOperationException
    // when the text would exceed MaxTextBytes.
    std::string ToJson() const;
    // False (and `reason` says why) for text that is no such object. Read in
    // one pass that refuses a nested value where it opens: time linear in the
    // text, memory that of the values read (a few times the text at most).
    static bool TryParse(std::string_view json, PreferenceValues& result, std::string& reason);

private:
    std::map<std::string, Entry, std::less<>> _entries;
};

// What both stores do; a store that keeps its values elsewhere saves them in
// Commit, which sees the values as they will be and may refuse them by
// throwing, leaving the store as it was. Calls may come from any thread.
class PreferenceStore : public IPreferences {
public:
    std::optional<int32_t> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

protected:
    PreferenceStore() = default;
    explicit PreferenceStore(PreferenceValues values) : _values(std::move(values)) {}
    virtual void Commit(const PreferenceValues& next) = 0;

private:
    void Change(std::string_view key, std::optional<PreferenceValues::Entry> value);

    mutable std::mutex _lock;  // guards _values and serialises commits
    PreferenceValues _values;
};

// The in-memory form for tests and tools: nothing reaches a disk.
class MemoryPreferences final : public PreferenceStore {
public:
    MemoryPreferences() = default;

protected:
    // Refuses what the file form would refuse, so that tests on this store see
    // the same errors.
    void Commit(const PreferenceValues& next) override { (void)next.ToJson(); }
};

// The preferences in one JSON file, mode 0600 in a 0700 folder.
class FilePreferences final : public PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.json";
    static constexpr const char* SetAsideSuffix = ".bad";

    // Reads `<folder>/prefs.json`, creating the folder when it is missing. A
    // file that is not a preference object, or larger than MaxTextBytes, or
    // anything that is not a regular file (a folder, a FIFO: never waited
    // on), is renamed to "prefs.json.bad" with one warning and the store
    // starts empty.
    explicit FilePreferences(std::string folder);
    // The folder of the XDG configuration home.
    static std::unique_ptr<FilePreferences> OpenDefault();

    const std::string& Path() const noexcept { return _path; }

protected:
    // Saves before the change counts, except while something that is no file
    // (a folder that could not be set aside) stands at the path: that is
    // logged once as an error and the values are kept in memory.
    void Commit(const PreferenceValues& next) override;

private:
    static PreferenceValues Load(const std::string& path);

    std::string _path;
    bool _blocked = false;  // the last save met no file at the path; under the store's lock
};

}  // namespace Platform::Services
