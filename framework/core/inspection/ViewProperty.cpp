#include "framework/core/inspection/ViewProperty.h"

#include "framework/core/base/Exceptions.h"

namespace Tessil::Views {

ViewProperty::ViewProperty(const String& name) { Name(name); }

ViewProperty::ViewProperty(const char* name) : ViewProperty(String(name)) {}

ViewProperty::ViewProperty(const String& name, const String& description) : ViewProperty(name) {
    _description = description;
}

ViewProperty::ViewProperty(const String& name, const String& description, Tessil::Value icon)
    : ViewProperty(name, description) {
    _icon = std::move(icon);
}

void ViewProperty::Name(const String& name) {
    if (name.IsNullOrEmpty()) throw ArgumentNullException("name");
    _name = name;
}

}  // namespace Tessil::Views
