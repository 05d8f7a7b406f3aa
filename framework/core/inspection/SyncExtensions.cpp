#include "framework/core/inspection/SyncExtensions.h"

#include "framework/core/base/NumberText.h"

namespace Tessil::Synchonizing {

EmptySyncContext& EmptySyncContext::Empty() {
    static EmptySyncContext empty;
    return empty;
}

void SyncExtensions::SyncIList(IIndexSync* sync, std::vector<Value>* list, const RuntimeClass* elementType,
                               const Check& check, const Factory& createNew, const Callback& added,
                               const Callback& removed) {
    if (!sync) throw ArgumentNullException("sync");
    if (!list) throw ArgumentNullException("list");
    if (!elementType) throw ArgumentNullException("elementType");
    ServeList<Value>(*sync, *list, *elementType, check, createNew, added, removed);
}

void SyncExtensions::SyncListOperation(IIndexSync* sync, IIndexSyncOperation* list) {
    if (!sync) throw ArgumentNullException("sync");
    if (!list) throw ArgumentNullException("list");
    constexpr SyncFlag none = SyncFlag::None;
    switch (sync->Mode()) {
        case SyncMode::Initialize:
            break;
        case SyncMode::RequestElementType: {
            const RuntimeClass* type = list->GetElementType(*sync);
            sync->Sync<Helpers::TypeRef>(0, type ? Helpers::TypeDescription::Of(*type) : nullptr, none);
            break;
        }
        case SyncMode::Get: {
            int32_t i = sync->Index();
            if (i >= 0 && i < list->Count()) sync->Sync<Value>(i, list->GetItem(*sync, i), none);
            break;
        }
        case SyncMode::Set: {
            int32_t i = sync->Index();
            Value n = sync->Sync<Value>(i, list->GetItem(*sync, i), none);
            list->SetItem(*sync, i, n);
            break;
        }
        case SyncMode::GetAll:
            for (int32_t i = 0; i < list->Count(); ++i) sync->Sync<Value>(i, list->GetItem(*sync, i), none);
            break;
        case SyncMode::SetAll: {
            list->Clear(*sync);
            int32_t count = sync->Count();
            for (int32_t i = 0; i < count; ++i) list->Insert(*sync, i, sync->Sync<Value>(i, Value(), none));
            break;
        }
        case SyncMode::Insert: {
            int32_t i = sync->Index();
            list->Insert(*sync, i, sync->Sync<Value>(i, Value(), none));
            break;
        }
        case SyncMode::RemoveAt:
            list->RemoveAt(*sync, sync->Index());
            break;
        case SyncMode::CreateNew:
            sync->Sync<Value>(0, list->CreateNew(*sync), none);
            break;
    }
}

bool SyncExtensions::SyncBooleanAttribute(IPropertySync& sync, const String& name, bool value) {
    String text = sync.Sync<String>(name, String(value ? "True" : "False"), SyncFlag::AttributeMode, String());
    bool parsed = value;
    if (text.IsNull() || !TryParseBoolean(text.view(), parsed, true)) return value;
    return parsed;
}

int32_t SyncExtensions::SyncInt32Attribute(IPropertySync& sync, const String& name, int32_t value) {
    String text = sync.Sync<String>(name, String(ToInvariantString(value)), SyncFlag::AttributeMode, String());
    int32_t parsed = value;
    if (text.IsNull() || !TryParseInt32(text.view(), parsed, true)) return value;
    return parsed;
}

bool SyncExtensions::IsSingleGetterOf(const IPropertySync& sync, const String& name) {
    return sync.Mode() == SyncMode::Get && sync.Name() == name;
}

bool SyncExtensions::IsSingleSetterOf(const IPropertySync& sync, const String& name) {
    return sync.Mode() == SyncMode::Set && sync.Name() == name;
}

bool SyncExtensions::IsGetterOf(const IPropertySync& sync, const String& name) {
    SyncMode mode = sync.Mode();
    return (mode == SyncMode::Get && sync.Name() == name) || mode == SyncMode::GetAll;
}

bool SyncExtensions::IsSetterOf(const IPropertySync& sync, const String& name) {
    SyncMode mode = sync.Mode();
    return (mode == SyncMode::Set && sync.Name() == name) || mode == SyncMode::SetAll || mode == SyncMode::Initialize;
}

bool SyncExtensions::IsGetter(SyncMode mode) noexcept {
    return mode == SyncMode::RequestElementType || mode == SyncMode::Get || mode == SyncMode::GetAll ||
           mode == SyncMode::CreateNew;
}

bool SyncExtensions::IsSetter(SyncMode mode) noexcept {
    return mode == SyncMode::Set || mode == SyncMode::SetAll || mode == SyncMode::Insert || mode == SyncMode::RemoveAt;
}

Value SyncExtensions::CreateDefault(const RuntimeClass& type) {
    switch (type.Kind()) {
        case ValueKind::None:
            return Value(std::make_shared<Object>());
        case ValueKind::Boolean:
            return Value(false);
        case ValueKind::Byte:
            return Value(uint8_t{0});
        case ValueKind::SByte:
            return Value(int8_t{0});
        case ValueKind::Int16:
            return Value(int16_t{0});
        case ValueKind::UInt16:
            return Value(uint16_t{0});
        case ValueKind::Int32:
            return Value(int32_t{0});
        case ValueKind::UInt32:
            return Value(uint32_t{0});
        case ValueKind::Int64:
            return Value(int64_t{0});
        case ValueKind::UInt64:
            return Value(uint64_t{0});
        case ValueKind::Single:
            return Value(0.0f);
        case ValueKind::Double:
            return Value(0.0);
        case ValueKind::DateTime:
            return Value(DateTime());
        case ValueKind::Enum:
            return Value(EnumValue{&type, 0});
        case ValueKind::Object:
            if (type.CanCreate()) return Value(type.CreateInstance());
            break;
        case ValueKind::String:
        case ValueKind::List:
            break;
    }
    throw InvalidOperationException("Cannot create an instance of " + type.QualifiedName() +
                                    ": it has no default constructor.");
}

}  // namespace Tessil::Synchonizing
