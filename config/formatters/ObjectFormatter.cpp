#include "config/formatters/ObjectFormatter.h"

#include "framework/core/base/Exceptions.h"

namespace Varnik::Formatters {

std::unordered_map<std::string, std::shared_ptr<XmlReadAdapter<ObjectFormatter::ObjectPtr>>>&
ObjectFormatter::Adapters() {
    static std::unordered_map<std::string, std::shared_ptr<XmlReadAdapter<ObjectPtr>>> adapters;
    return adapters;
}

ObjectFormatter::ObjectPtr ObjectFormatter::XmlReadObject(pugi::xml_node e, const ObjectPtr& defaultValue,
                                                          std::string_view pathName) {
    // Array reads pass an absent element for comments; the registered readers expect an element.
    if (!e || e.type() != pugi::node_element) return defaultValue;
    pugi::xml_attribute type = e.attribute("type");
    if (!type || *type.value() == '\0') return defaultValue;
    auto& adapters = Adapters();
    auto it = adapters.find(type.value());
    if (it == adapters.end()) return defaultValue;
    return it->second->Read(e, defaultValue, pathName);
}

std::vector<ObjectFormatter::ObjectPtr> ObjectFormatter::XmlReadObjectArray(pugi::xml_node e,
                                                                            const std::vector<ObjectPtr>&,
                                                                            std::string_view pathName) {
    std::vector<ObjectPtr> result;
    if (!e) return result;
    std::string path(pathName);
    path.push_back('.');
    const std::size_t prefix = path.size();
    int index = 0;
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling(), ++index) {
        path.resize(prefix);
        path += std::to_string(index);
        result.push_back(XmlReadObject(c.type() == pugi::node_element ? c : pugi::xml_node(), nullptr, path));
    }
    return result;
}

void ObjectFormatter::XmlWriteObject(pugi::xml_node, const ObjectPtr&) { throw Tessil::NotImplementedException(); }

void ObjectFormatter::XmlWriteObjectArray(pugi::xml_node, const std::vector<ObjectPtr>&) {
    throw Tessil::NotImplementedException();
}

bool ObjectFormatter::IsRegistered(std::string_view name) { return Adapters().count(std::string(name)) != 0; }

void ObjectFormatter::ResetForTests() { Adapters().clear(); }

}  // namespace Varnik::Formatters
