#pragma once
// How objects are set up for the inspector and the tree view: the set-up a
// view hands to an object, and the display contracts the views look for.
#include <cstdint>

#include "framework/core/codecs/TextStatus.h"
#include "framework/core/inspection/SyncInterfaces.h"
#include "framework/core/inspection/ViewProperty.h"

namespace Tessil::Views {

class IViewObjectSetup : public Synchonizing::ISyncContext {
public:
    virtual int32_t ViewIndex() const = 0;
    // Declares one displayed field of the given class.
    virtual void FieldOfType(const RuntimeClass& type, const ViewProperty& property) = 0;
};

class IDescriptionDisplay {
public:
    virtual ~IDescriptionDisplay() = default;
    virtual String Description() const = 0;
};

// Whether a value dropped onto the object is taken, and in which form.
class IDropInCheck {
public:
    virtual ~IDropInCheck() = default;
    virtual bool DropInCheck(const Tessil::Value& value) = 0;
    virtual Tessil::Value DropInConvert(const Tessil::Value& value) = 0;
};

class IPreviewDisplay {
public:
    virtual ~IPreviewDisplay() = default;
    virtual String PreviewText() const = 0;
    virtual Tessil::Value PreviewIcon() const = 0;
};

class IPreviewEdit {
public:
    virtual ~IPreviewEdit() = default;
    virtual bool CanEditPreviewText() const = 0;
    virtual void SetPreviewText(const String& text, IViewObjectSetup* setup) = 0;
};

class ITextDisplay {
public:
    virtual ~ITextDisplay() = default;
    virtual String Text() const = 0;
    virtual Tessil::Value Icon() const = 0;
    virtual NodeQuery::TextStatus TextStatus() const = 0;
};

class ITextEdit : public ITextDisplay {
public:
    virtual bool CanEditText() const = 0;
    virtual void SetText(const String& text, IViewObjectSetup* setup) = 0;
};

namespace Detail {
template <class T>
const RuntimeClass& ClassOfValue(const T& value) {
    Tessil::Value v = Synchonizing::ToSyncValue(value);
    const RuntimeClass* c = v.GetClass();
    return c ? *c : Synchonizing::DeclaredClassOf<T>();
}
}  // namespace Detail

}  // namespace Tessil::Views
