#pragma once
// The enums of the configuration tables. In the XML a value is its member
// name; in memory it is a 32-bit integer whose member values are fixed, since
// the board, the pieces, the skills and the views share this vocabulary.
// Several enums start at 1 on purpose: their 0 is no member and marks a value
// that nothing set.
#include "config/EnumFormatter.h"
#include "config/InfoBase.h"

namespace Varnik::Infos {

TESSIL_ENUM(AbilityTypes, Stick = 1, Step, Chest, StickItem, PetItem)
TESSIL_ENUM(BoardFillOption, None, PushDown, FillAll, SlideDown)
TESSIL_ENUM(BombTypes, None = 1, Bomb, GarbageBomb)
TESSIL_ENUM(BuffAutoAttackLevels, None = 1, Tower, AllTargets)
// Not the data model's ChestTypes: nothing in the client holds this one.
TESSIL_ENUM(ChestTypes, Timer = 1, Challenge, Silver)
TESSIL_ENUM(CrystalColor, None = 1, Red, Blue, Yellow)
TESSIL_ENUM(DirectionType, None, Dir_Up, Dir_Down, Dir_Left, Dir_Right)
TESSIL_ENUM(DishBlockMode, None, Full, After)
TESSIL_ENUM(DishTypes, None, Line, Horizontal, Vertical, Cross, Around)
TESSIL_ENUM(LayerId, None, Main, Down, Up, Direction, Area)
TESSIL_ENUM(LevelIconType, Normal, Tower, Boss, Flag)
// Not the data model's MagicItemTypes: nothing in the client holds this one.
TESSIL_ENUM(MagicItemTypes, ClearStick = 1, ClearRow, ClearColumn, ClearOne, ClearKind, AddStep, AllPieceRandom)
TESSIL_ENUM(PieceCloneModes, None = 1, EmptyNeignborOne, EmptyNeignbor, FoodNeignbor, FoodNeignborOne, EmptyAll4,
            EmptyAll8, Random)
TESSIL_ENUM(PieceEnterEffect, SizeUp, SizeDown)
TESSIL_ENUM(PieceSides, None, Attacker, Defender)
TESSIL_ENUM(PieceWrapType, None, Ice, SleepOneStep, Jam, Light)
TESSIL_ENUM(PopStyles, Standard = 1, Food, Tower, Garbage, Plant, Gravity, Unlock, Custom)
TESSIL_ENUM(ReplacementLevels, None, Level1, Level2, Level3)
TESSIL_ENUM(RotationModes, None, Clockwise, CounterClockwise, InCCOutC, InCOutCC, Clockwise4x4, CounterClockwise4x4,
            Clockwise13CounterClockwise24, Clockwise24CounterClockwise13, Clockwise1CounterClockwise3_13,
            CounterClockwise1Clockwise3_13, Clockwise1CounterClockwise3_31, CounterClockwise1Clockwise3_31, UpDown,
            UpDown4)
TESSIL_ENUM(RowLogicTypes, None = 1, WindLeft, WindRight, Small, Large)
TESSIL_ENUM(SceneColorMode, Normal, Dawn, Dark)
TESSIL_ENUM(SizerTypes, None, Small, Large)
TESSIL_ENUM(SpawnLibraryType, None, Default, A, B, C, D)
TESSIL_ENUM(SpecialPieceType, None, Void, Garbage, RainBow, Power, Dish, Stake, Bubble, Water, BombBubble, MovableBomb,
            FloatButton, PlaceButton, DeliverButton, DirectionChain, DirectionSlider, SwapArea, DragArea, LineArea,
            DefendArea, RotationButton, SmallButton, StoneHot, TianGou, Crystal, CrystalLock, Seedling, LightTower)
TESSIL_ENUM(UVMode, None, U, V)

using AbilityTypesFormatter = EnumFormatter<AbilityTypes>;
using BoardFillOptionFormatter = EnumFormatter<BoardFillOption>;
using BombTypesFormatter = EnumFormatter<BombTypes>;
using BuffAutoAttackLevelsFormatter = EnumFormatter<BuffAutoAttackLevels>;
using ChestTypesFormatter = EnumFormatter<ChestTypes>;
using CrystalColorFormatter = EnumFormatter<CrystalColor>;
using DirectionTypeFormatter = EnumFormatter<DirectionType>;
using DishBlockModeFormatter = EnumFormatter<DishBlockMode>;
using DishTypesFormatter = EnumFormatter<DishTypes>;
using LayerIdFormatter = EnumFormatter<LayerId>;
using LevelIconTypeFormatter = EnumFormatter<LevelIconType>;
using MagicItemTypesFormatter = EnumFormatter<MagicItemTypes>;
using PieceCloneModesFormatter = EnumFormatter<PieceCloneModes>;
using PieceEnterEffectFormatter = EnumFormatter<PieceEnterEffect>;
using PieceSidesFormatter = EnumFormatter<PieceSides>;
using PieceWrapTypeFormatter = EnumFormatter<PieceWrapType>;
using PopStylesFormatter = EnumFormatter<PopStyles>;
using ReplacementLevelsFormatter = EnumFormatter<ReplacementLevels>;
using RotationModesFormatter = EnumFormatter<RotationModes>;
using RowLogicTypesFormatter = EnumFormatter<RowLogicTypes>;
using SceneColorModeFormatter = EnumFormatter<SceneColorMode>;
using SizerTypesFormatter = EnumFormatter<SizerTypes>;
using SpawnLibraryTypeFormatter = EnumFormatter<SpawnLibraryType>;
using SpecialPieceTypeFormatter = EnumFormatter<SpecialPieceType>;
using UVModeFormatter = EnumFormatter<UVMode>;

}  // namespace Varnik::Infos
