/*
 * Drives the picture-based widgets through an engine and checks what ends up in the scene: digit
 * rows made of images or sprite renderers, pictures chosen by index or name, and a progress bar
 * with a separate full look. Each fixture builds the small hierarchy its widget needs, using
 * sprites that are told apart by their keys. Tests change the widget, step frames where starts,
 * queued destruction or tweens matter, and compare keys, positions, child names and active states.
 * Checking the children as well as the widget's own lists catches pictures that are left over
 * after an update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"

namespace Tessil::LudraDez {
namespace {

using Platform::Color;
using Platform::Image;
using Platform::SceneObject;
using Platform::Sprite;
using Platform::SpriteRenderer;
using Platform::Vector3;

// The key is all that identifies a picture here, so tests can compare short strings.
std::shared_ptr<Sprite> Pic(const std::string& key) { return std::make_shared<Sprite>(key); }

// The engine sits in the base class, so it outlives the widget pointers held by the derived
// fixtures, whose members are destroyed first.
class WidgetTest : public ::testing::Test {
protected:
    // The default of zero seconds runs starts and queued destruction without moving any tween
    // forward.
    void Frame(float dt = 0.0f) { engine.Step(dt); }
    // Live children of an object, by name.
    static std::vector<std::string> ChildNames(const SceneObject& obj) {
        // Objects already queued for destruction are left out, so the names are right even before
        // the next frame removes them.
        std::vector<std::string> out;
        for (const auto& c : obj.Children())
            if (c->IsAlive() && !c->IsDestroyQueued()) out.push_back(c->NameText());
        return out;
    }

    Platform::Engine engine;
};

class DigiImageGroupTest : public WidgetTest {
protected:
    DigiImageGroupTest() {
        auto obj = engine.CreateObject("digits");
        auto sample = engine.CreateObject("sample", obj.get());
        // An offset that no expected position contains: the images must be placed by the row's
        // alignment, not by where the sample stands.
        sample->SetLocalPosition(Vector3(5, 5, 5));
        group = obj->AddComponent<DigiImageGroup>();
        group->ImageSample = sample->AddComponent<Image>();
        const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        // Listed in digit order, so index i pairs each field with the picture whose key is that
        // digit.
        std::shared_ptr<Sprite>* fields[] = {&group->Number0, &group->Number1, &group->Number2, &group->Number3,
                                             &group->Number4, &group->Number5, &group->Number6, &group->Number7,
                                             &group->Number8, &group->Number9};
        for (int i = 0; i < 10; ++i) *fields[i] = Pic(digits[i]);
        group->SymbolMinus = Pic("minus");
        group->SymbolPercent = Pic("percent");
        group->SymbolSpace = Pic("space");
        group->InitialColor = group->ZeroColor;  // unset: white at start
    }
    // The picture keys and x positions of the row from left to right.
    std::vector<std::pair<std::string, float>> Row() const {
        std::vector<std::pair<std::string, float>> out;
        auto images = group->Images();
        // Images() starts with the rightmost character, so it is walked backwards to read like the
        // text. An image without a sprite shows up as "?" instead of being dereferenced.
        for (auto it = images.rbegin(); it != images.rend(); ++it)
            out.emplace_back((*it)->SpriteAsset ? (*it)->SpriteAsset->Key : "?", (*it)->Owner()->LocalPosition().x);
        return out;
    }

    std::shared_ptr<DigiImageGroup> group;
};

TEST_F(DigiImageGroupTest, RowsAlignAndMapCharacters) {
    struct Case {
        DigiImageGroup::AlignModes Mode;
        float First, Second;
    };
    // Each image is 10 wide, so "12" spans 20: left starts at 0, right at -20 and centre at -10.
    // The undefined mode 7 must behave like left.
    const Case cases[] = {{DigiImageGroup::AlignModes::Left, 0, 10},
                          {DigiImageGroup::AlignModes::Right, -20, -10},
                          {DigiImageGroup::AlignModes::Center, -10, 0},
                          {static_cast<DigiImageGroup::AlignModes>(7), 0, 10}};
    Frame();  // started with no text: the sample is hidden, nothing drawn
    EXPECT_FALSE(group->ImageSample.Lock()->Owner()->ActiveSelf());
    EXPECT_EQ(group->InitialColor, Color::White());
    for (const Case& c : cases) {
        group->AlignMode = c.Mode;
        // The same "12" would be ignored as unchanged after a mere change of mode; emptying the
        // row first forces it to be laid out again.
        group->UpdateText("");
        group->UpdateText("12");
        using Row_ = std::vector<std::pair<std::string, float>>;
        EXPECT_EQ(Row(), (Row_{{"1", c.First}, {"2", c.Second}})) << static_cast<int>(c.Mode);
    }
    auto images = group->Images();
    ASSERT_EQ(images.size(), 2u);
    // Names count from the right: in "12" the image of the "2" is "c1" and that of the "1" is
    // "c2".
    EXPECT_EQ(images[0]->Owner()->NameText(), "c1");
    EXPECT_EQ(images[1]->Owner()->NameText(), "c2");
    EXPECT_TRUE(images[0]->Owner()->ActiveSelf());
    EXPECT_EQ(images[0]->Owner()->LocalScale(), Vector3::One());
    EXPECT_EQ(images[0]->GraphicColor, Color::White());

    group->AlignMode = DigiImageGroup::AlignModes::Left;
    group->UpdateText("-5%");
    std::vector<std::string> keys;
    for (auto& [key, x] : Row()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"minus", "5", "percent"}));
    // Characters without a picture of their own, here the letter "a", use the space picture and
    // still take up a place.
    group->UpdateText("a 1");
    keys.clear();
    for (auto& [key, x] : Row()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"space", "space", "1"}));
}

// Updates that grow, shrink, empty or fill the row must leave nothing of the previous text,
// neither an extra image nor an old picture or position.
TEST_F(DigiImageGroupTest, ANewTextShowsExactlyItsCharactersWhateverCameBefore) {
    struct Case {
        const char* Before;
        const char* After;
        std::vector<std::string> Shown;
    };
    const Case cases[] = {
        {"10", "9", {"9"}},
        {"123", "45", {"4", "5"}},
        {"100%", "33%", {"3", "3", "percent"}},
        {"3", "125%", {"1", "2", "5", "percent"}},
        {"45", "", {}},
        {"", "7", {"7"}},
    };
    // Centring makes every position depend on the length of the text, so an image kept at its old
    // place would be noticed.
    group->AlignMode = DigiImageGroup::AlignModes::Center;
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " -> " + c.After);
        group->UpdateText(c.Before);
        group->UpdateText(c.After);
        Frame();  // destroyed images are gone
        std::vector<std::string> keys;
        std::vector<float> xs;
        for (auto& [key, x] : Row()) {
            keys.push_back(key);
            xs.push_back(x);
        }
        EXPECT_EQ(keys, c.Shown);
        // One image per character, and no other child than the sample.
        EXPECT_EQ(ChildNames(*group->Owner()).size(), c.Shown.size() + 1);
        // The expected start is half the row's width left of zero. For "33%" with width 10 that
        // gives -15, then -5 and 5.
        const float n = static_cast<float>(c.Shown.size());
        for (size_t k = 0; k < xs.size(); ++k)
            EXPECT_FLOAT_EQ(xs[k], -(n * group->Width) * 0.5f + static_cast<float>(k) * group->Width);
    }
}

TEST_F(DigiImageGroupTest, UnchangedTextsAndColoursAreIgnoredOnceStarted) {
    // Set before the first frame, because the initial text is drawn when the component starts.
    group->InitialText = "7";
    Frame();
    ASSERT_EQ(group->Images().size(), 1u);
    auto image = group->Images()[0];
    image->SpriteAsset = nullptr;  // a change that a rebuild would undo
    group->text("7");
    EXPECT_EQ(image->SpriteAsset, nullptr);
    // A new colour reaches the existing image directly; the pointer taken before the call sees the
    // change.
    group->color(Color(1, 0, 0, 1));
    EXPECT_EQ(image->GraphicColor, Color(1, 0, 0, 1));
    group->UpdateText("");
    Frame();
    EXPECT_EQ(ChildNames(*group->Owner()), (std::vector<std::string>{"sample"}));
    EXPECT_TRUE(group->Images().empty());
    group->UpdateText(String());  // absent is empty: nothing to do
    EXPECT_EQ(group->text().str(), "");
}

// The digits are sprite renderers under an object placed at x = 100. Expected positions are local,
// so that offset must not appear in them.
class DigiSpriteTest : public WidgetTest {
protected:
    DigiSpriteTest() {
        auto obj = engine.CreateObject("combo");
        obj->SetPosition(Vector3(100, 0, 0));
        digi = obj->AddComponent<DigiSprite>();
        // The template is a separate object, not a child of the widget, so it never shows up among
        // the child names.
        auto templ = engine.CreateObject("template");
        digi->DigiFontImage = templ->AddComponent<SpriteRenderer>();
        std::shared_ptr<Sprite>* fields[] = {&digi->Number0, &digi->Number1, &digi->Number2, &digi->Number3,
                                             &digi->Number4, &digi->Number5, &digi->Number6, &digi->Number7,
                                             &digi->Number8, &digi->Number9};
        for (int i = 0; i < 10; ++i) *fields[i] = Pic(std::to_string(i));
        digi->Font_Combo = Pic("combo");
    }
    std::vector<std::pair<std::string, float>> Digits() const {
        std::vector<std::pair<std::string, float>> out;
        // The list holds weak handles, so each must be locked, and renderers that are already gone
        // are skipped.
        for (const auto& h : digi->AllDigi)
            if (auto r = h.Lock()) out.emplace_back(r->SpriteAsset->Key, r->Owner()->LocalPosition().x);
        return out;
    }
    std::shared_ptr<DigiSprite> digi;
};

TEST_F(DigiSpriteTest, NumbersReuseTheirRenderers) {
    using Digits_ = std::vector<std::pair<std::string, float>>;
    // The last digit stands at -1.5 and each earlier one 0.5 further left, so 120 begins at -1.5 -
    // 2 * 0.5 = -2.5.
    digi->UpdateDigi(120);
    EXPECT_EQ(Digits(), (Digits_{{"1", -2.5f}, {"2", -2.0f}, {"0", -1.5f}}));
    EXPECT_EQ(ChildNames(*digi->Owner()),
              (std::vector<std::string>{"DigiFontImage0", "DigiFontImage1", "DigiFontImage2"}));
    // Going from three digits to one keeps the first renderer and removes the other two; the "7"
    // moves to the last digit's place at -1.5.
    digi->UpdateDigi(7);
    Frame();
    EXPECT_EQ(Digits(), (Digits_{{"7", -1.5f}}));
    EXPECT_EQ(ChildNames(*digi->Owner()), (std::vector<std::string>{"DigiFontImage0"}));
    // A negative number is ignored, so the last value remains 7.
    digi->UpdateDigi(-1);
    EXPECT_EQ(digi->LastValue(), 7);

    digi->ShowImage();
    digi->ShowImage();
    auto label = digi->ComboImage();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Owner()->NameText(), "FontComboImage");
    EXPECT_EQ(label->Owner()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(label->SpriteAsset->Key, "combo");
    EXPECT_EQ(ChildNames(*digi->Owner()).size(), 2u);  // one label however often it is shown

    // Clearing removes the combo label along with the digits, which leaves the widget without
    // children.
    digi->ClearArtFont();
    Frame();
    EXPECT_TRUE(ChildNames(*digi->Owner()).empty());
    digi->UpdateDigi(7);  // the same number draws again after a clear
    EXPECT_EQ(Digits(), (Digits_{{"7", -1.5f}}));
    EXPECT_EQ(ChildNames(*digi->Owner()), (std::vector<std::string>{"DigiFontImage0"}));
}

TEST_F(WidgetTest, IndexedImagesPickBySpriteIndexOrName) {
    auto obj = engine.CreateObject("icon");
    auto image = obj->AddComponent<Image>();
    auto indexed = obj->AddComponent<IndexedImage>();
    indexed->sprites = {Pic("a"), Pic("b"), Pic("c")};
    // The picture is clamped to the last sprite, "c", but currentSprite keeps the requested 99, as
    // checked below.
    indexed->UpdateIndex(99);
    EXPECT_EQ(image->SpriteAsset->Key, "c");
    // An unknown name returns false and must leave both the picture and the index alone.
    EXPECT_FALSE(indexed->UpdateName("zz"));
    EXPECT_EQ(image->SpriteAsset->Key, "c");
    EXPECT_EQ(indexed->currentSprite, 99);
    EXPECT_TRUE(indexed->UpdateName("b"));
    EXPECT_EQ(indexed->currentSprite, 1);
    EXPECT_EQ(image->SpriteAsset->Key, "b");
    indexed->UpdateIndex(-1);  // at random, among all three
    ASSERT_NE(image->SpriteAsset, nullptr);
    // The choice is random, so the test asks only that the key is one of the three.
    EXPECT_NE(std::string("abc").find(image->SpriteAsset->Key), std::string::npos);
}

// The children are created in drawing order: back, fill, light, arrow, full and percent. The
// sibling index checked later depends on it.
class ProgressBarTest : public WidgetTest {
protected:
    ProgressBarTest() {
        auto obj = engine.CreateObject("bar");
        bar = obj->AddComponent<ProgressBarComponent>();
        auto background = engine.CreateObject("back", obj.get());
        auto fill = engine.CreateObject("fill", obj.get());
        auto light = engine.CreateObject("light", obj.get());
        auto arrow = engine.CreateObject("arrow", obj.get());
        auto full = engine.CreateObject("full", obj.get());
        // This height of 20 is the rest position that the bounce starts from and has to return to.
        arrow->SetLocalPosition(Vector3(0, 20, 0));
        arrow->SetActive(false);
        full->SetActive(false);
        bar->BackGround = background;
        bar->Slider = fill->AddComponent<Image>();
        bar->LightImg = light->AddComponent<Image>();
        bar->Arrow = arrow;
        bar->FullSlider = full;
        bar->PercentTxt = engine.CreateObject("percent", obj.get())->AddComponent<Platform::Text>();
        Frame();  // starts: the hidden full picture leaves the bar
    }
    // In the full look the picture is attached to the bar again and replaces both fill and
    // background, with the light switched on.
    bool FullLook() const {
        auto full = bar->FullSlider.Lock();
        return full->ActiveSelf() && full->Parent() == bar->Owner() && !bar->Slider.Lock()->Owner()->ActiveSelf() &&
               !bar->BackGround.Lock()->ActiveSelf() && bar->LightImg.Lock()->Owner()->ActiveSelf();
    }
    // In the normal look the full picture is hidden and has no parent at all. The light is not
    // checked here.
    bool NormalLook() const {
        auto full = bar->FullSlider.Lock();
        return !full->ActiveSelf() && full->Parent() == nullptr && bar->Slider.Lock()->Owner()->ActiveSelf() &&
               bar->BackGround.Lock()->ActiveSelf();
    }
    std::shared_ptr<ProgressBarComponent> bar;
};

TEST_F(ProgressBarTest, FillAnimatesWhileTheFullLookShowsAtOnce) {
    EXPECT_TRUE(NormalLook());
    // The fill runs from 0.3 to 1.0 in 0.28 seconds. Half of that, 0.14, brings it to 0.3 + 0.35 =
    // 0.65, and the later step of 0.2 passes the end and must stop at exactly 1.
    bar->UpdateProgress(0.3f, 1.0f, true);
    ASSERT_NE(bar->FillTween(), nullptr);
    EXPECT_FLOAT_EQ(bar->FillTween()->Duration(), 0.28f);
    EXPECT_EQ(bar->FillTween()->GetEase(), Platform::Ease::Linear);
    EXPECT_FLOAT_EQ(bar->Slider.Lock()->FillAmount(), 0.3f);
    // The look follows the target, not the animated amount, which is still 0.3 at this moment.
    EXPECT_TRUE(FullLook());
    // Index 2 puts the full picture right after background and fill and before the light, which
    // would otherwise be covered.
    EXPECT_EQ(bar->FullSlider.Lock()->GetSiblingIndex(), 2);
    EXPECT_EQ(bar->LightImg.Lock()->GraphicColor, Color(1, 1, 1, 1));
    auto arrow = bar->Arrow.Lock();
    EXPECT_TRUE(arrow->ActiveSelf());

    Frame(0.14f);
    EXPECT_NEAR(bar->Slider.Lock()->FillAmount(), 0.65f, 1e-4);
    EXPECT_LT(bar->LightImg.Lock()->GraphicColor.a, 1.0f);  // blinking
    EXPECT_GT(arrow->LocalPosition().y, 20.0f);             // bouncing
    Frame(0.2f);
    EXPECT_FLOAT_EQ(bar->Slider.Lock()->FillAmount(), 1.0f);

    // A second full update restarts the bounce rather than adding to it.
    bar->UpdateProgress(1.0f, true);
    EXPECT_EQ(arrow->LocalPosition().y, 20.0f);
    // One second in steps of 0.05 covers the bounce, which may rise 6 above its rest height. A
    // restart from a raised position would go beyond 26.
    for (int i = 0; i < 20; ++i) Frame(0.05f);
    EXPECT_LE(arrow->LocalPosition().y, 26.0f + 1e-4f);

    // Leaving the full state has to undo its effects: the arrow is hidden although the flag is
    // still true, its position is put back, and the light stops blinking.
    bar->UpdateProgress(0.5f, true);
    EXPECT_TRUE(NormalLook());
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_EQ(arrow->LocalPosition(), Vector3(0, 20, 0));
    const float alpha = bar->LightImg.Lock()->GraphicColor.a;
    Frame(0.1f);
    EXPECT_EQ(bar->LightImg.Lock()->GraphicColor.a, alpha);  // the light stopped
}

TEST_F(ProgressBarTest, DownwardFillsJumpAndDisabledLightOnlyFills) {
    bar->Slider.Lock()->SetFillAmount(0.9f);
    // From 0.9 to 0.5 the distance is -0.4, so there is no time to animate over and one short
    // frame is enough to arrive.
    bar->UpdateProgress(0.9f, 0.5f, false);  // a negative length counts as none
    Frame(0.02f);
    EXPECT_FLOAT_EQ(bar->Slider.Lock()->FillAmount(), 0.5f);
    EXPECT_TRUE(NormalLook());

    // With this set, reaching 1 fills the bar but must not swap in the full look. The amount is
    // read without stepping a frame, so it has to be in place when the call returns.
    bar->DisableLightOnFull = true;
    bar->UpdateProgress(1.0f, false);
    EXPECT_FLOAT_EQ(bar->Slider.Lock()->FillAmount(), 1.0f);
    EXPECT_TRUE(NormalLook());

    bar->SetText("50%", Color(1, 0, 0, 1));
    EXPECT_EQ(bar->PercentTxt.Lock()->Content, "50%");
    EXPECT_EQ(bar->PercentTxt.Lock()->GraphicColor, Color(1, 0, 0, 1));
    // Reset empties both the fill and the label text.
    bar->Reset();
    EXPECT_EQ(bar->Slider.Lock()->FillAmount(), 0.0f);
    EXPECT_EQ(bar->PercentTxt.Lock()->Content, "");
}

// In the normal look the full picture is no longer a child of the bar, so destroying the bar's
// hierarchy would not reach it; the component has to remove it itself.
TEST_F(ProgressBarTest, TheDetachedFullPictureGoesWithTheBar) {
    // The pointer is kept so that IsAlive can still be asked after the bar is destroyed.
    auto full = bar->FullSlider.Lock();
    ASSERT_EQ(full->Parent(), nullptr);
    engine.Destroy(bar->Owner());
    Frame();
    EXPECT_FALSE(full->IsAlive());
}

}  // namespace
}  // namespace Tessil::LudraDez
