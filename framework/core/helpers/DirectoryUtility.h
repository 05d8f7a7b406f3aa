#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/helpers/Sequence.h"

namespace Tessil::Helpers {

class DirectoryUtility {
public:
    // The files directly in dir in listing order, then (recursive) each
    // subdirectory's files, depth first. Listing happens as enumeration reaches
    // a directory; listing errors are thrown from the enumeration. Linked
    // directories are not entered, so a link loop cannot run forever.
    static Sequence<std::filesystem::directory_entry> GetAllFiles(const std::filesystem::path& dir, bool recursive);

    // Copies the files and subdirectories that pass the filter (tested on the
    // full path; none passes all). False when the source is no directory, or
    // when overwrite is false and the target directory exists.
    static bool CopyDirectory(const std::filesystem::path& sourcePath, const std::filesystem::path& targetPath,
                              bool overwrite, const std::function<bool(const std::string&)>& filter = nullptr);

    // Deletes everything inside srcPath and keeps srcPath. Errors are logged, never thrown.
    static void CleanUpDirectory(const std::filesystem::path& srcPath) noexcept;

    // A file in the way is deleted; then the directory is created when missing.
    static void EnsureDirectory(const std::filesystem::path& fullName);
};

}  // namespace Tessil::Helpers
