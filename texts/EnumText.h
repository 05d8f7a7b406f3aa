#pragma once
// The display texts of one model enumeration. Each member's texts are a text
// record under "Model.ktype|" + enum name + "." + member name, which is the
// enum's registered type key without its leading mark, a point and the
// member's name. The keys come from the enum's own member table, so no key is
// written by hand; they are built once per enum and shared afterwards. An
// enumeration of another type family names that family's registration
// (`Family::Initialize`), whose type key prefixes its keys in the same way.
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/base/Format.h"
#include "framework/core/base/String.h"
#include "framework/core/types/RuntimeClass.h"
#include "texts/TextHelper.h"

namespace Varnik::Model::Texts {

namespace Detail {

// Keys indexed by member value, from 0 to the number of members less one; a
// slot whose value no member has stays absent. `registerFamily` registers the
// type family that names the enum.
std::vector<Tessil::String> BuildKeyTable(const Tessil::RuntimeClass& enumType, void (*registerFamily)());

// The model's own family ("Model.ktype").
struct ModelFamily {
    static void Initialize();
};

const Tessil::String& NoKey() noexcept;

enum class Group { Text, Description, Preview };

// The looked-up text, or the group's marker and the key for an empty one.
std::string Lookup(Group group, const Tessil::String& key);
std::string LookupFormat(Group group, const Tessil::String& key, std::span<const Tessil::FormatArg> args);

}  // namespace Detail

template <class E, class Family = Detail::ModelFamily>
class EnumText {
    static_assert(std::is_enum_v<E>, "EnumText needs an enumeration");

public:
    using EnumType = E;

    EnumText() = delete;

    // The member's text key; absent for a value no member has. Constant time,
    // the same shared string on every call.
    static const Tessil::String& GetKey(E value) noexcept {
        const auto& keys = Keys();
        const int64_t v = static_cast<int64_t>(value);
        if (v < 0 || static_cast<uint64_t>(v) >= keys.size()) return Detail::NoKey();
        return keys[static_cast<std::size_t>(v)];
    }

    // The texts; a value without key gives its own name (its decimal number)
    // without a lookup, and an empty or missing text gives the group's marker
    // followed by the key.
    static std::string GetText(E value) { return Get(Detail::Group::Text, value); }
    static std::string GetDescription(E value) { return Get(Detail::Group::Description, value); }
    static std::string GetPreview(E value) { return Get(Detail::Group::Preview, value); }

    static std::string GetTextFormat(E value, std::span<const Tessil::FormatArg> args) {
        return GetFormat(Detail::Group::Text, value, args);
    }
    static std::string GetDescriptionFormat(E value, std::span<const Tessil::FormatArg> args) {
        return GetFormat(Detail::Group::Description, value, args);
    }
    static std::string GetPreviewFormat(E value, std::span<const Tessil::FormatArg> args) {
        return GetFormat(Detail::Group::Preview, value, args);
    }
    template <class... A>
        requires FormatArgs<A...>
    static std::string GetTextFormat(E value, const A&... args) {
        const Tessil::FormatArg list[] = {Tessil::FormatArg(), Tessil::FormatArg(args)...};
        return GetTextFormat(value, std::span<const Tessil::FormatArg>(list + 1, sizeof...(A)));
    }
    template <class... A>
        requires FormatArgs<A...>
    static std::string GetDescriptionFormat(E value, const A&... args) {
        const Tessil::FormatArg list[] = {Tessil::FormatArg(), Tessil::FormatArg(args)...};
        return GetDescriptionFormat(value, std::span<const Tessil::FormatArg>(list + 1, sizeof...(A)));
    }
    template <class... A>
        requires FormatArgs<A...>
    static std::string GetPreviewFormat(E value, const A&... args) {
        const Tessil::FormatArg list[] = {Tessil::FormatArg(), Tessil::FormatArg(args)...};
        return GetPreviewFormat(value, std::span<const Tessil::FormatArg>(list + 1, sizeof...(A)));
    }

    // Every key in value order.
    static const std::vector<Tessil::String>& Keys() {
        static const std::vector<Tessil::String> keys = Detail::BuildKeyTable(Tessil::ClassOf<E>(), &Family::Initialize);
        return keys;
    }

private:
    static std::string Get(Detail::Group group, E value) {
        const Tessil::String& key = GetKey(value);
        if (key.IsNullOrEmpty()) return Tessil::ClassOf<E>().EnumName(static_cast<int64_t>(value));
        return Detail::Lookup(group, key);
    }
    static std::string GetFormat(Detail::Group group, E value, std::span<const Tessil::FormatArg> args) {
        const Tessil::String& key = GetKey(value);
        if (key.IsNullOrEmpty()) return Tessil::ClassOf<E>().EnumName(static_cast<int64_t>(value));
        return Detail::LookupFormat(group, key, args);
    }
};

}  // namespace Varnik::Model::Texts
