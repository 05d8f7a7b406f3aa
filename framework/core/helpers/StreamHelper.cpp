/*
 * Moves bytes from one standard stream to another through a fixed-size buffer, or drains an input
 * and hands the bytes to the file decoder.
 */
#include "framework/core/helpers/StreamHelper.h"

#include <iterator>
#include <vector>

#include "framework/core/base/IOException.h"
#include "framework/core/helpers/FileUtils.h"

namespace Tessil::Helpers {

void StreamHelper::CopyTo(std::istream& input, std::ostream& output) {
    std::vector<char> buffer(ChunkSize);
    while (true) {
        input.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = input.gcount();
        // A short last read sets the failure state yet still delivers bytes, so the count decides,
        // not the stream.
        if (n <= 0) break;
        output.write(buffer.data(), n);
        if (!output) throw IOException("Writing to the stream failed.");
    }
}

std::string StreamHelper::ReadAllText(std::istream& input) {
    std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    return FileUtils::DecodeText(bytes);
}

}  // namespace Tessil::Helpers
