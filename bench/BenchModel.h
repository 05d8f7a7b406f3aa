/*
 * Builds a fixed, fully repeatable record for timing the codecs. Each record's fields stand in one
 * list macro that takes another macro, F, and applies it to every field; TESSIL_RECORD receives
 * that list, so a field is added or removed in one place. A default-constructed Player has only
 * its scalar defaults and empty lists, while MakePlayer also fills the lists and one of the two
 * single item references. Any change to the fields or the fill changes the encoded size, so
 * timings from before and after it cannot be compared.
 */
#pragma once
// The record the codec benchmarks encode: about sixty fields of every kind
// with nested lists of records, the size of a player's whole record.
#include <memory>
#include <string>

#include "framework/core/types/Record.h"

namespace BenchModel {
inline constexpr const char* TessilNamespace = "BenchModel";

TESSIL_ENUM(Rarity, Normal, Rare, Epic, Legend)

#define BM_FIELDS_Item(F) F(Tessil::String, Key) F(int32_t, Level, 0) F(int32_t, Count, 0) F(bool, IsNew, false)
class Item : public Tessil::Object {
    TESSIL_RECORD(Item, Tessil::Object, BM_FIELDS_Item)
};

// Despite its name, the list mixes six kinds of field: 20 int32_t, 5 int64_t, 5 float, 5 bool, 3
// enum and 2 DateTime, 40 in all. The third argument of F is the default value; the DateTime
// fields give none.
#define BM_INTS(F)                                                                                             \
    F(int32_t, I01, 1) F(int32_t, I02, 2) F(int32_t, I03, 3) F(int32_t, I04, 4) F(int32_t, I05, 5)             \
    F(int32_t, I06, 6) F(int32_t, I07, 7) F(int32_t, I08, 8) F(int32_t, I09, 9) F(int32_t, I10, 10)           \
    F(int32_t, I11, 11) F(int32_t, I12, 12) F(int32_t, I13, 13) F(int32_t, I14, 14) F(int32_t, I15, 15)       \
    F(int32_t, I16, 16) F(int32_t, I17, 17) F(int32_t, I18, 18) F(int32_t, I19, 19) F(int32_t, I20, 20)       \
    F(int64_t, L01, 1) F(int64_t, L02, 2) F(int64_t, L03, 3) F(int64_t, L04, 4) F(int64_t, L05, 5)             \
    F(float, S01, 0.5f) F(float, S02, 1.5f) F(float, S03, 2.5f) F(float, S04, 3.5f) F(float, S05, 4.5f)       \
    F(bool, B01, true) F(bool, B02, false) F(bool, B03, true) F(bool, B04, false) F(bool, B05, true)           \
    F(Rarity, E01, Rarity::Rare) F(Rarity, E02, Rarity::Epic) F(Rarity, E03, Rarity::Legend)                 \
    F(Tessil::DateTime, D01) F(Tessil::DateTime, D02)
// With the 40 fields of BM_INTS this makes 58, of which seven are lists or item references.
#define BM_FIELDS_Player(F)                                                                                    \
    F(Tessil::String, Name, "player-one") F(Tessil::String, Guild, "cooks") F(Tessil::String, Motto, "yum")   \
    BM_INTS(F)                                                                                                 \
    F(std::vector<std::shared_ptr<Item>>, Pets) F(std::vector<std::shared_ptr<Item>>, Sticks)                  \
    F(std::vector<std::shared_ptr<Item>>, Chests) F(std::vector<int32_t>, Levels)                              \
    F(std::vector<Tessil::String>, Friends) F(std::shared_ptr<Item>, Best) F(std::shared_ptr<Item>, Worst)     \
    F(int32_t, Gold, 1000) F(int32_t, Diamond, 50) F(int32_t, Ring, 3) F(int32_t, Vitality, 30)               \
    F(int32_t, Experience, 12345) F(int32_t, Rank, 77) F(int32_t, Star, 120) F(int32_t, Version, 9)

class Player : public Tessil::Object {
    TESSIL_RECORD(Player, Tessil::Object, BM_FIELDS_Player)
};

inline std::shared_ptr<Player> MakePlayer() {
    auto p = std::make_shared<Player>();
    for (int i = 0; i < 20; ++i) {
        auto it = std::make_shared<Item>();
        it->Key = Tessil::String("Pet_" + std::to_string(i));
        it->Level = i;
        it->Count = i * 3;
        // The three lists share the same Item objects: 20 in Pets, the first 8 of them in Sticks
        // and the first 4 in Chests. For i = 2, the item Pet_2 with Level 2 and Count 6 is in all
        // three, so changing it through one list changes it in the others.
        p->Pets.push_back(it);
        if (i < 8) p->Sticks.push_back(it);
        if (i < 4) p->Chests.push_back(it);
        p->Levels.push_back(i * 10);
    }
    for (int i = 0; i < 10; ++i) p->Friends.push_back(Tessil::String("friend" + std::to_string(i)));
    // Needs the loop above to have filled Pets. Worst is left unset, so the record holds both a
    // set and a null item reference.
    p->Best = p->Pets[3];
    return p;
}
}  // namespace BenchModel
