#pragma once
// The inspector's set-up: objects declare their displayed fields to it.
#include <functional>
#include <type_traits>
#include <utility>

#include "framework/core/inspection/ViewSetup.h"

namespace Tessil::Views::Inspecting {

inline constexpr const char* TessilNamespace = "Tessil.Views.Inspecting";

class IInspectorObjectSetup : public IViewObjectSetup {
public:
    // The class being edited.
    virtual const RuntimeClass* EditedType() const = 0;
    virtual bool IsTypeSupported(const RuntimeClass& type) const = 0;
};

class IInspectorObject : public Synchonizing::ISyncObject {
public:
    virtual void SetupInspector(IInspectorObjectSetup& setup) = 0;
};

class IInspectorNotify {
public:
    virtual ~IInspectorNotify() = default;
    virtual void EnterInspector() = 0;
    virtual void ExitInspector() = 0;
    virtual void InspectorEdited() = 0;
};

// Visits an object once in read-all mode and declares each property it reports.
class InspectorSetupAllFieldSync final : public Object, public Synchonizing::IPropertySync {
    TESSIL_CLASS(InspectorSetupAllFieldSync, Object)
    using Predicate = std::function<bool(const String&)>;
    InspectorSetupAllFieldSync(IInspectorObjectSetup& setup, Predicate predicate, bool expand, bool readOnly)
        : _setup(setup), _predicate(std::move(predicate)), _expand(expand), _readOnly(readOnly) {}

    Synchonizing::SyncMode Mode() const override { return Synchonizing::SyncMode::GetAll; }
    Synchonizing::SyncIntent Intent() const override { return Synchonizing::SyncIntent::DataAccess; }
    String Name() const override { return String(); }
    std::vector<String> Names() const override { return {}; }
    Tessil::Value Value() const override { return Tessil::Value(); }
    Tessil::Value SyncValue(const String& name, const Tessil::Value& obj, const RuntimeClass& type,
                            Synchonizing::SyncFlag flag, const Tessil::Value& defaultValue) override;

private:
    IInspectorObjectSetup& _setup;
    Predicate _predicate;
    bool _expand;
    bool _readOnly;
};

class IInspectorObjectSetupExtensions {
public:
    // Declares every property of obj.
    static void AllField(IInspectorObjectSetup& setup, Synchonizing::ISyncObject& obj, bool expand = false,
                         bool readOnly = false);
    // Only the properties whose name the predicate takes.
    template <class P>
    requires std::is_invocable_r_v<bool, P, const String&>
    static void AllField(IInspectorObjectSetup& setup, Synchonizing::ISyncObject& obj, P&& predicate,
                         bool expand = false, bool readOnly = false) {
        AllFieldWhere(setup, obj, std::function<bool(const String&)>(std::forward<P>(predicate)), expand, readOnly);
    }

    // A field of the value's own class when it is present, otherwise of T.
    template <class T>
    static void Field(IInspectorObjectSetup& setup, const T& value, const ViewProperty& property) {
        setup.FieldOfType(Detail::ClassOfValue(value), property);
    }
    template <class T>
    static void FieldOf(IInspectorObjectSetup& setup, const ViewProperty& property) {
        setup.FieldOfType(Synchonizing::DeclaredClassOf<T>(), property);
    }

private:
    static void AllFieldWhere(IInspectorObjectSetup& setup, Synchonizing::ISyncObject& obj,
                              std::function<bool(const String&)> predicate, bool expand, bool readOnly);
};

}  // namespace Tessil::Views::Inspecting
