#pragma once
// The quest model's type family "QuestModel.ktype": registers its 16 classes
// and 3 enums once, in the family's order, and offers the five members of each
// record on untyped values. The concrete conditions and completions behind its
// abstract fields are registered by the server-condition and client-condition
// families; reading a quest definition needs those families too.
#include <span>
#include <string_view>

#include "framework/core/types/FamilyRegistration.h"
#include "model/quest/QuestModelBase.h"

namespace Varnik::QuestModel {

// The family's static class, registered by its qualified name after the family.
class QuestModel final : public Tessil::Object {
    TESSIL_CLASS(QuestModel, Tessil::Object)

private:
    QuestModel() = default;
};

class QuestModelFormatter : public Tessil::GeneratedMembers {
public:
    static constexpr const char* FamilyKey = "QuestModel.ktype";

    // Constructing one registers the family (once per process); the instance is not kept.
    QuestModelFormatter() { Initialize(); }
    // Registers the family the first time it runs; does nothing afterwards, re-entrant calls included.
    static void Initialize();

    // The names of the family's types in registration order.
    static std::span<const std::string_view> RegistrationOrder();

    // Read<T>, Write<T>, Clone<T>, ObjectEquals<T> and Exchange<T> come from GeneratedMembers.

    // The members of an abstract base (QuestIcon, ServerQuestCondition,
    // ClientQuestCondition, QuestCompletion): the value goes to the registry
    // with its kind's type key. A read or clone that is not of the base gives
    // null; writing a value that is not of the base is an invalid cast.
    template <class Base>
    using Abstract = Tessil::AbstractMembers<Base>;

    static Tessil::Value CloneQuestIcon(const Tessil::Value& source, const Tessil::Value& target, bool autoNew);
    static bool ObjectEqualsQuestIcon(const Tessil::Value& a, const Tessil::Value& b);
    static Tessil::Value CloneServerQuestCondition(const Tessil::Value& source, const Tessil::Value& target,
                                                   bool autoNew);
    static bool ObjectEqualsServerQuestCondition(const Tessil::Value& a, const Tessil::Value& b);
    static Tessil::Value CloneClientQuestCondition(const Tessil::Value& source, const Tessil::Value& target,
                                                   bool autoNew);
    static bool ObjectEqualsClientQuestCondition(const Tessil::Value& a, const Tessil::Value& b);
    static Tessil::Value CloneQuestCompletion(const Tessil::Value& source, const Tessil::Value& target, bool autoNew);
    static bool ObjectEqualsQuestCompletion(const Tessil::Value& a, const Tessil::Value& b);
};

}  // namespace Varnik::QuestModel
