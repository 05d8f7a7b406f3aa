#pragma once
// A dialog's record on the global tree: the property at the dialog's path,
// made on first use and made again when the global tree was replaced. It
// holds its tree, so the host lets it go with its world (Reset); else the
// first world's tree would live on until the dialog is next used.
#include <memory>

#include "framework/reactive/DezProperty.h"
#include "framework/reactive/DezTree.h"
#include "gui/viewmodels/ClientModelFormatter.h"

namespace VarnikScripts::GuiComponent {

template <class Record>
class DialogRecord {
public:
    using Property = Tessil::Dez::VirtualDom::DezProperty<std::shared_ptr<Record>>;

    explicit DialogRecord(const char* path) : _path(path) {}

    Property& Get() {
        // The deep copy needs the records' fields known, which the family's
        // registration (once per process) gives.
        Varnik::ClientModel::ClientModelFormatter::Initialize();
        const auto& tree = Tessil::Dez::VirtualDom::DezTree::Global();
        if (!_property || _property->Tree() != tree)
            _property = std::make_shared<Property>(tree, Tessil::Dez::DezPath(_path));
        return *_property;
    }
    // The property and its tree go; the next Get makes it on the tree then.
    void Reset() noexcept { _property.reset(); }

private:
    const char* _path;
    std::shared_ptr<Property> _property;
};

}  // namespace VarnikScripts::GuiComponent
