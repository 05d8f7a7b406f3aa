#pragma once
// Path text helpers. Backslash and slash both count as separators in every
// operation, whatever the platform.
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/base/String.h"

namespace Tessil::Helpers {

class PathUtility {
public:
    static constexpr std::string_view Slashes = "\\/";

    static bool IsSlash(char c) noexcept { return c == '\\' || c == '/'; }
    // Starts with a separator or a drive ("C:").
    static bool IsRooted(std::string_view path) noexcept;

    // path, then suffixPath: a rooted suffix replaces path, an empty part
    // yields the other, otherwise joined with '/' unless path already ends
    // with a separator. Names are taken as they are: use SafeCombine for
    // names that come from outside.
    static std::string PathAppend(std::string_view path, std::string_view suffixPath);
    static std::string PathPreppend(std::string_view path, std::string_view prefixPath);

    // root joined with a relative name that comes from outside (a download
    // list, a save name). nullopt unless every part is a plain name: no rooted
    // name, no "." or "..", no backslash, no empty part, no NUL.
    static std::optional<std::string> SafeCombine(std::string_view root, std::string_view relative);

    // Slashes become backslashes and a backslash is appended unless present.
    static std::string NormalizeDirectoryName(std::string_view path);
    // What follows the last separator, trailing separators ignored.
    static std::string GetPathTerminal(std::string_view path);
    // What precedes the first separator, leading separators ignored.
    static std::string GetPathRoot(std::string_view path);
    // What precedes the last separator, trailing separators ignored; empty when none.
    static std::string GetParentPath(std::string_view path);
    // Slashes only, no trailing separator, lower case (ASCII letters).
    static std::string GetPathLowId(std::string_view path);

    // The relative reference from basePath to path by URI rules (both absolute
    // file paths or URIs), percent-decoded. A decoded part that would read as
    // "." or ".." or hold a separator or NUL stays encoded.
    static std::string MakeRalativePath(std::string_view path, std::string_view basePath);
    // path resolved against basePath by URI rules, percent-decoded as above;
    // a file URI comes back as a plain path.
    static std::string MakeFullPath(std::string_view path, std::string_view basePath);

    // False for an absent or empty text or one holding NUL.
    static bool IsPathValid(const String& path) noexcept;
    static bool FileExists(std::string_view path) noexcept;
    static bool DirectoryExists(std::string_view path) noexcept;
    static bool FileOrDirectoryExists(std::string_view path) noexcept;

    // Case-insensitive equality (ASCII letters); two absent texts are equal.
    static bool IgnoreCaseEquals(const String& str, const String& other) noexcept;
};

}  // namespace Tessil::Helpers
