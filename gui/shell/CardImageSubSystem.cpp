/*
 * Makes card pictures by copying a template and handing back the copy's CardImageComponent. The
 * creators differ in how they fill that copy: with an index taken from an enum, with a key given
 * to one of the component's loaders, or, for levels, with an icon looked up through the data
 * service. Currencies have a whole template for each key, so their copy is not filled further. A
 * creator can return null, and callers have to test for it. OnStart puts the module in the mapper,
 * where others find it as ICardImageFactory.
 */
#include "gui/shell/CardImageSubSystem.h"

#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "registry/IDataService.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Views::CardImageComponent;

namespace {

// A null key becomes empty text, so it can be joined to a path or a log line.
std::string KeyText(const String& key) { return key.IsNull() ? std::string() : key.str(); }

}  // namespace

ICardImageFactory::Picture CardImageSubSystem::Instantiate(const std::string& path) {
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    auto templ = engine->Templates().TryGet(path);
    if (!templ) return nullptr;
    auto copy = engine->Instantiate(*templ);
    if (!copy) return nullptr;
    auto picture = copy->GetComponent<CardImageComponent>();
    // The caller would see only the null and could not remove the copy, so it is destroyed here.
    if (!picture) engine->Destroy(copy);
    return picture;
}

// The enum's number is the index shown, so renumbering one of those enums changes which picture
// appears.
ICardImageFactory::Picture CardImageSubSystem::Indexed(CardImageNames name, int32_t index) {
    auto picture = Instantiate(name);
    if (picture) picture->ShowIndex(index);
    return picture;
}

ICardImageFactory::Picture CardImageSubSystem::CreateCurrencyCard(const String& key) {
    auto* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    const std::string path = CurrencyCardFolder + KeyText(key);
    // This lookup only chooses between the key's own template and the fallback; Instantiate looks
    // the path up again. A template that exists but carries no picture component gives null, with
    // no log and no fallback.
    if (engine->Templates().TryGet(path)) return Instantiate(path);
    Tessil::Logs::LogError(Tessil::LogMessage("Init currency resource FAILED : " + KeyText(key)));
    return Instantiate(NoneCardPath);
}

ICardImageFactory::Picture CardImageSubSystem::CreateSkill(Varnik::Model::SkillIcons skillIcon) {
    return Indexed(CardImageNames::SkillImage, static_cast<int32_t>(skillIcon));
}

ICardImageFactory::Picture CardImageSubSystem::CreateStickCard(const String&) { return nullptr; }

ICardImageFactory::Picture CardImageSubSystem::CreatePetCard(const String& key) {
    auto picture = Instantiate(CardImageNames::PetCardImage);
    if (picture) picture->LoadPetCard(key);
    return picture;
}

ICardImageFactory::Picture CardImageSubSystem::CreateLevelCard(const String& key) {
    auto picture = Instantiate(CardImageNames::LevelCardImage);
    if (!picture) return nullptr;
    String icon;
    // The icon keeps its default value when the key is null or empty, no data service is offered
    // or the series is unknown. LoadLevelCard is called in those cases too.
    if (!key.IsNullOrEmpty())
        if (auto data = Mapper()->Get<Varnik::App::IDataService>())
            if (auto series = data->GetLevelSeries(key)) icon = series->Icon;
    picture->LoadLevelCard(icon);
    return picture;
}

ICardImageFactory::Picture CardImageSubSystem::CreateHotpotCard(const String& key) {
    auto picture = Instantiate(CardImageNames::HotpotCardImage);
    if (picture) picture->LoadHotpotCard(key);
    return picture;
}

ICardImageFactory::Picture CardImageSubSystem::CreateFoodCard(Varnik::Model::PetFoodType foodType) {
    return Indexed(CardImageNames::FoodImage, static_cast<int32_t>(foodType));
}

ICardImageFactory::Picture CardImageSubSystem::CreateGameSystem(Varnik::Model::GameSystemEnum gameSystem) {
    return Indexed(CardImageNames::GameSystemImage, static_cast<int32_t>(gameSystem));
}

ICardImageFactory::Picture CardImageSubSystem::CreatePiece(const String& pieceKey) {
    auto picture = Instantiate(CardImageNames::PieceImage);
    if (picture) picture->LoadPieceCard(pieceKey);
    return picture;
}

ICardImageFactory::Picture CardImageSubSystem::CreateProfession(Varnik::Model::CardProfession profession) {
    return Indexed(CardImageNames::ProfessionImage, static_cast<int32_t>(profession));
}

void CardImageSubSystem::OnStart() {
    // shared_from_this needs the module to be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<CardImageSubSystem>(shared_from_this());
    Listeners += Mapper()->Provide<ICardImageFactory>(std::static_pointer_cast<ICardImageFactory>(self));
}

}  // namespace VarnikScripts::GuiComponent
