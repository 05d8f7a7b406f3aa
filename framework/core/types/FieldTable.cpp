#include "framework/core/types/FieldTable.h"

#include "framework/core/base/Exceptions.h"

namespace Tessil {

void FieldTable::Add(std::string_view name, std::ptrdiff_t offset, const FieldOps* ops) {
    _fields.push_back(FieldEntry{name, offset, ops, _record});
}

void FieldTable::Seal() {
    _byName.reserve(_fields.size());
    for (std::size_t i = 0; i < _fields.size(); ++i)
        if (!_byName.emplace(_fields[i].Name, i).second)
            throw InvalidOperationException("Field declared twice : " + _record->QualifiedName() + "." +
                                            std::string(_fields[i].Name) + ".");
}

const FieldEntry* FieldTable::Find(std::string_view name) const noexcept {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &_fields[it->second];
}

std::vector<std::string> FieldTable::Names() const {
    std::vector<std::string> names;
    names.reserve(_fields.size());
    for (const auto& f : _fields) names.emplace_back(f.Name);
    return names;
}

void FieldTable::ReadInto(IDataReader& reader, void* record) const {
    for (const auto& f : _fields) f.Ops->Read(reader, f, f.At(record));
}

void FieldTable::WriteBody(IDataWriter& writer, const void* record) const {
    for (const auto& f : _fields) f.Ops->Write(writer, f, f.At(record));
}

void FieldTable::CloneInto(const void* source, void* target, bool autoNew) const {
    for (const auto& f : _fields) f.Ops->Clone(f, f.At(source), f.At(target), autoNew);
}

bool FieldTable::Equals(const void* a, const void* b) const {
    for (const auto& f : _fields)
        if (!f.Ops->Equals(f.At(a), f.At(b))) return false;
    return true;
}

void FieldTable::Exchange(void* record, IExchange& exchange) const {
    for (const auto& f : _fields) f.Ops->Set(f.At(record), exchange.Exchange(f.Name, f.Ops->Get(f.At(record))));
}

Value FieldTable::Get(const void* record, std::string_view name) const {
    const FieldEntry* f = Find(name);
    return f ? f->Ops->Get(f->At(record)) : Value();
}

void FieldTable::Set(void* record, std::string_view name, const Value& value) const {
    if (const FieldEntry* f = Find(name)) f->Ops->Set(f->At(record), value);
}

void ThrowFixedFieldMismatch(const FieldEntry& field, const RuntimeClass& declared, const RuntimeClass& held) {
    throw InvalidCastException("Field " + field.Record->QualifiedName() + "." + std::string(field.Name) +
                               " holds exactly " + declared.QualifiedName() + ", not " + held.QualifiedName() +
                               "; declare it Tessil::Polymorphic to hold derived records.");
}

}  // namespace Tessil
