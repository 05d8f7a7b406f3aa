#include "framework/core/helpers/WordTree.h"

#include "framework/core/helpers/ByteHelpers.h"

#include <vector>

namespace Tessil::Helpers {

void WordTreeNode::Dismantle(Children& children) noexcept {
    std::vector<std::unique_ptr<WordTreeNode>> pending;
    for (auto& [w, node] : children) pending.push_back(std::move(node));
    children.clear();
    while (!pending.empty()) {
        std::unique_ptr<WordTreeNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->_childNodes) {
            for (auto& [w, child] : *node->_childNodes) pending.push_back(std::move(child));
            node->_childNodes.reset();
        }
    }  // each node dies with no children left
}

WordTreeNode::~WordTreeNode() {
    if (_childNodes) Dismantle(*_childNodes);
}

WordTree::~WordTree() { WordTreeNode::Dismantle(_childNodes); }

WordTreeNode& WordTreeNode::EnsureNode(char16_t w) {
    if (!_childNodes) _childNodes = std::make_unique<std::unordered_map<char16_t, std::unique_ptr<WordTreeNode>>>();
    auto& slot = (*_childNodes)[w];
    if (!slot) slot = std::make_unique<WordTreeNode>(w);
    return *slot;
}

WordTreeNode* WordTreeNode::GetNode(char16_t w) const noexcept {
    if (!_childNodes) return nullptr;
    auto it = _childNodes->find(w);
    return it == _childNodes->end() ? nullptr : it->second.get();
}

void WordTreeNode::Add(std::u16string_view code) {
    if (code.empty()) return;
    WordTreeNode* node = this;
    for (char16_t c : code) node = &node->EnsureNode(c);
    node->_isTerminal = true;
}

bool WordTreeNode::Match(std::u16string_view str, std::size_t index) const noexcept {
    // Walks down iteratively: words come from content and may be long.
    const WordTreeNode* node = this;
    while (true) {
        if (index >= str.size() || str[index] != node->_word) return false;
        if (node->_isTerminal) return true;
        if (!node->_childNodes || index + 1 >= str.size()) return false;
        const WordTreeNode* next = node->GetNode(str[index + 1]);
        if (!next) return false;
        node = next;
        ++index;
    }
}

void WordTree::Add(std::string_view code) { Add(std::u16string_view(ByteHelpers::ToUtf16(code))); }

void WordTree::Add(std::u16string_view code) {
    if (code.empty()) return;
    WordTreeNode* node = &EnsureNode(code[0]);
    for (std::size_t i = 1; i < code.size(); ++i) node = &node->EnsureNode(code[i]);
    node->_isTerminal = true;
}

bool WordTree::Match(std::string_view str) const {
    if (str.empty()) return false;
    const std::u16string units = ByteHelpers::ToUtf16(str);
    return Match(std::u16string_view(units));
}

bool WordTree::Match(std::u16string_view str) const noexcept {
    for (std::size_t i = 0; i < str.size(); ++i) {
        // Only the child of str[i] can match at i.
        const WordTreeNode* child = GetNode(str[i]);
        if (child && child->Match(str, i)) return true;
    }
    return false;
}

WordTreeNode& WordTree::EnsureNode(char16_t w) {
    auto& slot = _childNodes[w];
    if (!slot) slot = std::make_unique<WordTreeNode>(w);
    return *slot;
}

WordTreeNode* WordTree::GetNode(char16_t w) const noexcept {
    auto it = _childNodes.find(w);
    return it == _childNodes.end() ? nullptr : it->second.get();
}

}  // namespace Tessil::Helpers
