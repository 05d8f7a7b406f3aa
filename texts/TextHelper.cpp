/*
 * Resolves keys, definitions and NPC numbers to display strings held in the data store. The
 * key-based getters end in Lookup or LookupFormat, which share one choice of record field and
 * matching marker. Pet and stick getters first translate a definition's key to its asset key,
 * while NPC names come from a separate info table with their own fallback. Quest texts are read
 * from the record the quest itself returns, so they bypass the markers.
 */
#include "texts/TextHelper.h"

#include "config/InfoManagers.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/quest/QuestInfo.h"

namespace Varnik {

using Model::ClientTextInfo;
using Tessil::String;

namespace {

// Selects the record field and its marker together; Brief is what the public methods call the
// preview.
enum class Field { Text, Description, Brief };

const String& FieldOf(const ClientTextInfo& record, Field field) noexcept {
    switch (field) {
        case Field::Description: return record.Description;
        case Field::Brief: return record.Brief;
        case Field::Text: break;
    }
    return record.Text;
}

const char* MarkerOf(Field field) noexcept {
    switch (field) {
        case Field::Description: return TextHelper::MissingDescription;
        case Field::Brief: return TextHelper::MissingPreview;
        case Field::Text: break;
    }
    return TextHelper::MissingText;
}

std::string Lookup(const String& key, Field field) {
    // A field stored empty is returned empty, without a marker. The enum texts rely on this to
    // tell an empty text from a missing record.
    if (auto record = Model::ModelData::Get<ClientTextInfo>(key)) return FieldOf(*record, field).str();
    return MarkerOf(field) + key.str();
}

std::string LookupFormat(const String& key, Field field, std::span<const Tessil::FormatArg> args) {
    auto record = Model::ModelData::Get<ClientTextInfo>(key);
    // Returned before formatting, so braces within the key are not read as placeholders.
    if (!record) return MarkerOf(field) + key.str();
    // The format is a view into the record, so record has to stay held until the formatter
    // returns.
    return Tessil::Fmt::FormatSafeArray(FieldOf(*record, field).view(), args.data(), args.size());
}

// The key of a definition's texts: its asset key when the store holds a
// definition of class T under `key`, else `key` itself.
template <class T>
String DefinitionTextKey(const String& key) {
    // The fallback to key covers only a missing definition; when one is found, its asset key is
    // used as returned, even if it is null.
    if (auto definition = Model::ModelData::Get<T>(key)) return Model::ModelData::AssetKeyOf(definition.get());
    return key;
}

std::string NpcNameOr(const std::string& suffix, std::string fallback) {
    // The suffix "3" looks up "NPC_Name3". An entry that exists with an empty text gives that
    // empty text, not the fallback.
    auto entry = Infos::TextInfoManager::NpcName().GetInfo(String(TextHelper::NpcNamePrefix + suffix), false);
    return entry ? entry->Text.str() : std::move(fallback);
}

}  // namespace

std::string TextHelper::GetText(const String& key) { return Lookup(key, Field::Text); }

std::string TextHelper::GetDescription(const String& key) { return Lookup(key, Field::Description); }

std::string TextHelper::GetPreview(const String& key) { return Lookup(key, Field::Brief); }

std::string TextHelper::GetDescriptionFormat(const String& key, std::span<const Tessil::FormatArg> args) {
    return LookupFormat(key, Field::Description, args);
}

std::string TextHelper::GetPreviewFormat(const String& key, std::span<const Tessil::FormatArg> args) {
    return LookupFormat(key, Field::Brief, args);
}

std::string TextHelper::GetNpcName(int32_t index) {
    const int32_t count = Infos::TextInfoManager::NpcName().Count();
    // Without names there is nothing to count round; the number stands in,
    // as it does for a missing name. The remainder is taken in 64 bits so
    // every 32-bit index is defined.
    const int64_t n = count > 0 ? static_cast<int64_t>(index) % count : index;
    // With 5 names, index 7 gives "2" and index -7 gives "-2", so the latter looks up "NPC_Name-2"
    // and shows "-2" if no such entry exists.
    const std::string number = std::to_string(n);
    // Index 7 with an empty table returns "7" without a lookup.
    if (count <= 0) return number;
    return NpcNameOr(number, number);
}

std::string TextHelper::GetNpcName(const String& key) { return NpcNameOr(key.str(), key.str()); }

std::string TextHelper::GetPetName(const String& key) {
    // An unknown key is looked up as a text key itself, so if no record has it either, the result
    // is "miss-text:" and that key.
    return GetText(DefinitionTextKey<Model::PetInfo>(key));
}

std::string TextHelper::GetPetName(const std::shared_ptr<Model::PetInfo>& info) {
    if (!info) return GetText(String(UnknownPetKey));
    // A pet the store does not hold has no asset key: the bare marker.
    return GetText(Model::ModelData::AssetKeyOf(info.get()));
}

std::string TextHelper::GetStickName(const String& key) {
    return GetText(DefinitionTextKey<Model::StickInfo>(key));
}

std::string TextHelper::GetPetDescription(const String& key) {
    return GetDescription(DefinitionTextKey<Model::PetInfo>(key));
}

std::string TextHelper::GetStickDescription(Model::PlayerSides side, const String& key,
                                            std::span<const Tessil::FormatArg> args) {
    // The two sides read different fields of one record, so a missing record shows "miss-desc:"
    // for my side and "miss-prev:" for the defender. Both cases return, and the line after the
    // switch serves values outside them.
    switch (side) {
        case Model::PlayerSides::MySide: return GetDescriptionFormat(DefinitionTextKey<Model::StickInfo>(key), args);
        case Model::PlayerSides::DefenderSide:
            return GetPreviewFormat(DefinitionTextKey<Model::StickInfo>(key), args);
    }
    return std::string();
}

std::string TextHelper::GetQuestName(const std::shared_ptr<QuestModel::QuestInfo>& info) {
    if (!info) return std::string();
    // The record is fetched once and held while its text is copied out. A quest without one shows
    // nothing, unlike the key lookups above.
    auto record = info->GetTextObject();
    return record ? record->Text.str() : std::string();
}

std::string TextHelper::GetQuestDescription(const std::shared_ptr<QuestModel::QuestInfo>& info) {
    if (!info) return std::string();
    // Same record as the name, so a quest lacking it has neither name nor description.
    auto record = info->GetTextObject();
    return record ? record->Description.str() : std::string();
}

}  // namespace Varnik
