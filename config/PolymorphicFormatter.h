#pragma once
// The registry behind a polymorphic configuration field: values typed as an
// interface I whose concrete class the element names in its attribute "type".
// Readers are found by that name (exact, case-sensitive), cloners and the
// generated equality by the value's run-time class. Such values are read and
// cloned only; writing them is not supported.
//
// Registration happens once at start-up, before any reading; the registries
// have no lock.
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/XmlHelpers.h"
#include "config/XmlRecord.h"
#include "config/formatters/CloneAdapter.h"
#include "config/formatters/XmlReadAdapter.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/types/Object.h"

namespace Varnik::Infos {

template <class I>
class PolymorphicFormatter {
public:
    using Ptr = std::shared_ptr<I>;
    using List = std::vector<Ptr>;

    PolymorphicFormatter() = delete;

    // The reader of class T under `name`, replacing any reader of that name,
    // and the cloner of T, replacing any cloner of T. ArgumentNullException
    // ("reader" or "cloner") for a missing one; nothing is replaced then.
    template <class T>
    static void Register(const std::string& name, Formatters::XmlReadDelegate<std::shared_ptr<T>> reader,
                         Formatters::CloneDelegate<std::shared_ptr<T>> cloner) {
        auto readAdapter = std::make_shared<Formatters::XmlReadAdapter<std::shared_ptr<T>, Ptr>>(std::move(reader));
        auto cloneAdapter = std::make_shared<Formatters::CloneAdapter<std::shared_ptr<T>, Ptr>>(std::move(cloner));
        const Tessil::RuntimeClass* cls = &T::StaticClass();
        Readers()[name] = std::move(readAdapter);
        Cloners()[cls] = std::move(cloneAdapter);
        if constexpr (IsXmlRecord<T>::value) {
            Comparers()[cls] = [](const I& a, const I& b) {
                return XmlRecordCodec<T>::Equals(dynamic_cast<const T*>(&a), dynamic_cast<const T*>(&b));
            };
        }
    }

    // `dftValue` for an absent element, a missing or empty "type", or a name
    // that nobody registered; otherwise what the reader of that name gives
    // (InvalidCastException when `dftValue` is not of the reader's class).
    static Ptr Read(pugi::xml_node e, const Ptr& dftValue, std::string_view pathName) {
        if (!e) return dftValue;
        const pugi::xml_attribute type = e.attribute("type");
        if (!type || *type.value() == '\0') return dftValue;
        const auto& readers = Readers();
        auto found = readers.find(type.value());
        if (found == readers.end()) return dftValue;
        return found->second->Read(e, dftValue, pathName);
    }

    // One slot per child node, each read with the default none and the path
    // followed by its position; an absent element gives an empty list.
    static List ReadArray(pugi::xml_node e, const List& /*dftValue*/, std::string_view pathName) {
        List result;
        if (!e) return result;
        std::size_t index = 0;
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling(), ++index)
            result.push_back(Read(c, nullptr, Xml::IndexPath(pathName, index)));
        return result;
    }

    // Not supported, whatever the arguments: NotImplementedException.
    static void Write(pugi::xml_node /*e*/, const Ptr& /*value*/) { throw Tessil::NotImplementedException(); }
    static void WriteArray(pugi::xml_node /*e*/, const List& /*values*/) { throw Tessil::NotImplementedException(); }

    // The copy made by the cloner of the value's own class; none for none and
    // for a class without a cloner.
    static Ptr Clone(const Ptr& value) {
        const Tessil::RuntimeClass* cls = ClassOfValue(value.get());
        if (!cls) return nullptr;
        const auto& cloners = Cloners();
        auto found = cloners.find(cls);
        return found == cloners.end() ? nullptr : found->second->Clone(value);
    }

    static List CloneArray(const List& values) {
        List result;
        result.reserve(values.size());
        for (const Ptr& v : values) result.push_back(Clone(v));
        return result;
    }

    // Both none, or of one class with equal configured fields; a class without
    // a generated equality equals only itself.
    static bool Equals(const Ptr& a, const Ptr& b) {
        if (!a || !b) return a == b;
        const Tessil::RuntimeClass* cls = ClassOfValue(a.get());
        if (!cls || cls != ClassOfValue(b.get())) return false;
        const auto& comparers = Comparers();
        auto found = comparers.find(cls);
        return found == comparers.end() ? a == b : found->second(*a, *b);
    }

    static bool IsRegistered(std::string_view name) { return Readers().count(std::string(name)) != 0; }

    // Tests only: forgets every registration.
    static void ResetForTests() {
        Readers().clear();
        Cloners().clear();
        Comparers().clear();
    }

private:
    static const Tessil::RuntimeClass* ClassOfValue(const I* value) {
        const auto* object = dynamic_cast<const Tessil::Object*>(value);
        return object ? &object->GetClass() : nullptr;
    }

    static std::unordered_map<std::string, std::shared_ptr<Formatters::XmlReadAdapter<Ptr>>>& Readers() {
        static std::unordered_map<std::string, std::shared_ptr<Formatters::XmlReadAdapter<Ptr>>> readers;
        return readers;
    }
    static std::unordered_map<const Tessil::RuntimeClass*, std::shared_ptr<Formatters::CloneAdapter<Ptr>>>& Cloners() {
        static std::unordered_map<const Tessil::RuntimeClass*, std::shared_ptr<Formatters::CloneAdapter<Ptr>>> cloners;
        return cloners;
    }
    static std::unordered_map<const Tessil::RuntimeClass*, std::function<bool(const I&, const I&)>>& Comparers() {
        static std::unordered_map<const Tessil::RuntimeClass*, std::function<bool(const I&, const I&)>> comparers;
        return comparers;
    }
};

}  // namespace Varnik::Infos
