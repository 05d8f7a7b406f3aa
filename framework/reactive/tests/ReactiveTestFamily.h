#pragma once
// Records for the store's tests: a player-like record with numbers, texts,
// nested records and lists of records, and a link that can nest without end.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/types/Record.h"

namespace ReactiveTest {

inline constexpr const char* TessilNamespace = "ReactiveTest";

TESSIL_ENUM(Mood, Calm, Angry)
TESSIL_ENUM(Other, First, Second)

#define RT_FIELDS_Pet(F) F(Tessil::String, Key) F(int32_t, Level, 0)
class Pet : public Tessil::Object {
    TESSIL_RECORD(Pet, Tessil::Object, RT_FIELDS_Pet)
};

#define RT_FIELDS_BigPet(F) F(int32_t, Weight, 0)
class BigPet : public Pet {
    TESSIL_RECORD(BigPet, Pet, RT_FIELDS_BigPet)
};

#define RT_FIELDS_Wallet(F) F(int32_t, Gold, 0) F(int64_t, Diamond, 0)
class Wallet : public Tessil::Object {
    TESSIL_RECORD(Wallet, Tessil::Object, RT_FIELDS_Wallet)
};

#define RT_FIELDS_Player(F)                                                                              \
    F(Tessil::String, Name) F(int32_t, Level, 0) F(Mood, Feeling, Mood::Calm) F(std::shared_ptr<Wallet>, Money) \
    F(std::vector<std::shared_ptr<Pet>>, Pets) F(std::vector<int32_t>, Scores)
class Player : public Tessil::Object {
    TESSIL_RECORD(Player, Tessil::Object, RT_FIELDS_Player)
};

#define RT_FIELDS_Link(F) F(Tessil::Value, Next)
class Link : public Tessil::Object {
    TESSIL_RECORD(Link, Tessil::Object, RT_FIELDS_Link)
};

void RegisterReactiveTestFamily();
std::shared_ptr<Pet> MakePet(const char* key, int32_t level);
// Name "cook", level 7, money 100 gold / 5 diamonds, pets a(1), b(2), c(3), scores 10, 20.
std::shared_ptr<Player> MakePlayer();

}  // namespace ReactiveTest
