/*
 * Builds a RawNode tree by keeping a current node that values and attributes go to. AddElement
 * moves that position to a new child while its action runs and then moves it back, so nested calls
 * produce nested nodes.
 */
#include "framework/core/codecs/RawNodeWriter.h"

#include "framework/core/base/Exceptions.h"

namespace Tessil::NodeQuery {

RawNodeWriter::RawNodeWriter(const String& rootName) : _current(std::make_shared<RawNode>(rootName)) {}

RawNodeWriter::RawNodeWriter(std::shared_ptr<RawNode> rootNode) : _current(std::move(rootNode)) {
    if (!_current) throw ArgumentNullException("rootNode");
}

void RawNodeWriter::AddElement(std::string_view name, NodeWriteAction action) {
    auto previous = _current;
    _current = previous->AddNode(String(name));
    // The writer stays usable when the action fails: the position comes back first.
    struct Restore {
        std::shared_ptr<RawNode>& current;
        std::shared_ptr<RawNode>& previous;
        // Runs on a normal return and on an exception alike. Moving is enough, as previous is not
        // used again.
        ~Restore() { current = std::move(previous); }
    } restore{_current, previous};
    action(*this);
}

void RawNodeWriter::SetAttribute(std::string_view name, const String& valueToString) {
    if (valueToString.IsNull())
        _current->UnsetAttribute(name);
    else
        _current->SetAttribute(name, valueToString);
}

}  // namespace Tessil::NodeQuery
