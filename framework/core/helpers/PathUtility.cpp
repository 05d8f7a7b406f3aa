/*
 * Handles paths as text; only the three existence tests touch the disk. The conversions to
 * relative and full paths share a pipeline: Split yields a prefix and a path with forward slashes,
 * RemoveDotSegments resolves the dots, DecodeParts undoes percent escapes, and FromFileUri turns
 * an absolute file result back into a plain path. Decoding has to come last, because an escape
 * decoded earlier could act as a separator or a dot segment. The plain joins and name helpers stay
 * outside this pipeline and decode nothing.
 */
#include "framework/core/helpers/PathUtility.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace Tessil::Helpers {

namespace {

// Changes ASCII letters only and ignores the locale; bytes of multi-byte UTF-8 characters pass
// through.
char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// No slash is needed after the colon, so "C:x" counts too.
bool IsDrive(std::string_view p) noexcept {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// A path made only of slashes becomes empty.
std::string_view TrimTrailingSlashes(std::string_view p) noexcept {
    while (!p.empty() && PathUtility::IsSlash(p.back())) p.remove_suffix(1);
    return p;
}

std::size_t FindLastSlash(std::string_view p) noexcept { return p.find_last_of(PathUtility::Slashes); }

// ---------------------------------------------------------------- URI pieces

// An absolute reference split into its prefix (scheme and authority, "file://"
// for file paths) and its path (starting with '/', slashes only).
struct UriParts {
    std::string prefix;
    std::string path;
    bool absolute = false;
};

UriParts Split(std::string_view text) {
    UriParts u;
    std::string s(text);
    for (char& c : s)
        if (c == '\\') c = '/';
    const std::size_t scheme = s.find("://");
    bool hasScheme = scheme != std::string::npos && scheme > 1;
    for (std::size_t i = 0; hasScheme && i < scheme; ++i) {
        const char c = s[i];
        hasScheme = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    }
    if (hasScheme) {
        // The search starts behind "://", so the first slash found ends the host. Without one the
        // path is "/".
        const std::size_t pathStart = s.find('/', scheme + 3);
        u.prefix = s.substr(0, pathStart == std::string::npos ? s.size() : pathStart);
        u.path = pathStart == std::string::npos ? "/" : s.substr(pathStart);
        // Only the scheme is lowered; the host keeps its case.
        for (std::size_t i = 0; i < scheme; ++i) u.prefix[i] = Lower(u.prefix[i]);
        u.absolute = true;
    } else if (IsDrive(s)) {
        u.prefix = "file://";
        u.path = "/" + s;
        u.absolute = true;
    } else if (!s.empty() && s[0] == '/') {
        u.prefix = "file://";
        u.path = s;
        u.absolute = true;
    } else {
        u.path = s;
    }
    return u;
}

// Empty parts are kept: "/a/" gives "", "a", "". Callers rely on the leading empty part of an
// absolute path and on the trailing one that marks a folder.
std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        out.emplace_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// RFC 3986 dot-segment removal on an absolute path ("/a/./b/../c" -> "/a/c").
std::string RemoveDotSegments(std::string_view path) {
    std::vector<std::string> parts = Segments(path);
    std::vector<std::string> out;
    const bool absolute = !path.empty() && path[0] == '/';
    // Skips the empty part before the leading slash, which is put back when the result is built.
    for (std::size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        const bool last = i + 1 == parts.size();
        if (p == ".") {
            // A final dot segment names a folder, so an empty part is added to keep the closing
            // slash: "/a/b/.." gives "/a/".
            if (last) out.emplace_back();
        } else if (p == "..") {
            // On an absolute path, a ".." at the root has nothing to remove and is dropped:
            // "/../a" gives "/a".
            if (!out.empty()) out.pop_back();
            if (last) out.emplace_back();
        } else {
            out.push_back(p);
        }
    }
    std::string r = absolute ? "/" : "";
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i) r += '/';
        r += out[i];
    }
    return r;
}

int HexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes each part between slashes. A part whose decoded form would
// be "." or "..", or would hold a separator or NUL, stays as written: decoding
// must not turn a plain name into a step out of the folder.
std::string DecodeParts(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t slash = text.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
        const std::string_view part = text.substr(start, end - start);
        std::string decoded;
        bool unsafe = false;
        for (std::size_t i = 0; i < part.size(); ++i) {
            // A percent sign without two hex digits after it is copied as it stands.
            if (part[i] == '%' && i + 2 < part.size() && HexValue(part[i + 1]) >= 0 && HexValue(part[i + 2]) >= 0) {
                const char c = static_cast<char>(HexValue(part[i + 1]) * 16 + HexValue(part[i + 2]));
                if (c == '/' || c == '\\' || c == '\0') unsafe = true;
                decoded += c;
                i += 2;
            } else {
                decoded += part[i];
            }
        }
        // "%2E%2E" stays escaped, while a part already written as ".." needs no flag because
        // decoding did not change it.
        if ((decoded == "." || decoded == "..") && part != decoded) unsafe = true;
        out += unsafe ? std::string(part) : decoded;
        if (slash == std::string_view::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

std::string WithTrailingSlash(std::string_view base) {
    std::string b(base);
    if (b.empty() || !PathUtility::IsSlash(b.back())) b += '/';
    return b;
}

// A file URI back to a plain path: "file:///C:/x" gives "C:/x", "file:///x" gives "/x".
std::string FromFileUri(const std::string& uri) {
    if (uri.rfind("file:///", 0) != 0) return uri;
    const std::string_view rest = std::string_view(uri).substr(8);
    if (IsDrive(rest)) return std::string(rest);
    return uri.substr(7);
}

}  // namespace

bool PathUtility::IsRooted(std::string_view path) noexcept {
    return (!path.empty() && IsSlash(path[0])) || IsDrive(path);
}

// A rooted suffix replaces the path altogether.
std::string PathUtility::PathAppend(std::string_view path, std::string_view suffixPath) {
    if (suffixPath.empty()) return std::string(path);
    if (path.empty() || IsRooted(suffixPath)) return std::string(suffixPath);
    std::string r(path);
    // No slash is added after a colon, so "C:" and "x" give "C:x".
    if (!IsSlash(r.back()) && r.back() != ':') r += '/';
    r += suffixPath;
    return r;
}

std::string PathUtility::PathPreppend(std::string_view path, std::string_view prefixPath) {
    return PathAppend(prefixPath, path);
}

// Refuses a relative path instead of repairing it, and tests the text alone without looking at the
// disk. An empty root returns the relative path unchanged.
std::optional<std::string> PathUtility::SafeCombine(std::string_view root, std::string_view relative) {
    if (relative.empty() || IsRooted(relative)) return std::nullopt;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash yields one last empty part: "a/" is
    // refused, as is "a//b".
    while (start <= relative.size()) {
        const std::size_t slash = relative.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? relative.size() : slash;
        const std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        for (char c : part)
            if (c == '\\' || c == '\0') return std::nullopt;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (root.empty()) return std::string(relative);
    return PathAppend(root, relative);
}

// Uses backslashes and ends in one; an empty path becomes a single backslash.
std::string PathUtility::NormalizeDirectoryName(std::string_view path) {
    std::string r(path);
    for (char& c : r)
        if (c == '/') c = '\\';
    if (r.empty() || r.back() != '\\') r += '\\';
    return r;
}

// "a/b/" gives "b"; a path of slashes alone gives an empty string.
std::string PathUtility::GetPathTerminal(std::string_view path) {
    const std::string_view p = TrimTrailingSlashes(path);
    const std::size_t slash = FindLastSlash(p);
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

// Returns the first named part, not the root slash: "/a/b" gives "a".
std::string PathUtility::GetPathRoot(std::string_view path) {
    std::string_view p = path;
    while (!p.empty() && IsSlash(p.front())) p.remove_prefix(1);
    const std::size_t slash = p.find_first_of(Slashes);
    return std::string(slash == std::string_view::npos ? p : p.substr(0, slash));
}

// "a/b/" gives "a"; both "a" and "/a" give an empty string.
std::string PathUtility::GetParentPath(std::string_view path) {
    const std::string_view p = TrimTrailingSlashes(path);
    const std::size_t slash = FindLastSlash(p);
    return slash == std::string_view::npos ? std::string() : std::string(p.substr(0, slash));
}

// Builds a comparison key: "A\B/" and "a/b" both give "a/b".
std::string PathUtility::GetPathLowId(std::string_view path) {
    std::string r(path);
    for (char& c : r) c = c == '\\' ? '/' : Lower(c);
    while (!r.empty() && r.back() == '/') r.pop_back();
    return r;
}

// The base is taken as a folder even without a closing slash. From base "/a/d", the target
// "/a/b/c.txt" gives "../b/c.txt".
std::string PathUtility::MakeRalativePath(std::string_view path, std::string_view basePath) {
    if (path.empty()) return {};
    if (basePath.empty()) return std::string(path);
    const UriParts target = Split(path);
    const UriParts base = Split(WithTrailingSlash(basePath));
    if (!target.absolute || !base.absolute || target.prefix != base.prefix) {
        // Different schemes or hosts have no relative form.
        return target.absolute ? FromFileUri(DecodeParts(target.prefix + RemoveDotSegments(target.path)))
                               : DecodeParts(RemoveDotSegments(target.path));
    }
    // Dots are resolved on both sides first, or equal folders spelled differently would not match.
    const std::vector<std::string> t = Segments(RemoveDotSegments(target.path));
    const std::vector<std::string> b = Segments(RemoveDotSegments(base.path));
    // The base's last segment is its (empty) file name; only its folders count.
    std::size_t common = 0;
    while (common + 1 < b.size() && common + 1 < t.size() && t[common] == b[common]) ++common;
    std::string rel;
    // One step up for each base folder that is not shared. The target's last part is never matched
    // as a folder, so "/a/b" against base "/a/b" gives "../b", while "/a/b/" gives an empty
    // string.
    for (std::size_t i = common; i + 1 < b.size(); ++i) rel += "../";
    for (std::size_t i = common; i < t.size(); ++i) {
        rel += t[i];
        if (i + 1 < t.size()) rel += '/';
    }
    return DecodeParts(rel);
}

// An absolute path ignores the base but still has its dots resolved and escapes decoded. With an
// empty base the path comes back untouched. "../c.txt" on "/a/b" gives "/a/c.txt".
std::string PathUtility::MakeFullPath(std::string_view path, std::string_view basePath) {
    if (basePath.empty()) return std::string(path);
    const UriParts target = Split(path);
    if (target.absolute) return FromFileUri(DecodeParts(target.prefix + RemoveDotSegments(target.path)));
    const UriParts base = Split(WithTrailingSlash(basePath));
    std::string dir = base.path.substr(0, base.path.rfind('/') + 1);
    const std::string merged = RemoveDotSegments(dir + target.path);
    return FromFileUri(DecodeParts(base.prefix + merged));
}

// Rejects only null, empty and embedded NUL, which would cut the name short in system calls.
bool PathUtility::IsPathValid(const String& path) noexcept {
    if (path.IsNullOrEmpty()) return false;
    return path.view().find('\0') == std::string_view::npos;
}

// The error code overload reports a failed lookup as false instead of throwing.
bool PathUtility::FileExists(std::string_view path) noexcept {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

bool PathUtility::DirectoryExists(std::string_view path) noexcept {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(std::filesystem::path(path), ec);
}

bool PathUtility::FileOrDirectoryExists(std::string_view path) noexcept {
    return FileExists(path) || DirectoryExists(path);
}

bool PathUtility::IgnoreCaseEquals(const String& str, const String& other) noexcept {
    // Null equals only null, not an empty string.
    if (str.IsNull() || other.IsNull()) return str.IsNull() && other.IsNull();
    if (str.size() != other.size()) return false;
    for (std::size_t i = 0; i < str.size(); ++i)
        if (Lower(str.str()[i]) != Lower(other.str()[i])) return false;
    return true;
}

}  // namespace Tessil::Helpers
