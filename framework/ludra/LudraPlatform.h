#pragma once
// The script functions over the engine: pointer input, transforms, frame
// time, printing, cloning and destroying scene objects; and the formatter of
// the engine family, which gives twelve engine and widget types a type key
// so that scripts and other families can name them. Values of these types
// are never serialised: their members fail, except the callback's equality
// and exchange.
//
// Scene-object arguments are required and must be alive; the pointer's
// world positions need the engine's main camera. Each failure is thrown to
// the calling script.
#include <span>

#include "framework/core/base/IDataReader.h"
#include "framework/core/base/IDataWriter.h"
#include "framework/core/types/Exchange.h"
#include "framework/ludra/ScriptBinding.h"
#include "platform/engine/Math.h"

namespace Tessil::Extensions::Ludra {

inline constexpr const char* TessilNamespace = "Tessil.Extensions.Ludra";

using SceneObjectHandle = Platform::Handle<Platform::SceneObject>;

class LudraPlatform : public Object {
    TESSIL_CLASS(LudraPlatform, Object)

    static Platform::Vector3 GetMouseScreenPosition(const FunctionContextPtr& ctx);
    static Platform::Vector3 GetMouseWorldPosition(const FunctionContextPtr& ctx);
    static Platform::Vector3 GetMouseObjectPosition(const FunctionContextPtr& ctx, const SceneObjectHandle& obj);
    static bool GetMouseButtonDown(const FunctionContextPtr& ctx, int32_t button);
    static bool GetMouseButtonUp(const FunctionContextPtr& ctx, int32_t button);
    static bool GetMouseButton(const FunctionContextPtr& ctx, int32_t button);
    // Not built: raises not-implemented.
    static void SetParent(const FunctionContextPtr& ctx, const SceneObjectHandle& obj, const SceneObjectHandle& parent,
                          bool worldPositionStays);
    static void SetPosition(const FunctionContextPtr& ctx, const SceneObjectHandle& obj, Platform::Vector3 pos);
    static Platform::Vector3 GetPosition(const FunctionContextPtr& ctx, const SceneObjectHandle& obj);
    static void SetLocalPosition(const FunctionContextPtr& ctx, const SceneObjectHandle& obj, Platform::Vector3 pos);
    static Platform::Vector3 GetLocalPosition(const FunctionContextPtr& ctx, const SceneObjectHandle& obj);
    static void SetScale(const FunctionContextPtr& ctx, const SceneObjectHandle& obj, Platform::Vector3 scale);
    // Not built: raises not-implemented.
    static Platform::Vector3 GetScale(const FunctionContextPtr& ctx, const SceneObjectHandle& obj);
    // Any value's text form to the engine's debug log; never throws.
    static void Print(const FunctionContextPtr& ctx, const Value& message);
    static float DeltaTime(const FunctionContextPtr& ctx);
    // The object of the live component in the context's "MyObject", else none.
    static SceneObjectHandle GetMySceneObject(const FunctionContextPtr& ctx);
    static SceneObjectHandle Instantiate(const FunctionContextPtr& ctx, const SceneObjectHandle& Source);
    static void Destroy(const FunctionContextPtr& ctx, const SceneObjectHandle& obj);

    static std::span<const ScriptFunction> Functions();
};

// The engine family's types in registration order: X(Name, class descriptor).
#define TESSIL_LUDRA_PLATFORM_TYPES(X)                                            \
    X(Action, ::Tessil::BoxedDelegate<void()>::StaticClass())                     \
    X(SceneObject, ::Platform::SceneObject::StaticClass())                        \
    X(Vector3, ::Tessil::Extensions::Ludra::LudraPlatformFormatter::Vector3Class()) \
    X(Text, ::Platform::Text::StaticClass())                                      \
    X(Toggle, ::Platform::Toggle::StaticClass())                                  \
    X(Button, ::Platform::Button::StaticClass())                                  \
    X(Image, ::Platform::Image::StaticClass())                                    \
    X(IndexedImage, ::Tessil::LudraDez::IndexedImage::StaticClass())              \
    X(Slider, ::Platform::Slider::StaticClass())                                  \
    X(Sprite, ::Platform::Sprite::StaticClass())                                  \
    X(DigiImageGroup, ::Tessil::LudraDez::DigiImageGroup::StaticClass())          \
    X(ProgressBarComponent, ::Tessil::LudraDez::ProgressBarComponent::StaticClass())

// Registers "Platform/LudraPlatform.ktype" with the twelve types and the
// class, once per process. Its members have the registry's signatures; the
// view-model formatter calls those of the callback, scene-object and
// 3-vector kinds for such fields.
class LudraPlatformFormatter {
public:
    static constexpr const char* FamilyKey = "Platform/LudraPlatform.ktype";

    LudraPlatformFormatter() { Initialize(); }
    static void Initialize();

    // The descriptor of the engine's 3-vector, which is no framework object.
    static const RuntimeClass& Vector3Class();

#define TESSIL_LUDRA_MEMBERS(Name, Class)                                               \
    static Value Read##Name(IDataReader& reader);                                       \
    static void Write##Name(IDataWriter& writer, const Value& obj);                     \
    static Value Clone##Name(const Value& source, const Value& target, bool autoNew);   \
    static bool ObjectEquals##Name(const Value& obj1, const Value& obj2);               \
    static void Exchange##Name(const Value& obj, IExchange& ex);
    TESSIL_LUDRA_PLATFORM_TYPES(TESSIL_LUDRA_MEMBERS)
#undef TESSIL_LUDRA_MEMBERS

private:
    static inline bool _init = false;
};

}  // namespace Tessil::Extensions::Ludra
