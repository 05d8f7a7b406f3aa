#include "framework/core/types/RuntimeClass.h"

#include <charconv>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/LogMessage.h"

namespace Tessil {

RuntimeClass::RuntimeClass(std::string name, std::string qualifiedName, ValueKind kind, const RuntimeClass* base,
                           Factory factory, bool isAbstract)
    : _name(std::move(name)),
      _qualifiedName(std::move(qualifiedName)),
      _kind(kind),
      _base(base),
      _factory(factory),
      _isAbstract(isAbstract) {}

std::string RuntimeClass::Qualify(std::string_view ns, std::string_view name) {
    std::string q(ns);
    if (!q.empty()) q += '.';
    q += name;
    return q;
}

bool RuntimeClass::IsAssignableFrom(const RuntimeClass& other) const noexcept {
    for (const RuntimeClass* c = &other; c != nullptr; c = c->_base)
        if (c == this) return true;
    return false;
}

const EnumMember* RuntimeClass::FindMember(std::string_view name) const noexcept {
    // Data files name enum members in nearly every record, and most enums
    // have a handful of members: comparing them is cheaper than hashing the
    // name. The first member of a name is the one found either way.
    constexpr std::size_t SmallEnum = 16;
    if (_members.size() <= SmallEnum) {
        for (const auto& m : _members)
            if (m.Name == name) return &m;
        return nullptr;
    }
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &_members[it->second];
}

const EnumMember* RuntimeClass::FindMemberByValue(int64_t value) const noexcept {
    // Most enums number their members 0, 1, 2 ...: try the direct slot first.
    if (value >= 0 && static_cast<uint64_t>(value) < _members.size() && _members[static_cast<std::size_t>(value)].Value == value)
        return &_members[static_cast<std::size_t>(value)];
    for (const auto& m : _members)
        if (m.Value == value) return &m;
    return nullptr;
}

const EnumMember* RuntimeClass::FirstMember() const noexcept {
    const EnumMember* best = nullptr;
    for (const auto& m : _members)
        if (!best || static_cast<uint64_t>(m.Value) < static_cast<uint64_t>(best->Value)) best = &m;
    return best;
}

std::string RuntimeClass::EnumName(int64_t value) const {
    if (const EnumMember* m = FindMemberByValue(value)) return m->Name;
    return std::to_string(value);
}

String RuntimeClass::EnumNameText(int64_t value) const {
    if (const EnumMember* m = FindMemberByValue(value)) return _memberTexts[static_cast<std::size_t>(m - _members.data())];
    return String(std::to_string(value));
}

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

RuntimeClass RuntimeClass::MakeEnum(std::string name, std::string_view ns, std::string_view list,
                                   std::initializer_list<std::pair<std::string_view, std::string_view>> renames) {
    RuntimeClass c(name, Qualify(ns, name), ValueKind::Enum, nullptr, nullptr, false);
    int64_t next = 0;
    std::size_t renamed = 0;
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view item = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (item.empty()) continue;
        std::string_view memberName = item;
        auto eq = item.find('=');
        if (eq != std::string_view::npos) {
            memberName = Trim(item.substr(0, eq));
            std::string_view v = Trim(item.substr(eq + 1));
            bool neg = !v.empty() && v.front() == '-';
            if (neg) v.remove_prefix(1);
            int base = 10;
            if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
                base = 16;
                v.remove_prefix(2);
            }
            int64_t parsed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed, base);
            if (ec != std::errc() || p != v.data() + v.size())
                throw InvalidOperationException("Enum member value must be a literal: " + std::string(item));
            next = neg ? -parsed : parsed;
        }
        for (const auto& [cppName, wireName] : renames)
            if (memberName == cppName) {
                memberName = wireName;
                ++renamed;
                break;
            }
        c._byName.emplace(std::string(memberName), c._members.size());
        c._members.push_back({std::string(memberName), next});
        c._memberTexts.emplace_back(std::string(memberName));
        ++next;
    }
    // A rename that matches no member is a typing error in the declaration.
    if (renamed != renames.size()) throw InvalidOperationException("Enum member rename not found: " + c._name);
    return c;
}

const RuntimeClass& PrimitiveClass(ValueKind kind) {
    static const RuntimeClass classes[] = {
        {"Object", "System.Object", ValueKind::None, nullptr, nullptr, false},
        {"Boolean", "System.Boolean", ValueKind::Boolean, nullptr, nullptr, false},
        {"Byte", "System.Byte", ValueKind::Byte, nullptr, nullptr, false},
        {"SByte", "System.SByte", ValueKind::SByte, nullptr, nullptr, false},
        {"Int16", "System.Int16", ValueKind::Int16, nullptr, nullptr, false},
        {"UInt16", "System.UInt16", ValueKind::UInt16, nullptr, nullptr, false},
        {"Int32", "System.Int32", ValueKind::Int32, nullptr, nullptr, false},
        {"UInt32", "System.UInt32", ValueKind::UInt32, nullptr, nullptr, false},
        {"Int64", "System.Int64", ValueKind::Int64, nullptr, nullptr, false},
        {"UInt64", "System.UInt64", ValueKind::UInt64, nullptr, nullptr, false},
        {"Single", "System.Single", ValueKind::Single, nullptr, nullptr, false},
        {"Double", "System.Double", ValueKind::Double, nullptr, nullptr, false},
        {"String", "System.String", ValueKind::String, nullptr, nullptr, false},
        {"DateTime", "System.DateTime", ValueKind::DateTime, nullptr, nullptr, false},
    };
    auto i = static_cast<std::size_t>(kind);
    if (i >= std::size(classes)) throw ArgumentOutOfRangeException("kind");
    return classes[i];
}

const RuntimeClass& TessilEnumClass(LogMessageType*) {
    static const RuntimeClass cls =
        RuntimeClass::MakeEnum("LogMessageType", "Tessil", "Debug = 0, Info = 1, Warning = 2, Error = 3");
    return cls;
}

}  // namespace Tessil
