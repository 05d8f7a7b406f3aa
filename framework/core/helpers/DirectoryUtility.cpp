/*
 * Walks, copies, empties and creates directories on top of std::filesystem. The walk and the copy
 * both read a directory through List, which sorts its entries into files and real subdirectories,
 * so they agree on which links are followed. The walk keeps its position in an explicit stack and
 * reads a directory only when it gets there, while the copy recurses and does its work at once.
 */
#include "framework/core/helpers/DirectoryUtility.h"

#include <vector>

#include "framework/core/environment/Logs.h"

namespace fs = std::filesystem;

namespace Tessil::Helpers {

namespace {

struct Listing {
    std::vector<fs::directory_entry> files;
    std::vector<fs::path> directories;
};

// Reads the whole directory before returning, so no directory handle stays open while a caller
// descends.
Listing List(const fs::path& dir) {
    Listing l;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        // symlink_status looks at the link itself. A link to a directory therefore lands in
        // neither list, while a link to a file, or one whose target is gone, is listed as a file.
        const fs::file_status link = e.symlink_status();
        if (fs::is_directory(link)) l.directories.push_back(e.path());
        else if (!fs::is_symlink(link) || !fs::is_directory(e.status())) l.files.push_back(e);
    }
    return l;
}

}  // namespace

Sequence<fs::directory_entry> DirectoryUtility::GetAllFiles(const fs::path& dir, bool recursive) {
    return Sequence<fs::directory_entry>([dir, recursive] {
        struct Frame {
            Listing listing;
            std::size_t file = 0;
            std::size_t sub = 0;
        };
        // Each run of the outer function builds its own stack and so starts at the top directory.
        auto stack = std::make_shared<std::vector<Frame>>();
        bool started = false;
        return Sequence<fs::directory_entry>::Cursor(
            [dir, recursive, stack, started]() mutable -> std::optional<fs::directory_entry> {
                if (!started) {
                    started = true;
                    stack->push_back(Frame{List(dir)});
                }
                while (!stack->empty()) {
                    // This reference dies with the next push_back, which may move the frames, so
                    // the loop fetches it again on each pass.
                    Frame& top = stack->back();
                    if (top.file < top.listing.files.size()) return top.listing.files[top.file++];
                    if (recursive && top.sub < top.listing.directories.size()) {
                        // The index moves on before List can throw, so a subdirectory that fails
                        // to list is not tried again.
                        const fs::path next = top.listing.directories[top.sub++];
                        stack->push_back(Frame{List(next)});
                        continue;
                    }
                    stack->pop_back();
                }
                return std::nullopt;
            });
    });
}

// The filter sees source paths. A rejected directory drops its whole subtree, and an empty source
// still yields an empty target.
bool DirectoryUtility::CopyDirectory(const fs::path& sourcePath, const fs::path& targetPath, bool overwrite,
                                     const std::function<bool(const std::string&)>& filter) {
    if (!fs::is_directory(sourcePath)) return false;
    if (!overwrite && fs::is_directory(targetPath)) return false;
    fs::create_directories(targetPath);
    const Listing l = List(sourcePath);
    for (const fs::directory_entry& f : l.files) {
        if (filter && !filter(f.path().string())) continue;
        fs::copy_file(f.path(), targetPath / f.path().filename(),
                      overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing);
    }
    for (const fs::path& d : l.directories) {
        if (filter && !filter(d.string())) continue;
        CopyDirectory(d, targetPath / d.filename(), overwrite, filter);
    }
    return true;
}

// The first error ends the loop, so later entries stay. remove_all deletes a link, not what it
// points to.
void DirectoryUtility::CleanUpDirectory(const fs::path& srcPath) noexcept {
    try {
        for (const fs::directory_entry& e : fs::directory_iterator(srcPath)) fs::remove_all(e.path());
    } catch (const std::exception& e) {
        Logs::LogError(e);
    } catch (...) {
        Logs::LogError("Cleaning up the directory failed.");
    }
}

void DirectoryUtility::EnsureDirectory(const fs::path& fullName) {
    // The link itself is tested, so even a link to a directory is removed and a real directory
    // takes its place; the link's target is untouched.
    const fs::file_status s = fs::symlink_status(fullName);
    if (fs::exists(s) && !fs::is_directory(s)) fs::remove(fullName);
    if (!fs::is_directory(fullName)) fs::create_directories(fullName);
}

}  // namespace Tessil::Helpers
