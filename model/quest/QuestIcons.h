#pragma once
// The picture of a quest: what kind of thing it shows and which one. The GUI
// draws each kind the way it draws a reward of that kind. A field of the base
// type carries its kind's type key.
#include <memory>

#include "model/battle/HotpotInfo.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/quest/QuestModelBase.h"

namespace Varnik::Model {
class PetInfo;
}

namespace Varnik::QuestModel {

class QuestIcon : public Tessil::Object {
    TESSIL_CLASS(QuestIcon, Tessil::Object)
    ~QuestIcon() override = 0;
};
inline QuestIcon::~QuestIcon() = default;

#define VARNIK_FIELDS_QuestIcon_Pet(F) F(Tessil::String, Pet)
class QuestIcon_Pet : public QuestIcon {
    TESSIL_RECORD(QuestIcon_Pet, QuestIcon, VARNIK_FIELDS_QuestIcon_Pet)
    // The pet definition under Pet; null for an empty key, a key that names
    // nothing, or a record of another kind.
    std::shared_ptr<Varnik::Model::PetInfo> GetPetObject() const;
};

#define VARNIK_FIELDS_QuestIcon_Food(F) F(Varnik::Model::PetFoodType, FoodType, Varnik::Model::PetFoodType::EnergyBall)
class QuestIcon_Food : public QuestIcon {
    TESSIL_RECORD(QuestIcon_Food, QuestIcon, VARNIK_FIELDS_QuestIcon_Food)
};

#define VARNIK_FIELDS_QuestIcon_Piece(F) F(Tessil::String, PieceKey)
class QuestIcon_Piece : public QuestIcon {
    TESSIL_RECORD(QuestIcon_Piece, QuestIcon, VARNIK_FIELDS_QuestIcon_Piece)
};

#define VARNIK_FIELDS_QuestIcon_Skill(F) F(Varnik::Model::SkillIcons, SkillIcon, Varnik::Model::SkillIcons::None)
class QuestIcon_Skill : public QuestIcon {
    TESSIL_RECORD(QuestIcon_Skill, QuestIcon, VARNIK_FIELDS_QuestIcon_Skill)
};

#define VARNIK_FIELDS_QuestIcon_Currency(F) \
    F(Varnik::Model::CurrencyTypes, Currency, Varnik::Model::CurrencyTypes::None)
class QuestIcon_Currency : public QuestIcon {
    TESSIL_RECORD(QuestIcon_Currency, QuestIcon, VARNIK_FIELDS_QuestIcon_Currency)
};

#define VARNIK_FIELDS_QuestIcon_Hotpot(F)                                  \
    F(Varnik::Model::HotpotTypes, Type, Varnik::Model::HotpotTypes::Card) \
    F(Varnik::Model::RareValue, Rare, Varnik::Model::RareValue::Normal)
class QuestIcon_Hotpot : public QuestIcon {
    TESSIL_RECORD(QuestIcon_Hotpot, QuestIcon, VARNIK_FIELDS_QuestIcon_Hotpot)
};

#define VARNIK_FIELDS_QuestIcon_GameSystem(F) \
    F(Varnik::Model::GameSystemEnum, System, Varnik::Model::GameSystemEnum::GoldCat)
class QuestIcon_GameSystem : public QuestIcon {
    TESSIL_RECORD(QuestIcon_GameSystem, QuestIcon, VARNIK_FIELDS_QuestIcon_GameSystem)
};

#define VARNIK_FIELDS_QuestIcon_Profession(F) \
    F(Varnik::Model::CardProfession, Profession, Varnik::Model::CardProfession::Neutral)
class QuestIcon_Profession : public QuestIcon {
    TESSIL_RECORD(QuestIcon_Profession, QuestIcon, VARNIK_FIELDS_QuestIcon_Profession)
};

}  // namespace Varnik::QuestModel
