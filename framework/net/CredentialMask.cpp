#include "framework/net/CredentialMask.h"

#include <cctype>

#include "framework/core/types/ObjectType.h"

namespace Tessil::Networking {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsWordChar(char c) noexcept { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool EndsBareValue(char c) noexcept {
    return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';' || c == '}' || c == ']' || c == ')' ||
           c == '"' || c == '&';
}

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

const std::vector<std::string>& CredentialMask::SecretNames() {
    static const std::vector<std::string> names{"Password", "MD5", "OpToken"};
    return names;
}

bool CredentialMask::IsSecret(std::string_view memberName) noexcept {
    for (const std::string& name : SecretNames())
        if (EqualsIgnoreCase(memberName, name)) return true;
    return false;
}

std::string CredentialMask::Render(const Value& obj) {
    std::string out;
    RenderValue(obj, 0, out);
    return out;
}

std::string CredentialMask::Scrub(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A secret name as a whole word at i?
        std::size_t nameLength = 0;
        if (i == 0 || !IsWordChar(text[i - 1])) {
            for (const std::string& name : SecretNames()) {
                if (text.size() - i >= name.size() && EqualsIgnoreCase(text.substr(i, name.size()), name) &&
                    (i + name.size() == text.size() || !IsWordChar(text[i + name.size()]))) {
                    nameLength = name.size();
                    break;
                }
            }
        }
        if (nameLength == 0) {
            out += text[i++];
            continue;
        }
        // Name, optional closing quote, spaces, separator, spaces.
        std::size_t j = i + nameLength;
        if (j < text.size() && text[j] == '"') ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j >= text.size() || (text[j] != ':' && text[j] != '=')) {
            out.append(text.substr(i, nameLength));
            i += nameLength;
            continue;
        }
        ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        out.append(text.substr(i, j - i));
        if (j < text.size() && text[j] == '"') {
            // Quoted: up to the closing quote, skipping escaped characters.
            std::size_t k = j + 1;
            while (k < text.size() && text[k] != '"') k += (text[k] == '\\' && k + 1 < text.size()) ? 2 : 1;
            out += '"';
            out += Mask;
            if (k < text.size()) out += '"';
            i = k < text.size() ? k + 1 : text.size();
        } else {
            std::size_t k = j;
            while (k < text.size() && !EndsBareValue(text[k])) ++k;
            if (k > j) out += Mask;
            i = k;
        }
    }
    return out;
}

}  // namespace Tessil::Networking
