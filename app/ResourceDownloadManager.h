#pragma once
// The resource update: one pass fetches the resource server's number and MD5
// lists, compares them with the lists the last update accepted, deletes the
// files the accepted list does not know, fetches the changed files one by one
// through the download queue and promotes the new lists. Class-wide, it reads
// the accepted lists into ResourceVersionCache, checks every listed file
// against its MD5 text and wipes the download folder.
//
// The lists come from the network and name files that the client then
// writes, deletes and reads, so they are parsed with caps (size, entries),
// without document types or entities, and a list that names an unsafe file
// fails its pass before anything is fetched or deleted. Every pass starts
// from fresh lists and its own count, takes the still-queued tasks of an
// earlier pass out of the queue and ignores their results, and ends in
// exactly one of the two callbacks. The walks over the download folder never
// follow a symbolic link.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/DownloadManager.h"

namespace Varnik::AssetsBundles {

// A version list in document order; the first entry of a name counts.
template <class T>
class VersionList {
public:
    using Entry = std::pair<std::string, T>;

    // False (and nothing changes) when the name is listed already.
    bool Add(std::string name, T value) {
        if (_index.count(name) > 0) return false;
        _index.emplace(name, _entries.size());
        _entries.emplace_back(std::move(name), std::move(value));
        return true;
    }
    const T* Find(const std::string& name) const {
        const auto it = _index.find(name);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const std::vector<Entry>& Entries() const noexcept { return _entries; }
    std::size_t size() const noexcept { return _entries.size(); }
    bool empty() const noexcept { return _entries.empty(); }
    void clear() noexcept {
        _entries.clear();
        _index.clear();
    }
    std::map<std::string, T> ToMap() const { return std::map<std::string, T>(_entries.begin(), _entries.end()); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

using VersionNumList = VersionList<int32_t>;
using VersionMd5List = VersionList<std::string>;

class ResourceDownloadManager {
public:
    using Action = std::function<void()>;

    // Where the lists live: on the server under ServerNumList / ServerMd5List,
    // fresh copies under NumListName / Md5ListName in the download folder, the
    // accepted ones in its folder AcceptedFolder.
    static constexpr const char* NumListName = "VersionNum.xml";
    static constexpr const char* Md5ListName = "VersionMD5.xml";
    static constexpr const char* AcceptedFolder = "Version";
    static constexpr const char* ServerNumList = "Version/VersionNum.xml";
    static constexpr const char* ServerMd5List = "Version/VersionMD5.xml";
    // A list is a few hundred entries; the caps keep a hostile one from
    // costing memory or a walk over a huge tree.
    static constexpr std::size_t MaxListBytes = std::size_t{4} << 20;
    static constexpr std::size_t MaxListEntries = 10000;

    ResourceDownloadManager();
    // Takes this manager's still-queued tasks out of the queue; results of a
    // running one are dropped.
    ~ResourceDownloadManager();
    ResourceDownloadManager(const ResourceDownloadManager&) = delete;
    ResourceDownloadManager& operator=(const ResourceDownloadManager&) = delete;

    // One update pass; ends in exactly one of the two callbacks (never before
    // it returns: the lists are always fetched first).
    void DownLoadVersionInfo(Action successCallBack, Action failedCallBack);
    // Reads the accepted lists into ResourceVersionCache::Instance(); true
    // when both were read. A list that cannot be parsed leaves the cache as it
    // was (logged) and answers false.
    static bool ParseDownloadedVersionInfo();
    // True when every file of the cache's MD5 list with a non-empty text has
    // exactly that digest (an empty list passes). A name that is unsafe or
    // leads out of the download folder through a link never matches.
    static bool Md5ConsistencyCheck();
    // Deletes every file below the download folder (links as names, folders
    // stay), ends a running pass without a callback, empties the lists and the
    // cache.
    void DeleteAllFilesAndReset();
    void ConfirmFinished();

    // Parse a list document, in document order. DataException for more than
    // MaxListEntries entries, an unsafe or missing file name, or (numbers) a
    // missing "Num" or one that is no 32-bit integer.
    static VersionNumList ParseNumXml(const pugi::xml_document& document);
    static VersionMd5List ParseMD5Xml(const pugi::xml_document& document);
    // The same from the text, which is held to MaxListBytes and parsed
    // without document types or entities (XmlLoadException when malformed).
    static VersionNumList ParseNumText(std::string_view text);
    static VersionMd5List ParseMD5Text(std::string_view text);
    // A listed name the pass may write, delete and read: a plain relative
    // name inside the download folder that is none of the list files nor
    // their folder.
    static bool IsListableName(std::string_view name);

    Action DownloadFinishedAction;
    Action DownloadFailAction;

    const VersionMd5List& CurrentMD5() const noexcept { return _currentMD5; }
    const VersionNumList& CurrentVersionNum() const noexcept { return _currentVersionNum; }
    const std::vector<std::string>& UpdateList() const noexcept { return _updateList; }
    int32_t TotalDown() const noexcept { return _totalDown; }
    bool IsNewVersion() const noexcept { return _isNewVersion; }

private:
    using TaskPtr = std::shared_ptr<DownloadTask>;
    using Step = void (ResourceDownloadManager::*)(const TaskPtr&);

    void CompareVersion();
    void DeleteUnusedFiles();
    // Queues a fetch of the current pass; false once the pass is over
    // (a refusal or a callback may end or replace it at once).
    bool Fetch(const std::string& name, const std::string& savePath, Step onResult, Step onError);
    DownloadTask::Handle Bind(Step step);
    bool Running(uint64_t pass) const noexcept { return _pass == pass && !_passEnded; }
    // Ends the pass: its queued tasks leave the queue, later results are dropped.
    void EndPass();
    void Finish();
    void Fail();

    void OnNumList(const TaskPtr& task);
    void OnNumListFailed(const TaskPtr& task);
    void OnMd5List(const TaskPtr& task);
    void OnMd5ListFailed(const TaskPtr& task);
    void OnFile(const TaskPtr& task);
    void OnFileFailed(const TaskPtr& task);

    VersionMd5List _currentMD5;
    VersionNumList _currentVersionNum;
    std::vector<std::string> _updateList;
    int32_t _totalDown = 0;
    bool _isNewVersion = false;

    uint64_t _pass = 0;
    bool _passEnded = true;
    std::vector<TaskPtr> _passTasks;
    // Queued callbacks hold it weakly: a manager that is gone hears nothing.
    std::shared_ptr<ResourceDownloadManager*> _alive;
};

}  // namespace Varnik::AssetsBundles
