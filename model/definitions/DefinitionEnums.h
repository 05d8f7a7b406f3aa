#pragma once
// Enums of the game definitions, stored and sent by member name.
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

TESSIL_ENUM(PetFoodType, EnergyBall, MeetBall, Sushi, Sausage, Vegetable, Crab, Gel, Any)

TESSIL_ENUM(CardProfession, Neutral, Cooking, Warrior, Energy, Spell, Potion)

TESSIL_ENUM(GameSystemEnum, GoldCat, RingCat, ChallengeCat, ProtectCat, PetStrengthen, ChallengeMode, ShopCard,
            ShopStrengthen)

TESSIL_ENUM(RewardTypes, None, FirstTime, Challenge, Star3, Cat, Chest, Hotpot)

// N, R, SR and SSR in the names of caches and fields.
TESSIL_ENUM(RareValue, Normal, Rare, Epic, Legend)

TESSIL_ENUM(ChestQuality, Quality1, Quality2, Quality3, Quality4, Quality5, Ring, Gold, Vitality, Diamond)

TESSIL_ENUM(MagicItemTypes, ClearStick, ClearOne, ClearKind, AddStep, AllPieceRandom, ClearCross)

TESSIL_ENUM(CurrencyTypes, None, Experience, Vitality, Gold, Diamond, Star, Ring, Rank)

}  // namespace Varnik::Model
