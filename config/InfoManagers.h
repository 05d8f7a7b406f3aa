#pragma once
// The keyed tables of the configuration records, one process-wide table per
// record type (`Global`), filled once at boot and read-only afterwards.
#include <memory>

#include "config/GameConfigInfo.h"
#include "config/InfoManager.h"
#include "config/LevelInfo.h"
#include "config/PieceGroup.h"
#include "config/PieceInfo.h"
#include "config/TextInfo.h"

namespace Varnik::Infos {

class GameConfigInfoManager : public InfoManager<GameConfigInfo> {
public:
    GameConfigInfoManager() : InfoManager("GameConfigInfo.", "在GameConfigInfo中没找到") {}
    static GameConfigInfoManager& Global();

protected:
    void OnCleared() noexcept override { GameConfigInfo::ForgetDefault(); }
};

class LevelInfoManager : public InfoManager<LevelInfo> {
public:
    LevelInfoManager() : InfoManager("LevelInfo.", "在LevelInfo中没找到") {}
    static LevelInfoManager& Global();
};

// Each piece type loads its view template as it is stored.
class PieceInfoManager : public InfoManager<PieceInfo> {
public:
    PieceInfoManager() : InfoManager("PieceInfo.", "在PieceInfo中没找到") {}
    static PieceInfoManager& Global();

    // A new scene object from the view template of the type of `key`; none for
    // an unknown key or a type without a template.
    std::shared_ptr<Tessil::Object> CreatePieceShape(const Tessil::String& key) const;

protected:
    void OnRecordStored(const Ptr& record) override { record->InitResource(); }
};

// Each group links its piece types to itself as it is stored, so the Piece
// section must be read first.
class PieceGroupManager : public InfoManager<PieceGroup> {
public:
    PieceGroupManager() : InfoManager("PieceGroup.", "在PieceGroup中没找到") {}
    static PieceGroupManager& Global();

protected:
    void OnRecordStored(const Ptr& record) override { record->CreatePieceCache(); }
};

class TextInfoManager : public InfoManager<TextInfo> {
public:
    TextInfoManager() : InfoManager("TextInfo.", "在TextInfo中没找到") {}
    // Never filled in the client.
    static TextInfoManager& Global();
    // The names of the computer-controlled opponents.
    static TextInfoManager& NpcName();
};

}  // namespace Varnik::Infos
