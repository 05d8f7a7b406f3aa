#pragma once
// A piece type: a food, an obstacle, a lock, a dish, a bomb, a stove, a spawn
// point, a button, an area marker and so on. Every piece on the board points
// to one. Besides its configured fields a type carries three values set while
// loading: the group that lists it, its stack level in that group, and its view
// template.
#include <cstdint>
#include <memory>
#include <string>

#include "config/InfoEnums.h"
#include "config/ResourceLoader.h"
#include "config/XmlRecord.h"

namespace Varnik::Infos {

class PieceGroup;

// The configured fields, in the order of reading, writing and cloning.
#define VARNIK_INFO_FIELDS_PieceInfo(F) \
    F(Tessil::String, Key, "") \
    F(Tessil::String, Name, "") \
    F(Tessil::String, ResourceKey, "") \
    F(LayerId, Layer, LayerId::None) \
    F(ReplacementLevels, ReplacementLevel, ReplacementLevels::None) \
    F(PieceEnterEffect, EnterEffect, PieceEnterEffect::SizeUp) \
    F(PopStyles, PopStyle, PopStyles::Standard) \
    F(PieceSides, DefaultSide, PieceSides::None) \
    F(int32_t, HpMax, 0) \
    F(int32_t, StepLife, 0) \
    F(int32_t, Attack, 0) \
    F(int32_t, GroupAttack, 0) \
    F(bool, StepLifeTurnSmall, false) \
    F(int32_t, ExtraBaseScore, 0) \
    F(Tessil::String, CreationSound, "") \
    F(Tessil::String, PopSound, "") \
    F(int32_t, FavorateFoodIndex, 0) \
    F(CrystalColor, Crystal, CrystalColor::None) \
    F(bool, IsFood, false) \
    F(bool, IsBlockingStickUp, false) \
    F(bool, IsBlockingStickPan, false) \
    F(bool, IsLock, false) \
    F(bool, IsOutSide, false) \
    F(bool, IsBottom, false) \
    F(bool, StickTouchPop, false) \
    F(bool, StickTouchPopExactly, false) \
    F(bool, IsHolding, false) \
    F(bool, BlockPiece, false) \
    F(bool, BlockBlast, false) \
    F(DishBlockMode, BlockBlastMode, DishBlockMode::None) \
    F(bool, ShouldRemoveAtBottom, false) \
    F(bool, CollectAtBottom, false) \
    F(bool, ShouldRemoveFromLayerDown, false) \
    F(bool, DisablePopLayerDown, false) \
    F(bool, CanPutInStick, false) \
    F(bool, CanMatch, false) \
    F(bool, CanMatchAll, false) \
    F(bool, CanPop, false) \
    F(bool, CanPopNeignbor, false) \
    F(bool, CanPopByNeignbor, false) \
    F(bool, CanPopByPowerSibling, false) \
    F(bool, CanPopByBlast, false) \
    F(bool, Invincible, false) \
    F(bool, PopOnAttackAreaOpen, false) \
    F(bool, PopInstead, false) \
    F(bool, DoSwapAction, false) \
    F(bool, DoDeliverAction, false) \
    F(bool, IsStove, false) \
    F(bool, MakeFloating, false) \
    F(bool, CanJump, false) \
    F(bool, CanDrag, false) \
    F(bool, IsSpring, false) \
    F(bool, ClickInteraction, false) \
    F(bool, RandomFan, false) \
    F(bool, IsObstacle, false) \
    F(bool, IsBoss, false) \
    F(bool, IsLandscape, false) \
    F(bool, IsPlant, false) \
    F(bool, IsBattleTower, false) \
    F(bool, CanAttack, false) \
    F(bool, CanCounterAttack, false) \
    F(bool, AgainstCloseArea, false) \
    F(bool, FoodFreeze, false) \
    F(bool, PopByHeat, false) \
    F(bool, PopCreateAttackArea, false) \
    F(bool, AbsorbLightSource, false) \
    F(Tessil::String, PopByHeatReplacement, "") \
    F(SpecialPieceType, SpecialType, SpecialPieceType::None) \
    F(DirectionType, Direction, DirectionType::None) \
    F(DirectionType, DirectionSource, DirectionType::None) \
    F(SpawnLibraryType, SpawnLibrary, SpawnLibraryType::None) \
    F(DishTypes, DishType, DishTypes::None) \
    F(SizerTypes, Sizer, SizerTypes::None) \
    F(RotationModes, RotationMode, RotationModes::None) \
    F(BombTypes, BombType, BombTypes::None) \
    F(PieceCloneModes, CloneMode, PieceCloneModes::None) \
    F(Tessil::String, CloneSource, "") \
    F(Tessil::String, CloneTarget, "") \
    F(Tessil::String, ClonePop, "") \
    F(bool, CloneInDefenseArea, false) \
    F(int32_t, CloneAutoNum, 0) \
    F(int32_t, CloneAutoAround, 0)


class PieceInfo : public Tessil::Object {
    VARNIK_XML_RECORD(PieceInfo, Tessil::Object, VARNIK_INFO_FIELDS_PieceInfo)

    // A type with every field zero or none (not the reading defaults: `Key`
    // none, `PopStyle`, `Crystal`, `BombType` and `CloneMode` 0). A piece holds
    // it until its real type is set.
    static const std::shared_ptr<PieceInfo>& Empty();

    std::string ToString() const override { return Key.str(); }

    // The types that the key fields name, from the piece table; none for an
    // empty or unknown key.
    std::shared_ptr<PieceInfo> PopByHeatReplacement_Object() const;
    std::shared_ptr<PieceInfo> CloneSource_Object() const;
    std::shared_ptr<PieceInfo> CloneTarget_Object() const;
    std::shared_ptr<PieceInfo> ClonePop_Object() const;

    // Whether `key` names a type that matches any type.
    static bool CanPieceMatchAll(const Tessil::String& key);
    // The display name of the type of `key`; the key itself when no type has it.
    static Tessil::String GetPieceName(const Tessil::String& key);

    // ---- Stack navigation, by the group that lists this type.
    // The group, none when no group lists the type.
    const std::shared_ptr<PieceGroup>& Group() const noexcept { return _group; }
    // The 1-based level in the group, 0 outside any group.
    int32_t StackNum() const noexcept { return _stackNum; }
    // The key one level lower; none outside a group and at level 1.
    Tessil::String NextStackPiece() const;
    // The key one level higher; none outside a group and at the top level.
    Tessil::String PrevStackPiece() const;
    // The group's first entry when the group says its first is primary (none
    // for an empty group); otherwise this type's own key.
    Tessil::String PrimaryStackPiece() const;
    std::shared_ptr<PieceInfo> NextStackPiece_Object() const;
    std::shared_ptr<PieceInfo> PrevStackPiece_Object() const;
    std::shared_ptr<PieceInfo> PrimaryStackPiece_Object() const;

    // ---- View template.
    // Loads "Pieces/" + ResourceKey (or Key when ResourceKey is empty), else
    // the fallback "Pieces/Piece_Miss"; only a scene-object template is taken.
    // Does nothing while a template is held.
    void InitResource();
    // The template, loading it first when none is held.
    std::shared_ptr<SceneObjectTemplate> GetTemplatePieceShape();
    // A new scene object from the template; none without a template.
    std::shared_ptr<Tessil::Object> CreatePieceShape();
    // The sprite of the template's child "image"; none when any part is missing.
    std::shared_ptr<Tessil::Object> GetPieceSprite();

private:
    friend class PieceGroup;

    std::shared_ptr<PieceGroup> _group;
    int32_t _stackNum = 0;
    std::shared_ptr<SceneObjectTemplate> _instance;
};

}  // namespace Varnik::Infos
