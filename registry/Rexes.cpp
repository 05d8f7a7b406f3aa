// The registry's handles as one list, and the first part of the table
// (RexesPart2.cpp and RexesPart3.cpp hold the others).
#include "registry/Rexes.h"

#include "registry/RexesHandles.h"

namespace Varnik::Client {

namespace RexesDetail {

Handles::Handles(const std::shared_ptr<Tessil::Dez::VirtualDom::DezTree>& tree)
    : Parts{MakePart1(tree), MakePart2(tree), MakePart3(tree)} {}

namespace {

std::unique_ptr<Handles>& Slot() {
    static std::unique_ptr<Handles> handles;
    return handles;
}

}  // namespace

Handles& Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Handles>(Tessil::Dez::VirtualDom::DezTree::Global());
    return *slot;
}

}  // namespace RexesDetail

std::vector<RexEntry> Rexes::Entries() {
    std::vector<RexEntry> entries;
    RexesDetail::AppendEntries1(entries);
    RexesDetail::AppendEntries2(entries);
    RexesDetail::AppendEntries3(entries);
    return entries;
}

void Rexes::ResetForTests() {
    RexesDetail::Slot().reset();
    Tessil::Dez::VirtualDom::DezTree::ResetGlobalForTests();
}

}  // namespace Varnik::Client

#define VARNIK_REX_PART 1
#include "registry/RexesPart.h"
