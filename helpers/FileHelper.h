#pragma once
// File operations of the resource update, with what they did written to the
// on-screen log.
//
// The names handed to these operations come from the resource server's
// version lists. A name that is rooted, climbs with "..", holds a backslash or
// a NUL is refused before the file system is touched, so nothing outside the
// given folder is read, written or deleted: the operations that catch their
// failures answer their failure result, the others throw ArgumentException
// naming the parameter.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/environment/LogMessage.h"

namespace Varnik::Helpers {

class FileHelper {
public:
    using UiLog = std::function<void(Tessil::LogMessageType, const std::string&)>;

    // Where the on-screen log goes (the GUI's "Gui.Actions.AddUiLog"); until
    // one is set, lines go to the framework log at their level.
    static void SetUiLog(UiLog log);

    // A relative name that stays inside the folder it is joined to.
    static bool IsSafeName(std::string_view name) noexcept;

    // Creates path + FolderName when missing; returns that text.
    static std::string CreateFolder(std::string_view path, std::string_view FolderName);
    // Appends info as one line to path + name, creating the file when missing.
    static void CreaterFile(std::string_view path, std::string_view name, std::string_view info);
    // Copies readPath over writePath; false (logged) on any failure.
    static bool CopyOrReplaceFile(const std::string& writePath, const std::string& readPath) noexcept;
    // The whole text of the file at path joined to name; absent (logged) on any failure.
    static Tessil::String ReadFile(std::string_view path, std::string_view name) noexcept;
    // Whole kilobytes of every file below the folder, truncated per file;
    // symbolic links are not followed. 0 when the folder does not exist.
    static int64_t GetAllFileSize(const std::string& filePath);
    // Whole kilobytes of FilePath + FileName; 0 when the folder does not exist.
    static int64_t GetFileSize(std::string_view FilePath, std::string_view FileName);
    // Writes the first `length` bytes of info to path/name unless that file exists.
    static void CreateassetbundleFile(std::string_view path, std::string_view name, const std::vector<uint8_t>& info,
                                      int32_t length);
    // Deletes path + name (nothing when it does not exist).
    static void DeleteFile(std::string_view path, std::string_view name);
    // Deletes path/filesName when the folder and the file exist; false
    // otherwise and on any failure.
    static bool DeleteFiles(std::string_view path, std::string_view filesName) noexcept;

    // Tests only: back to the framework log.
    static void ResetForTests();

private:
    static void Log(Tessil::LogMessageType level, const std::string& text) noexcept;
};

}  // namespace Varnik::Helpers
