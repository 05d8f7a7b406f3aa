/*
 * Keeps the table of component kinds that layout data may name, and makes scene object trees from
 * layout nodes with it. Each kind pairs a name with ways to add and find its component and with
 * the fields that write JSON values into it. LayoutBuilder first makes the objects and applies
 * their fields while LayoutBuild queues the references, then looks those references up by path,
 * and last hands the resulting links to a LayoutLinks component on the root. That order matters,
 * since a reference may lead to an object made later than its holder. Kinds must be registered
 * before a tree that uses them is built, as an unknown kind throws.
 */
#include "gui/shell/LayoutKinds.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DezComponent.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "game/views/CardImageComponent.h"
#include "gui/shell/AspectFitComponent.h"
#include "gui/shell/BlackFadeScreen.h"
#include "gui/shell/CommonDialogComponent.h"
#include "gui/shell/CountDownComponent.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/DebugWindowComponent.h"
#include "gui/shell/DoorComponent.h"
#include "gui/shell/GameLoadingComponent.h"
#include "gui/shell/Gui_MainUIBehavior.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/HaloEffect.h"
#include "gui/shell/HighlightCircleComponent.h"
#include "gui/shell/KeyEventPanel.h"
#include "gui/shell/LayoutComponents.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/LoadingLockComponent.h"
#include "gui/shell/Gui_HeaderBehavior.h"
#include "gui/shell/Gui_NaviBarBehavior.h"
#include "gui/shell/Gui_NaviBarItemBehavior.h"
#include "gui/shell/LogoAnimactionComponent.h"
#include "gui/shell/NormalButtonClick.h"
#include "gui/shell/NumTipsComponent.h"
#include "gui/shell/OkDialog.h"
#include "gui/shell/PasswordLoginRegisterComponent.h"
#include "gui/shell/PieceMessageWindowComponent.h"
#include "gui/shell/PEDestoryTimed.h"
#include "gui/shell/Projectile.h"
#include "gui/shell/ProjectileEffectScript.h"
#include "gui/shell/ReconnectDialog.h"
#include "gui/shell/ScenarioPanel.h"
#include "gui/shell/SettingComponent.h"
#include "gui/shell/SignalWeakComponent.h"
#include "gui/shell/SimpleLoginComponent.h"
#include "gui/shell/UIDragComponent.h"
#include "gui/shell/UIDragTargetComponent.h"
#include "gui/shell/ScreenDragComponent.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/shell/Gui_SpanVerticleLayoutBehavior.h"
#include "gui/shell/UiLogBehaviour.h"
#include "gui/shell/UserNameInput.h"
#include "gui/shell/ValueProgressComponent.h"
#include "gui/shell/VarnikAnalytics.h"
#include "gui/shell/YesNoDialog.h"
#include "gui/windows/FingerTips.h"
#include "gui/windows/PopUpWindows.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

using Json = nlohmann::json;
using namespace Platform;
using T = LayoutFieldType;

namespace {

using namespace LayoutFields;

// Expects a hexadecimal digit. Whatever is neither 0-9 nor a-f is counted from 'A', so 'F' gives
// 15 but 'G' would give 16: the text must have been checked before it comes here.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Joins the two digits at `at` and `at + 1` into a byte and scales it to 0..1: "80" gives 8 * 16 +
// 0 = 128, and 128 / 255 is about 0.502. Both positions must lie within the string.
float Channel(const std::string& s, size_t at) {
    return static_cast<float>(HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.0f;
}

// The four numbers stand in the order left, right, top, bottom, so [10, 20, 5, 0] leaves 10 on the
// left and 20 on the right.
Padding PaddingOf(const Json& v) {
    Padding p;
    p.Left = v[0].get<float>();
    p.Right = v[1].get<float>();
    p.Top = v[2].get<float>();
    p.Bottom = v[3].get<float>();
    return p;
}

// Enum fields: the names in declaration order map to the members.
template <class E>
struct Names {
    // A list of pairs and not a map, so that Choices gives the names in the order written and the
    // first entry can serve as the fallback in Of. It must not be empty.
    std::vector<std::pair<std::string, E>> List;
    // Choice passes these to the field's definition as the names the field accepts, so they come
    // from the same list that Of searches and the two cannot drift apart.
    std::vector<std::string> Choices() const {
        std::vector<std::string> out;
        for (const auto& [name, value] : List) out.push_back(name);
        return out;
    }
    // The match is exact, case included. The value must be a JSON string, as get_ref throws on
    // another type.
    E Of(const Json& v) const {
        const auto& s = v.get_ref<const std::string&>();
        for (const auto& [name, value] : List)
            if (name == s) return value;
        return List.front().second;  // the reader let only the names through
    }
};

// C is named by the caller and not deduced. That lets a pointer to a base's member, such as
// Graphic::GraphicColor, convert to a pointer to a member of the derived component.
template <class C>
LayoutFieldDef Col(std::string name, Color C::*member) {
    return Valued<C>(
        LayoutField<C>(std::move(name), T::Color, [member](C& c, const Json& v, LayoutBuild&) { c.*member = LayoutColor(v); }),
        member);
}
// E is deduced from both the member and the names, so a table for another enum does not compile.
// The setter holds its own copy of the names and does not depend on the table passed in.
template <class C, class E>
LayoutFieldDef Choice(std::string name, E C::*member, Names<E> names) {
    auto choices = names.Choices();
    return Valued<C>(LayoutField<C>(
                         std::move(name), T::Enum,
                         [member, names](C& c, const Json& v, LayoutBuild&) { c.*member = names.Of(v); }, std::move(choices)),
                     member);
}

// `f` sets its member through the component's setter: a copy reads back
// what the original reads (`get` of each).
template <class C, class G>
LayoutFieldDef ReadBack(LayoutFieldDef f, G get) {
    // Both components are cast to C without a check, so the field must belong to a kind whose
    // component is a C. The map from originals to copies is not used, because the values compared
    // this way are plain ones and lead to no other object.
    f.Same = [get](const Component& copy, const Component& original, const CopyMap&) {
        return get(static_cast<const C&>(copy)) == get(static_cast<const C&>(original));
    };
    return f;
}

// For components derived from Selectable. CanvasGroup has an `interactable` of its own and does
// not go through here.
template <class C>
LayoutFieldDef Interactable() {
    return Bool<C>("interactable", &Selectable::Interactable);
}
// The two fields shared by components derived from Graphic. They are put ahead of the component's
// own fields with With.
template <class C>
std::vector<LayoutFieldDef> GraphicFields() {
    return {Col<C>("color", &Graphic::GraphicColor), Bool<C>("raycastTarget", &Graphic::RaycastTarget)};
}
// Appends `b` after `a` and keeps the order within each. The order counts, because
// LayoutKinds::Apply sets fields in the order of the kind's list.
template <class C>
std::vector<LayoutFieldDef> With(std::vector<LayoutFieldDef> a, std::vector<LayoutFieldDef> b) {
    for (auto& f : b) a.push_back(std::move(f));
    return a;
}

// The tables from here on are filled when this source file's globals are initialised, and Choice
// copies them while the kinds are registered. Registration therefore has to run after that
// initialisation, or the copies would be empty.
const Names<RenderMode> RenderModes{{{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                     {"WorldSpace", RenderMode::WorldSpace}}};
const Names<TextAnchor> TextAnchors{{{"UpperLeft", TextAnchor::UpperLeft},
                                     {"UpperCenter", TextAnchor::UpperCenter},
                                     {"UpperRight", TextAnchor::UpperRight},
                                     {"MiddleLeft", TextAnchor::MiddleLeft},
                                     {"MiddleCenter", TextAnchor::MiddleCenter},
                                     {"MiddleRight", TextAnchor::MiddleRight},
                                     {"LowerLeft", TextAnchor::LowerLeft},
                                     {"LowerCenter", TextAnchor::LowerCenter},
                                     {"LowerRight", TextAnchor::LowerRight}}};
const Names<ImageType> ImageTypes{
    {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}}};
const Names<FillMethod> FillMethods{{{"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial90", FillMethod::Radial90},
                                     {"Radial180", FillMethod::Radial180},
                                     {"Radial360", FillMethod::Radial360}}};
const Names<ContentType> ContentTypes{{{"Standard", ContentType::Standard},
                                       {"IntegerNumber", ContentType::IntegerNumber},
                                       {"DecimalNumber", ContentType::DecimalNumber},
                                       {"Alphanumeric", ContentType::Alphanumeric},
                                       {"Password", ContentType::Password},
                                       {"Pin", ContentType::Pin}}};
const Names<GridConstraint> GridConstraints{{{"Flexible", GridConstraint::Flexible},
                                             {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                             {"FixedRowCount", GridConstraint::FixedRowCount}}};
const Names<CameraClearFlags> ClearFlags{{{"Skybox", CameraClearFlags::Skybox},
                                          {"SolidColor", CameraClearFlags::SolidColor},
                                          {"Depth", CameraClearFlags::Depth},
                                          {"Nothing", CameraClearFlags::Nothing}}};
const Names<Varnik::Functions::WindowLayers> WindowLayerNames{{{"Assist", Varnik::Functions::WindowLayers::Assist},
                                                               {"Normal", Varnik::Functions::WindowLayers::Normal},
                                                               {"Dialog", Varnik::Functions::WindowLayers::Dialog},
                                                               {"TopDialog", Varnik::Functions::WindowLayers::TopDialog}}};
using Digis = Tessil::LudraDez::DigiImageGroup;
const Names<Digis::AlignModes> AlignModes{
    {{"Left", Digis::AlignModes::Left}, {"Right", Digis::AlignModes::Right}, {"Center", Digis::AlignModes::Center}}};

// The padding is compared as an array of its four edges, so two paddings are the same only when
// each edge is exactly equal and the Padding type needs no comparison of its own.
template <class C>
std::vector<LayoutFieldDef> LayoutGroupFields() {
    return {ReadBack<C>(LayoutField<C>("padding", T::Vector4, [](C& c, const Json& v, LayoutBuild&) { c.Pad = PaddingOf(v); }),
                        [](const C& c) { return std::array{c.Pad.Left, c.Pad.Right, c.Pad.Top, c.Pad.Bottom}; })};
}

// The quoted names are what layout data is written with, and the member pointers are where the
// values go. Renaming a member is a change in the code alone, while renaming a quoted name also
// breaks each layout that uses it.
void AddEngineWidgets(LayoutKinds& kinds) {
    // The list after a Ref's member says which component of the object at the path is wanted: for
    // worldCamera the path names an object, and its Camera becomes the target.
    kinds.Add(LayoutKindOf<Canvas>(
        "Canvas", {Vec2<Canvas>("referenceResolution", &Canvas::ReferenceResolution),
                   Float<Canvas>("matchWidthOrHeight", &Canvas::MatchWidthOrHeight),
                   Int<Canvas>("sortingOrder", &Canvas::SortingOrder),
                   Bool<Canvas>("overrideSorting", &Canvas::OverrideSorting),
                   Choice<Canvas>("renderMode", &Canvas::Mode, RenderModes),
                   Ref<Canvas>("worldCamera", &Canvas::WorldCamera, {"Camera"}),
                   Float<Canvas>("planeDistance", &Canvas::PlaneDistance),
                   Str<Canvas>("sortingLayerName", &Canvas::SortingLayerName)}));
    // Its `interactable` is the group's own member, which is why the Selectable helper is not used
    // here.
    kinds.Add(LayoutKindOf<CanvasGroup>("CanvasGroup", {Float<CanvasGroup>("alpha", &CanvasGroup::Alpha),
                                                        Bool<CanvasGroup>("interactable", &CanvasGroup::Interactable),
                                                        Bool<CanvasGroup>("blocksRaycasts", &CanvasGroup::BlocksRaycasts),
                                                        Bool<CanvasGroup>("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups)}));
    kinds.Add(LayoutKindOf<Image>(
        "Image", With<Image>(GraphicFields<Image>(),
                             {SpriteOf<Image>("sprite", &Image::SpriteAsset), Choice<Image>("type", &Image::Type, ImageTypes),
                              Choice<Image>("fillMethod", &Image::Fill, FillMethods),
                              Int<Image>("fillOrigin", &Image::FillOrigin), Bool<Image>("fillClockwise", &Image::FillClockwise),
                              ReadBack<Image>(LayoutField<Image>("fillAmount", T::Float,
                                                                 [](Image& c, const Json& v, LayoutBuild&) {
                                                                     // The amount is written through its setter and not
                                                                     // through a member pointer, so ReadBack compares
                                                                     // what the getter returns. It comes after the type,
                                                                     // the fill method and the origin, which are then
                                                                     // already set.
                                                                     c.SetFillAmount(v.get<float>());
                                                                 }),
                                              [](const Image& c) { return c.FillAmount(); }),
                              Bool<Image>("preserveAspect", &Image::PreserveAspect)})));
    // `text` stands before `textKey`, so the literal content is already in place when the key is
    // recorded.
    kinds.Add(LayoutKindOf<Text>(
        "Text", With<Text>(GraphicFields<Text>(),
                           {Str<Text>("text", &Text::Content),
                            // Looked up when the copy wakes, over any literal text: the key is
                            // held by the object's LayoutText, which copies with it.
                            ReadBack<Text>(LayoutField<Text>("textKey", T::TextKey,
                                                             [](Text& c, const Json& v, LayoutBuild&) {
                                                                 // The key goes to a second component on the same
                                                                 // object and not into the Text. Applying this field
                                                                 // thus adds a component, and the Text must already
                                                                 // have its owner.
                                                                 c.Owner()->AddComponent<LayoutText>(v.get<std::string>());
                                                             }),
                                           [](const Text& c) {
                                               // Reads the key from the LayoutText beside the Text.
                                               // A text without one counts as having an empty key,
                                               // so a copy and an original that both have none
                                               // compare equal.
                                               auto key = c.GetComponent<LayoutText>();
                                               return key ? key->Key : std::string();
                                           }),
                            Str<Text>("font", &Text::FontKey), Int<Text>("fontSize", &Text::FontSize),
                            Choice<Text>("alignment", &Text::Alignment, TextAnchors), Bool<Text>("richText", &Text::RichText)})));
    kinds.Add(LayoutKindOf<Button>("Button", {Interactable<Button>()}));
    kinds.Add(LayoutKindOf<ToggleGroup>("ToggleGroup", {Bool<ToggleGroup>("allowSwitchOff", &ToggleGroup::AllowSwitchOff)}));
    {
        // Built by hand and not with Ref because the target goes through SetGroup instead of into
        // a member, and because it must wait for waking: the `true` at the end of AddRef marks the
        // link as one to set then. The kind is given both to AddRef, which needs it to pick the
        // component, and to the field's definition.
        auto group = LayoutField<Toggle>(
            "group", T::Ref,
            [](Toggle& c, const Json& v, LayoutBuild& b) {
                // Joined when the copy wakes: a template's group lists no toggles.
                b.AddRef(c.Self<Component>(), v.get<std::string>(), {"ToggleGroup"},
                         [](Component& holder, const std::shared_ptr<EngineObject>& target) {
                             // The holder is the toggle that queued the reference, so the static
                             // cast holds. The target is cast with a check, and one that is no
                             // ToggleGroup arrives as null.
                             static_cast<Toggle&>(holder).SetGroup(std::dynamic_pointer_cast<ToggleGroup>(target));
                         },
                         true);
            },
            {}, {"ToggleGroup"});
        kinds.Add(LayoutKindOf<Toggle>(
            "Toggle", {Interactable<Toggle>(),
                       ReadBack<Toggle>(LayoutField<Toggle>("isOn", T::Bool,
                                                            [](Toggle& c, const Json& v, LayoutBuild&) {
                                                                // Set while the toggle is still outside any group,
                                                                // since the group is joined later through a link.
                                                                // Listeners are not told, because filling in a
                                                                // layout is not a change made by the player.
                                                                c.SetIsOnWithoutNotify(v.get<bool>());
                                                            }),
                                        [](const Toggle& c) { return c.IsOn(); }),
                       std::move(group)}));
    }
    // The placeholder may be a Text or an Image. TargetOf tries the kinds in the order listed, so
    // an object that carries both gives its Text.
    kinds.Add(LayoutKindOf<InputField>(
        "InputField", {Interactable<InputField>(), Choice<InputField>("contentType", &InputField::Type, ContentTypes),
                       Int<InputField>("characterLimit", &InputField::CharacterLimit),
                       Valued<InputField>(LayoutField<InputField>("asteriskChar", T::Char,
                                                                  [](InputField& c, const Json& v, LayoutBuild&) {
                                                                      // Keeps the first char of the string: "*" gives '*'.
                                                                      // On an empty string the index reads the terminating
                                                                      // null character.
                                                                      c.AsteriskChar = v.get_ref<const std::string&>()[0];
                                                                  }),
                                          &InputField::AsteriskChar),
                       Ref<InputField>("textComponent", &InputField::TextComponent, {"Text"}),
                       Ref<InputField>("placeholder", &InputField::Placeholder, {"Text", "Image"}),
                       ReadBack<InputField>(LayoutField<InputField>("text", T::String,
                                                                    [](InputField& c, const Json& v, LayoutBuild&) {
                                                                        // Comes after contentType and characterLimit in the
                                                                        // list, so the field's own rules are set before its
                                                                        // text is.
                                                                        c.SetTextWithoutNotify(v.get<std::string>());
                                                                    }),
                                            [](const InputField& c) { return c.GetText(); })}));
    // The two bounds and wholeNumbers stand before `value` on purpose. Apply follows this list and
    // not the order in the data, so with a range of 0 to 200 and a value of 150, SetValue runs
    // when the range is already there. Moving `value` up would have it meet the default range.
    kinds.Add(LayoutKindOf<Slider>(
        "Slider", {Interactable<Slider>(), Float<Slider>("minValue", &Slider::MinValue), Float<Slider>("maxValue", &Slider::MaxValue),
                   Bool<Slider>("wholeNumbers", &Slider::WholeNumbers),
                   ReadBack<Slider>(LayoutField<Slider>("value", T::Float,
                                                        [](Slider& c, const Json& v, LayoutBuild&) { c.SetValue(v.get<float>()); }),
                                    [](const Slider& c) { return c.Value(); })}));
    // "RectTransform" is no kind registered here. TargetOf knows the name and fetches that
    // component itself.
    kinds.Add(LayoutKindOf<ScrollRect>(
        "ScrollRect", {Ref<ScrollRect>("content", &ScrollRect::Content, {"RectTransform"}),
                       Bool<ScrollRect>("horizontal", &ScrollRect::Horizontal), Bool<ScrollRect>("vertical", &ScrollRect::Vertical),
                       ReadBack<ScrollRect>(LayoutField<ScrollRect>("normalizedPosition", T::Vector2,
                                                                    [](ScrollRect& c, const Json& v, LayoutBuild&) {
                                                                        c.SetNormalizedPosition(LayoutVector2(v));
                                                                    }),
                                            [](const ScrollRect& c) { return c.NormalizedPosition(); })}));
    kinds.Add(LayoutKindOf<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", With<HorizontalLayoutGroup>(LayoutGroupFields<HorizontalLayoutGroup>(),
                                                             {Float<HorizontalLayoutGroup>("spacing", &HorizontalLayoutGroup::Spacing)})));
    kinds.Add(LayoutKindOf<VerticalLayoutGroup>(
        "VerticalLayoutGroup", With<VerticalLayoutGroup>(LayoutGroupFields<VerticalLayoutGroup>(),
                                                         {Float<VerticalLayoutGroup>("spacing", &VerticalLayoutGroup::Spacing)})));
    // `spacing` is a pair of numbers here, for the two directions of the grid, while the
    // horizontal and vertical groups take a single number under the same name. A field's type
    // belongs to its kind, not to its name.
    kinds.Add(LayoutKindOf<GridLayoutGroup>(
        "GridLayoutGroup",
        With<GridLayoutGroup>(LayoutGroupFields<GridLayoutGroup>(),
                              {Vec2<GridLayoutGroup>("cellSize", &GridLayoutGroup::CellSize),
                               Vec2<GridLayoutGroup>("spacing", &GridLayoutGroup::Spacing),
                               Choice<GridLayoutGroup>("constraint", &GridLayoutGroup::Constraint, GridConstraints),
                               Int<GridLayoutGroup>("constraintCount", &GridLayoutGroup::ConstraintCount)})));
    // Its colour is a member of its own and not the one from Graphic, so GraphicFields does not
    // apply and the field is declared directly.
    kinds.Add(LayoutKindOf<SpriteRenderer>(
        "SpriteRenderer", {SpriteOf<SpriteRenderer>("sprite", &SpriteRenderer::SpriteAsset),
                           Col<SpriteRenderer>("color", &SpriteRenderer::SpriteColor),
                           Bool<SpriteRenderer>("flipX", &SpriteRenderer::FlipX), Bool<SpriteRenderer>("flipY", &SpriteRenderer::FlipY),
                           Str<SpriteRenderer>("sortingLayerName", &SpriteRenderer::SortingLayerName),
                           Int<SpriteRenderer>("sortingOrder", &SpriteRenderer::SortingOrder)}));
    kinds.Add(LayoutKindOf<Camera>(
        "Camera", {Float<Camera>("orthographicSize", &Camera::OrthographicSize), Float<Camera>("depth", &Camera::Depth),
                   Choice<Camera>("clearFlags", &Camera::ClearFlags, ClearFlags),
                   Col<Camera>("backgroundColor", &Camera::BackgroundColor), Int<Camera>("cullingMask", &Camera::CullingMask),
                   Valued<Camera>(LayoutField<Camera>("viewportRect", T::Vector4,
                                                      [](Camera& c, const Json& v, LayoutBuild&) {
                                                          c.ViewportRect = Rect(v[0].get<float>(), v[1].get<float>(),
                                                                                v[2].get<float>(), v[3].get<float>());
                                                      }),
                                  &Camera::ViewportRect)}));
}

void AddFrameworkComponents(LayoutKinds& kinds) {
    using namespace Tessil::LudraDez;
    kinds.Add(LayoutKindOf<DezTreeComponent>("DezTreeComponent", {TStr<DezTreeComponent>("id", &DezTreeComponent::Id)}));
    kinds.Add(LayoutKindOf<DezComponent>(
        "DezComponent", {TStr<DezComponent>("id", &DezComponent::Id), TStr<DezComponent>("class", &DezComponent::Class),
                         TStr<DezComponent>("tag", &DezComponent::Tag),
                         Valued<DezComponent>(LayoutField<DezComponent>("binds", T::Strings,
                                                                        [](DezComponent& c, const Json& v, LayoutBuild&) {
                                                                            c.Binds = v.get<std::vector<std::string>>();
                                                                        }),
                                              &DezComponent::Binds),
                         Bool<DezComponent>("autoActiveBind", &DezComponent::AutoActiveBind),
                         Bool<DezComponent>("autoEnabledBind", &DezComponent::AutoEnabledBind),
                         Ref<DezComponent>("tree", &DezComponent::Tree, {"DezTreeComponent"})}));
    // An empty kind list makes the object itself the target, as for fullSlider, while {"Image"}
    // asks for a component on it. Kinds are looked up by name when references are resolved, so
    // percentDigi may name DigiImageGroup although that kind is registered further down.
    kinds.Add(LayoutKindOf<ProgressBarComponent>(
        "ProgressBarComponent", {Ref<ProgressBarComponent>("slider", &ProgressBarComponent::Slider, {"Image"}),
                                 Ref<ProgressBarComponent>("fullSlider", &ProgressBarComponent::FullSlider, {}),
                                 Ref<ProgressBarComponent>("backGround", &ProgressBarComponent::BackGround, {}),
                                 Ref<ProgressBarComponent>("arrow", &ProgressBarComponent::Arrow, {}),
                                 Ref<ProgressBarComponent>("lightImg", &ProgressBarComponent::LightImg, {"Image"}),
                                 Ref<ProgressBarComponent>("percentTxt", &ProgressBarComponent::PercentTxt, {"Text"}),
                                 Ref<ProgressBarComponent>("percentDigi", &ProgressBarComponent::PercentDigi, {"DigiImageGroup"}),
                                 Bool<ProgressBarComponent>("disableLightOnFull", &ProgressBarComponent::DisableLightOnFull)}));
    // Started as a plain list because the sprite fields are appended from the table below before
    // the kind is made.
    std::vector<LayoutFieldDef> digi = {
        Col<DigiImageGroup>("zeroColor", &DigiImageGroup::ZeroColor),
        Ref<DigiImageGroup>("imageSample", &DigiImageGroup::ImageSample, {"Image"}),
        Float<DigiImageGroup>("width", &DigiImageGroup::Width),
        Choice<DigiImageGroup>("alignMode", &DigiImageGroup::AlignMode, AlignModes),
        Col<DigiImageGroup>("initialColor", &DigiImageGroup::InitialColor),
        TStr<DigiImageGroup>("initialText", &DigiImageGroup::InitialText)};
    // Pairs each field name with the member that takes its sprite. A new glyph needs one more row
    // here and no further code.
    const std::pair<const char*, std::shared_ptr<Sprite> DigiImageGroup::*> digiSprites[] = {
        {"number0", &DigiImageGroup::Number0}, {"number1", &DigiImageGroup::Number1},
        {"number2", &DigiImageGroup::Number2}, {"number3", &DigiImageGroup::Number3},
        {"number4", &DigiImageGroup::Number4}, {"number5", &DigiImageGroup::Number5},
        {"number6", &DigiImageGroup::Number6}, {"number7", &DigiImageGroup::Number7},
        {"number8", &DigiImageGroup::Number8}, {"number9", &DigiImageGroup::Number9},
        {"symbolPlus", &DigiImageGroup::SymbolPlus}, {"symbolMinus", &DigiImageGroup::SymbolMinus},
        {"symbolSlash", &DigiImageGroup::SymbolSlash}, {"symbolColon", &DigiImageGroup::SymbolColon},
        {"symbolDot", &DigiImageGroup::SymbolDot}, {"symbolComma", &DigiImageGroup::SymbolComma},
        {"symbolBracketLeft", &DigiImageGroup::SymbolBracketLeft}, {"symbolBracketRight", &DigiImageGroup::SymbolBracketRight},
        {"symbolPercent", &DigiImageGroup::SymbolPercent}, {"symbolSpace", &DigiImageGroup::SymbolSpace}};
    // The member pointer differs per row but the sprite field is otherwise the same, so one loop
    // declares all twenty: ten digits and ten symbols.
    for (const auto& [name, member] : digiSprites) digi.push_back(SpriteOf<DigiImageGroup>(name, member));
    kinds.Add(LayoutKindOf<DigiImageGroup>("DigiImageGroup", std::move(digi)));

    // Unlike DigiImageGroup this one draws through a SpriteRenderer, and its table below holds
    // digits without symbols.
    std::vector<LayoutFieldDef> digiSprite = {
        SpriteOf<DigiSprite>("fontCombo", &DigiSprite::Font_Combo),
        Ref<DigiSprite>("digiFontImage", &DigiSprite::DigiFontImage, {"SpriteRenderer"}),
        Int<DigiSprite>("initValue", &DigiSprite::InitValue)};
    const std::pair<const char*, std::shared_ptr<Sprite> DigiSprite::*> digitSprites[] = {
        {"number0", &DigiSprite::Number0}, {"number1", &DigiSprite::Number1}, {"number2", &DigiSprite::Number2},
        {"number3", &DigiSprite::Number3}, {"number4", &DigiSprite::Number4}, {"number5", &DigiSprite::Number5},
        {"number6", &DigiSprite::Number6}, {"number7", &DigiSprite::Number7}, {"number8", &DigiSprite::Number8},
        {"number9", &DigiSprite::Number9}};
    for (const auto& [name, member] : digitSprites) digiSprite.push_back(SpriteOf<DigiSprite>(name, member));
    // The list is moved into the kind, so fields have to be appended before this line.
    kinds.Add(LayoutKindOf<DigiSprite>("DigiSprite", std::move(digiSprite)));

    kinds.Add(LayoutKindOf<IndexedImage>(
        "IndexedImage", {SpritesOf<IndexedImage>("sprites", &IndexedImage::sprites),
                         Int<IndexedImage>("currentSprite", &IndexedImage::currentSprite)}));
}

void AddWindowComponents(LayoutKinds& kinds) {
    using Varnik::Views::PopUpWindowComponent;
    using Varnik::Views::WindowManagerComponent;
    kinds.Add(LayoutKindOf<PopUpWindowComponent>(
        "PopUpWindowComponent",
        {Vec2<PopUpWindowComponent>("windowPopup", &PopUpWindowComponent::WindowPopup),
         Float<PopUpWindowComponent>("openWindowDuration", &PopUpWindowComponent::OpenWindowDuration),
         Float<PopUpWindowComponent>("closeWindowDuration", &PopUpWindowComponent::CloseWindowDuration),
         Bool<PopUpWindowComponent>("disableMask", &PopUpWindowComponent::DisableMask),
         Bool<PopUpWindowComponent>("maskTransparent", &PopUpWindowComponent::MaskTransparent),
         Bool<PopUpWindowComponent>("aeraClickClose", &PopUpWindowComponent::AeraClickClose),
         Bool<PopUpWindowComponent>("delayClose", &PopUpWindowComponent::DelayClose),
         Choice<PopUpWindowComponent>("layer", &PopUpWindowComponent::Layer, WindowLayerNames),
         Bool<PopUpWindowComponent>("soundOpen", &PopUpWindowComponent::SoundOpen),
         Bool<PopUpWindowComponent>("soundClose", &PopUpWindowComponent::SoundClose)}));
    // Has no fields, yet must be registered: MakeOne throws for a kind it cannot find, even when
    // the data gives it nothing to set.
    kinds.Add(LayoutKindOf<WindowManagerComponent>("WindowManagerComponent", {}));
}

// The card picture widget finds its image and badge by the children's names;
// its one field is the sprite of the card's back.
void AddViewComponents(LayoutKinds& kinds) {
    using Varnik::Views::CardImageComponent;
    kinds.Add(LayoutKindOf<CardImageComponent>("CardImageComponent",
                                               {SpriteOf<CardImageComponent>("cardBack", &CardImageComponent::CardBack)}));
}

// The effect templates' parts: particles and sound, the projectile's script
// with its body, trails and impact (objects of the same layout, which each
// copy re-points into itself), and the two markers.
void AddEffectComponents(LayoutKinds& kinds) {
    using Platform::AudioSource;
    using Platform::ParticleSystem;
    kinds.Add(LayoutKindOf<ParticleSystem>(
        "ParticleSystem",
        {Bool<ParticleSystem>("playOnAwake", &ParticleSystem::PlayOnAwake), Bool<ParticleSystem>("loop", &ParticleSystem::Loop),
         Float<ParticleSystem>("duration", &ParticleSystem::Duration),
         Float<ParticleSystem>("emissionRate", &ParticleSystem::EmissionRate),
         Float<ParticleSystem>("startLifetime", &ParticleSystem::StartLifetime),
         Int<ParticleSystem>("maxParticles", &ParticleSystem::MaxParticles),
         Float<ParticleSystem>("startSpeed", &ParticleSystem::StartSpeed),
         Float<ParticleSystem>("startSize", &ParticleSystem::StartSize),
         Col<ParticleSystem>("startColor", &ParticleSystem::StartColor),
         SpriteOf<ParticleSystem>("sprite", &ParticleSystem::SpriteAsset),
         Str<ParticleSystem>("sortingLayerName", &ParticleSystem::SortingLayerName),
         Int<ParticleSystem>("sortingOrder", &ParticleSystem::SortingOrder)}));
    // The clip is looked up through the build while the field is applied. It does not wait for the
    // other objects as a Ref does, because it comes from a catalogue and not from the tree.
    kinds.Add(LayoutKindOf<AudioSource>(
        "AudioSource",
        {Valued<AudioSource>(LayoutField<AudioSource>("clip", T::ClipKey,
                                                      [](AudioSource& c, const Json& v, LayoutBuild& b) {
                                                          const auto& key = v.get_ref<const std::string&>();
                                                          // Without a catalogue the clip is still named, of unknown length.
                                                          c.Clip = b.Clip(key);
                                                          if (!c.Clip) c.Clip = std::make_shared<AudioClip>(key, 0.0f);
                                                      }),
                             &AudioSource::Clip),
         Float<AudioSource>("volume", &AudioSource::Volume), Bool<AudioSource>("mute", &AudioSource::Mute),
         Bool<AudioSource>("loop", &AudioSource::Loop), Bool<AudioSource>("playOnAwake", &AudioSource::PlayOnAwake)}));
    // These components define their kind beside their own code, so a new field is added there and
    // this list stays as it is. The same holds for the other lines that call LayoutKind().
    kinds.Add(Projectile::LayoutKind());
    kinds.Add(PEDestoryTimed::LayoutKind());
    kinds.Add(ProjectileEffectScript::LayoutKind());
}

// The camera's fitting to the game's aspect band; it fits when its copy wakes,
// after every field is set.
void AddCameraComponents(LayoutKinds& kinds) { kinds.Add(AspectFitComponent::LayoutKind()); }

// The common dialogs and the small widgets the scenes reuse.
void AddDialogComponents(LayoutKinds& kinds) {
    // A component that defines its kind still has to be listed in one of these functions. Without
    // its line, a layout that names the kind cannot be built, as MakeOne throws.
    kinds.Add(OkDialog::LayoutKind());
    kinds.Add(YesNoDialog::LayoutKind());
    kinds.Add(CommonDialogComponent::LayoutKind());
    kinds.Add(NumTipsComponent::LayoutKind());
    kinds.Add(NormalButtonClick::LayoutKind());
    kinds.Add(ValueProgressComponent::LayoutKind());
    kinds.Add(UiLogBehaviour::LayoutKind());
}

// The login screens of the boot scene and the two panels that watch the
// game connection.
void AddLoginComponents(LayoutKinds& kinds) {
    kinds.Add(SimpleLoginComponent::LayoutKind());
    kinds.Add(PasswordLoginRegisterComponent::LayoutKind());
    kinds.Add(UserNameInput::LayoutKind());
    kinds.Add(ReconnectDialog::LayoutKind());
    kinds.Add(SignalWeakComponent::LayoutKind());
    kinds.Add(CountDownComponent::LayoutKind());
}

// The logo, the loading screen, the scene doors, the loading lock and the
// black fade screen. The fade screen takes its own object's image.
void AddLoadingComponents(LayoutKinds& kinds) {
    kinds.Add(LogoAnimactionComponent::LayoutKind());
    kinds.Add(GameLoadingComponent::LayoutKind());
    kinds.Add(DoorComponent::LayoutKind());
    kinds.Add(LoadingLockComponent::LayoutKind());
    kinds.Add(BlackFadeScreen::LayoutKind());
}

// The main UI's root and the counters the gains fly into (each flying icon
// is a copy of its target), with the places some of them fly from.
void AddMainUIComponents(LayoutKinds& kinds) {
    kinds.Add(Gui_MainUIBehavior::LayoutKind());
    kinds.Add(CurrencyFlyEffectComponent::LayoutKind());
}

// The settings panel, the carousel drag, the analytics reports and the
// developer windows.
void AddSettingComponents(LayoutKinds& kinds) {
    kinds.Add(UIDragTargetComponent::LayoutKind());
    kinds.Add(UIDragComponent::LayoutKind());
    kinds.Add(VarnikAnalytics::LayoutKind());
    kinds.Add(SettingComponent::LayoutKind());
    kinds.Add(SettingPanelHolder::LayoutKind());
    kinds.Add(DezDebugComponent::LayoutKind());
    kinds.Add(DebugWindowComponent::LayoutKind());
}

// The main UI's page strip, its scrolling pages and the span layout. The
// strip's bar is any component on the named object that can follow it; the
// blocker's template is a hidden object of the layout.
void AddPageStripComponents(LayoutKinds& kinds) {
    kinds.Add(ScreenDragPageComponent::LayoutKind());
    kinds.Add(ScreenDragComponent::LayoutKind());
    kinds.Add(Gui_SpanBehavior::LayoutKind());
    kinds.Add(Gui_SpanVerticleLayoutBehavior::LayoutKind());
}

// The main UI's header and navigation bar.
void AddHeaderAndNaviBarComponents(LayoutKinds& kinds) {
    kinds.Add(Gui_HeaderBehavior::LayoutKind());
    kinds.Add(Gui_NaviBarItemBehavior::LayoutKind());
    kinds.Add(Gui_NaviBarHighLightBehavior::LayoutKind());
    kinds.Add(Gui_NaviBarBehavior::LayoutKind());
}

// The tutorial overlays: the guide dialog and the piece window (each beside
// its pop-up window), the highlight circle, the story picture, the key-event
// banner, the halo, and the pointing fingers, whose finger is a template of
// its own named by its resource path.
void AddTutorialComponents(LayoutKinds& kinds) {
    using Varnik::Views::FingerTipsComponent;
    kinds.Add(GuideDialog::LayoutKind());
    kinds.Add(PieceMessageWindowComponent::LayoutKind());
    kinds.Add(HighlightCircleComponent::LayoutKind());
    kinds.Add(ScenarioPanel::LayoutKind());
    kinds.Add(KeyEventPanel::LayoutKind());
    kinds.Add(HaloEffect::LayoutKind());
    // guideFingerWindow has an empty kind list, so the link carries the scene object at the path
    // and not one of its components. The template, in contrast, is named by a string and is
    // fetched while the field is applied.
    kinds.Add(LayoutKindOf<FingerTipsComponent>(
        "FingerTipsComponent",
        {Ref<FingerTipsComponent>("guideFingerWindow", &FingerTipsComponent::GuideFingerWindow, {}),
         Valued<FingerTipsComponent>(
             LayoutField<FingerTipsComponent>("fingerTemplate", T::String,
                                              [](FingerTipsComponent& c, const Json& v, LayoutBuild& b) {
                                                  // The engine's template, made on first use; none leaves no finger.
                                                  c.FingerTemplate = b.GetEngine().Templates().TryGet(v.get<std::string>());
                                              }),
             &FingerTipsComponent::FingerTemplate)}));
}
}  // namespace

// Reads "#RRGGBB" or "#RRGGBBAA", skipping the first character without looking at it. "#FF8000"
// gives 1, about 0.502 and 0 with full alpha, while nine characters take the alpha from positions
// 7 and 8. The text must be 7 or 9 characters long, which has to be checked beforehand.
Color LayoutColor(const Json& v) {
    const auto& s = v.get_ref<const std::string&>();
    return Color(Channel(s, 1), Channel(s, 3), Channel(s, 5), s.size() == 9 ? Channel(s, 7) : 1.0f);
}

// Indexing a const Json array does no range check, so the value must already be known to hold at
// least two numbers, or three for the function below.
Vector2 LayoutVector2(const Json& v) { return Vector2(v[0].get<float>(), v[1].get<float>()); }
Vector3 LayoutVector3(const Json& v) { return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>()); }

// Queues the reference and looks nothing up: the object at the path may not exist yet. The queue
// is read by index in ResolveRefs and cleared after that.
void LayoutBuild::AddRef(const std::shared_ptr<Component>& holder, std::string path,
                         std::vector<std::string> targetKinds, RefSetter set, bool atWake) {
    _refs.push_back(Ref{holder, std::move(path), std::move(targetKinds), std::move(set), atWake});
}

// Filled inside the initialiser of a local static, so the first caller pays for the registration
// and no caller sees a half-filled table. Code that runs during registration, such as a
// component's LayoutKind(), must not call Global, because entering the initialiser again is
// undefined.
LayoutKinds& LayoutKinds::Global() {
    static LayoutKinds kinds = [] {
        LayoutKinds k;
        RegisterShellLayoutKinds(k);
        return k;
    }();
    return kinds;
}

// A kind needs both functions: Add makes the component on an object, and Get finds it there when a
// reference asks for it. The schema part is copied out of the fields before the kind itself is
// moved away.
void LayoutKinds::Add(LayoutKindDef kind) {
    if (!kind.Add || !kind.Get) throw Tessil::InvalidOperationException("Layout kind \"" + kind.Name + "\" cannot be added.");
    LayoutKindSchema schema;
    schema.Name = kind.Name;
    for (const auto& f : kind.Fields) schema.Fields.push_back(f.Schema);
    // Goes first so that a refused name leaves _kinds untouched and the schema and the kinds keep
    // matching each other.
    _schema.AddKind(std::move(schema));  // refuses a second kind of the name
    _kinds.push_back(std::move(kind));
}

// Gives null for an unknown name. The pointer leads into _kinds and is also kept in pending kinds,
// so it must stay valid for as long as those are used.
const LayoutKindDef* LayoutKinds::Find(std::string_view name) const {
    for (const auto& k : _kinds)
        if (k.Name == name) return &k;
    return nullptr;
}

// Adds the component first and then sets its fields on it. A field the data does not mention is
// left alone and keeps the component's default.
void LayoutKinds::Apply(const LayoutKindDef& kind, const LayoutComponent& data, SceneObject& obj,
                        LayoutBuild& build) const {
    auto component = kind.Add(obj);
    // Walks the kind's fields and not the data's, which makes the order of setting the same for
    // each layout. Some kinds rely on it, such as Slider, whose range is set before its value.
    for (const auto& field : kind.Fields)
        if (const auto* value = data.Find(field.Schema.Name)) field.Apply(*component, value->Value, build);
}

// The order of `kinds` is the order of preference: the first one present on the object wins. A
// name that is not registered is passed over like a component that is missing, and null comes back
// when none fits.
std::shared_ptr<EngineObject> LayoutKinds::TargetOf(SceneObject& target, const std::vector<std::string>& kinds) const {
    if (kinds.empty()) return target.shared_from_this();
    for (const auto& name : kinds) {
        std::shared_ptr<EngineObject> what;
        if (name == "RectTransform") what = target.GetComponent<RectTransform>();
        else if (const LayoutKindDef* kind = Find(name)) what = kind->Get(target);
        if (what) return what;
    }
    return nullptr;
}

// The objects of a made tree by path, as SceneObject::Find finds them, with
// each object's children indexed by name on first use: many references to
// objects of many children resolve in about the length of their paths,
// where Find looks through the children at every step. A child made after
// its parent was indexed is still found, by a look through them.
class LayoutObjectPaths {
public:
    explicit LayoutObjectPaths(SceneObject& root) : _root(root) {}

    // "" is the root.
    std::shared_ptr<SceneObject> Find(std::string_view path) {
        if (path.empty()) return _root.shared_from_this();
        SceneObject* at = &_root;
        std::string_view step;
        // Each turn takes one step off the path: "Panel/Icon" looks for Panel under the root and
        // then for Icon under Panel. A step that cannot be read or a name that is not found ends
        // the search with null, never with the object reached so far.
        while (!path.empty()) {
            if (!NextLayoutPathStep(path, step)) return nullptr;
            at = Child(*at, step);
            if (!at) return nullptr;
        }
        return at->shared_from_this();
    }

private:
    SceneObject* Child(const SceneObject& parent, std::string_view name) {
        // A few children are quicker to look through than to index.
        constexpr size_t Indexed = 8;
        // A parent with eight children is looked through, and one with nine is indexed.
        if (parent.Children().size() > Indexed) {
            // try_emplace makes the entry once per parent and reports through `fresh` whether it
            // is new, so the children are listed on the first visit and looked up by hash after
            // that.
            auto [it, fresh] = _byParent.try_emplace(&parent);
            // Children that are no longer alive are left out, so that a destroyed object cannot
            // hide a living one of the same name.
            if (fresh)
                for (const auto& child : parent.Children())
                    if (child->IsAlive()) it->second.emplace(child->NameText(), child.get());  // the first of a name stays
            if (auto found = it->second.find(name); found != it->second.end()) return found->second;
        }
        return parent.FindChild(name).get();
    }

    SceneObject& _root;
    // The keys are string views and the values plain pointers, and neither owns anything. Objects
    // of the tree must not be renamed or destroyed while this index is in use, so it is kept just
    // for a run of lookups.
    std::unordered_map<const SceneObject*, std::unordered_map<std::string_view, SceneObject*>> _byParent;
};

// Resolves the whole queue in one go. With `late` null, a reference whose object lacks the wanted
// component is dropped.
void LayoutKinds::ResolveRefs(SceneObject& root, LayoutBuild& build, std::vector<LayoutLink>& links,
                              std::vector<LayoutLateRef>* late) const {
    LayoutObjectPaths paths(root);
    ResolveRefs(paths, build, 0, build._refs.size(), links, late);
    // Empties the queue so that the same build can collect references for another tree without
    // bringing these along.
    build._refs.clear();
}

// Works on the half-open range from `from` to `to`, which lets Step spread a long queue over
// several calls. Nothing is set on the holders here; the results are links for LayoutLinks to set.
void LayoutKinds::ResolveRefs(LayoutObjectPaths& paths, const LayoutBuild& build, size_t from, size_t to,
                              std::vector<LayoutLink>& links, std::vector<LayoutLateRef>* late) const {
    for (size_t i = from; i < to; ++i) {
        const auto& ref = build._refs[i];
        auto target = paths.Find(ref.Path);
        if (!target) continue;  // the reader checked every path
        // The object may be there while its component is not, as when that component's kind was
        // put off in a detached tree. Such a reference is noted in `late` with its path, for
        // ResolveLate to try again on a tree that has the component.
        if (auto what = TargetOf(*target, ref.TargetKinds))
            links.push_back(LayoutLink{Handle<Component>(ref.Holder), Handle<EngineObject>(what), ref.Set, ref.AtWake});
        else if (late)
            late->push_back(LayoutLateRef{Handle<Component>(ref.Holder), ref.Path, ref.TargetKinds, ref.Set, ref.AtWake});
    }
}

// `root` is the copied tree, whereas the holders in `late` belong to the tree it was copied from.
// The paths are the same in both, so only the holder needs translating through the map.
void LayoutKinds::ResolveLate(SceneObject& root, const std::vector<LayoutLateRef>& late, const Platform::CopyMap& map,
                              std::vector<LayoutLink>& links) const {
    LayoutObjectPaths paths(root);
    for (const auto& ref : late) {
        const auto holder = map.Map(ref.Holder);
        auto target = paths.Find(ref.Path);
        // Passes over a holder that has no living counterpart in the copy, and a path that no
        // longer leads anywhere.
        if (!holder.Lock() || !target) continue;
        if (auto what = TargetOf(*target, ref.TargetKinds))
            links.push_back(LayoutLink{holder, Handle<EngineObject>(what), ref.Set, ref.AtWake});
    }
}

// Adds the put-off components to a tree that already has its objects. References are resolved
// after the loop and not inside it, so two put-off components may refer to each other whichever of
// them comes first.
void LayoutKinds::AddPending(SceneObject& root, const std::vector<LayoutPendingKind>& pending, LayoutBuild& build,
                             std::vector<LayoutLink>& links) const {
    // Left-over references would otherwise be resolved against this tree, whose paths they were
    // not written for.
    build._refs.clear();
    LayoutObjectPaths paths(root);
    for (const auto& p : pending) {
        auto obj = paths.Find(p.Path);
        // An object that is not found at its path is skipped together with the component meant for
        // it.
        if (obj && p.Kind) Apply(*p.Kind, p.Data, *obj, build);
    }
    ResolveRefs(root, build, links);
}

// Makes the whole tree in one call through the same builder that works in pieces. It passes no
// template lookup, so nodes that name a template are made as they are written.
std::shared_ptr<SceneObject> LayoutKinds::Build(const LayoutNode& root, LayoutBuild& build, SceneObject* parent,
                                                bool detached) const {
    LayoutBuilder builder(*this, root, build, parent, detached);
    build._refs.clear();  // the builder's copy collects and resolves them
    builder.Step(LayoutBuilder::Whole);
    return builder.Take();
}

namespace {

// An empty path means the root that a reference starts from, so it becomes the prefix itself:
// "Panel/Row" with "" gives "Panel/Row", and with "Icon" it gives "Panel/Row/Icon".
std::string Joined(const std::string& prefix, const std::string& path) {
    return path.empty() ? prefix : prefix + "/" + path;
}

// `data` with its references leading from an object at `prefix` instead of
// from its template's root, into `out`; false (and `out` untouched) when it
// has none.
bool Rerooted(const LayoutSchema& schema, const LayoutComponent& data, const std::string& prefix, LayoutComponent& out) {
    // The schema is needed because a reference is an ordinary string in the data and looks just
    // like a text. A kind it does not know is reported as having no references.
    const LayoutKindSchema* kind = schema.FindKind(data.Kind);
    if (!kind) return false;
    bool any = false;
    for (size_t i = 0; i < data.Fields.size(); ++i) {
        const LayoutFieldSchema* field = kind->FindField(data.Fields[i].Name);
        if (!field || (field->Type != LayoutFieldType::Ref && field->Type != LayoutFieldType::Refs)) continue;
        // The component is copied on its first reference, so one without references costs no copy.
        // Since `out` is a full copy, index i means the same field in both.
        if (!any) {
            out = data;
            any = true;
        }
        Json& value = out.Fields[i].Value;
        // Refs holds an array of paths and each one gains the prefix, while Ref holds a single
        // path.
        if (field->Type == LayoutFieldType::Ref) value = Joined(prefix, value.get<std::string>());
        else
            for (auto& v : value) v = Joined(prefix, v.get<std::string>());
    }
    return any;
}

}  // namespace

// What a builder has to remember between two calls of Step. Keeping the walk in a list of open
// objects and not on the call stack is what allows it to stop after any object and go on later.
struct LayoutBuilder::State {
    // Moves forward through these values and never back. Taken differs from Done so that a second
    // Take, or a Step after it, can be refused.
    enum class Phase : uint8_t { Make, Resolve, Link, Done, Taken };
    // An object made whose children are not all made yet.
    struct Open {
        // Points into the layout or into a template's tree and owns neither, so both must stay in
        // place until the builder is done making objects.
        const LayoutNode* Source;  // its components and children
        SceneObject* Object;
        std::string Path;    // from the layout's root
        std::string Prefix;  // what its references gain (empty: none)
        size_t Next = 0;     // the next child to make
        bool Active = true;
        bool Expand = false;  // whether templates below are put in
    };
    // What a written node makes: itself, or the tree of the template it names.
    struct Made {
        // With a template these two can differ: the components and children come from the
        // innermost template, while the rect may come from the node that names it.
        const LayoutNode* Source;
        const LayoutNode* Placed;  // its rect and transform
        bool Active;
        bool Expanded;  // a template's tree in its place
        bool Expand;
    };

    State(const LayoutKinds& kinds, const LayoutNode& root, LayoutBuild build, SceneObject* parent, bool detached,
          Templates templates)
        : Kinds(kinds), Build(std::move(build)), Find(std::move(templates)), Parent(parent), Detached(detached),
          RootNode(root) {
        // The build was copied from the caller's and may bring queued references along. Dropping
        // them makes NextRef, which starts at 0, count just the references of this tree.
        Build._refs.clear();
        Pending = std::make_shared<LayoutLinks::Pending>();
    }

    // The template chain of `node` followed as LayoutLibrary::ExpandInto
    // follows it: the innermost root's tree, named by `node` and placed and
    // activated by the outermost object that says so.
    Made Resolve(const LayoutNode& node, bool expand) const {
        // A node without a template, or one in a tree that is not expanded, stands for itself.
        if (!expand || node.Template.empty()) return Made{&node, &node, node.Active, false, expand};
        const LayoutNode* source = &node;
        // Rect and transform are taken as a pair from one object: a node that gives a rect alone
        // also hides the transform of its template.
        const LayoutNode* placed = node.Rect || node.Transform ? &node : nullptr;
        const LayoutNode* activated = node.ActiveGiven ? &node : nullptr;
        // Follows the chain to the first root that names no further template, so the chain must
        // have an end. Going from the outside in and filling `placed` and `activated` just once is
        // what lets the outermost object win.
        while (!source->Template.empty()) {
            const LayoutNode* root = Find(source->Template);
            // The node is then made as written, and Expand is off for it, so templates named below
            // it are left alone as well.
            if (!root) return Made{&node, &node, node.Active, false, false};  // the load refused it
            source = root;
            if (!placed && (source->Rect || source->Transform)) placed = source;
            if (!activated && source->ActiveGiven) activated = source;
        }
        // Say node A gives a rect and names T1, whose root sets itself inactive and names T2. The
        // result has the components and children of T2, the rect of A and the inactive state of
        // T1. When nobody in the chain gives a value, the innermost root's own is used.
        return Made{source, placed ? placed : source, activated ? activated->Active : source->Active, true, true};
    }

    // Makes the object of `node` (named by it) with its components under
    // `parent` (null: the root); how much it made.
    size_t MakeOne(const LayoutNode& node, const Open* parent) {
        // The root expands templates when a lookup was given. Each object below takes the setting
        // over from its parent.
        const Made made = Resolve(node, parent ? parent->Expand : static_cast<bool>(Find));
        const LayoutNode& source = *made.Source;
        Open open{&source, nullptr, {}, {}, 0, made.Active, made.Expand};
        // The root's own name is not part of a path: the root has "", its child Panel has "Panel",
        // and that child's Row has "Panel/Row". This is the form LayoutObjectPaths::Find expects.
        if (parent) open.Path = parent->Path.empty() ? node.Name : parent->Path + "/" + node.Name;
        // References inside a template's tree lead from its root: they gain
        // the path of the object it stands for (the layout's root leads from
        // itself).
        if (made.Expanded && !open.Path.empty()) open.Prefix = open.Path;
        else if (parent) open.Prefix = parent->Prefix;

        Engine& engine = Build.GetEngine();
        std::shared_ptr<SceneObject> obj;
        // An object below the root goes under its maker's parent. For the root itself a given
        // Parent comes before Detached, and with neither the object is created by name alone.
        if (parent) obj = engine.CreateObject(node.Name, parent->Object);
        else if (Parent) obj = engine.CreateObject(node.Name, Parent);
        else if (Detached) obj = engine.CreateDetachedObject(node.Name);
        else obj = engine.CreateObject(node.Name);
        // Layer and tag come from the source, so an expanded node takes them from its template,
        // while its name stays the one written on the node.
        obj->SetLayer(source.Layer);
        if (!source.Tag.empty()) obj->SetTag(source.Tag);
        if (made.Placed->Transform) {
            const auto& t = *made.Placed->Transform;
            obj->SetLocalPosition(Vector3(t.Position[0], t.Position[1], t.Position[2]));
            obj->SetLocalScale(Vector3(t.Scale[0], t.Scale[1], t.Scale[2]));
            obj->SetLocalEulerAngles(Vector3(t.Rotation[0], t.Rotation[1], t.Rotation[2]));
        }
        // Added before the layout's components, so that the rect is on the object by the time
        // their fields are applied.
        if (made.Placed->Rect) {
            const auto& r = *made.Placed->Rect;
            auto rect = obj->AddComponent<RectTransform>();
            rect->AnchorMin = Vector2(r.AnchorMin[0], r.AnchorMin[1]);
            rect->AnchorMax = Vector2(r.AnchorMax[0], r.AnchorMax[1]);
            rect->Pivot = Vector2(r.Pivot[0], r.Pivot[1]);
            rect->SizeDelta = Vector2(r.SizeDelta[0], r.SizeDelta[1]);
            // Set last, once the anchors, the pivot and the size are in place.
            rect->SetAnchoredPosition(Vector2(r.AnchoredPosition[0], r.AnchoredPosition[1]));
        }
        // Counts one for the object and one for each component, so an object with three components
        // costs 4. A component that is put off counts too.
        size_t work = 1;
        LayoutComponent rerooted;
        // These are the components of the source alone. For an expanded node that means the
        // template's, and components written on the node beside the template's name are not added.
        for (const auto& c : source.Components) {
            const LayoutKindDef* kind = Kinds.Find(c.Kind);
            if (!kind) throw Tessil::InvalidOperationException("Layout kind \"" + c.Kind + "\" is not registered.");
            // `rerooted` is reused from one component to the next, so `data` is good just for this
            // turn of the loop.
            const LayoutComponent& data =
                !open.Prefix.empty() && Rerooted(Kinds.Schema(), c, open.Prefix, rerooted) ? rerooted : c;
            // In a detached tree a kind that cannot be copied is not added now. It is noted with
            // the object's path, for AddPending to add it to a tree later.
            if (Detached && !kind->Copyable) Pending->Items.push_back(LayoutPendingKind{open.Path, kind, data});
            else Kinds.Apply(*kind, data, *obj, Build);
            ++work;
        }
        // The plain pointer has to be taken before the next line, where the root's owning pointer
        // is moved away.
        open.Object = obj.get();
        if (!parent) Root = std::move(obj);
        // May move the entries of the list in memory. `parent` points to one of them and must not
        // be used after this.
        Opened.push_back(std::move(open));
        return work;
    }

    // Depth first, an object before its children, as a recursive walk makes
    // them; the open objects are the path down to where the last piece
    // stopped.
    size_t MakeSome(size_t upTo) {
        // The budget is checked between objects and never within one, so the result can exceed
        // `upTo`: with a budget of 5, a first object with six components still gives 7.
        size_t work = 0;
        if (!Root) work += MakeOne(RootNode, nullptr);
        // Closing an object costs no work but still needs a turn of the loop. When the budget runs
        // out right after the last child, the open objects stay listed and the next call closes
        // them.
        while (!Opened.empty() && work < upTo) {
            Open& at = Opened.back();
            // The children are those of the source, so below an expanded node it is the template's
            // children that are made.
            if (at.Next == at.Source->Children.size()) {
                // Made active or not once the children exist: an inactive
                // parent made first would keep its subtree from waking in a
                // scene.
                if (!at.Active) at.Object->SetActive(false);
                Opened.pop_back();
                continue;
            }
            // The counter moves on before MakeOne, whose new entry may move the list and leave
            // `at` pointing nowhere. After that call `at` is not touched again.
            const LayoutNode& child = at.Source->Children[at.Next++];
            work += MakeOne(child, &at);  // reads `at` before the new entry goes on
        }
        return work;
    }

    // Held by reference, and its address is also passed on to the pending record in Step. The
    // kinds must therefore outlive the trees that carry such a record, not just the builder.
    const LayoutKinds& Kinds;
    // The builder's own copy, so that references from two builders do not end up in one queue.
    LayoutBuild Build;
    Templates Find;
    SceneObject* Parent;
    bool Detached;
    // Not copied either: the layout must stay in place while objects are being made, since the
    // open entries point into it.
    const LayoutNode& RootNode;
    Phase At = Phase::Make;
    std::shared_ptr<SceneObject> Root;
    // Runs from the root down to the object being filled. It is empty before the first piece and
    // again when the last object is closed, and Step takes the latter as the sign that making is
    // over.
    std::vector<Open> Opened;
    std::shared_ptr<LayoutLinks::Pending> Pending;
    std::vector<LayoutLink> Links;
    // Exists just during Resolve. It is kept between pieces so that an index built for one
    // reference also serves the later ones.
    std::unique_ptr<LayoutObjectPaths> Paths;
    // The first queued reference not looked up yet.
    size_t NextRef = 0;
};

LayoutBuilder::LayoutBuilder(const LayoutKinds& kinds, const LayoutNode& root, LayoutBuild build, SceneObject* parent,
                             bool detached, Templates templates)
    : _state(std::make_unique<State>(kinds, root, std::move(build), parent, detached, std::move(templates))) {}

// Defined here, where State is a complete type, because the unique_ptr that holds it needs the
// full type to delete it.
LayoutBuilder::~LayoutBuilder() = default;

// True between the last Step and Take. Once the tree is taken it is false again.
bool LayoutBuilder::Done() const noexcept { return _state->At == State::Phase::Done; }

// Does about `upTo` units of work and returns true while some is left, so a caller can repeat it
// until it gives false. A phase that ends with budget to spare runs straight into the next one
// within the same call.
bool LayoutBuilder::Step(size_t upTo) {
    State& s = *_state;
    if (s.At == State::Phase::Taken) throw Tessil::InvalidOperationException("The layout's tree was taken already.");
    // Outside a detached tree the hooks of what is made run as it is made:
    // such a tree is made whole before anything else runs.
    if (upTo != Whole && !s.Detached && s.At != State::Phase::Done)
        throw Tessil::InvalidOperationException("Only a detached layout tree is made in pieces.");
    // A budget of zero would stop before doing anything, and a caller looping until false would
    // never finish.
    if (upTo == 0) upTo = 1;
    size_t work = 0;
    if (s.At == State::Phase::Make) {
        work += s.MakeSome(upTo);
        // Objects still open mean the tree is not whole, and references must not be looked up
        // before it is.
        if (!s.Opened.empty()) return true;
        s.At = State::Phase::Resolve;
        s.Paths = std::make_unique<LayoutObjectPaths>(*s.Root);
    }
    if (s.At == State::Phase::Resolve) {
        // Leaves the reference work to the next call. It also ensures that `upTo - work` below is
        // above zero and cannot wrap around.
        if (work >= upTo) return true;
        const size_t refs = s.Build._refs.size();
        // With 10 references, 4 of them done, a budget of 5 and 2 used, 6 remaining is more than
        // 3, so `to` becomes 7. The remaining count is compared first because adding a very large
        // budget to NextRef could overflow.
        const size_t to = refs - s.NextRef <= upTo - work ? refs : s.NextRef + (upTo - work);
        s.Kinds.ResolveRefs(*s.Paths, s.Build, s.NextRef, to, s.Links, &s.Pending->Late);
        work += to - s.NextRef;
        s.NextRef = to;
        if (s.NextRef < refs) return true;
        s.Build._refs.clear();
        // Its pointers into the tree are of no further use, and dropping it frees the indexes.
        s.Paths.reset();
        s.At = State::Phase::Link;
    }
    if (s.At == State::Phase::Link) {
        if (work >= upTo) return true;
        auto& pending = s.Pending;
        // A tree with no references and nothing put off gets no LayoutLinks component at all.
        if (!s.Links.empty() || !pending->Items.empty() || !pending->Late.empty()) {
            // The catalogues are passed on because components put off until later may still need
            // sprites and clips, at a time when this builder's own build may be gone.
            pending->Kinds = &s.Kinds;
            pending->Sprites = s.Build.Sprites();
            pending->Clips = s.Build.Clips();
            // Until here references have only been looked up and no holder has been changed. The
            // component takes over both the links and the pending record, and SetNow follows at
            // once.
            s.Root->AddComponent<LayoutLinks>(std::move(s.Links), std::move(pending))->SetNow();
        }
        // A moved-from vector has no promised content, and on the path where nothing was moved
        // there is nothing to drop.
        s.Links.clear();
        s.Pending.reset();
        s.At = State::Phase::Done;
    }
    return false;
}

// Hands over the tree once. The phase then turns to Taken, so both a second Take and another Step
// throw instead of working on an empty root.
std::shared_ptr<SceneObject> LayoutBuilder::Take() {
    State& s = *_state;
    if (s.At != State::Phase::Done) throw Tessil::InvalidOperationException("The layout's tree is not made yet.");
    s.At = State::Phase::Taken;
    return std::move(s.Root);
}

// The order of the groups does not matter, because kinds refer to each other by name and are
// looked up later. Call it once per table: Add refuses a name that is already there.
void RegisterShellLayoutKinds(LayoutKinds& kinds) {
    AddEngineWidgets(kinds);
    AddFrameworkComponents(kinds);
    AddWindowComponents(kinds);
    AddViewComponents(kinds);
    AddEffectComponents(kinds);
    AddCameraComponents(kinds);
    AddMainUIComponents(kinds);
    AddDialogComponents(kinds);
    AddLoginComponents(kinds);
    AddLoadingComponents(kinds);
    AddSettingComponents(kinds);
    AddPageStripComponents(kinds);
    AddHeaderAndNaviBarComponents(kinds);
    AddTutorialComponents(kinds);
}

}  // namespace VarnikScripts::GuiComponent
