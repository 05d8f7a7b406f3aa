#include "framework/net/CredentialMask.h"

#include "framework/core/environment/SecretText.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil::Networking {

namespace {

void RenderValue(const Value& value, int depth, std::string& out);

void RenderObject(const Value& obj, int depth, std::string& out) {
    const RuntimeClass* cls = obj.GetClass();
    out += cls ? cls->Name() : std::string("Object");
    if (depth >= CredentialMask::MaxDepth) {
        out += " { ... }";
        return;
    }
    const std::vector<std::string> names = ObjectType::GetPropertyNames(obj);
    if (names.empty()) return;
    out += " { ";
    bool first = true;
    for (const std::string& name : names) {
        if (!first) out += ", ";
        first = false;
        out += name;
        out += ": ";
        if (CredentialMask::IsSecret(name)) {
            out += CredentialMask::Mask;
            continue;
        }
        RenderValue(ObjectType::GetProperty(obj, name), depth + 1, out);
    }
    out += " }";
}

void RenderValue(const Value& value, int depth, std::string& out) {
    if (value.IsNone()) {
        out += "null";
        return;
    }
    if (value.Is<std::shared_ptr<ListValue>>()) {
        const auto& list = value.AsList();
        if (depth >= CredentialMask::MaxDepth) {
            out += "[...]";
            return;
        }
        out += "[";
        for (std::size_t i = 0; i < list->Items.size(); ++i) {
            if (i) out += ", ";
            RenderValue(list->Items[i], depth + 1, out);
        }
        out += "]";
        return;
    }
    if (value.Is<std::shared_ptr<Object>>()) {
        RenderObject(value, depth, out);
        return;
    }
    // Free text inside a record may itself quote a secret.
    if (value.Is<std::string>()) {
        out += CredentialMask::Scrub(value.As<std::string>());
        return;
    }
    out += value.ToString();
}

}  // namespace

const std::vector<std::string>& CredentialMask::SecretNames() { return SecretText::SecretNames(); }

bool CredentialMask::IsSecret(std::string_view memberName) noexcept { return SecretText::IsSecret(memberName); }

std::string CredentialMask::Render(const Value& obj) {
    std::string out;
    RenderValue(obj, 0, out);
    return out;
}

std::string CredentialMask::Scrub(std::string_view text) { return SecretText::Scrub(text); }

}  // namespace Tessil::Networking
