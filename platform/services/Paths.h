#pragma once
// The program's folders: where it keeps what it downloads and writes
// (persistent data) and where its shipped content lies (streaming assets,
// read-only).
#include <memory>
#include <string>

namespace Platform::Services {

class IPaths {
public:
    virtual ~IPaths() = default;
    // Writable, private to the user, kept across runs. No trailing slash.
    virtual std::string PersistentDataPath() const = 0;
    // The program's content folder; the program only reads it.
    virtual std::string StreamingAssetsPath() const = 0;
};

// The desktop folders: persistent data in the XDG data home, created 0700 on
// construction; streaming assets the content folder the program was given.
class XdgPaths final : public IPaths {
public:
    explicit XdgPaths(std::string contentFolder);

    std::string PersistentDataPath() const override { return _data; }
    std::string StreamingAssetsPath() const override { return _content; }

private:
    std::string _data;
    std::string _content;
};

// Folders given by the test; nothing is created.
class FixedPaths final : public IPaths {
public:
    FixedPaths(std::string persistentData, std::string streamingAssets)
        : _data(std::move(persistentData)), _content(std::move(streamingAssets)) {}

    std::string PersistentDataPath() const override { return _data; }
    std::string StreamingAssetsPath() const override { return _content; }

private:
    std::string _data;
    std::string _content;
};

}  // namespace Platform::Services
