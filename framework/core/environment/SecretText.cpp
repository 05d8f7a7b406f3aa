#include "framework/core/environment/SecretText.h"

#include <cctype>

#include "framework/core/environment/LogMessage.h"
#include "framework/core/types/LoggedValue.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil {

namespace {

constexpr int MaxDepth = 8;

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

// Whether masking changed anything is returned beside the value, so that a
// value without secrets is never copied.
bool Masked(const Value& value, int depth, Value& out);

bool MaskedObject(const Value& obj, int depth, Value& out) {
    if (depth >= MaxDepth) return false;
    struct Change {
        std::string Name;
        Value NewValue;
        bool Secret;
    };
    std::vector<Change> changes;
    for (const std::string& name : ObjectType::GetPropertyNames(obj)) {
        if (SecretText::IsSecret(name)) {
            changes.push_back({name, Value(std::string(SecretText::Mask)), true});
            continue;
        }
        Value inner;
        if (Masked(ObjectType::GetProperty(obj, name), depth + 1, inner)) changes.push_back({name, inner, false});
    }
    if (changes.empty()) return false;
    out = ObjectType::CloneObject(obj);
    for (const Change& c : changes) {
        try {
            ObjectType::SetProperty(out, c.Name, c.NewValue);
        } catch (const Exception&) {
            // A secret held as something other than text is cleared instead.
            if (!c.Secret) throw;
            ObjectType::SetProperty(out, c.Name, Value());
        }
    }
    return true;
}

bool Masked(const Value& value, int depth, Value& out) {
    if (value.Is<std::string>()) {
        std::string scrubbed = SecretText::Scrub(value.As<std::string>());
        if (scrubbed == value.As<std::string>()) return false;
        out = Value(std::move(scrubbed));
        return true;
    }
    if (value.Is<std::shared_ptr<ListValue>>()) {
        const auto& list = value.AsList();
        if (!list || depth >= MaxDepth) return false;
        std::shared_ptr<ListValue> copy;
        for (std::size_t i = 0; i < list->Items.size(); ++i) {
            Value item;
            if (!Masked(list->Items[i], depth + 1, item)) continue;
            if (!copy) copy = std::make_shared<ListValue>(*list);
            copy->Items[i] = std::move(item);
        }
        if (!copy) return false;
        out = Value(std::move(copy));
        return true;
    }
    if (value.Is<std::shared_ptr<Object>>()) return MaskedObject(value, depth, out);
    return false;
}

}  // namespace

const std::vector<std::string>& SecretText::SecretNames() {
    static const std::vector<std::string> names{"Password", "MD5", "OpToken"};
    return names;
}

bool SecretText::IsSecret(std::string_view memberName) noexcept {
    for (const std::string& name : SecretNames())
        if (EqualsIgnoreCase(memberName, name)) return true;
    return false;
}

std::string SecretText::Scrub(std::string_view text) {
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

Value SecretText::MaskValue(const Value& value) {
    Value out;
    return Masked(value, 0, out) ? out : value;
}

LogMessage SecretText::MaskMessage(const LogMessage& message) {
    LogMessage masked = message;
    masked.Text = Scrub(message.Text);
    if (const auto* v = std::any_cast<Value>(&message.Data)) masked.Data = MaskValue(*v);
    return masked;
}

}  // namespace Tessil
