#pragma once
// Every display text of the client is a text record of the data store; the
// code holds only keys. TextHelper turns a key, a definition or a number into
// one of those texts, with a visible marker in place of a missing record so a
// gap in the data shows on screen instead of failing.
//
// Nothing is cached: each call looks the record up again, so a reloaded store
// shows at once. A missing or malformed text never throws; stored texts are
// formatted with the core's non-throwing formatter.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "framework/core/base/Format.h"
#include "framework/core/base/String.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelData.h"

namespace Varnik::QuestModel {
class QuestInfo;
}

namespace Varnik::Model {
class PetInfo;
}

namespace Varnik {

// Arguments a formatted lookup accepts one by one.
template <class... A>
concept FormatArgs = (std::is_constructible_v<Tessil::FormatArg, const A&> && ...);

class TextHelper {
public:
    static constexpr const char* MissingText = "miss-text:";
    static constexpr const char* MissingDescription = "miss-desc:";
    static constexpr const char* MissingPreview = "miss-prev:";
    // Looked up for a pet that is not there.
    static constexpr const char* UnknownPetKey = "???";
    // NPC name entries are keyed by this prefix and a number or key.
    static constexpr const char* NpcNamePrefix = "NPC_Name";

    TextHelper() = delete;

    // The stored field of the record under `key`, also when empty; the
    // kind's marker followed by `key` when no record has it.
    static std::string GetText(const Tessil::String& key);
    static std::string GetDescription(const Tessil::String& key);
    static std::string GetPreview(const Tessil::String& key);

    // The stored field used as a composite format with `args`. A missing
    // record gives the marker and the key, unformatted. A placeholder that
    // does not fit `args` stays as written.
    static std::string GetDescriptionFormat(const Tessil::String& key, std::span<const Tessil::FormatArg> args);
    static std::string GetPreviewFormat(const Tessil::String& key, std::span<const Tessil::FormatArg> args);
    template <class... A>
        requires FormatArgs<A...>
    static std::string GetDescriptionFormat(const Tessil::String& key, const A&... args) {
        const Tessil::FormatArg list[] = {Tessil::FormatArg(), Tessil::FormatArg(args)...};
        return GetDescriptionFormat(key, std::span<const Tessil::FormatArg>(list + 1, sizeof...(A)));
    }
    template <class... A>
        requires FormatArgs<A...>
    static std::string GetPreviewFormat(const Tessil::String& key, const A&... args) {
        const Tessil::FormatArg list[] = {Tessil::FormatArg(), Tessil::FormatArg(args)...};
        return GetPreviewFormat(key, std::span<const Tessil::FormatArg>(list + 1, sizeof...(A)));
    }

    // The text of the definition of class T under `idOrKey`, read under the
    // definition's asset key; the marker and `idOrKey` when the definition or
    // its asset key is missing.
    template <class T>
    static std::string GetText(const Tessil::String& idOrKey) {
        auto definition = Model::ModelData::Get<T>(idOrKey);
        Tessil::String assetKey = definition ? Model::ModelData::AssetKeyOf(definition.get()) : Tessil::String();
        if (assetKey.IsNull()) return MissingText + idOrKey.str();
        return GetText(assetKey);
    }

    // The NPC name numbered `index`, taken modulo the size of the NPC name
    // table (the remainder keeps the sign of `index`); that number in decimal
    // when the name is missing or the table is empty.
    static std::string GetNpcName(int32_t index);
    // The NPC name "NPC_Name" + `key`; `key` itself when there is none.
    static std::string GetNpcName(const Tessil::String& key);

    // Definition texts, read under the definition's asset key; under `key`
    // itself when no definition has it.
    static std::string GetPetName(const Tessil::String& key);
    // The text under the pet's asset key; the text of "???" for a null pet.
    static std::string GetPetName(const std::shared_ptr<Model::PetInfo>& info);
    static std::string GetStickName(const Tessil::String& key);
    static std::string GetPetDescription(const Tessil::String& key);
    // The stick's formatted description for my side, its formatted preview
    // for the defender's side, the empty text for any other side value.
    static std::string GetStickDescription(Model::PlayerSides side, const Tessil::String& key,
                                           std::span<const Tessil::FormatArg> args);
    template <class... A>
        requires FormatArgs<A...>
    static std::string GetStickDescription(Model::PlayerSides side, const Tessil::String& key, const A&... args) {
        const Tessil::FormatArg list[] = {Tessil::FormatArg(), Tessil::FormatArg(args)...};
        return GetStickDescription(side, key, std::span<const Tessil::FormatArg>(list + 1, sizeof...(A)));
    }

    // The quest's text record's name or description as stored; the empty
    // text for a null quest or one without a text record.
    static std::string GetQuestName(const std::shared_ptr<QuestModel::QuestInfo>& info);
    static std::string GetQuestDescription(const std::shared_ptr<QuestModel::QuestInfo>& info);
};

}  // namespace Varnik
