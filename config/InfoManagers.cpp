/*
 * Builds each global table on the first call that asks for it and hands out that same instance
 * afterwards. The language makes this first construction thread-safe, but nothing here guards the
 * filling.
 */
#include "config/InfoManagers.h"

namespace Varnik::Infos {

GameConfigInfoManager& GameConfigInfoManager::Global() {
    static GameConfigInfoManager _global;
    return _global;
}

LevelInfoManager& LevelInfoManager::Global() {
    static LevelInfoManager _global;
    return _global;
}

PieceInfoManager& PieceInfoManager::Global() {
    static PieceInfoManager _global;
    return _global;
}

std::shared_ptr<Tessil::Object> PieceInfoManager::CreatePieceShape(const Tessil::String& key) const {
    auto info = GetInfo(key, false);
    return info ? info->CreatePieceShape() : nullptr;
}

PieceGroupManager& PieceGroupManager::Global() {
    static PieceGroupManager _global;
    return _global;
}

TextInfoManager& TextInfoManager::Global() {
    static TextInfoManager _global;
    return _global;
}

TextInfoManager& TextInfoManager::NpcName() {
    // A separate instance from Global, so filling or clearing one leaves the other as it was.
    static TextInfoManager _npcName;
    return _npcName;
}

}  // namespace Varnik::Infos
