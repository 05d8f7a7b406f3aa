#pragma once
// One field as an inspector or a tree view shows it.
#include "framework/core/base/String.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Value.h"

namespace Tessil::Views {

inline constexpr const char* TessilNamespace = "Tessil.Views";

class ViewProperty : public Object {
    TESSIL_CLASS(ViewProperty, Object)
    // A name converts into the property of that name.
    ViewProperty(const String& name);  // NOLINT(google-explicit-constructor)
    ViewProperty(const char* name);    // NOLINT(google-explicit-constructor)
    ViewProperty(const String& name, const String& description);
    ViewProperty(const String& name, const String& description, Tessil::Value icon);

    // Never absent or empty.
    const String& Name() const noexcept { return _name; }
    void Name(const String& name);
    String GetName() const override { return _name; }
    void SetName(const String& name) override { Name(name); }

    const String& Description() const noexcept { return _description; }
    void Description(const String& description) { _description = description; }
    // The description when it is not empty, otherwise the name.
    const String& DisplayName() const noexcept { return _description.IsNullOrEmpty() ? _name : _description; }

    const Tessil::Value& Icon() const noexcept { return _icon; }
    void Icon(Tessil::Value icon) { _icon = std::move(icon); }
    bool Expand() const noexcept { return _expand; }
    void Expand(bool expand) noexcept { _expand = expand; }
    bool ForceWriteBack() const noexcept { return _forceWriteBack; }
    void ForceWriteBack(bool force) noexcept { _forceWriteBack = force; }
    const String& AssetLink() const noexcept { return _assetLink; }
    void AssetLink(const String& link) { _assetLink = link; }
    bool ReadOnly() const noexcept { return _readOnly; }
    void ReadOnly(bool readOnly) noexcept { _readOnly = readOnly; }
    bool Enabled() const noexcept { return _enabled; }
    void Enabled(bool enabled) noexcept { _enabled = enabled; }

    std::string ToString() const override { return DisplayName().str(); }

private:
    String _name;
    String _description;
    Tessil::Value _icon;
    bool _expand = false;
    bool _forceWriteBack = false;
    String _assetLink;
    bool _readOnly = false;
    bool _enabled = true;
};

}  // namespace Tessil::Views
