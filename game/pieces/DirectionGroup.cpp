#include "game/pieces/DirectionGroup.h"

#include "framework/core/base/Exceptions.h"

namespace Varnik::Game {

Int2 DirectionList::GetPosition(int32_t index) const {
    if (index < 0 || index >= Count()) throw Tessil::ArgumentOutOfRangeException("index");
    return _list[static_cast<std::size_t>(index)];
}

std::optional<Int2> DirectionList::GetItemSafe(int32_t i) const noexcept {
    if (i < 0 || i >= Count()) return std::nullopt;
    return _list[static_cast<std::size_t>(i)];
}

std::string DirectionList::ToString() const {
    std::string out;
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (i) out += ',';
        out += _list[i].ToString();
    }
    return out;
}

void DirectionGroup::Collect(BoardLayer&) { throw Tessil::NotImplementedException("DirectionGroup.Collect"); }
void DirectionGroup::CollectChain(BoardLayer&) { throw Tessil::NotImplementedException("DirectionGroup.CollectChain"); }
void DirectionGroup::CollectSlider(BoardLayer&) {
    throw Tessil::NotImplementedException("DirectionGroup.CollectSlider");
}
void DirectionGroup::MarkSourceDirection(BoardLayer&, int32_t, int32_t, DirectionType) {
    throw Tessil::NotImplementedException("DirectionGroup.MarkSourceDirection");
}
const DirectionList& DirectionGroup::GetChain(int32_t index) const {
    if (index < 0 || index >= ChainCount()) throw Tessil::ArgumentOutOfRangeException("index");
    return _chains[static_cast<std::size_t>(index)];
}
bool DirectionGroup::NeedFill(TazenBoard&) { throw Tessil::NotImplementedException("DirectionGroup.NeedFill"); }
bool DirectionGroup::DoSlide(TazenBoard&) { throw Tessil::NotImplementedException("DirectionGroup.DoSlide"); }

}  // namespace Varnik::Game
