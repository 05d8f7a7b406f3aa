#pragma once
// Layout tests write a small content folder of their own: a sprite manifest
// and the layout files they name, in a fresh temporary folder per test.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace VarnikShellTest {

class LayoutFolder {
public:
    LayoutFolder() {
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("varnik_layouts_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "art");
        Write("art/sprites.json",
              R"({"sprites": {"UI/White": {"size": [8, 8], "color": "#FFFFFF"},
                              "Icons/Coin": {"size": [32, 48], "pivot": [0.5, 0], "color": "#F1C40F"}}})");
    }
    ~LayoutFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    LayoutFolder(const LayoutFolder&) = delete;
    LayoutFolder& operator=(const LayoutFolder&) = delete;

    // Writes `text` to `relative` (folders made as needed).
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Root() const { return _root.string(); }

private:
    std::filesystem::path _root;
};

// The message of what `f` throws as E, or "" when it throws nothing.
template <class E, class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "";
}

}  // namespace VarnikShellTest
