#pragma once
// Files that only the user may read, written so that a crash or power loss
// leaves either the old content or the new one, never a mix.
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "framework/core/helpers/CappedFile.h"

namespace Platform::Services {

// Creates the folder and any missing parents with mode 0700 and gives the
// folder itself mode 0700 when it already exists. IOException naming the
// folder when that fails.
void EnsurePrivateFolder(const std::string& folder);

// Replaces `path` by `bytes`: a temporary file in the same folder, written and
// flushed to disk, given `mode`, renamed over the target, then the folder
// flushed so that the rename itself survives. IOException naming the file when
// any step fails; the target is then unchanged.
void WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode);

using ReadOutcome = Tessil::Helpers::CappedReadOutcome;
using ReadResult = Tessil::Helpers::CappedRead;

// Reads a whole regular file of at most `maxBytes` without ever holding more
// than that in memory. Anything else in its place (a folder, a FIFO, a
// device, a symbolic link) is refused at once, never waited on.
ReadResult ReadFileCapped(const std::string& path, std::size_t maxBytes);

// "<folder>/<name>" with one slash between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace Platform::Services
