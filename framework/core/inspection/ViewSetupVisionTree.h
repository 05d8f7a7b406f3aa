#pragma once
// The tree view's set-up and the contracts of objects shown as tree nodes.
#include <cstdint>

#include "framework/core/inspection/ViewSetup.h"

namespace Tessil::Views::VisionTree {

inline constexpr const char* TessilNamespace = "Tessil.Views.VisionTree";

class IVisionTreeObjectSetup : public IViewObjectSetup {};

class IVisionTreeList : public Synchonizing::ISyncList, public IDropInCheck {};

class IVisionTreeNode : public Synchonizing::ISyncObject, public IDropInCheck {
public:
    virtual int32_t Count() const = 0;
    virtual void SyncNode(Synchonizing::IIndexSync& sync, Synchonizing::ISyncContext& context) = 0;
};

class IVisionTreeObject : public Synchonizing::ISyncObject {
public:
    virtual void SetupVisionTree(IVisionTreeObjectSetup& setup) = 0;
};

// Visits an object once in read-all mode and declares each property it reports.
class VisionTreeSetupAllFieldSync final : public Object, public Synchonizing::IPropertySync {
    TESSIL_CLASS(VisionTreeSetupAllFieldSync, Object)
    VisionTreeSetupAllFieldSync(IVisionTreeObjectSetup& setup, bool expand) : _setup(setup), _expand(expand) {}

    Synchonizing::SyncMode Mode() const override { return Synchonizing::SyncMode::GetAll; }
    Synchonizing::SyncIntent Intent() const override { return Synchonizing::SyncIntent::DataAccess; }
    String Name() const override { return String(); }
    std::vector<String> Names() const override { return {}; }
    Tessil::Value Value() const override { return Tessil::Value(); }
    Tessil::Value SyncValue(const String& name, const Tessil::Value& obj, const RuntimeClass& type,
                            Synchonizing::SyncFlag flag, const Tessil::Value& defaultValue) override;

private:
    IVisionTreeObjectSetup& _setup;
    bool _expand;
};

class IVisionTreeObjectSetupExtensions {
public:
    // Declares every property of obj.
    static void AllField(IVisionTreeObjectSetup& setup, Synchonizing::ISyncObject& obj, bool expand = false);

    // A field of the value's own class when it is present, otherwise of T.
    template <class T>
    static void Field(IVisionTreeObjectSetup& setup, const T& value, const ViewProperty& property) {
        setup.FieldOfType(Detail::ClassOfValue(value), property);
    }
    template <class T>
    static void FieldOf(IVisionTreeObjectSetup& setup, const ViewProperty& property) {
        setup.FieldOfType(Synchonizing::DeclaredClassOf<T>(), property);
    }
};

}  // namespace Tessil::Views::VisionTree
