/*
 * Reads a regular file into memory through one descriptor: open, check kind and size, then read to
 * the end. The checks ask the open descriptor rather than the path, so they concern the very file
 * being read even if the path is replaced meanwhile. Failed system calls come back as an outcome
 * with a reason.
 */
#include "framework/core/helpers/CappedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Tessil::Helpers {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // since.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return _fd; }

private:
    int _fd;
};

CappedRead Refused(CappedReadOutcome outcome, std::string reason) {
    CappedRead result;
    result.Outcome = outcome;
    result.Reason = std::move(reason);
    return result;
}

std::string LargerThan(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

CappedRead ReadCappedFile(const std::string& path, std::size_t maxBytes, FinalLink link) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (link == FinalLink::Refuse) flags |= O_NOFOLLOW;
    Descriptor fd(::open(path.c_str(), flags));
    if (fd.Get() < 0) {
        // Saved at once, because later library calls may overwrite errno.
        const int error = errno;
        return Refused(error == ENOENT ? CappedReadOutcome::Missing : CappedReadOutcome::Failed, std::strerror(error));
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return Refused(CappedReadOutcome::Failed, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return Refused(CappedReadOutcome::NotRegular, "not a regular file");
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return Refused(CappedReadOutcome::TooLarge, LargerThan(maxBytes));
    // The file may grow while it is read: never take more than the cap plus
    // one byte, which is enough to tell that it is too large.
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so nothing is lost by
            // retrying.
            if (errno == EINTR) continue;
            return Refused(CappedReadOutcome::Failed, std::strerror(errno));
        }
        if (n == 0) break;
        // Tested before appending, so bytes never exceeds the cap. With a cap of 20000, reads of
        // 16384 and 3616 fit; 16384 and 3617 are refused.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return Refused(CappedReadOutcome::TooLarge, LargerThan(maxBytes));
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    CappedRead result;
    result.Outcome = CappedReadOutcome::Read;
    result.Bytes = std::move(bytes);
    return result;
}

}  // namespace Tessil::Helpers
