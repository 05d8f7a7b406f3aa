/*
 * Carries out the file work of the resource update: making folders, copying, reading, writing,
 * measuring and deleting. Operations that take a name test it with IsSafeName before they touch
 * the disk, either through RequireSafe, which throws, or directly in DeleteFiles, which answers
 * false. CopyOrReplaceFile, ReadFile and DeleteFiles keep failures inside and answer with a
 * result, while the others let exceptions out. The only shared state is the log sink that SetUiLog
 * fills and Log reads.
 */
#include "helpers/FileHelper.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Format.h"
#include "framework/core/base/IOException.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/helpers/PathUtility.h"
#include "helpers/PathConfig.h"

namespace fs = std::filesystem;

namespace Varnik::Helpers {

namespace {

FileHelper::UiLog& UiLogSink() {
    static FileHelper::UiLog sink;
    return sink;
}

// Folders nest a few levels in a resource tree; the bound keeps a hostile
// tree (or a bind mount loop) from recursing without end.
constexpr int MaxFolderDepth = 64;

void RequireSafe(std::string_view name, const char* paramName) {
    if (!FileHelper::IsSafeName(name))
        throw Tessil::ArgumentException("The name \"" + std::string(name) + "\" leaves its folder.", paramName);
}

// The operations that pass their failures on report them in the framework's
// terms, as every other file failure of the client is.
template <class F>
auto PassIOErrors(F&& operation) -> decltype(operation()) {
    // Only filesystem_error is translated here; exceptions of other types thrown inside the
    // operation pass through unchanged.
    try {
        return operation();
    } catch (const fs::filesystem_error& e) {
        throw Tessil::IOException(e.what());
    }
}

int64_t FolderKilobytes(const fs::path& folder, int depth) {
    // GetAllFileSize starts at depth 0, so a folder 64 levels down is still counted and one at
    // level 65 throws, which abandons the whole sum.
    if (depth > MaxFolderDepth) throw Tessil::IOException("Folder nesting too deep: " + folder.string());
    int64_t total = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // symlink_status describes the link itself, not its target, so a link back to a parent
        // folder is skipped below instead of being entered again.
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) continue;
        // Each file is cut to whole kilobytes before it is added: files of 1,500 and 2,047 bytes
        // count 1 + 1 = 2, though their 3,547 bytes together would make 3.
        if (fs::is_regular_file(status))
            total += static_cast<int64_t>(entry.file_size() / 1024);
        else if (fs::is_directory(status))
            total += FolderKilobytes(entry.path(), depth + 1);
    }
    return total;
}

}  // namespace

void FileHelper::SetUiLog(UiLog log) { UiLogSink() = std::move(log); }
void FileHelper::ResetForTests() { UiLogSink() = nullptr; }

void FileHelper::Log(Tessil::LogMessageType level, const std::string& text) noexcept {
    try {
        if (const UiLog& sink = UiLogSink())
            sink(level, text);
        else
            Tessil::Logs::AddLog(level, Tessil::LogMessage(text));
    } catch (...) {
        // The log is a report; a failing view must not turn a done copy into a failure.
    }
}

bool FileHelper::IsSafeName(std::string_view name) noexcept {
    if (Tessil::Helpers::PathUtility::IsRooted(name)) return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Whole segments between slashes are compared, so "a/../b" is refused while "a..b" passes. The
    // <= lets the piece after the last slash be tested too: in "a/.." the second round starts at 2
    // and finds "..". An empty name has one empty segment and passes.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string FileHelper::CreateFolder(std::string_view path, std::string_view FolderName) {
    RequireSafe(FolderName, "FolderName");
    // The two texts are joined without a separator, so path must bring its own closing slash;
    // ReadFile, CreateassetbundleFile and DeleteFiles join through a path helper instead.
    std::string folder = std::string(path) + std::string(FolderName);
    PassIOErrors([&] {
        if (!fs::is_directory(folder)) fs::create_directories(folder);
    });
    return folder;
}

void FileHelper::CreaterFile(std::string_view path, std::string_view name, std::string_view info) {
    RequireSafe(name, "name");
    const std::string file = std::string(path) + std::string(name);
    // Append mode keeps earlier lines, and binary mode keeps the line break a single byte on every
    // platform.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) throw Tessil::IOException("Could not open file \"" + file + "\"");
    out << info << '\n';
    // Written data may still sit in the stream's buffer. Closing flushes it, so the test must come
    // after the close to notice a failed flush.
    out.close();
    if (!out) throw Tessil::IOException("Could not write file \"" + file + "\"");
}

bool FileHelper::CopyOrReplaceFile(const std::string& writePath, const std::string& readPath) noexcept {
    bool ok = false;
    try {
        std::error_code ec;
        // The error_code overloads report failure through ec instead of throwing. The && stops at
        // a source that is missing or not a regular file, so the target is not touched then.
        ok = fs::is_regular_file(readPath, ec) &&
             fs::copy_file(readPath, writePath, fs::copy_options::overwrite_existing, ec) && !ec;
    } catch (...) {
        ok = false;
    }
    // Building the message can itself throw, and an exception leaving a noexcept function ends the
    // program. The result is already settled in ok, so a lost log line does not change it.
    try {
        if (ok)
            Log(Tessil::LogMessageType::Debug, "写入成功" + writePath);
        else
            Log(Tessil::LogMessageType::Error, "写入失败" + writePath);
    } catch (...) {
    }
    return ok;
}

Tessil::String FileHelper::ReadFile(std::string_view path, std::string_view name) noexcept {
    try {
        // The inner try turns a failure into a log line; the outer one catches what is thrown
        // while that line is made, and exceptions not derived from std::exception.
        try {
            RequireSafe(name, "name");
            const std::string file = Tessil::Helpers::PathUtility::PathAppend(path, name);
            std::ifstream in(file, std::ios::binary);
            // On some systems a directory opens as a stream without error, so the open test alone
            // does not rule one out.
            if (!in || fs::is_directory(file)) throw Tessil::IOException("Could not find file \"" + file + "\"");
            std::ostringstream text;
            text << in.rdbuf();
            if (in.bad()) throw Tessil::IOException("Could not read file \"" + file + "\"");
            Log(Tessil::LogMessageType::Debug, Tessil::Fmt::FormatSafe("读取{0}成功", name));
            return Tessil::String(text.str());
        } catch (const std::exception& e) {
            Log(Tessil::LogMessageType::Error, Tessil::Fmt::FormatSafe("读取{0}失败: {1}", name, e.what()));
        }
    } catch (...) {
    }
    return Tessil::String();
}

int64_t FileHelper::GetAllFileSize(const std::string& filePath) {
    return PassIOErrors([&]() -> int64_t {
        if (!fs::is_directory(filePath)) return 0;
        return FolderKilobytes(filePath, 0);
    });
}

int64_t FileHelper::GetFileSize(std::string_view FilePath, std::string_view FileName) {
    RequireSafe(FileName, "FileName");
    return PassIOErrors([&]() -> int64_t {
        if (!fs::is_directory(std::string(FilePath))) return 0;
        // A missing file in an existing folder makes file_size throw, which reaches the caller as
        // IOException, unlike the 0 for a missing folder.
        return static_cast<int64_t>(fs::file_size(std::string(FilePath) + std::string(FileName)) / 1024);
    });
}

void FileHelper::CreateassetbundleFile(std::string_view path, std::string_view name, const std::vector<uint8_t>& info,
                                       int32_t length) {
    RequireSafe(name, "name");
    // The negative test must come first: cast to size_t, a negative length would become a huge
    // number. A length of 0 is accepted and creates an empty file.
    if (length < 0 || static_cast<std::size_t>(length) > info.size())
        throw Tessil::ArgumentOutOfRangeException("length");
    const std::string file = PathConfig::Combine(path, name);
    // An existing file is left as it is, without comparing its content with info.
    if (PassIOErrors([&] { return fs::exists(file); })) return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw Tessil::IOException("Could not create file \"" + file + "\"");
    out.write(reinterpret_cast<const char*>(info.data()), length);
    out.close();
    if (!out) throw Tessil::IOException("Could not write file \"" + file + "\"");
}

void FileHelper::DeleteFile(std::string_view path, std::string_view name) {
    RequireSafe(name, "name");
    const fs::path file = std::string(path) + std::string(name);
    PassIOErrors([&] {
        // fs::remove would also delete an empty directory, so directories are refused first. A
        // link to a directory is not one under symlink_status, and only the link is removed.
        if (fs::is_directory(fs::symlink_status(file))) throw Tessil::IOException("Not a file: " + file.string());
        fs::remove(file);
    });
}

bool FileHelper::DeleteFiles(std::string_view path, std::string_view filesName) noexcept {
    try {
        if (!IsSafeName(filesName)) return false;
        std::error_code ec;
        if (!fs::is_directory(std::string(path), ec)) return false;
        const fs::path file = PathConfig::Combine(path, filesName);
        // Looking at the link itself lets a link whose target is gone still be deleted, while
        // directories and missing files answer false.
        if (!fs::is_regular_file(fs::symlink_status(file, ec)) && !fs::is_symlink(fs::symlink_status(file, ec)))
            return false;
        return fs::remove(file, ec) && !ec;
    } catch (...) {
        return false;
    }
}

}  // namespace Varnik::Helpers
