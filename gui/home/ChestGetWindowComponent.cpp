/*
 * Runs the chest reveal as a chain of steps in which _nextAction holds what the next tap does.
 * Handle either queues a record or passes it to Show, which builds every card up front, hidden, in
 * three vectors that share one index: _cards, _rewards and _pos. After the opening delay OpenChest
 * starts the chain, then BringOutCard and ParkCard take turns, moving _count along those vectors,
 * until Close and Finish run the caller's callback and start the next waiting record. The helper
 * functions before the class work out an entry's caption, sound and bar from its type and the
 * client data cache. Tween, button and level-up callbacks hold the window weakly and check it
 * again when they run, since they may fire after it is gone.
 */
#include "gui/home/ChestGetWindowComponent.h"

#include <cmath>
#include <string>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Exceptions.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/cards/CardImageFactoryHelper.h"
#include "gui/shell/ICardImageFactory.h"
#include "gui/shell/LayoutFields.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/CardVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "helpers/ResPathHelper.h"
#include "model/battle/HotpotInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/Cards.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::ClientModel::ChestGetVo;
using Varnik::Data::ClientText;
using Varnik::Helpers::CardHelper;
using Varnik::Helpers::CardImageFactoryHelper;
using Varnik::Helpers::ResourceType;
using Varnik::Helpers::RewardReceiveItem;
namespace M = Varnik::Model;

namespace {

// Both the action and the delegate inside it may be empty; either way nothing is called, so
// callers need no check of their own.
void Run(const Varnik::ClientModel::Action& action) {
    if (action && action->Callback()) action->Callback()();
}

void Play(const char* sound) { Rexes::PlaySound().Invoke(String(sound)); }

// The colour comes without its '#', which is added here: "FFFF00FF" and "x" give
// "<color=#FFFF00FF>x</color>".
std::string Coloured(const std::string& htmlColour, const std::string& text) {
    return "<color=#" + htmlColour + ">" + text + "</color>";
}

// The banner of a reward type: an index into the layout's banners.
std::size_t TitleIndex(M::RewardTypes type) {
    // The numbers are positions in Titles, so they must follow the order of the banners in the
    // layout. Cat and Chest share banner 3, and a type not named here falls back to banner 0.
    switch (type) {
        case M::RewardTypes::Challenge: return 1;
        case M::RewardTypes::Star3: return 2;
        case M::RewardTypes::Cat:
        case M::RewardTypes::Chest: return 3;
        case M::RewardTypes::Hotpot: return 4;
        default: return 0;
    }
}

// Null covers several cases alike: no cache, no card, a card without a key, or no item in the
// cache under that key. RevealOf takes null as "not owned yet" and puts the new mark before the
// name; BarOf then has no level to measure against.
std::shared_ptr<M::PlayerPetItem> OwnedPet(const std::shared_ptr<M::CardInstance>& card) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache || !card) return nullptr;
    const String key(CardHelper::GetCardKey(card->Card));
    return key.IsNullOrEmpty() ? nullptr : cache->GetPetItem(key);
}

// Null when there is no card, when the card is not a pet card, or when the pet card has no
// definition; HasDefinition tells the last case from the second.
std::shared_ptr<M::PetInfo> PetOf(const std::shared_ptr<M::CardInstance>& card) {
    auto pet = card ? std::dynamic_pointer_cast<M::CardPet>(card->Card) : nullptr;
    return pet ? pet->GetPetObject() : nullptr;
}

// The caption of an entry and the sound it plays on coming out.
struct Reveal {
    std::string Caption;
    // Left empty for an entry that comes out silently; BringOutCard checks it before the call.
    std::function<void()> Sound;
};

Reveal RevealOf(const RewardReceiveItem& entry) {
    Reveal r;
    const auto small = [] { Play("UI_ItemRewardSmall"); };
    switch (entry.Type) {
        case ResourceType::Currency: {
            const auto* currency = entry.DataAs<M::CurrencyTypes>();
            // An entry whose data is not a currency type counts as None and so ends in the default
            // case, with neither caption nor sound.
            switch (currency ? *currency : M::CurrencyTypes::None) {
                case M::CurrencyTypes::Experience: r.Caption = ClientText::GetType_ExpFormat(std::string()); break;
                case M::CurrencyTypes::Vitality: r.Caption = ClientText::Type_Vitality(); break;
                case M::CurrencyTypes::Gold: r.Caption = ClientText::Type_Gold(); break;
                case M::CurrencyTypes::Diamond: r.Caption = ClientText::Type_Diamond(); break;
                case M::CurrencyTypes::Ring: r.Caption = ClientText::Type_Ring(); break;
                default: return r;  // stars and the rest: no caption, no sound
            }
            r.Sound = small;
            return r;
        }
        case ResourceType::Pet: {
            const auto* held = entry.DataAs<std::shared_ptr<M::CardInstance>>();
            const auto card = held ? *held : nullptr;
            const auto owned = OwnedPet(card);
            if (auto pet = PetOf(card)) {
                // The mark goes in first and the name is appended to it, each in its own colour
                // tag, so a new pet's caption is two tags in a row.
                if (!owned) r.Caption = Coloured("FFFF00FF", ClientText::New());
                r.Caption += Coloured(CardHelper::GetRareHtmlColor(pet->Rare), Varnik::TextHelper::GetPetName(pet));
            }
            // A strengthened card that adds no copies (Num 0) gets the small reward sound in place
            // of the one for its rarity.
            if (card && card->Strengthen >= 1 && entry.Num == 0) {
                r.Sound = small;
            } else if (owned) {
                if (auto info = owned->GetPetObject()) {
                    const auto rare = info->Rare;
                    r.Sound = [rare] { Rexes::PlayRare().Invoke(rare); };
                }
            }
            return r;
        }
        case ResourceType::Hotpot: {
            const auto* held = entry.DataAs<std::shared_ptr<M::HotpotInfo>>();
            if (held && *held) {
                const auto rare = (*held)->Rare;
                r.Caption = Coloured(CardHelper::GetRareHtmlColor(rare), (*held)->Name.IsNull() ? std::string() : (*held)->Name.str());
                r.Sound = [rare] { Rexes::PlayRare().Invoke(rare); };
            }
            return r;
        }
        default:
            r.Sound = small;
            return r;
    }
}

// The bar's limit of an entry; none when the entry shows no bar. A limit
// of 0 or less (no level-up row, the top level) shows the bar full.
struct Bar {
    bool Shown = false;
    int32_t Limit = 0;
};

// Works out what the amount is measured against: the copies needed for the next level for a pet,
// the cache's or the configuration's maximum for a currency. When the cache, the configuration or
// the owned pet is missing the limit stays 0, so the bar is still shown, just without a maximum.
Bar BarOf(const RewardReceiveItem& entry) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (entry.Type == ResourceType::Pet) {
        const auto* held = entry.DataAs<std::shared_ptr<M::CardInstance>>();
        const auto owned = OwnedPet(held ? *held : nullptr);
        Bar bar{true, 0};
        if (auto info = owned ? owned->GetCardLevelUpInfo() : nullptr) {
            // The owned level is used directly as the index, so a pet of level 3 reads
            // LevelUps[3]. The range and null checks leave the limit at 0 for a level past the end
            // of the table or a row that is empty.
            const auto level = owned->Level;
            if (level >= 0 && static_cast<std::size_t>(level) < info->LevelUps.size() && info->LevelUps[level])
                bar.Limit = info->LevelUps[level]->CardNum;
        }
        return bar;
    }
    if (entry.Type != ResourceType::Currency) return {};
    const auto* currency = entry.DataAs<M::CurrencyTypes>();
    switch (currency ? *currency : M::CurrencyTypes::None) {
        case M::CurrencyTypes::Experience: return {true, cache ? cache->GetNextLevelExperience() : 0};
        case M::CurrencyTypes::Vitality: return {true, cache ? cache->GetMaxVitality() : 0};
        case M::CurrencyTypes::Gold: return {true, cache ? cache->GetMaxGold() : 0};
        case M::CurrencyTypes::Ring: {
            const auto config = M::PlayerConfig::Default();
            return {true, config ? config->CurrencyBankingMax : 0};
        }
        // Diamonds end up here too, so they have no bar; BringOutCard also hides it for them
        // explicitly.
        default: return {};
    }
}

// With a limit of 20 the value 7 reads "7/20"; with a limit of 0 or less it reads just "7".
std::string BarText(int32_t value, int32_t limit) {
    return limit > 0 ? std::to_string(value) + "/" + std::to_string(limit) : std::to_string(value);
}

// A server record may name what the content does not hold: a card without
// its thing, a pet or hotpot without definition. Such an entry is not shown.
bool HasDefinition(const RewardReceiveItem& entry) {
    switch (entry.Type) {
        case ResourceType::Pet: {
            const auto* held = entry.DataAs<std::shared_ptr<M::CardInstance>>();
            if (!held || !*held || !(*held)->Card) return false;
            // Only pet cards need a definition behind them; a card of another kind passes as long
            // as it has its Card.
            return !std::dynamic_pointer_cast<M::CardPet>((*held)->Card) || PetOf(*held) != nullptr;
        }
        case ResourceType::Hotpot: {
            const auto* held = entry.DataAs<std::shared_ptr<M::HotpotInfo>>();
            return held && *held;
        }
        default: return true;
    }
}

bool IsDiamond(const RewardReceiveItem& entry) {
    const auto* currency = entry.DataAs<M::CurrencyTypes>();
    return entry.Type == ResourceType::Currency && currency && *currency == M::CurrencyTypes::Diamond;
}

}  // namespace

LayoutKindDef ChestGetWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = ChestGetWindowComponent;
    // These rows are also what OnCopied re-points. The copy constructor is written by hand, so a
    // new scene value needs a row here and an entry there, or a copied window lacks it.
    return LayoutKindOf<C>("ChestGetWindowComponent",
                           {Ref<C>("cardContainer", &C::CardContainer, {}), Str<C>("cardTemplate", &C::CardTemplate),
                            Ref<C>("continueIcon", &C::ContinueIcon, {}), Ref<C>("shadow", &C::Shadow, {}),
                            Ref<C>("light", &C::Light, {}), Ref<C>("title", &C::Title, {"Image"}),
                            Ref<C>("chest", &C::Chest, {"Image"}), Ref<C>("nextBtn", &C::NextBtn, {"Button"}),
                            Ref<C>("mainUI", &C::MainUI, {}), Ref<C>("introGroup", &C::IntroGroup, {}),
                            Ref<C>("cardIntro", &C::CardIntro, {"Text"}),
                            Ref<C>("progressBar", &C::ProgressBar, {"ProgressBarComponent"}),
                            SpritesOf<C>("titles", &C::Titles)});
}

void ChestGetWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// Fills rows from left to right, then goes down. Index 7 is column 2 of row 1: x = 2 * 85.8 - 173
// = -1.4 and y = -109.55 + 80 = -29.55.
Vector3 ChestGetWindowComponent::GridPosition(int32_t index) {
    return Vector3(static_cast<float>(index % RowLength) * GridStepX + GridLeft,
                   static_cast<float>(index / RowLength) * -GridStepY + GridTop, 1.0f);
}

void ChestGetWindowComponent::Start() {
    // Both the handler and the button listener get only a weak reference, so neither registration
    // keeps the window alive.
    std::weak_ptr<ChestGetWindowComponent> weak = Self<ChestGetWindowComponent>();
    ProvideHandlerWhileAlive<ChestGetVo>(weak, &ChestGetWindowComponent::Handle);
    if (auto button = NextBtn.Lock()) {
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->OnNext();
        });
    }
}

void ChestGetWindowComponent::OnDestroy() {
    // The bar count and the delayed opening are held by the window itself and not tied to a scene
    // object, so they are stopped by hand before the base class tears down.
    if (_tweenBarText) _tweenBarText->Kill();
    if (_opening) _opening->Kill();
    DezBehaviour::OnDestroy();
}

void ChestGetWindowComponent::Handle(const std::shared_ptr<Record>& record) {
    if (!record) throw Tessil::ArgumentNullException("record");
    // _closing matters as well as _current: between Close and the caller's callback nothing is on
    // show, yet a record shown then would overtake that callback and those already waiting.
    if (_current || _closing) {
        _waiting.push_back(record);
        return;
    }
    Show(record);
}

void ChestGetWindowComponent::Show(const std::shared_ptr<Record>& record) {
    _current = record;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    // Has to come before the fields below are filled: it clears _nextAction and the cards left
    // from the showing before, but does not touch _current, _waiting or the close callback.
    Reset();
    _onCloseCallback = record->CallBack;
    _quality = record->Quality;
    const auto& reward = record->Reward;
    if (M::RewardInfo::IsNullOrEmpty(reward)) {
        // With nothing to reveal, the chest is neither shaken nor opened, and the first tap closes
        // the window. The callback still runs through Close.
        _nextAction = [this] { Close(); };
        return;
    }
    if (auto title = Title.Lock()) {
        const std::size_t index = TitleIndex(reward->Type);
        // A layout with fewer banners keeps the picture it has.
        if (index < Titles.size() && Titles[index]) title->SpriteAsset = Titles[index];
    }

    auto factory = Tessil::Dez::Mapping::DezMapper::Global()->Get<ICardImageFactory>();
    auto container = CardContainer.Lock();
    auto& engine = GetEngine();
    for (const auto& entry : CardImageFactoryHelper::CreateReceiveItems(reward)) {
        if (!entry || !factory || !container || !HasDefinition(*entry)) continue;
        bool isNew = false;
        auto image = CardImageFactoryHelper::CreateCard(factory.get(), entry, isNew);
        if (!image || !image->Owner()) continue;  // no picture: left out of the reveal
        auto copy = engine.Templates().Instantiate(CardTemplate, container.get());
        auto card = copy ? copy->GetComponent<ChestCardComponent>() : nullptr;
        if (!card) {
            // The picture has no parent yet at this point, so it has to be destroyed on its own;
            // destroying the copy would not take it along.
            engine.Destroy(image->Owner());
            if (copy) engine.Destroy(copy);
            continue;
        }
        // Gains get an explicit plus sign and losses bring their own minus: 5 reads "+5", -3 reads
        // "-3", and 0 leaves the label empty.
        if (auto num = card->CardNum.Lock())
            num->text(entry->Num == 0 ? String("") : String((entry->Num > 0 ? "+" : "") + std::to_string(entry->Num)));
        if (auto mark = card->NewImage.Lock()) {
            if (auto* owner = mark->Owner()) owner->SetActive(isNew);
        }
        if (auto holder = card->CardHolder.Lock()) {
            image->Owner()->SetParent(holder.get(), false);
            image->Owner()->SetLocalPosition(Vector3());
        }
        // Counts the cards kept so far, not the entries read, so a skipped entry leaves no gap in
        // the grid: if the second of three is skipped, the third becomes card 1.
        const int32_t index = static_cast<int32_t>(_cards.size());
        // Named by reveal order, so that each card has a path of its own.
        copy->SetName(String("Card" + std::to_string(index)));
        copy->SetLocalScale(_size);
        const Vector3 position = GridPosition(index);
        copy->SetLocalPosition(position);
        copy->SetActive(false);
        // These three pushes belong together: BringOutCard and ParkCard read the vectors with the
        // same index, so an entry must be added to all of them or to none.
        _cards.push_back(card);
        _rewards.push_back(entry);
        _pos.push_back(position);
    }
    _totalCard = static_cast<int32_t>(_cards.size());

    SetChestPicture(false);
    if (auto chest = Chest.Lock(); chest && chest->Owner())
        Tweens().ShakePosition(*chest->Owner(), 1.0f, Vector3(50, 50, 50), 20, 90, false, true);
    Play("UI_OpenChestBig");
    std::weak_ptr<ChestGetWindowComponent> weak = Self<ChestGetWindowComponent>();
    // The shake above lasts 1 second, the same as OpeningDelay; change both together. Until this
    // call fires _nextAction is empty, so a tap on the closed chest does nothing.
    _opening = Tweens().DelayedCall(OpeningDelay, [weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->OpenChest();
    });
}

void ChestGetWindowComponent::Reset() {
    if (_tweenBarText) _tweenBarText->Kill();
    _tweenBarText.reset();
    if (_opening) _opening->Kill();
    _opening.reset();
    if (auto intro = CardIntro.Lock()) intro->Content.clear();
    HideBar();
    auto& engine = GetEngine();
    // Close leaves the cards in place, so those of the last showing are removed here when the next
    // one starts. Tweens are stopped before their object is destroyed, so that none goes on
    // driving it.
    for (const auto& card : _cards) {
        if (auto* owner = card ? card->Owner() : nullptr) {
            Tweens().Kill(owner);
            engine.Destroy(owner);
        }
    }
    _cards.clear();
    _rewards.clear();
    _pos.clear();
    _count = 0;
    _totalCard = 0;
    _nextAction = nullptr;
    if (auto icon = ContinueIcon.Lock()) icon->SetActive(false);
    if (auto light = Light.Lock()) light->SetActive(false);
    if (auto group = IntroGroup.Lock()) {
        Tweens().Kill(group.get());
        group->SetActive(false);
    }
    // ParkCard disables the button while a card is in flight; enabling it here means a new showing
    // does not inherit that state.
    if (auto button = NextBtn.Lock()) button->Interactable = true;
    if (auto chest = Chest.Lock(); chest && chest->Owner()) {
        Tweens().Kill(chest->Owner());
        chest->Owner()->SetLocalScale(Vector3::One());
    }
}

void ChestGetWindowComponent::SetChestPicture(bool open) {
    auto chest = Chest.Lock();
    if (!chest) return;
    // Reads _quality, so Show has to set it before the first call.
    const auto key = Varnik::Helpers::ResPathHelper::GetChestQualityPath(
        _quality, open ? Varnik::Helpers::QualityResState::open : Varnik::Helpers::QualityResState::close);
    // Art without the picture keeps the one shown.
    if (auto sprite = GetEngine().SpriteAssets().FindAs<Platform::Sprite>(key)) chest->SpriteAsset = sprite;
}

void ChestGetWindowComponent::OpenChest() {
    _opening.reset();
    if (auto chest = Chest.Lock(); chest && chest->Owner()) {
        // Stops whatever still moves the chest and puts its scale back to 1, so the pulse of the
        // first card starts from the normal size.
        Tweens().Kill(chest->Owner());
        chest->Owner()->SetLocalScale(Vector3::One());
    }
    SetChestPicture(true);
    if (auto light = Light.Lock()) light->SetActive(true);
    BringOutCard();
    _nextAction = [this] { ParkCard(); };
}

void ChestGetWindowComponent::HideBar() {
    if (auto bar = ProgressBar.Lock()) {
        bar->Reset();
        if (auto* owner = bar->Owner()) owner->SetActive(false);
    }
}

void ChestGetWindowComponent::CountBarText(int32_t from, int32_t to, int32_t limit) {
    if (_tweenBarText) _tweenBarText->Kill();
    auto bar = ProgressBar.Lock();
    if (!bar || !bar->Owner()) return;
    std::weak_ptr<Tessil::LudraDez::ProgressBarComponent> weakBar = bar;
    // The tween's getter and setter share this value, which has to outlive the function, hence the
    // shared pointer. The bar itself is held weakly, so a running count does not keep it alive.
    auto value = std::make_shared<float>(static_cast<float>(from));
    auto tween = Tweens().To<float>(
        Platform::Handle<Platform::EngineObject>(), [value] { return *value; },
        [value, weakBar, limit](const float& v) {
            *value = v;
            // Rounding down shows whole amounts only. Counting from 10 to 14 with a limit of 20,
            // the text reads "12/20" halfway through the half second.
            if (auto b = weakBar.lock(); b && b->IsAlive())
                b->SetText(String(BarText(static_cast<int32_t>(std::floor(v)), limit)));
        },
        static_cast<float>(to), 0.5f);
    tween->SetEase(Platform::Ease::Linear);
    _tweenBarText = tween;
}

void ChestGetWindowComponent::BringOutCard() {
    // ParkCard comes here after the last card too; there is then nothing left to bring out and the
    // call ends quietly.
    if (_cards.empty() || _count >= static_cast<int32_t>(_cards.size())) return;
    const auto entry = _rewards[_count];
    const auto card = _cards[_count];
    // From here on _count is one past the card on show, which is why ParkCard looks up _count - 1.
    ++_count;

    const Reveal reveal = RevealOf(*entry);
    if (reveal.Sound) reveal.Sound();
    if (auto chest = Chest.Lock(); chest && chest->Owner()) {
        // A pulse cut short could leave the chest enlarged, so the scale is put back to 1 before
        // the new one grows it to 1.2 and back.
        Tweens().Kill(chest->Owner());
        chest->Owner()->SetLocalScale(Vector3::One());
        Tweens().Scale(*chest->Owner(), Vector3(1.2f, 1.2f, 1.0f), 0.1f)->SetLoops(2, Platform::LoopType::Yoyo);
    }
    if (auto intro = CardIntro.Lock()) intro->Content = reveal.Caption;
    if (auto group = IntroGroup.Lock()) {
        group->SetActive(true);
        Tweens().Kill(group.get());
        group->SetLocalScale(Vector3());
        Tweens().Scale(*group, 1.0f, 0.5f)->SetEase(Platform::Ease::OutBack);
    }

    // The owned amount before and after, against the limit of the entry.
    const int32_t after = entry->Total + entry->Num;
    const Bar bar = BarOf(*entry);
    auto progress = ProgressBar.Lock();
    if (progress && progress->Owner()) {
        // An entry that is neither a diamond nor has a bar, such as a hotpot, changes nothing
        // here: Reset or ParkCard has already hidden the bar.
        if (IsDiamond(*entry)) {
            progress->Owner()->SetActive(false);
        } else if (bar.Shown) {
            progress->Owner()->SetActive(true);
            if (bar.Limit > 0) {
                const float limit = static_cast<float>(bar.Limit);
                progress->SetText(String(BarText(entry->Total, bar.Limit)));
                progress->UpdateProgress(static_cast<float>(entry->Total) / limit, false);
                // The ratio is not capped here. With Total 8, Num 5 and a limit of 10 the bar is
                // set to 0.8 and then moves from 0.8 to 1.3.
                progress->UpdateProgress(static_cast<float>(entry->Total) / limit, static_cast<float>(after) / limit, false);
            } else {
                // No limit to measure against: the amount, full.
                progress->SetText(String(BarText(after, 0)));
                progress->UpdateProgress(1.0f, false);
            }
        }
    }

    auto* object = card->Owner();
    if (!object) return;
    Tweens().Kill(object);
    object->SetActive(true);
    object->SetLocalPosition(Vector3(0, 330, 0));
    object->SetLocalScale(Vector3());
    std::weak_ptr<ChestGetWindowComponent> weak = Self<ChestGetWindowComponent>();
    const bool diamond = IsDiamond(*entry);
    const int32_t from = entry->Total;
    const int32_t limit = bar.Limit;
    const bool counts = bar.Shown && bar.Limit > 0;
    // The text keeps the old amount while the card flies out; the count up to the new one starts
    // only when the move ends, 0.3 seconds later.
    Tweens().LocalMove(*object, Vector3(-100, 500, 0), 0.3f)->OnComplete([weak, diamond, counts, from, after, limit] {
        auto me = weak.lock();
        if (!me || !me->IsAlive()) return;
        if (counts) {
            me->CountBarText(from, after, limit);
        } else if (diamond) {
            me->HideBar();
        }
    });
    Tweens().Scale(*object, 0.6f, 0.2f);
}

void ChestGetWindowComponent::ParkCard() {
    const int32_t total = static_cast<int32_t>(_cards.size());
    // True only after the last card is parked, because of the extra step further down. With three
    // cards, taps one to three each park a card, the third raising _count from 3 to 4, and the
    // fourth tap closes.
    if (_count > total) {
        Close();
        return;
    }
    if (_count <= 0) return;
    if (auto intro = CardIntro.Lock()) intro->Content.clear();
    HideBar();
    auto button = NextBtn.Lock();
    // Blocks further taps while the card flies to its place; a second one would park the same card
    // again. The parked step below enables the button once more.
    if (button) button->Interactable = false;
    if (_tweenBarText) _tweenBarText->Kill();
    if (auto group = IntroGroup.Lock()) group->SetActive(false);
    const auto card = _cards[_count - 1];
    const Vector3 goal = _pos[_count - 1];
    // The extra step that marks the last card as parked; without it _count would stay equal to the
    // total and the window would never close.
    if (_count == total) ++_count;
    auto* object = card->Owner();
    std::weak_ptr<ChestGetWindowComponent> weak = Self<ChestGetWindowComponent>();
    const auto parked = [weak] {
        auto me = weak.lock();
        if (!me || !me->IsAlive()) return;
        if (auto b = me->NextBtn.Lock()) b->Interactable = true;
        me->BringOutCard();
    };
    // With no object there is no flight whose end could continue the reveal, so the next step runs
    // at once; otherwise the button would stay disabled.
    if (!object) {
        parked();
        return;
    }
    // Stops the fly-out if the tap came before it ended, so that two moves do not pull the same
    // card.
    Tweens().Kill(object);
    Tweens().Scale(*object, _size, 0.2f);
    Tweens().LocalMove(*object, goal, 0.3f)->OnComplete(parked);
}

void ChestGetWindowComponent::OnNext() {
    // Copied first: a step may set the next one.
    if (auto next = _nextAction) next();
}

void ChestGetWindowComponent::Close() {
    // Cleared first, so that a tap during the closing does not close the window a second time.
    _nextAction = nullptr;
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
    Rexes::DoControllerEvent().Invoke(String(std::string(Varnik::Functions::GuiTypes::OnChestWindowClose)));
    // Taken out of the field so that it can run only once. _current is still set while the close
    // event goes out, so a record handed over by a listener is queued.
    auto callback = std::exchange(_onCloseCallback, nullptr);
    _current.reset();
    _closing = true;
    if (Rexes::RequireCharacterLevelUpPop().Value()) {
        // The level-up window shows first; the caller goes on when it is done.
        auto levelUp = std::make_shared<Varnik::ClientModel::CharacterLevelUpVo>();
        std::weak_ptr<ChestGetWindowComponent> weak = Self<ChestGetWindowComponent>();
        levelUp->CallBack = Tessil::Box(Tessil::Delegate<void()>([weak, callback] {
            // If this window is gone by the time the level-up window is done, the caller still
            // gets its callback, but the records that waited here are not shown.
            if (auto me = weak.lock(); me && me->IsAlive()) {
                me->Finish(callback);
            } else {
                Run(callback);
            }
        }));
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::CharacterLevelUpVo>(levelUp);
        return;
    }
    Finish(callback);
}

void ChestGetWindowComponent::Finish(const Varnik::ClientModel::Action& callback) {
    // Runs while _closing is still true, so a record handed over inside the callback goes to the
    // queue. With B waiting and C handed over by A's callback, B is shown next and then C.
    Run(callback);
    _closing = false;
    // A record the callback handed waits behind the earlier ones.
    if (_current || _waiting.empty()) return;
    auto next = _waiting.front();
    // Taken off the queue before it is shown, so that it counts as the record on show and no
    // longer as a waiting one.
    _waiting.pop_front();
    Show(next);
}

}  // namespace VarnikScripts::GuiComponent
