#pragma once
// A character tree that tells whether a text contains any of a set of words.
// Characters are UTF-16 code units compared exactly (case-sensitive). The tree
// only grows.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tessil::Helpers {

class WordTreeNode {
public:
    explicit WordTreeNode(char16_t word) : _word(word) {}
    ~WordTreeNode();
    WordTreeNode(const WordTreeNode&) = delete;
    WordTreeNode& operator=(const WordTreeNode&) = delete;

    char16_t Word() const noexcept { return _word; }
    bool IsTerminal() const noexcept { return _isTerminal; }

    // The child for w, created when missing.
    WordTreeNode& EnsureNode(char16_t w);
    // The child for w, or null.
    WordTreeNode* GetNode(char16_t w) const noexcept;

    void Add(std::u16string_view code);
    // True when str[index] is this node's character and a word ends here or
    // continues down a child at index + 1.
    bool Match(std::u16string_view str, std::size_t index) const noexcept;

private:
    friend class WordTree;
    using Children = std::unordered_map<char16_t, std::unique_ptr<WordTreeNode>>;
    // Frees a subtree without recursion: a long word is a long chain of nodes.
    static void Dismantle(Children& children) noexcept;

    char16_t _word;
    bool _isTerminal = false;
    std::unique_ptr<std::unordered_map<char16_t, std::unique_ptr<WordTreeNode>>> _childNodes;
};

class WordTree {
public:
    WordTree() = default;
    ~WordTree();
    WordTree(WordTree&&) noexcept = default;
    WordTree& operator=(WordTree&&) noexcept = default;

    // Ignores an empty word; adding a word again changes nothing.
    void Add(std::string_view code);
    void Add(std::u16string_view code);
    // True when some added word occurs in str as a contiguous run. The
    // shortest word wins: nothing past a terminal node is examined.
    bool Match(std::string_view str) const;
    bool Match(std::u16string_view str) const noexcept;

    WordTreeNode& EnsureNode(char16_t w);
    WordTreeNode* GetNode(char16_t w) const noexcept;

private:
    std::unordered_map<char16_t, std::unique_ptr<WordTreeNode>> _childNodes;
};

}  // namespace Tessil::Helpers
