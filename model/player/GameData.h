/*
 * Declares one record whose fields all come from a single list macro. The record macro expands
 * that list inside the class, and the names macro expands it again after the class, so members and
 * name constants cannot drift apart. Numbers, flags, dates and keys are stored in place, while
 * nested records sit behind shared pointers. Level definitions are not held: the record stores
 * their keys, and the getters look them up on call. No rule between fields is enforced here, so
 * code that changes one field must keep the related ones in step itself.
 */
#pragma once
// The player's whole game record, as the game server sends it at login and
// re-login. The player data cache holds the one copy and mirrors it field by
// field under "GameData", naming each field with its GameDataFields constant.
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "model/battle/BattleMatchInfo.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/DailyTask.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/ShopCardItem.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/DevAuthority.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerCardDeck.h"
#include "model/player/PlayerItems.h"
#include "model/player/PlayerPetItem.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/ShipPosition.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::Model {

// A forward declaration is enough for the shared_ptr return types below and spares the files that
// include this header the level definitions. GameData.cpp includes model/registry/Levels.h for the
// look-ups, and a caller that reads members of the returned level needs the complete type as well.
class LevelBasicInfo;

// Level, pet and site fields hold definition keys. EquipedPets and EquipedPetsB
// are the decks in the form that predates CardDecks, read only to fill an
// empty CardDecks. SelectedAttackCardDeck is an index into CardDecks.
// OnlineTimeHours, PlayerNameCreated, RankMax, Charge, SelectedCardDeckIndex,
// ChapterOpeningIndex, DataCreateTime, RefreshBattleGold, ShopCards and
// LastSystemMailCount are carried for the game server only.
#define VARNIK_FIELDS_GameData(F)                                                      \
    F(int64_t, Id, 0)                                                                  \
    F(double, OnlineTimeHours, 0.0)                                                    \
    F(bool, PlayerNameCreated, false)                                                  \
    F(Tessil::String, PlayerName)                                                      \
    F(int32_t, CharacterLevel, 0)                                                      \
    F(int32_t, Experience, 0)                                                          \
    F(int32_t, Vitality, 0)                                                            \
    F(int32_t, Gold, 0)                                                                \
    F(int32_t, Diamond, 0)                                                             \
    F(int32_t, Star, 0)                                                                \
    F(int32_t, Ring, 0)                                                                \
    F(int32_t, BattleRank, 0)                                                          \
    F(int32_t, RankMax, 0)                                                             \
    F(int32_t, Charge, 0)                                                              \
    F(int32_t, AverageDefendTowerCount, 0)                                             \
    F(int32_t, DefendTowerMin, 0)                                                      \
    F(int32_t, DefendTowerMax, 0)                                                      \
    F(std::shared_ptr<CharacterAbilityInfo>, CharacterAbility)                         \
    F(std::vector<GameSystemEnum>, OpenedGameSystem)                                   \
    F(std::vector<std::shared_ptr<MagicItemState>>, MagicItems)                        \
    F(std::vector<std::shared_ptr<PlayerStoryRewardItem>>, StoryRewards)               \
    F(std::shared_ptr<ChestState>, ChallengeChest)                                     \
    F(std::shared_ptr<ChestState>, RingChest)                                          \
    F(std::shared_ptr<ChestState>, TimerChest)                                         \
    F(std::shared_ptr<ChestState>, GoldBuyingChest)                                    \
    F(std::shared_ptr<ProtectionCatState>, ProtectionCat)                              \
    F(Tessil::String, CurrentLevel)                                                    \
    F(Tessil::String, TopMainLevel)                                                    \
    F(bool, IsLevelStarted, false)                                                     \
    F(std::vector<std::shared_ptr<PlayerPetItem>>, Pets)                               \
    F(std::vector<Tessil::String>, EquipedPets)                                        \
    F(std::vector<Tessil::String>, EquipedPetsB)                                       \
    F(CardDeckTypes, SelectedAttackCardDeck, CardDeckTypes::AttackA)                   \
    F(std::vector<std::shared_ptr<PlayerCardDeck>>, CardDecks)                         \
    F(int32_t, SelectedCardDeckIndex, 0)                                               \
    F(int32_t, EquipPetAttackSlots, 0)                                                 \
    F(std::shared_ptr<BattleMatchInfo>, CurrentBattleMatch)                            \
    F(bool, IsBattleStarted, false)                                                    \
    F(std::vector<std::shared_ptr<BattleNotifyItem>>, BattleNotifyItems)               \
    F(int32_t, ChapterOpeningIndex, 0)                                                 \
    F(std::vector<std::shared_ptr<PlayerLevelItem>>, MainLevels)                       \
    F(std::vector<std::shared_ptr<HotpotSlotItem>>, HotpotSlots)                       \
    F(std::vector<std::shared_ptr<CookingSlotItem>>, CookingSlots)                     \
    F(std::vector<std::shared_ptr<DailyTaskSlotItem>>, DailyTaskSlots)                 \
    F(std::vector<Tessil::String>, OpenedSites)                                        \
    F(std::vector<std::shared_ptr<Varnik::QuestModel::PlayerQuest>>, Quests)           \
    F(std::shared_ptr<Varnik::QuestModel::ShipPositionItem>, ShipPosition)             \
    F(Tessil::DateTime, DataCreateTime)                                                \
    F(Tessil::DateTime, GoldCat)                                                       \
    F(Tessil::DateTime, RingCat)                                                       \
    F(Tessil::DateTime, LevelStartTime)                                                \
    F(Tessil::DateTime, BattleProtectEndTime)                                          \
    F(Tessil::DateTime, LastVitalityRecoverTime)                                       \
    F(Tessil::DateTime, DailyResetTime)                                                \
    F(Tessil::DateTime, PlayingEndTime)                                                \
    F(Tessil::DateTime, RefreshBattleResetTime)                                        \
    F(int32_t, RefreshBattleTimes, 0)                                                  \
    F(int32_t, RefreshBattleGold, 0)                                                   \
    F(std::vector<std::shared_ptr<KeyValueItem>>, CustomDatas)                         \
    F(std::vector<Tessil::String>, DisabledClientGlobalTriggers)                       \
    F(std::shared_ptr<ShopCardItem>, ShopCards)                                        \
    F(std::vector<std::shared_ptr<ShopCardItem>>, ShopCardItems)                       \
    F(std::vector<std::shared_ptr<ShopCardItem>>, ShopCardStrengthen)                  \
    F(DevAuthorityList, Authority)                                                     \
    F(std::shared_ptr<PlayerBriefInfo>, Stats)                                         \
    F(std::vector<std::shared_ptr<MailState>>, Mails)                                  \
    F(int32_t, LastSystemMailCount, 0)                                                 \
    F(bool, NewMailFlag, false)
// A new record holds zero amounts, false flags, empty lists and null pointers, so test a nested
// record such as TimerChest or Stats before using it. SelectedAttackCardDeck already starts at
// AttackA while CardDecks is still empty, so compare the index with the list's size before reading
// a deck. Copying a pointer member shares the nested record: a change made through one copy of
// CharacterAbility shows through the other.
class GameData : public Tessil::Object {
    // An entry in the list gives type, name and an optional default, and a new field needs just
    // that entry. Authority differs from its neighbours when fields are written back by name: its
    // list type accepts only the content it already holds, in the same order. With {OpenAllPets,
    // TestA} held, handing back {TestA, OpenAllPets} throws a SecurityException, and a none value
    // passes only while the list is empty.
    TESSIL_RECORD(GameData, Tessil::Object, VARNIK_FIELDS_GameData)

    // The level definitions under CurrentLevel and TopMainLevel; null for an
    // empty key, a key that names nothing, or a record of another kind.
    std::shared_ptr<LevelBasicInfo> GetCurrentLevelObject() const;
    // Look the level up again after assigning the key. A pointer obtained earlier still refers to
    // the definition found under the old key and keeps it alive, so holding on to it across an
    // update of the record can show the wrong level.
    std::shared_ptr<LevelBasicInfo> GetTopMainLevelObject() const;
};
// Gives a string constant for each field, so GameDataFields::Gold is the text "Gold". Use the
// constants instead of typed strings: after a field is renamed, old uses fail to compile rather
// than quietly missing their node. They are plain character pointers, so compare them by content,
// not by address.
TESSIL_FIELD_NAMES(GameDataFields, VARNIK_FIELDS_GameData)

}  // namespace Varnik::Model
