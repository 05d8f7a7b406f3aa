// The layout findings of every screenshot under the folders it is given:
// each sidecar (<shot>.bmp.json) holds the check of what its frame drew
// (its "layout" array), and each finding is printed as
//   <screen>: <object path>: <rule>: <detail>
// where the screen is the shot's path from the folder's parent, without
// ".bmp". Exit 0 when there is none; 1 when there are findings, a folder
// holds no screenshot (its checks did not run) or a sidecar is not one
// written with its layout; 2 on a wrong call.
//   road_layout <folder>...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view SidecarEnd = ".bmp.json";

bool IsSidecar(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.size() > SidecarEnd.size() && name.compare(name.size() - SidecarEnd.size(), SidecarEnd.size(), SidecarEnd) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: road_layout <folder>...\n");
        return 2;
    }
    int screens = 0, findings = 0, faults = 0;
    for (int a = 1; a < argc; ++a) {
        const fs::path root = fs::path(argv[a]).lexically_normal();
        std::error_code ec;
        std::vector<fs::path> sidecars;
        if (fs::is_directory(root, ec))
            for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec) && IsSidecar(it->path())) sidecars.push_back(it->path());
        std::sort(sidecars.begin(), sidecars.end());
        if (sidecars.empty()) {
            std::printf("%s: no screenshots with sidecars\n", root.string().c_str());
            ++faults;
            continue;
        }
        const fs::path base = root.has_parent_path() ? root.parent_path() : fs::path(".");
        for (const fs::path& p : sidecars) {
            std::string screen = p.lexically_relative(base).generic_string();
            screen.resize(screen.size() - SidecarEnd.size());
            std::ifstream in(p, std::ios::binary);
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_discarded() || !j.is_object() || !j.contains("layout") || !j["layout"].is_array()) {
                std::printf("%s: the sidecar has no layout check\n", screen.c_str());
                ++faults;
                continue;
            }
            ++screens;
            for (const auto& f : j["layout"]) {
                auto field = [&](const char* key) {
                    return f.is_object() && f.contains(key) && f[key].is_string() ? f[key].get<std::string>() : std::string("?");
                };
                std::printf("%s: %s: %s: %s\n", screen.c_str(), field("object").c_str(), field("rule").c_str(),
                            field("detail").c_str());
                ++findings;
            }
        }
    }
    std::printf("road_layout: %d screens, %d findings\n", screens, findings);
    return findings > 0 || faults > 0 ? 1 : 0;
}
