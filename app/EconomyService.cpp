/*
 * Decides how a player can pay a cost and reports it through a callback as a ConsumeState, without
 * changing any balance itself. Each test reads the balances and, if they cover the cost, answers
 * Enough, directly or after a confirmation. Otherwise it prices the shortfall in diamonds through
 * the shop configuration and hands that to Offer, which asks for diamonds through Confirm or turns
 * the player down through Refuse. Answers can therefore arrive before the test returns or later
 * from a dialog button.
 */
#include "app/EconomyService.h"

#include <limits>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/StringHelper.h"
#include "texts/ClientText.h"

namespace Varnik::App {

using Data::ClientText;
using Helpers::StringHelper;

namespace {

// Clamps where a plain cast would wrap: 3000000000 becomes 2147483647, not a negative number.
int32_t Saturate(int64_t v) noexcept {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// What is missing of `cost` when the player holds `held`; 0 when nothing is.
int64_t Shortfall(int32_t cost, int32_t held) noexcept {
    // Widened before subtracting, because a large cost and a negative holding would overflow 32
    // bits. A cost of 500 with 120 held gives 380.
    const int64_t d = static_cast<int64_t>(cost) - static_cast<int64_t>(held);
    return d > 0 ? d : 0;
}

std::string Number(int64_t v) { return std::to_string(Saturate(v)); }
// An unpayable price has no number to show.
std::string PriceText(int32_t price) { return price < 0 ? std::string("?") : std::to_string(price); }

// The diamonds worth a shortfall at the shop's price for it; -1 (unpayable)
// without a shop configuration or when its rate is 0 or below or not a
// number, which would give a meaningless price.
using Convert = int32_t (Model::ShopConfig::*)(int32_t) const;
// The rate is only tested; the conversion is done by convert, so both arguments must belong to the
// same currency.
int32_t PriceOf(int64_t shortfall, float Model::ShopConfig::*rate, Convert convert) {
    const auto shop = Model::ShopConfig::Default();
    // Written as a negated "greater than" so that NaN, for which every comparison is false, is
    // turned away too.
    if (!shop || !((*shop).*rate > 0.0f)) return -1;
    return ((*shop).*convert)(Saturate(shortfall));
}

// Lets callers pass an empty callback, which would throw if invoked.
void Answer(const IEconomyService::ResultCallback& callback, ConsumeState state) {
    if (callback) callback(state);
}

}  // namespace

// The cache is looked up on every read, not once here, so a service built before the data exists
// picks it up later.
EconomyService::EconomyService()
    : EconomyService([]() -> std::shared_ptr<Model::GameData> {
          const auto& cache = Client::VarnikClientGlobal::DataCache();
          return cache ? cache->Data() : nullptr;
      }) {}

EconomyService::EconomyService(DataSource data) : _data(std::move(data)) {}

// Takes a fresh copy of the balances on each call. Without a source or without data, a default
// Amounts goes out.
EconomyService::Amounts EconomyService::Read() const {
    Amounts a;
    const auto data = _data ? _data() : nullptr;
    if (!data) return a;
    a.Gold = data->Gold;
    a.Ring = data->Ring;
    a.Diamond = data->Diamond;
    a.Vitality = data->Vitality;
    return a;
}

// ---------------------------------------------------------------- dialogs

void EconomyService::Confirm(const std::string& message, ConsumeState answer, const ResultCallback& resultCallback) {
    auto dialog = std::make_shared<ClientModel::YesNoDialogVo>();
    dialog->Message = Tessil::String(message);
    // Captures the callback by value, since the button may be pressed long after this call and its
    // arguments are gone. Only a yes is wired to the answer.
    dialog->OnYes = Tessil::Box(Tessil::Delegate<void()>([resultCallback, answer] { Answer(resultCallback, answer); }));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ClientModel::YesNoDialogVo>(dialog);
}

// Shows the reason and answers Cancel itself, so the callback has normally run by the time the
// calling test returns.
void EconomyService::Refuse(const std::string& replace, const ResultCallback& resultCallback) {
    auto dialog = std::make_shared<ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(ClientText::NotEnoughDiamond() + "\n" + replace);
    // Nothing is left for the button to do, as the answer goes out below.
    dialog->OnOk = Tessil::Box(Tessil::Delegate<void()>([] {}));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ClientModel::OkDialogVo>(dialog);
    // At once: the caller does not wait for the button.
    Answer(resultCallback, ConsumeState::Cancel);
}

// Last step of the tests that convert a shortfall. The msg text is for the question and the
// replace text for the refusal; what only names the rate in the log.
void EconomyService::Offer(int32_t price, const std::string& msg, const std::string& replace,
                           const ResultCallback& resultCallback, const char* what) {
    // Must come before the comparison below: with a price of -1, even a player with 0 diamonds
    // would pass it and be offered the exchange.
    if (price < 0) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The diamond rate of ") + what +
                                                    " is not usable: the shortfall cannot be paid in diamonds."));
        Refuse(replace, resultCallback);
        return;
    }
    // Reads the diamonds anew instead of taking the caller's copy. An exact match is enough: 50
    // held pays a price of 50.
    if (Read().Diamond >= price)
        Confirm(msg, ConsumeState::UseDiamond, resultCallback);
    else
        Refuse(replace, resultCallback);
}

// ---------------------------------------------------------------- the tests

void EconomyService::TestDiamond(int32_t diamond, const Tessil::String& msg, const Tessil::String& replace,
                                 ResultCallback resultCallback) {
    // The amount is already in diamonds, so no shop rate is involved. The outcome is UseDiamond
    // after a yes, or Cancel at once; this test does not answer Enough.
    if (Read().Diamond >= diamond)
        Confirm(msg.str(), ConsumeState::UseDiamond, resultCallback);
    else
        Refuse(replace.str(), resultCallback);
}

// The ask flag matters only when the gold suffices: it puts a question before Enough. A shortage
// leads to a dialog either way.
void EconomyService::TestGoldOrDiamond(int32_t gold, ResultCallback resultCallback, bool ask) {
    const Amounts a = Read();
    if (a.Gold >= gold) {
        if (ask)
            Confirm(ClientText::GetAskUseGoldFormat(StringHelper::StringGold(std::to_string(gold))),
                    ConsumeState::Enough, resultCallback);
        else
            Answer(resultCallback, ConsumeState::Enough);
        return;
    }
    // Only the missing part is priced: with 120 of 500 gold held, the diamonds cover 380.
    const int64_t shortfall = Shortfall(gold, a.Gold);
    const int32_t price = PriceOf(shortfall, &Model::ShopConfig::DiamondGoldRate, &Model::ShopConfig::ConvertDiamondFromGold);
    // The texts are built even for an unusable price, because Refuse shows one of them; the price
    // then reads "?".
    const std::string priceText = StringHelper::StringDiamond(PriceText(price));
    const std::string shortText = StringHelper::StringGold(Number(shortfall));
    Offer(price, ClientText::NotEnoughGold() + ClientText::GetAskDiamondReplaceGoldFormat(priceText, shortText),
          ClientText::GetNoDiamondReplaceGoldFormat(priceText, shortText), resultCallback, "gold");
}

// Same course as TestGoldOrDiamond, with the ring balance, rate and conversion. The rate and
// conversion passed to PriceOf must be changed together.
void EconomyService::TestRingOrDiamond(int32_t ring, ResultCallback resultCallback, bool ask) {
    const Amounts a = Read();
    if (a.Ring >= ring) {
        if (ask)
            Confirm(ClientText::GetAskUseRingFormat(StringHelper::StringRing(std::to_string(ring))),
                    ConsumeState::Enough, resultCallback);
        else
            Answer(resultCallback, ConsumeState::Enough);
        return;
    }
    const int64_t shortfall = Shortfall(ring, a.Ring);
    const int32_t price = PriceOf(shortfall, &Model::ShopConfig::DiamondRingRate, &Model::ShopConfig::ConvertDiamondFromRing);
    const std::string priceText = StringHelper::StringDiamond(PriceText(price));
    const std::string shortText = StringHelper::StringRing(Number(shortfall));
    Offer(price, ClientText::NotEnoughRing() + ClientText::GetAskDiamondReplaceRingFormat(priceText, shortText),
          ClientText::GetNoDiamondReplaceRingFormat(priceText, shortText), resultCallback, "rings");
}

void EconomyService::TestGoldRingOrDiamond(int32_t gold, int32_t ring, ResultCallback resultCallback, bool ask) {
    // One read for both currencies, so the check and the two shortfalls work on the same balances.
    const Amounts a = Read();
    // Both must suffice; a shortage of either one leads to the diamond offer.
    if (a.Gold >= gold && a.Ring >= ring) {
        if (ask)
            Confirm(ClientText::GetAskUseGoldRingFormat(StringHelper::StringGold(std::to_string(gold)),
                                                        StringHelper::StringRing(std::to_string(ring))),
                    ConsumeState::Enough, resultCallback);
        else
            Answer(resultCallback, ConsumeState::Enough);
        return;
    }
    // The currency that suffices adds 0. Needing 100 gold and 5 rings with 40 and 9 held gives 60
    // and 0, so 60 is priced. The sum stays in 64 bits, as two large shortfalls can exceed 32;
    // PriceOf clamps it.
    const int64_t goldShort = Shortfall(gold, a.Gold);
    const int64_t ringShort = Shortfall(ring, a.Ring);
    // Both shortfalls together, priced at the ring rate (as the shop prices them).
    const int32_t price = PriceOf(goldShort + ringShort, &Model::ShopConfig::DiamondRingRate,
                                  &Model::ShopConfig::ConvertDiamondFromRing);
    const std::string priceText = StringHelper::StringDiamond(PriceText(price));
    const std::string goldText = StringHelper::StringGold(Number(goldShort));
    const std::string ringText = StringHelper::StringRing(Number(ringShort));
    // The label is "rings" because the ring rate is the one that was tested.
    Offer(price,
          ClientText::NotEnoughGoldRing() + ClientText::GetAskDiamondReplaceGoldRingFormat(priceText, goldText, ringText),
          ClientText::GetNoDiamondReplaceGoldRingFormat(priceText, goldText, ringText), resultCallback, "rings");
}

// Has no ask flag: enough vitality is answered at once without a dialog. A shortage is priced and
// offered like the other currencies.
void EconomyService::TestVitalityOrDiamond(int32_t vitality, ResultCallback resultCallback) {
    const Amounts a = Read();
    if (a.Vitality >= vitality) {
        Answer(resultCallback, ConsumeState::Enough);
        return;
    }
    const int64_t shortfall = Shortfall(vitality, a.Vitality);
    const int32_t price = PriceOf(shortfall, &Model::ShopConfig::DiamondVitialityRate,
                                  &Model::ShopConfig::ConvertDiamondFromVitality);
    const std::string priceText = StringHelper::StringDiamond(PriceText(price));
    const std::string shortText = Number(shortfall);
    Offer(price,
          ClientText::NotEnoughVitality() + ClientText::GetAskDiamondReplaceVitalityChallengeFormat(priceText, shortText),
          ClientText::GetNoDiamondReplaceVitalityFormat(priceText, shortText), resultCallback, "vitality");
}

// These three are plain checks without dialog or callback. An exact balance counts as enough, and
// each call reads the current data.
bool EconomyService::CanUseGold(int32_t gold) { return Read().Gold >= gold; }
bool EconomyService::CanUseDiamond(int32_t diamond) { return Read().Diamond >= diamond; }
bool EconomyService::CanUseRing(int32_t ring) { return Read().Ring >= ring; }

}  // namespace Varnik::App
