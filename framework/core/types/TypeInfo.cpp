/*
 * Parses and builds two-part keys and fills the entries that a type family collects. A family's
 * Register methods check their arguments, build a ClassTypeInfo, EnumTypeInfo or FunctionInfo and
 * append it. The TypeInfo constructor derives the alias, plain and family names from the type
 * name, using PlainNameOf and KeyCode. AssetImplementInfo stands apart: it ties an asset key to a
 * service class and hands out one shared instance.
 */
#include "framework/core/types/TypeInfo.h"

#include "framework/core/types/ObjectType.h"

namespace Tessil {

// Splits at the first bar only: "a|b|c" gives main key "a" and element key "b|c". Without a bar
// the whole text is the main key, and a null text leaves both parts empty.
KeyCode::KeyCode(const String& fullCode) {
    if (fullCode.IsNull()) return;
    const std::string& s = fullCode.str();
    auto bar = s.find(Splitter);
    if (bar == std::string::npos) {
        _mainKey = s;
    } else {
        _mainKey = s.substr(0, bar);
        _elementKey = s.substr(bar + 1);
    }
}

KeyCode::KeyCode(const String& mainKey, const String& elementKey) {
    // A bar in the main key would move the split when the combined text is parsed again. The
    // element key may hold bars, as parsing stops at the first one.
    if (mainKey.str().find(Splitter) != std::string::npos) throw ArgumentException("mainKey");
    _mainKey = mainKey.str();
    _elementKey = elementKey.str();
}

std::string KeyCode::Combine(const String& mainKey, const String& elementKey) {
    // No bar is written for an empty element, so "a|" parsed and combined again becomes "a".
    if (elementKey.IsNullOrEmpty()) return mainKey.str();
    return mainKey.str() + Splitter + elementKey.str();
}

bool KeyCode::HasElement(const String& text) {
    return !text.IsNullOrEmpty() && text.str().find(Splitter) != std::string::npos;
}

// The result is a view into key's own characters, so it must not outlive them. Only leading marks
// go: "~#a|b#" gives "a|b#", and a key made only of marks gives an empty view.
std::string_view PlainNameOf(std::string_view key) noexcept {
    std::size_t i = 0;
    while (i < key.size()) {
        char c = key[i];
        if (c != '~' && c != '#' && c != '?' && c != '%' && c != '@' && c != '&') break;
        ++i;
    }
    return key.substr(i);
}

TypeInfo::TypeInfo(const RuntimeClass* type, const String& typeName, const String& aliasName) {
    if (!type) throw ArgumentNullException("type");
    if (typeName.IsNullOrEmpty()) throw ArgumentNullException("typeName");
    _type = type;
    _fullName = typeName.str();
    _aliasName = aliasName.str();
    // The alias wins over the full name wherever the type's name is written out.
    _writtenName = _aliasName.empty() ? _fullName : _aliasName;
    _plainName = std::string(PlainNameOf(_fullName));
    // The family is the main part of the plain name: "#fam|Item" gives "fam". Without a bar, or
    // with nothing after it, the family name stays at its default.
    KeyCode code{String(_plainName)};
    if (!code.ElementKey().empty()) _familyName = String(code.MainKey());
}

ClassTypeInfo::ClassTypeInfo(const RuntimeClass* type, const String& typeName, const String& aliasName)
    : TypeInfo(type, typeName, aliasName) {}

ClassTypeInfo::ClassTypeInfo(const RuntimeClass* type, const String& typeName, const String& aliasName,
                             ReadDelegate reader, WriteDelegate writer, CloneDelegate cloner,
                             EqualsDelegate equalChecker, ExchangeDelegate exchanger, GetPropertyDelegate propertyGetter,
                             SetPropertyDelegate propertySetter, PropertyNamesDelegate propertyNames)
    : TypeInfo(type, typeName, aliasName) {
    // These five functions come as a set, which lets HasFunctions test the reader alone. The three
    // property functions below may be null.
    if (!reader) throw ArgumentNullException("reader");
    if (!writer) throw ArgumentNullException("writer");
    if (!cloner) throw ArgumentNullException("cloner");
    if (!equalChecker) throw ArgumentNullException("equalChecker");
    if (!exchanger) throw ArgumentNullException("exchanger");
    Reader = reader;
    Writer = writer;
    Cloner = cloner;
    EqualChecker = equalChecker;
    Exchanger = exchanger;
    PropertyGetter = propertyGetter;
    PropertySetter = propertySetter;
    PropertyNames = propertyNames;
}

TypeFamily::TypeFamily(const String& assetKey) {
    if (assetKey.IsNull()) throw ArgumentNullException("assetKey");
    _assetKey = assetKey.str();
}

// Null checks are left to the TypeInfo constructor, which throws before anything is appended.
void TypeFamily::RegisterClassType(const RuntimeClass* type, const String& typeName, const String& aliasName) {
    _types.push_back(std::make_shared<ClassTypeInfo>(type, typeName, aliasName));
}

void TypeFamily::RegisterClassType(const RuntimeClass* type, const String& typeName, const String& aliasName,
                                   ReadDelegate reader, WriteDelegate writer, CloneDelegate cloner,
                                   EqualsDelegate comparer, ExchangeDelegate exchanger, GetPropertyDelegate propGetter,
                                   SetPropertyDelegate propSetter, PropertyNamesDelegate propNames) {
    // The comparer isn't checked here, but a null one is still refused by the ClassTypeInfo
    // constructor, under the name "equalChecker". In either case the list stays unchanged.
    if (!type) throw ArgumentNullException("type");
    if (typeName.IsNullOrEmpty()) throw ArgumentNullException("typeName");
    if (!reader) throw ArgumentNullException("reader");
    if (!writer) throw ArgumentNullException("writer");
    if (!cloner) throw ArgumentNullException("cloner");
    if (!exchanger) throw ArgumentNullException("exchanger");
    _types.push_back(std::make_shared<ClassTypeInfo>(type, typeName, aliasName, reader, writer, cloner, comparer,
                                                     exchanger, propGetter, propSetter, propNames));
}

void TypeFamily::RegisterEnumType(const RuntimeClass* type, const String& typeName, const String& aliasName) {
    if (!type) throw ArgumentNullException("type");
    if (typeName.IsNullOrEmpty()) throw ArgumentNullException("typeName");
    _types.push_back(std::make_shared<EnumTypeInfo>(type, typeName, aliasName));
}

// Entries are appended without looking for an equal name, so registering a name twice leaves two
// entries in order of registration.
void TypeFamily::RegisterFunction(const String& name, FunctionDelegate handler) {
    if (name.IsNull()) throw ArgumentNullException("name");
    if (!handler) throw ArgumentNullException("handler");
    _functions.push_back(std::make_shared<FunctionInfo>(name.str(), std::move(handler)));
}

AssetImplementInfo::AssetImplementInfo(const String& assetKey, const RuntimeClass* serviceType,
                                       std::shared_ptr<Object> instance) {
    if (assetKey.IsNull()) throw ArgumentNullException("assetKey");
    if (!serviceType) throw ArgumentNullException("serviceType");
    _assetKey = assetKey.str();
    _serviceType = serviceType;
    _instance = std::move(instance);
}

std::shared_ptr<Object> AssetImplementInfo::GetInstance() {
    // The lock is held through the creation, so threads that ask for the first time together get
    // the same object. An instance given to the constructor is returned without creating one.
    LockGuard<Mutex> g(_lock);
    if (!_instance) _instance = _serviceType->CreateInstance();
    return _instance;
}

}  // namespace Tessil
