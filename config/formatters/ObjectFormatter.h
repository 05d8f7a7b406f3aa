#pragma once
// Polymorphic XML records: a record whose concrete type is named in its
// element's "type" attribute is read by the reader registered under that name.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/formatters/XmlReadAdapter.h"

namespace Tessil {
class Object;
}

namespace Varnik::Formatters {

namespace Detail {
template <class T, class F>
struct ReaderResult {
    using type = T;
};
template <class F>
struct ReaderResult<void, F> {
    using type = typename decltype(std::function(std::declval<F>()))::result_type;
};
}  // namespace Detail

class ObjectFormatter {
public:
    using ObjectPtr = std::shared_ptr<Tessil::Object>;
    ObjectFormatter() = delete;

    // Stores the reader under `name` (exact, case-sensitive), replacing an
    // earlier one. Registration happens once at start-up, before any reading;
    // the table has no lock.
    // T is the record pointer the reader returns; it is deduced from a
    // function or a lambda when not given.
    template <class T = void, class F>
    static void RegisterXML(const std::string& name, F&& reader) {
        using R = typename Detail::ReaderResult<T, std::decay_t<F>>::type;
        Adapters()[name] = std::make_shared<XmlReadAdapter<R, ObjectPtr>>(XmlReadDelegate<R>(std::forward<F>(reader)));
    }

    // The registered reader's record for the element's "type", or
    // `defaultValue` when the element is absent, names no type or names one
    // nobody registered.
    static ObjectPtr XmlReadObject(pugi::xml_node e, const ObjectPtr& defaultValue, std::string_view pathName);
    // One record per child node, read with the path followed by "." and the
    // position; a child that is not an element gives an absent entry.
    static std::vector<ObjectPtr> XmlReadObjectArray(pugi::xml_node e, const std::vector<ObjectPtr>& defaultValue,
                                                     std::string_view pathName);
    // Not supported: NotImplementedException.
    static void XmlWriteObject(pugi::xml_node xmlElement, const ObjectPtr& value);
    static void XmlWriteObjectArray(pugi::xml_node xmlElement, const std::vector<ObjectPtr>& values);

    static bool IsRegistered(std::string_view name);
    // Tests only: forgets every registration.
    static void ResetForTests();

private:
    static std::unordered_map<std::string, std::shared_ptr<XmlReadAdapter<ObjectPtr>>>& Adapters();
};

}  // namespace Varnik::Formatters
