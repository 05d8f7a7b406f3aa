#pragma once
// The status codes and the card-deck names of the model. They travel by
// member name in every protocol and stored record, so the names (misspellings
// included) are part of the wire contract.
#include "model/registry/ModelBase.h"

namespace Varnik::Model {

// Results of the login server.
TESSIL_ENUM(AccountStatusCode, None, Successful, PasswordIncorrect, RequestNewVersion, UserIdExists, UserIdInvalid,
            RequestNewResource, RequestNewAppVersion, RequestNewResVersion, NoUser, OperatorFobbiden, ServerClosed,
            PublicTestEnded, Maintenance, InternalError, OperatorError)

// Results of the game server and of the model's rules.
TESSIL_ENUM(VarnikStatusCode, None, Unknown, RequestIsInvalid, LevelNotFound, LevelNotOpened, LevelNotStarted,
            NotEnoughVitality, NotEnoughStar, NotEnoughRing, NotEnoughGold, NotEnoughDiamond, NotEnoughCard,
            NotEnoughTime, NotEnoughMagicItem, NotEnoughCharacterLevel, NotEnoughBankingCurrency, FullLevel,
            StickNotFound, PetNotFound, PetPositionInvalid, VitatlityRecoverFault, NotHasUser, LoginOverTime,
            LoginMD5NotMatch, OverChargeCount, Equiped, CardNumberZero, ChallengingByAnotherPlayer, SlotIsNotOpened,
            SlotIsNotEmpty, SlotIsNotLost, SlotIsEmpty, SlotIsFull, TimeIsNotUp, BattleMatchNoResult, ChapterMismatch,
            PlayerIsOnline, PlayerIsInProtection, BattleTimeOut, ProtectionCatIsInCD, ProtctionFailed, GoldIsFull,
            RevengeTimeUp, MaxTimesReached, NotAllowed, ServerShutDown, GameServerNotFound, BattlePhaseInvalid,
            BattlePhaseTimeOut, ScoreInvalid, DataNotFound, OpenEquipPetSlotCountError, ShopCardStrengthenInCD,
            MaxPetStrengthen, HotpotRewardIsEmpty, PlayerNameHadBeenUsed, PlayerNameLengthInvalid, InternalError,
            SystemNotOpen, ConditionInvalid, RewardNotFound, RewardAlreadyClaimed, MailNotFound, ServerClosed,
            GameServerNotMatch, RequestNewResVersion, ProfessionNotUnLocked, PetEquipProfessionLock, PetEquipHeroLock,
            ServerStopping)

// Why the game server drops a player.
TESSIL_ENUM(KickedReasons, None, LoginInAnotherPlace, ServerShutdown, Unknown, BlackList, NoInteraction)

// Results of checking and casting a pet skill on the board.
TESSIL_ENUM(SkillStatusCode, None, Success, CanNotUse, InCD, SkillCasting, SkillDisabled, SkillNotExsit,
            NotInIdleState, OtherSkillCasting, AtLeastOneFoodOnStick, ValueNotValid, OpponentNotFound,
            TopPieceCannotBeRainbow, NoDish, NoObstacle, NoEmptyPlace, NoFood, NoButtomRow, NoTopRow, NoTarget,
            NoTargetOnAttackArea, NoMatchedPieceInBoard, NoLastSkill, PlaceNotFound, AllPetEnergyMax, StickIsEmpty,
            BuffIsFull)

// The player's five attack decks; value n is entry n of GameData.CardDecks.
TESSIL_ENUM(CardDeckTypes, AttackA, AttackB, AttackC, AttackD, AttackE)

}  // namespace Varnik::Model
