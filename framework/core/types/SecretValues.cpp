/*
 * Masks secrets by walking a value recursively: Masked scrubs texts, goes through lists and hands
 * objects to MaskedObject, which calls Masked again for properties whose names aren't secret. Both
 * report true only when they have put a changed value in out, so a parent is copied only if
 * something below it changed. MaskSecrets starts the walk at depth 0, and MaskLoggedData applies
 * it to a std::any that holds a Value.
 */
#include "framework/core/types/SecretValues.h"

#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/SecretText.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil {

namespace {

// Lists and objects at depths 0 to 7 are opened, while one at depth 8 is passed on as it is. The
// limit also ends the walk on records that refer back to themselves.
constexpr int MaxDepth = 8;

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
    // Changes are collected before anything is written, so obj is only read here and is cloned
    // only when there is a change to apply.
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
            // The first changed item makes the copy. Items before it are already right in the
            // copy, and later changes go to the same index.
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

Value MaskSecrets(const Value& value) {
    Value out;
    return Masked(value, 0, out) ? out : value;
}

std::any MaskLoggedData(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (const auto* v = std::any_cast<Value>(&data)) return std::any(MaskSecrets(*v));
    return data;
}

}  // namespace Tessil
