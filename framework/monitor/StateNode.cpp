#include <string>

#include "framework/core/types/ObjectType.h"
#include "framework/monitor/StateMonitor.h"
#include "framework/net/CredentialMask.h"

namespace StateMonitoring {

using Tessil::JsonValue;
using Tessil::Networking::CredentialMask;

namespace {

constexpr const char* ValueIcon = "*CoreIcon|Value";
constexpr const char* ObjectIcon = "*CoreIcon|Object";
constexpr const char* ArrayIcon = "*CoreIcon|Array";

std::shared_ptr<StateNode> Leaf(std::string text) {
    auto node = std::make_shared<StateNode>();
    node->Text = Tessil::String(std::move(text));
    node->Icon = Tessil::String(ValueIcon);
    return node;
}

// Free text may quote a secret ("Password=..."): masked before it is cut.
std::string ShownText(std::string_view text) {
    return StringLimitHelper::Limit(CredentialMask::Scrub(text), StateMonitor::TextLimit);
}

std::shared_ptr<StateNode> Deeper() { return Leaf(StateNode::DeeperText); }

std::shared_ptr<StateNode> FromJson(const JsonValue& value, int depth) {
    if (value.is_object()) {
        if (depth >= StateNode::MaxDepth) return Deeper();
        auto node = std::make_shared<StateNode>();
        node->Text = Tessil::String("{...}");
        node->Icon = Tessil::String(ObjectIcon);
        node->ChildNodes.reserve(value.size());
        for (const auto& [key, member] : value.items()) {
            std::shared_ptr<StateNode> child;
            if (CredentialMask::IsSecret(key)) {
                // Whatever the secret holds, nothing of it is shown.
                child = Leaf(key + " : " + std::string(CredentialMask::Mask));
            } else {
                child = FromJson(member, depth + 1);
                child->Text = Tessil::String(key + " : " + child->Text.str());
            }
            node->ChildNodes.push_back(std::move(child));
        }
        return node;
    }
    if (value.is_array()) {
        if (depth >= StateNode::MaxDepth) return Deeper();
        auto node = std::make_shared<StateNode>();
        node->Text = Tessil::String("[" + std::to_string(value.size()) + "]");
        node->Icon = Tessil::String(ArrayIcon);
        node->ChildNodes.reserve(value.size());
        for (const auto& element : value) node->ChildNodes.push_back(FromJson(element, depth + 1));
        return node;
    }
    if (value.is_string()) return Leaf(ShownText(value.get_ref<const std::string&>()));
    if (value.is_null()) return Leaf("null");
    if (value.is_boolean()) return Leaf(value.get<bool>() ? "True" : "False");
    return Leaf(value.dump());
}

std::shared_ptr<StateNode> FromValue(const Tessil::Value& value, int depth) {
    if (value.IsNone()) return Leaf("null");
    if (value.Is<std::string>()) {
        // The quotes count towards the limit, so a cut text loses its closing one.
        const std::string scrubbed = CredentialMask::Scrub(value.As<std::string>());
        return Leaf(StringLimitHelper::Limit("\"" + scrubbed + "\"", StateMonitor::TextLimit));
    }
    if (value.Is<std::shared_ptr<Tessil::Object>>()) {
        const Tessil::RuntimeClass* cls = value.GetClass();
        if (cls && Tessil::ObjectType::GetTypeInfo(cls)) {
            try {
                Tessil::JsonDataWriter writer;
                Tessil::ObjectType::WriteObject(writer, value);
                auto node = FromJson(writer.Value(), depth);
                node->Text = Tessil::String("{" + cls->Name() + "}");
                return node;
            } catch (...) {
                // Shown by its text instead.
            }
        }
    } else if (value.Is<std::shared_ptr<Tessil::ListValue>>()) {
        if (depth >= StateNode::MaxDepth) return Deeper();
        const auto& list = value.AsList();
        auto node = std::make_shared<StateNode>();
        node->Text = Tessil::String("[" + std::to_string(list->Items.size()) + "]");
        node->Icon = Tessil::String(ArrayIcon);
        node->ChildNodes.reserve(list->Items.size());
        for (const auto& item : list->Items) node->ChildNodes.push_back(FromValue(item, depth + 1));
        return node;
    }
    return Leaf(ShownText(value.ToString()));
}

}  // namespace

std::shared_ptr<StateNode> StateNode::FromObject(const Tessil::Value& value) { return FromValue(value, 1); }

std::shared_ptr<StateNode> StateNode::FromObject(const Tessil::JsonValue& value) { return FromJson(value, 1); }

}  // namespace StateMonitoring
