/*
 * Tests, adds up, merges and validates reward bundles. Combine starts from a deep copy of this
 * bundle and works r2 into it, using the two helpers to find a matching card or to copy an entry.
 * Only the copy is written to, so both inputs can go on being used.
 */
#include "model/definitions/RewardInfo.h"

#include "model/definitions/DefinitionMath.h"
#include "model/definitions/PetInfo.h"

namespace Varnik::Model {

namespace {

// The first entry of the list whose card is of kind C with the same key.
template <class C>
std::shared_ptr<CardInstance> FindSameCard(const std::vector<std::shared_ptr<CardInstance>>& cards, const C& card,
                                           Tessil::String C::*key) {
    // A linear search that takes the key as a member pointer, so one body serves both pet and
    // level cards. An entry without a card fails the cast and is passed over.
    for (const auto& entry : cards) {
        if (!entry) continue;
        const auto* same = dynamic_cast<const C*>(entry->Card.get());
        if (same && (*same).*key == card.*key) return entry;
    }
    return nullptr;
}

std::shared_ptr<CardInstance> CopyOf(const std::shared_ptr<CardInstance>& entry) {
    return Tessil::ObjectType::Clone<CardInstance>(entry, nullptr, false);
}

}  // namespace

bool RewardInfo::IsEmpty() const noexcept {
    // Negative amounts count as nothing given: a bundle with Gold at -5 and all else zero or empty
    // is empty.
    if (Gold > 0 || Diamond > 0 || Ring > 0 || Vitality > 0 || Experience > 0) return false;
    // Only the list sizes matter here and below, so even a null entry makes the bundle non-empty.
    if (!Hotpots.empty()) return false;
    return Cards.empty();
}

bool RewardInfo::AddCurrency(CurrencyTypes type, int32_t value) noexcept {
    switch (type) {
        case CurrencyTypes::Experience: Experience = WrapAdd(Experience, value); return true;
        case CurrencyTypes::Vitality: Vitality = WrapAdd(Vitality, value); return true;
        case CurrencyTypes::Gold: Gold = WrapAdd(Gold, value); return true;
        case CurrencyTypes::Diamond: Diamond = WrapAdd(Diamond, value); return true;
        case CurrencyTypes::Ring: Ring = WrapAdd(Ring, value); return true;
        default: return false;
    }
}

std::shared_ptr<RewardInfo> RewardInfo::Combine(const std::shared_ptr<RewardInfo>& r2) const {
    // Type comes from this bundle; r2's Type is ignored.
    auto result = Tessil::RecordCodec<RewardInfo>::Clone(this, nullptr, false);
    if (!r2) return result;
    result->Vitality = WrapAdd(result->Vitality, r2->Vitality);
    result->Gold = WrapAdd(result->Gold, r2->Gold);
    result->Diamond = WrapAdd(result->Diamond, r2->Diamond);
    result->Ring = WrapAdd(result->Ring, r2->Ring);
    result->Experience = WrapAdd(result->Experience, r2->Experience);
    for (const auto& hotpot : r2->Hotpots)
        result->Hotpots.push_back(Tessil::ObjectType::Clone<HotpotSlotItem>(hotpot, nullptr, false));
    // The search runs over the growing result, so repeats within r2 merge too. If this bundle has
    // pet A with count 2 and r2 lists A with 3, B with 1 and B with 4, the result holds A with 5
    // and B with 5.
    for (const auto& entry : r2->Cards) {
        std::shared_ptr<CardInstance> same;
        if (entry) {
            if (const auto* pet = dynamic_cast<const CardPet*>(entry->Card.get()))
                same = FindSameCard(result->Cards, *pet, &CardPet::Pet);
            else if (const auto* level = dynamic_cast<const CardLevel*>(entry->Card.get()))
                same = FindSameCard(result->Cards, *level, &CardLevel::Level);
            else {
                // Stick and magic-item cards, and entries without a card, are
                // kept unmerged rather than lost.
                result->Cards.push_back(CopyOf(entry));
                // The copy is already appended; going on to the code below would append it a
                // second time.
                continue;
            }
        }
        // A match is only looked for when entry is set, so entry can be read here. A null entry
        // takes the other branch.
        if (same) {
            same->Count = WrapAdd(same->Count, entry->Count);
            same->Strengthen = WrapAdd(same->Strengthen, entry->Strengthen);
        } else {
            result->Cards.push_back(CopyOf(entry));
        }
    }
    return result;
}

void RewardInfo::AssertIsValid() const {
    for (const auto& entry : Cards) {
        // Entries are checked in list order and the first bad one throws. Level and other cards
        // need only be present; amounts and hotpots are not looked at.
        if (!entry) throw Tessil::InvalidOperationException("RewardInfo card entry is null");
        if (const auto* pet = dynamic_cast<const CardPet*>(entry->Card.get())) {
            const auto info = pet->GetPetObject();
            PetInfo::AssertIsValid(info.get());
        }
    }
}

}  // namespace Varnik::Model
