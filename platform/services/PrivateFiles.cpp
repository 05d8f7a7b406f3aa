/*
 * Creates private folders, replaces files whole and reads them up to a size limit. A replacement
 * goes through a temporary neighbour in a fixed order: write, set the mode, flush, close, rename,
 * flush the folder. Descriptors are held by an owning class, so a step that throws still closes
 * them. The write does not create its folder, so EnsurePrivateFolder has to come first.
 */
#include "platform/services/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/core/base/IOException.h"

namespace Platform::Services {

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw Tessil::IOException(what + " '" + path + "': " + ErrnoText(error));
}

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened
// as a folder.
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Closes on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const noexcept { return _fd; }
    // close(2) reports late write errors of some file systems: they count.
    int Close() noexcept {
        const int r = ::close(_fd);
        // Cleared even when close fails: Linux has released the number by then, and a second close
        // in the destructor could hit a descriptor another thread just opened.
        _fd = -1;
        return r;
    }

private:
    int _fd;
};

// write may take fewer bytes than asked: if 6 of 10 go out, the next call starts at offset 6 and
// asks for 4.
void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string result(folder);
    if (!result.empty() && result.back() != '/') result += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    result += name;
    return result;
}

void EnsurePrivateFolder(const std::string& folder) {
    if (folder.empty()) throw Tessil::IOException("Cannot create a folder without a name.");
    // Parents first, each 0700 when this creates it; existing parents are left
    // as they are (they may be shared folders such as ~/.config).
    for (std::size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) {
        // The search starts at 1, so the root slash never yields an empty name: "/a/b/c" makes
        // "/a" and "/a/b" here and the last folder after the loop.
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot create the folder", part, errno);
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot create the folder", folder, errno);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) Fail("Cannot inspect the folder", folder, errno);
    // mkdir also reports EEXIST for a plain file of that name, so the kind has to be checked.
    if (!S_ISDIR(st.st_mode)) throw Tessil::IOException("Not a folder: '" + folder + "'");
    if ((st.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        Fail("Cannot make the folder private", folder, errno);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
    const std::string folder = ParentOf(path);
    std::string pattern = path + ".tmp-XXXXXX";
    // mkostemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp creates the file 0600, so the text is never readable by others,
    // not even for the moment before the mode below is set.
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.Get() < 0) Fail("Cannot create a temporary file for", path, errno);
    const std::string temp(name.data());
    try {
        WriteAll(fd.Get(), bytes, temp);
        if (::fchmod(fd.Get(), mode) != 0) Fail("Cannot set the mode of", temp, errno);
        // Flushed before the rename; otherwise a power loss could leave the final name on a file
        // whose bytes never reached the disk.
        if (::fsync(fd.Get()) != 0) Fail("Cannot flush", temp, errno);
        if (fd.Close() != 0) Fail("Cannot close", temp, errno);
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail("Cannot replace", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Fail("Cannot open the folder", folder, errno);
    if (::fsync(dir.Get()) != 0) Fail("Cannot flush the folder", folder, errno);
}

ReadResult ReadFileCapped(const std::string& path, std::size_t maxBytes) {
    return Tessil::Helpers::ReadCappedFile(path, maxBytes, Tessil::Helpers::FinalLink::Refuse);
}

}  // namespace Platform::Services
