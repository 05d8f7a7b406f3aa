#pragma once
#include <istream>
#include <ostream>
#include <string>

namespace Tessil::Helpers {

class StreamHelper {
public:
    static constexpr std::size_t ChunkSize = 32768;
    // Copies in chunks of at most 32,768 bytes until a read gives nothing.
    // Neither stream is closed; a failed write throws IOException.
    static void CopyTo(std::istream& input, std::ostream& output);
    // The rest of the stream as UTF-8 text (a byte-order mark selects its own encoding).
    static std::string ReadAllText(std::istream& input);
};

}  // namespace Tessil::Helpers
