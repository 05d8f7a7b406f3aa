// The kinds table of docs/gui-layouts.md is what the program registers: each
// kind in registration order with the library that registers it and its
// fields in the order they are applied, each with the JSON it takes. The test
// prints the table the registrations give when the document's differs; with
// VARNIK_UPDATE_DOCS set it writes that table into the document instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GuiTables.h"
#include "gui/cards/CardLayoutKinds.h"
#include "gui/home/HomeLayoutKinds.h"
#include "gui/levels/LevelsLayoutKinds.h"
#include "gui/shell/LayoutKinds.h"

namespace {

using namespace VarnikScripts::GuiComponent;

constexpr const char* DocFile = VARNIK_SOURCE_DIR "/docs/gui-layouts.md";
constexpr const char* Begin =
    "<!-- The kinds table is made from the registered kinds: app/tests/layout_kinds_doc_test.cpp prints it when it "
    "differs (VARNIK_UPDATE_DOCS=1 writes it here). -->";
constexpr const char* End = "<!-- End of the kinds table. -->";

std::string Field(const LayoutFieldSchema& f) {
    std::string out = f.Name + ": ";
    auto targets = [&f] {
        if (f.RefKinds.empty()) return std::string("any object");
        std::string kinds;
        for (const auto& k : f.RefKinds) kinds += (kinds.empty() ? "" : " or ") + k;
        return kinds;
    };
    switch (f.Type) {
    case LayoutFieldType::Ref: return out + "→ " + targets();
    case LayoutFieldType::Refs: return out + "→ " + targets() + ", a list";
    case LayoutFieldType::Enum: {
        std::string names;
        for (const auto& c : f.Choices) names += (names.empty() ? "" : ", ") + c;
        return out + "one of " + names;
    }
    default: return out + LayoutFieldTypeName(f.Type);
    }
}

// The table as the registrations give it, one row per kind.
std::string Table() {
    // The shell's kinds, then each GUI library's in the program's order.
    const std::vector<std::pair<const char*, std::function<void(LayoutKinds&)>>> libraries = {
        {"gui/shell", RegisterShellLayoutKinds},
        {"gui/cards", RegisterCardLayoutKinds},
        {"gui/levels", RegisterLevelsLayoutKinds},
        {"gui/home", RegisterHomeLayoutKinds}};
    LayoutKinds kinds;
    std::vector<std::string> names;
    std::ostringstream out;
    out << "| kind | registered by | fields |\n|---|---|---|\n";
    for (const auto& [library, registration] : libraries) {
        const size_t before = kinds.Names().size();
        registration(kinds);
        const auto all = kinds.Names();
        for (size_t i = before; i < all.size(); ++i) {
            names.push_back(all[i]);
            const LayoutKindSchema* kind = kinds.Schema().FindKind(all[i]);
            std::string fields;
            for (const auto& f : kind->Fields) fields += (fields.empty() ? "" : "; ") + Field(f);
            out << "| `" << all[i] << "` | " << library << " | " << (fields.empty() ? "—" : fields) << " |\n";
        }
    }
    // The program's table holds the same kinds in the same order.
    EXPECT_EQ(names, Varnik::App::ClientLayoutKinds().Names());
    return out.str();
}

TEST(LayoutKindsDoc, TheDocumentsKindsTableIsTheRegisteredOne) {
    std::ifstream in(DocFile, std::ios::binary);
    ASSERT_TRUE(in) << DocFile;
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t begin = doc.find(Begin);
    const size_t end = doc.find(End);
    ASSERT_NE(begin, std::string::npos) << "no line \"" << Begin << "\" in " << DocFile;
    ASSERT_NE(end, std::string::npos) << "no line \"" << End << "\" in " << DocFile;
    ASSERT_LT(begin, end);
    const size_t from = begin + std::string(Begin).size() + 1;  // past the marker's line
    const std::string written = doc.substr(from, end - from);
    const std::string table = Table();
    if (written == table) return;
    if (std::getenv("VARNIK_UPDATE_DOCS")) {
        std::ofstream(DocFile, std::ios::binary) << doc.substr(0, from) << table << doc.substr(end);
        return;
    }
    ADD_FAILURE() << DocFile << ": the kinds table differs from the registered kinds; it should read:\n" << table;
}

}  // namespace
