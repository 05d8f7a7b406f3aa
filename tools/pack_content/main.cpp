// Packs a content folder into the data bundles and version lists that the
// resource server hands out, for a local resource server or a test fixture.
//   pack_content <content folder> <output folder> [--num N]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/testing/ContentPack.h"

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--num") == 0)) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder> [--num N]\n", argv[0]);
        return 2;
    }
    Varnik::App::ContentPackOptions options;
    if (argc == 5) {
        const std::string n = argv[4];
        const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), options.Num);
        if (ec != std::errc() || end != n.data() + n.size()) {
            std::fprintf(stderr, "error: --num needs a 32-bit integer, not \"%s\"\n", n.c_str());
            return 2;
        }
    }
    try {
        const auto files = Varnik::App::ContentPack::Pack(argv[1], argv[2], options);
        for (const auto& f : files) std::printf("%s %d %s\n", f.FileName.c_str(), f.Num, f.MD5.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
