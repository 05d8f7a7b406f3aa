/*
 * Reads and writes whole text files, with UTF-8 as the form in memory. Read loads the raw bytes
 * and hands them to DecodeText; Write runs EncodeText first, then puts the bytes through a
 * temporary file, a flush and a rename. The target name is touched only by that last rename, so
 * each earlier failure just has to remove the temporary file and throw.
 */
#include "framework/core/helpers/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/core/base/Format.h"
#include "framework/core/base/IOException.h"
#include "framework/core/helpers/ByteHelpers.h"
#include "framework/core/helpers/PathUtility.h"

namespace fs = std::filesystem;

namespace Tessil::Helpers {

namespace {

// Pairs bytes into UTF-16 units: 41 00 gives U+0041 in little-endian order and U+4100 in
// big-endian order. A last unpaired byte becomes one replacement character.
std::string FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    if (bytes.size() % 2) units += u'\uFFFD';  // a dangling odd byte
    return ByteHelpers::FromUtf16(units);
}

// Callers pass the error number in because their own clean-up calls may overwrite errno.
[[noreturn]] void ThrowIo(const std::string& what, const std::string& fileName, int err) {
    throw IOException(what + " " + fileName + ": " + std::strerror(err));
}

}  // namespace

// A mark wins over the fallback and is stripped. Without one, both UTF-8 choices return the bytes
// unchanged and unchecked.
std::string FileUtils::DecodeText(std::string_view bytes, TextEncoding fallback) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return FromUtf16Bytes(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return FromUtf16Bytes(bytes.substr(2), true);
    switch (fallback) {
        case TextEncoding::Unicode: return FromUtf16Bytes(bytes, false);
        case TextEncoding::BigEndianUnicode: return FromUtf16Bytes(bytes, true);
        default: return std::string(bytes);
    }
}

std::string FileUtils::EncodeText(std::string_view utf8, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::UTF8: return "\xEF\xBB\xBF" + std::string(utf8);
        case TextEncoding::UTF8NoBOM: return std::string(utf8);
        case TextEncoding::Unicode:
        case TextEncoding::BigEndianUnicode: {
            const bool be = encoding == TextEncoding::BigEndianUnicode;
            const std::u16string units = ByteHelpers::ToUtf16(utf8);
            std::string out = be ? "\xFE\xFF" : "\xFF\xFE";
            for (char16_t u : units) {
                // Bytes that were not UTF-8 have no UTF-16 form.
                if (u >= 0xDC80 && u <= 0xDCFF) u = 0xFFFD;
                // U+20AC splits into 20 and AC, written as 20 AC in big-endian order and AC 20 in
                // little-endian order.
                const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
                out += be ? hi : lo;
                out += be ? lo : hi;
            }
            return out;
        }
    }
    return std::string(utf8);
}

std::string FileUtils::Read(const std::string& fileName, TextEncoding encoding) {
    // Only a regular file passes, so a directory of this name is also reported as not found.
    if (!PathUtility::FileExists(fileName)) throw IOException("File not found:" + fileName);
    std::ifstream in(fileName, std::ios::binary);
    if (!in) ThrowIo("Cannot open", fileName, errno);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) ThrowIo("Cannot read", fileName, errno);
    return DecodeText(bytes, encoding);
}

void FileUtils::Write(const std::string& fileName, std::string_view code, TextEncoding encoding) {
    const fs::path target(fileName);
    const fs::path dir = target.parent_path();
    if (!dir.empty() && !fs::is_directory(dir)) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) ThrowIo("Cannot create the directory of", fileName, ec.value());
    }
    // Encoding comes before the temporary file is made, so an exception here leaves nothing to
    // delete.
    const std::string bytes = EncodeText(code, encoding);

    // The process id separates processes and the atomic counter separates threads, so concurrent
    // writers get different temporary names. O_EXCL makes open fail rather than reuse a leftover
    // file.
    static std::atomic<unsigned> counter{0};
    const std::string temp = fileName + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) ThrowIo("Cannot create", temp, errno);
    auto fail = [&](const char* what) {
        // Saved first, since close and unlink can change errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        ThrowIo(what, fileName, err);
    };
    std::size_t done = 0;
    // write may take only part of the data, so the loop goes on from done until all bytes are out.
    // Empty text skips it and produces a file with just the mark, if any.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal came before any byte was written; the same range is tried again.
            if (errno == EINTR) continue;
            fail("Cannot write");
        }
        if (n == 0) {
            // A zero-byte write sets no error number, and fail reads errno, so one is supplied.
            errno = EIO;
            fail("Cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0) fail("Cannot flush");
    // fail is not used here because it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowIo("Cannot close", fileName, err);
    }
    // Both names lie in the same folder, hence on one file system, where rename swaps the file in
    // one step and readers see either the old or the new content.
    if (::rename(temp.c_str(), fileName.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ThrowIo("Cannot replace", fileName, err);
    }
}

// With log.txt and log1.txt present, "log" and "txt" give log2.txt. The name is only looked up;
// nothing is created.
std::string FileUtils::GetAutoNewFileName(const std::string& fileName, const std::string& extension) {
    std::string name = fileName + "." + extension;
    for (int64_t n = 1; PathUtility::FileExists(name); ++n) name = Fmt::Format("{0}{1}.{2}", fileName, n, extension);
    return name;
}

}  // namespace Tessil::Helpers
