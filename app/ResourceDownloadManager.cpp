#include "app/ResourceDownloadManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/ResourceVersionCache.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/NumberText.h"
#include "framework/core/environment/Logs.h"
#include "helpers/FileHelper.h"
#include "helpers/MD5Helper.h"
#include "helpers/PathConfig.h"
#include "helpers/XmlHelper.h"

namespace Varnik::AssetsBundles {

namespace fs = std::filesystem;
using Helpers::FileHelper;
using Helpers::MD5Helper;
using Helpers::PathConfig;
using Tessil::LogMessageType;

namespace {

// Resource trees nest a few levels; the bound keeps a hostile tree (or a
// bind-mount loop) from recursing without end.
constexpr int MaxFolderDepth = 64;

void Debug(const std::string& text) noexcept { DownloadManager::WriteUiLog(LogMessageType::Debug, text); }
void Error(const std::string& text) noexcept { DownloadManager::WriteUiLog(LogMessageType::Error, text); }

const char* Flag(bool value) noexcept { return value ? "True" : "False"; }

template <class F>
void Guard(const char* which, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(std::string("The ") + which + " callback of the resource update failed: " + e.what());
    } catch (...) {
        Tessil::Logs::LogError(std::string("The ") + which + " callback of the resource update failed.");
    }
}

// Every entry below `folder` that is not a folder (files, links as names,
// anything else), without following a link.
void CollectFiles(const fs::path& folder, int depth, std::vector<fs::path>& files) {
    if (depth > MaxFolderDepth) {
        Error("Folder nesting too deep: " + folder.string());
        return;
    }
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    if (ec) {
        Error("Cannot list \"" + folder.string() + "\": " + ec.message());
        return;
    }
    std::vector<fs::path> folders;
    for (; it != end; it.increment(ec)) {
        const fs::file_status status = it->symlink_status(ec);
        if (ec) continue;
        if (fs::is_directory(status))
            folders.push_back(it->path());
        else
            files.push_back(it->path());
    }
    if (ec) Error("Cannot list \"" + folder.string() + "\": " + ec.message());
    for (const fs::path& sub : folders) CollectFiles(sub, depth + 1, files);
}

// Deletes the entries below the download folder that `doomed` picks.
template <class Pick>
void DeleteFilesBelowDownloadFolder(Pick&& doomed) {
    const fs::path root = PathConfig::DownloadedPath();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    std::vector<fs::path> files;
    CollectFiles(root, 0, files);
    for (const fs::path& file : files) {
        if (!doomed(file)) continue;
        fs::remove(file, ec);  // a link goes as a name; its target stays
        if (ec) Error("Cannot delete \"" + file.string() + "\": " + ec.message());
    }
}

// Whether `path`, every link resolved, lies inside `realRoot` (itself resolved).
bool ResolvesInside(const fs::path& path, const fs::path& realRoot) {
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (ec) return false;
    auto at = real.begin();
    for (auto r = realRoot.begin(); r != realRoot.end(); ++r, ++at)
        if (at == real.end() || *r != *at) return false;
    return at != real.end();
}

// The text of a fresh list in the download folder, held to the list cap.
std::string ReadListFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(status)) throw Tessil::IOException("Could not find file \"" + path + "\"");
    const auto size = fs::file_size(path, ec);
    if (ec) throw Tessil::IOException("Could not read file \"" + path + "\": " + ec.message());
    if (size > ResourceDownloadManager::MaxListBytes)
        throw Tessil::DataException("The list is larger than " + std::to_string(ResourceDownloadManager::MaxListBytes) +
                                    " bytes.");
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size)))
        throw Tessil::IOException("Could not read file \"" + path + "\"");
    return text;
}

std::shared_ptr<pugi::xml_document> LoadList(std::string_view text) {
    if (text.size() > ResourceDownloadManager::MaxListBytes)
        throw Tessil::DataException("The list is larger than " + std::to_string(ResourceDownloadManager::MaxListBytes) +
                                    " bytes.");
    return Helpers::XmlHelper::readXmlFromText(text);
}

// Walks the entries of a list document; `add` takes the entry's file name
// (checked) and its element.
template <class Add>
void ForEachEntry(const pugi::xml_document& document, Add&& add) {
    std::size_t entries = 0;
    for (const pugi::xml_node entry : document.document_element().children()) {
        if (entry.type() != pugi::node_element) continue;
        if (++entries > ResourceDownloadManager::MaxListEntries)
            throw Tessil::DataException("The list has more than " +
                                        std::to_string(ResourceDownloadManager::MaxListEntries) + " entries.");
        const std::string name = entry.attribute("FileName").as_string("");
        if (!ResourceDownloadManager::IsListableName(name))
            throw Tessil::DataException("The list names the unsafe file \"" + name + "\".");
        add(name, entry);
    }
}

}  // namespace

ResourceDownloadManager::ResourceDownloadManager() : _alive(std::make_shared<ResourceDownloadManager*>(this)) {}

ResourceDownloadManager::~ResourceDownloadManager() {
    try {
        EndPass();
    } catch (...) {
    }
}

bool ResourceDownloadManager::IsListableName(std::string_view name) {
    if (!DownloadManager::IsSafeName(name)) return false;
    // A listed file saved over a list would become the accepted list, and
    // one named like the folder of the accepted lists would block them.
    return name != NumListName && name != Md5ListName && name != ServerNumList && name != ServerMd5List &&
           name != AcceptedFolder;
}

VersionNumList ResourceDownloadManager::ParseNumXml(const pugi::xml_document& document) {
    VersionNumList list;
    ForEachEntry(document, [&](const std::string& name, const pugi::xml_node& entry) {
        const pugi::xml_attribute num = entry.attribute("Num");
        int32_t value = 0;
        if (!num) throw Tessil::DataException("The entry of \"" + name + "\" has no \"Num\".");
        if (!Tessil::TryParseInt32(num.value(), value, true))
            throw Tessil::DataException("The \"Num\" of \"" + name + "\" is no 32-bit integer: \"" + num.value() + "\".");
        list.Add(name, value);
    });
    return list;
}

VersionMd5List ResourceDownloadManager::ParseMD5Xml(const pugi::xml_document& document) {
    VersionMd5List list;
    ForEachEntry(document, [&](const std::string& name, const pugi::xml_node& entry) {
        list.Add(name, entry.attribute("MD5").as_string(""));
    });
    return list;
}

VersionNumList ResourceDownloadManager::ParseNumText(std::string_view text) { return ParseNumXml(*LoadList(text)); }

VersionMd5List ResourceDownloadManager::ParseMD5Text(std::string_view text) { return ParseMD5Xml(*LoadList(text)); }

bool ResourceDownloadManager::ParseDownloadedVersionInfo() {
    Debug("开始读取本地资源描述...");
    const std::string folder = PathConfig::DownloadedPath() + AcceptedFolder + "/";
    const Tessil::String num = FileHelper::ReadFile(folder, NumListName);
    const Tessil::String md5 = FileHelper::ReadFile(folder, Md5ListName);
    if (num.IsNull() || num.str().empty() || md5.IsNull() || md5.str().empty()) return false;
    // Both are parsed before either replaces the cache's list, so a broken
    // copy never leaves the cache with one old and one new list.
    try {
        Debug("开始解析资源版本...");
        const std::map<std::string, int32_t> nums = ParseNumText(num.str()).ToMap();
        Debug("完成解析资源版本");
        Debug("开始解析资源MD5...");
        const std::map<std::string, std::string> md5s = ParseMD5Text(md5.str()).ToMap();
        auto& cache = ResourceVersionCache::Instance();
        cache.SetVersionNum(&nums);
        cache.SetVersionMd5(&md5s);
        Debug("完成解析资源MD5");
        return true;
    } catch (const std::exception& e) {
        Error(std::string("The accepted resource lists cannot be read: ") + e.what());
        return false;
    }
}

bool ResourceDownloadManager::Md5ConsistencyCheck() {
    const std::string root = PathConfig::DownloadedPath();
    std::error_code ec;
    fs::path realRoot;
    bool rootResolved = false;
    for (const auto& [name, text] : ResourceVersionCache::Instance().VersionMD5) {
        if (text.empty()) continue;
        if (!IsListableName(name)) {
            Tessil::Logs::LogError("The MD5 list names the unsafe file \"" + name + "\".");
            return false;
        }
        if (!rootResolved) {
            realRoot = fs::canonical(root, ec);
            if (ec) {
                Tessil::Logs::LogDebug("No download folder \"" + root + "\": " + ec.message());
                return false;
            }
            rootResolved = true;
        }
        const std::string path = root + name;
        if (!ResolvesInside(path, realRoot)) {
            Tessil::Logs::LogDebug("Could not read \"" + path + "\" inside the download folder.");
            return false;
        }
        if (MD5Helper::Generate(path) != text) return false;
    }
    return true;
}

void ResourceDownloadManager::DeleteAllFilesAndReset() {
    Debug("删除全部资源");
    EndPass();
    DeleteFilesBelowDownloadFolder([](const fs::path&) { return true; });
    _currentMD5.clear();
    _currentVersionNum.clear();
    _updateList.clear();
    _totalDown = 0;
    ResourceVersionCache::Instance().Clear();
}

void ResourceDownloadManager::ConfirmFinished() {
    if (DownloadFinishedAction) DownloadFinishedAction();
}

// ---------------------------------------------------------------- the pass

void ResourceDownloadManager::DownLoadVersionInfo(Action successCallBack, Action failedCallBack) {
    EndPass();
    DownloadFinishedAction = std::move(successCallBack);
    DownloadFailAction = std::move(failedCallBack);
    _currentMD5.clear();
    _currentVersionNum.clear();
    _updateList.clear();
    _totalDown = 0;
    ++_pass;
    _passEnded = false;
    ParseDownloadedVersionInfo();
    Debug("下载资源版本信息");
    Fetch(ServerNumList, NumListName, &ResourceDownloadManager::OnNumList, &ResourceDownloadManager::OnNumListFailed);
}

DownloadTask::Handle ResourceDownloadManager::Bind(Step step) {
    std::weak_ptr<ResourceDownloadManager*> alive = _alive;
    const uint64_t pass = _pass;
    return [alive, pass, step](const TaskPtr& task) {
        const auto self = alive.lock();
        if (!self || !(*self)->Running(pass)) {
            // A result of a pass that is over (or of a manager that is gone).
            if (task->Response) task->Response->Dispose();
            return;
        }
        ResourceDownloadManager& manager = **self;
        try {
            (manager.*step)(task);
        } catch (const std::exception& e) {
            // Whatever breaks a step still ends the pass in its failure callback.
            if (!manager.Running(pass)) return;
            Error(std::string("The resource update failed: ") + e.what());
            manager.Fail();
        } catch (...) {
            if (!manager.Running(pass)) return;
            Error("The resource update failed.");
            manager.Fail();
        }
    };
}

bool ResourceDownloadManager::Fetch(const std::string& name, const std::string& savePath, Step onResult,
                                    Step onError) {
    const uint64_t pass = _pass;
    auto task = DownloadManager::AddDownloadAndSaveTask(name, savePath, Bind(onResult), Bind(onError));
    if (!Running(pass)) return false;
    _passTasks.push_back(std::move(task));
    return true;
}

void ResourceDownloadManager::EndPass() {
    _passEnded = true;
    for (const TaskPtr& task : _passTasks) DownloadManager::RemoveWaitingTask(task);
    _passTasks.clear();
}

void ResourceDownloadManager::Fail() {
    EndPass();
    Guard("failure", [&] {
        if (DownloadFailAction) DownloadFailAction();
    });
}

void ResourceDownloadManager::OnNumList(const TaskPtr& task) {
    Debug("成功下载资源版本信息");
    try {
        _currentVersionNum = ParseNumText(ReadListFile(PathConfig::DownloadedPath() + NumListName));
    } catch (const std::exception& e) {
        if (task->Response) task->Response->Dispose();
        Error("下载资源版本出错");
        Error(e.what());
        return Fail();
    }
    if (task->Response) task->Response->Dispose();
    Debug("完成解析版本信息");
    Fetch(ServerMd5List, Md5ListName, &ResourceDownloadManager::OnMd5List, &ResourceDownloadManager::OnMd5ListFailed);
}

void ResourceDownloadManager::OnNumListFailed(const TaskPtr&) {
    Error("下载资源版本出错");
    Fail();
}

void ResourceDownloadManager::OnMd5List(const TaskPtr& task) {
    Debug("成功下载资源MD5");
    try {
        _currentMD5 = ParseMD5Text(ReadListFile(PathConfig::DownloadedPath() + Md5ListName));
    } catch (const std::exception& e) {
        if (task->Response) task->Response->Dispose();
        Error("下载资源MD5出错");
        Error(e.what());
        return Fail();
    }
    if (task->Response) task->Response->Dispose();
    Debug("完成解析资源MD5");
    CompareVersion();
    DeleteUnusedFiles();
    _totalDown = static_cast<int32_t>(_updateList.size());
    if (_updateList.empty()) return Finish();
    const std::vector<std::string> files = _updateList;
    for (const std::string& file : files)
        if (!Fetch(file, file, &ResourceDownloadManager::OnFile, &ResourceDownloadManager::OnFileFailed)) return;
}

void ResourceDownloadManager::OnMd5ListFailed(const TaskPtr&) {
    Error("下载资源MD5出错");
    Fail();
}

void ResourceDownloadManager::OnFile(const TaskPtr& task) {
    const std::string finalUrl = task->Response ? task->Response->FinalUrl() : task->Url;
    DownloadManager::WriteUiLog(LogMessageType::Info, "成功下载资源：" + DownloadManager::FileNameOf(finalUrl));
    if (task->Response) task->Response->Dispose();
    if (--_totalDown <= 0) Finish();
}

void ResourceDownloadManager::OnFileFailed(const TaskPtr& task) {
    Error("下载资源失败：" + DownloadManager::FileNameOf(task->Url));
    Fail();
}

void ResourceDownloadManager::CompareVersion() {
    Debug("开始比较资源版本");
    const auto& accepted = ResourceVersionCache::Instance();
    std::vector<std::string> candidates;
    for (const auto& [name, num] : _currentVersionNum.Entries()) {
        const auto it = accepted.VersionNum.find(name);
        if (it == accepted.VersionNum.end() || it->second != num) candidates.push_back(name);
    }
    if (!candidates.empty()) _isNewVersion = true;
    Debug("更新资源版本 " + std::to_string(candidates.size()) + " ：" + Flag(_isNewVersion));
    for (const std::string& name : candidates) {
        const std::string* md5 = _currentMD5.Find(name);
        if (!md5) continue;
        const auto it = accepted.VersionMD5.find(name);
        if (it != accepted.VersionMD5.end() && it->second == *md5) continue;
        _updateList.push_back(name);
    }
    Debug("更新资源MD5:" + std::to_string(_updateList.size()) + " ：" + Flag(_isNewVersion));
}

void ResourceDownloadManager::DeleteUnusedFiles() {
    Debug("删除无用文件");
    const auto& accepted = ResourceVersionCache::Instance();
    // Kept by the name without folders, as the lists name their files.
    DeleteFilesBelowDownloadFolder([&](const fs::path& file) { return !accepted.ContainsFile(file.filename().string()); });
}

void ResourceDownloadManager::Finish() {
    _totalDown = 0;
    if (_isNewVersion) {
        const std::string root = PathConfig::DownloadedPath();
        const std::string folder = root + AcceptedFolder + "/";
        std::error_code ec;
        // The accepted lists are written only into a real folder of the
        // download folder, never through a link.
        const fs::file_status status = fs::symlink_status(root + AcceptedFolder, ec);
        if (!fs::exists(status)) fs::create_directories(folder, ec);
        if (ec || (fs::exists(status) && !fs::is_directory(status))) {
            Error("写入失败" + folder);
            return Fail();
        }
        for (const char* list : {NumListName, Md5ListName}) {
            const std::string target = folder + list;
            const std::string source = root + list;
            if (fs::is_symlink(fs::symlink_status(target, ec))) fs::remove(target, ec);
            if (!fs::is_regular_file(fs::symlink_status(source, ec))) {
                Error("写入失败" + target);
                return Fail();
            }
            if (!FileHelper::CopyOrReplaceFile(target, source)) return Fail();
        }
        // Only lists that reached the disk are the cache's: after a failed
        // copy the next pass still compares with what was accepted before.
        auto& cache = ResourceVersionCache::Instance();
        const std::map<std::string, int32_t> nums = _currentVersionNum.ToMap();
        const std::map<std::string, std::string> md5s = _currentMD5.ToMap();
        cache.SetVersionNum(&nums);
        cache.SetVersionMd5(&md5s);
    }
    EndPass();
    Guard("success", [&] {
        if (DownloadFinishedAction) DownloadFinishedAction();
    });
}

}  // namespace Varnik::AssetsBundles
