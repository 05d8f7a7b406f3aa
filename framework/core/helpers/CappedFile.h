#pragma once
// Reading a whole file that comes from outside (a setting, a script, a
// scenario): only a regular file is read, the open never waits (a FIFO or a
// device in its place is refused at once instead of blocking the caller), and
// no more than the cap plus one byte is ever held.
#include <cstddef>
#include <string>

namespace Tessil::Helpers {

enum class CappedReadOutcome { Read, Missing, NotRegular, TooLarge, Failed };

struct CappedRead {
    CappedReadOutcome Outcome = CappedReadOutcome::Failed;
    std::string Bytes;
    // Why it was not read: the system's reason, "not a regular file" or
    // "larger than N bytes".
    std::string Reason;
};

enum class FinalLink { Follow, Refuse };

// The bytes of the regular file at `path`, at most `maxBytes` of them. With
// FinalLink::Refuse a symbolic link as the last part of the path fails.
CappedRead ReadCappedFile(const std::string& path, std::size_t maxBytes, FinalLink link = FinalLink::Follow);

}  // namespace Tessil::Helpers
