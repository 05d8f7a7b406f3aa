/*
 * Builds an enum's text keys from its runtime member table and turns a key into display text
 * through TextHelper. EnumText calls BuildKeyTable once per enum and keeps the result; its later
 * text requests pass through Lookup or LookupFormat, where the group selects both the TextHelper
 * call and the marker.
 */
#include "texts/EnumText.h"

#include "framework/core/base/Exceptions.h"
#include "framework/core/types/ObjectType.h"
#include "model/registry/ModelFormatter.h"

namespace Varnik::Model::Texts::Detail {

using Tessil::String;

void ModelFamily::Initialize() { ModelFormatter::Initialize(); }

std::vector<String> BuildKeyTable(const Tessil::RuntimeClass& enumType, void (*registerFamily)()) {
    // The family names the enum; registering it is idempotent.
    if (registerFamily) registerFamily();
    // Registration has to come first, because the prefix is read from this type info and the build
    // throws without it.
    auto info = Tessil::ObjectType::GetEnumTypeInfo(&enumType);
    if (!info) throw Tessil::InvalidOperationException("Enum type not registered : " + enumType.Name() + ".");
    const std::string prefix = info->PlainName() + ".";
    const auto& members = enumType.EnumMembers();
    std::vector<String> keys(members.size());
    for (const auto& member : members) {
        // The table is as long as the member count, so values 0, 1 and 5 give three slots: 5 is
        // skipped and slot 2 stays absent. GetKey then returns NoKey for 2 and 5, and their text
        // falls back to EnumName.
        if (member.Value < 0 || static_cast<uint64_t>(member.Value) >= keys.size()) continue;
        keys[static_cast<std::size_t>(member.Value)] = String(prefix + member.Name);
    }
    return keys;
}

const String& NoKey() noexcept {
    static const String none;
    return none;
}

namespace {

const char* MarkerOf(Group group) noexcept {
    switch (group) {
        case Group::Description: return TextHelper::MissingDescription;
        case Group::Preview: return TextHelper::MissingPreview;
        case Group::Text: break;
    }
    return TextHelper::MissingText;
}

std::string Find(Group group, const String& key) {
    switch (group) {
        case Group::Description: return TextHelper::GetDescription(key);
        case Group::Preview: return TextHelper::GetPreview(key);
        case Group::Text: break;
    }
    return TextHelper::GetText(key);
}

}  // namespace

std::string Lookup(Group group, const String& key) {
    std::string text = Find(group, key);
    // Find already returns a marker for a missing record, so an empty result here means a record
    // whose field is stored empty.
    if (text.empty()) return MarkerOf(group) + key.str();
    return text;
}

std::string LookupFormat(Group group, const String& key, std::span<const Tessil::FormatArg> args) {
    const std::string text = Find(group, key);
    if (text.empty()) return MarkerOf(group) + key.str();
    // A missing record's marker holds no placeholder and comes back unchanged.
    return Tessil::Fmt::FormatSafeArray(text, args.data(), args.size());
}

}  // namespace Varnik::Model::Texts::Detail
