/*
 * Computes MD5 digests through OpenSSL and writes them as hex text. Digest and Generate both take
 * a fresh context from NewContext, feed it bytes and let Finish close it and format the result.
 * Digest throws on failure, whereas Generate logs and returns the empty text.
 */
#include "helpers/MD5Helper.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "framework/core/environment/Logs.h"

namespace Varnik::Helpers {

namespace {

// Lets unique_ptr release the OpenSSL context on every way out, including a throw halfway through
// a file.
struct ContextFree {
    void operator()(EVP_MD_CTX* ctx) const noexcept { EVP_MD_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

Context NewContext() {
    Context ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest is not available");
    return ctx;
}

std::string Finish(EVP_MD_CTX* ctx) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1) throw std::runtime_error("MD5 digest failed");
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    // Three characters per byte cover two digits and a dash; 16 bytes need 47 of the 48 reserved.
    text.reserve(length * 3);
    for (unsigned int i = 0; i < length; ++i) {
        if (i > 0) text += '-';
        // The high four bits come first: byte 0x3F gives index 3, then 15, so "3F".
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0x0F];
    }
    return text;
}

}  // namespace

std::string MD5Helper::Digest(const void* data, std::size_t size) {
    Context ctx = NewContext();
    if (EVP_DigestUpdate(ctx.get(), data, size) != 1) throw std::runtime_error("MD5 digest failed");
    return Finish(ctx.get());
}

std::string MD5Helper::Generate(const std::string& filePath) noexcept {
    try {
        std::ifstream in(filePath, std::ios::binary);
        if (!in) throw std::runtime_error("Could not open file \"" + filePath + "\"");
        Context ctx = NewContext();
        std::array<char, 64 * 1024> buffer;
        while (in) {
            // The last read usually comes up short and sets the fail state, yet gcount still tells
            // how many bytes arrived, so they are digested before the loop tests the stream. A
            // file of 100,000 bytes gives 65,536, then 34,464.
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const std::streamsize got = in.gcount();
            if (got > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(got)) != 1)
                throw std::runtime_error("MD5 digest failed");
        }
        // Reaching the end also stops the loop, so only bad() marks a real read error.
        if (in.bad()) throw std::runtime_error("Could not read file \"" + filePath + "\"");
        return Finish(ctx.get());
    } catch (const std::exception& e) {
        try {
            Tessil::Logs::LogError(Tessil::LogMessage(e.what()));
        } catch (...) {
        }
    } catch (...) {
    }
    return std::string();
}

}  // namespace Varnik::Helpers
