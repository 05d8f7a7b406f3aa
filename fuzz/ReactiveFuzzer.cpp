// Paths of the reactive tree and binding expressions as content and scripts
// write them. The first line is a path: it is parsed, written back and parsed
// again to the same path, and a value is stored at it and read back. The rest
// is a binding expression, compiled against an engine whose `get` reads the
// tree, and evaluated.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/reactive/DezExpression.h"
#include "framework/reactive/DezPath.h"
#include "framework/reactive/DezTree.h"
#include "fuzz/FuzzSupport.h"

using namespace Tessil;
using namespace Tessil::Dez;
using Tessil::Dez::VirtualDom::DezTree;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Varnik::Fuzz::RegisterAsClient();
    if (size > 16 * 1024) return 0;
    const std::string_view text = Varnik::Fuzz::AsText(data, size);
    const std::size_t newline = text.find('\n');
    const std::string_view pathText = text.substr(0, newline);
    const std::string_view expression = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);

    auto tree = std::make_shared<DezTree>();
    DezPath path;
    if (!Varnik::Fuzz::Refused([&] { path = DezPath(pathText); })) {
        DezPath again;
        if (!Varnik::Fuzz::Refused([&] { again = DezPath(path.ToString()); }) && again.ToString() != path.ToString())
            std::abort();
        Varnik::Fuzz::Refused([&] {
            tree->SetData(path, Value(int32_t(7)));
            (void)tree->GetData(path);
        });
    }
    auto engine = std::make_shared<ExpressionEngine>();
    engine->SetFunction("get", [tree](const ExpressionCall& call) { return tree->GetData(call.PathArgument()); });
    Varnik::Fuzz::Refused([&] {
        auto compiled = engine->Compile(expression);
        (void)compiled->Evaluate();
        (void)compiled->Evaluate();
    });
    return 0;
}
