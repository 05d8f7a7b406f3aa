/*
 * Checks the services around the object tree: scene loads, hierarchy and placement, templates,
 * asset bundles, input, cameras, the application and name lookup. Many of the later tests run one
 * job in two ways and demand the same outcome, such as a scene readied ahead against one built at
 * its load, or a copy made in pieces against one made whole. Their evidence is a journal of hooks
 * or a text description of a tree, so order counts as much as content. Wherever a time budget
 * matters, the clock is a counter the test moves itself, which keeps results independent of the
 * machine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/core/base/Exceptions.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform::Testing {
namespace {

// Follows one load from request to completion: progress over the frames, the order of the events,
// what survives, and how a late reply notices that its screen is gone.
TEST_F(EngineTest, AsyncSceneLoadRisesOverFramesAndKeepsKeptObjects) {
    int built = 0;
    engine.Scenes().Register("Home", [&](Engine& e) { AddRecorder(*e.CreateObject("home-root"), "home"); });
    engine.Scenes().Register("Game", [&](Engine& e) {
        ++built;
        e.CreateObject("board");
    });
    engine.Scenes().LoadScene("Home");
    engine.Step(0.02f);
    ASSERT_EQ(engine.Scenes().ActiveSceneName(), "Home");
    auto kept = engine.CreateObject("app");
    AddRecorder(*kept, "kept");
    auto keptChild = engine.CreateObject("child", kept.get());
    engine.KeepAcrossLoads(keptChild.get());  // keeps its root
    Handle<SceneObject> homeRoot(engine.Find("home-root"));
    ASSERT_TRUE(homeRoot.IsAlive());

    // Expires when the scene it was taken from goes, so code that waits for an answer can hold it
    // without keeping anything of that scene alive.
    const std::weak_ptr<const void> homeToken = engine.Scenes().ActiveSceneToken();
    int lateReplies = 0;
    auto reply = [&, homeToken] {
        // The token is tested when the reply runs, not when it is made: the same callback would
        // have counted had it been called before the new scene took over.
        if (homeToken.expired()) return;  // the screen that asked is gone
        ++lateReplies;
    };
    std::vector<std::string> events;
    engine.Scenes().SceneUnloaded.Add([&](const std::string& n) { events.push_back("unloaded " + n); });
    engine.Scenes().SceneLoaded.Add([&](const std::string& n) { events.push_back("loaded " + n); });
    auto op = engine.Scenes().LoadSceneAsync("Game");
    op->Completed.Add([&](SceneLoadOperation&) { events.push_back("completed"); });
    // Read before any frame, so the list starts with the value of a load that was only asked for.
    std::vector<float> progress{op->Progress()};
    while (!op->IsDone()) {
        engine.Step(0.02f);
        progress.push_back(op->Progress());
        // Ends the loop should the load never finish. ASSERT is needed here, since EXPECT would
        // let the loop go on.
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_GE(progress.size(), 3u);
    // Each frame must move progress strictly forward, so a bar that stands still for a frame fails
    // as well as one that falls back.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(built, 1);
    reply();
    EXPECT_EQ(lateReplies, 0);
    EXPECT_FALSE(engine.Scenes().ActiveSceneToken().expired());
    EXPECT_FALSE(homeRoot.IsAlive());
    EXPECT_EQ(Count("home:OnDestroy"), 1);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(Count("kept:OnDestroy"), 0);
    // Keeping the child moved its root, and the root now reports this scene name in place of
    // "Home".
    EXPECT_EQ(kept->SceneName(), "DontDestroyOnLoad");
    ASSERT_NE(engine.Find("board"), nullptr);
    EXPECT_EQ(engine.Find("board")->SceneName(), "Game");
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Home", "loaded Game", "completed"}));
    EXPECT_THROW(engine.Scenes().LoadSceneAsync("Nowhere"), Tessil::ArgumentException);
}

// Moves with the visual random source and turns every frame.
class Wanderer : public Component {
    TESSIL_CLASS(Wanderer, Component)
    void Update() override {
        Engine& e = GetEngine();
        SceneObject& o = *Owner();
        const Vector3 step(e.Random().Range(-1.0f, 1.0f), e.Random().Range(-1.0f, 1.0f), 0);
        o.SetLocalPosition(o.LocalPosition() + step * e.DeltaTime());
        o.Rotate({0, 0, 1}, e.Random().Range(0.0f, 90.0f) * e.DeltaTime());
        // Sets a world position under a parent that has just turned, so the inverse transform runs
        // each frame and its rounding feeds into the numbers compared.
        if (o.ChildCount() > 0) o.GetChild(0)->SetPosition(o.TransformPoint({1, 0, 0}));
    }
};

// Plays a whole run in its own engine and returns the final transforms as plain floats. The 20
// wanderers with a child each, plus the shared parent, make 41 objects of 7 floats, 287 values in
// all.
std::vector<float> RunWanderers(int seed) {
    Engine e;
    e.Random().Seed(seed);
    auto parent = e.CreateObject("p");
    for (int i = 0; i < 20; ++i) {
        // Odd numbers go under the parent and even ones become roots, so both nested and free
        // objects take part in the comparison.
        auto o = e.CreateObject("w" + std::to_string(i), i % 2 ? parent.get() : nullptr);
        o->AddComponent<Wanderer>();
        e.CreateObject("c", o.get());
    }
    for (int f = 0; f < 1000; ++f) e.Step(1.0f / 60.0f);
    std::vector<float> out;
    std::function<void(const SceneObject&)> dump = [&](const SceneObject& o) {
        const Vector3 p = o.Position();
        const Quaternion q = o.Rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) out.push_back(v);
        for (const auto& k : o.Children()) dump(*k);
    };
    for (const auto& r : e.RootObjects()) dump(*r);
    return out;
}

TEST(EngineDeterminism, SameInputsAndSeedGiveBitIdenticalTransforms) {
    const auto a = RunWanderers(1234);
    const auto b = RunWanderers(1234);
    ASSERT_EQ(a.size(), b.size());
    // Compares bits and not values: 0 and -0 would pass as equal floats but differ here.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // Shows that the seed reaches the movement at all; without it, a source that ignored its seed
    // would pass the comparison above.
    EXPECT_NE(RunWanderers(99), a);
}

TEST_F(EngineTest, HierarchyQueries) {
    auto root = engine.CreateObject("ui");
    auto panel = engine.CreateObject("panel", root.get());
    auto a = engine.CreateObject("a", panel.get());
    auto b = engine.CreateObject("b", panel.get());
    auto c = engine.CreateObject("c", panel.get());
    // A path searched from an object leaves that object's own name out, while one searched from
    // the engine starts with the root's name.
    EXPECT_EQ(root->Find("panel/b"), b);
    EXPECT_EQ(root->Find("panel/x"), nullptr);
    // An empty segment matches nothing and is not skipped.
    EXPECT_EQ(root->Find("panel//b"), nullptr);
    EXPECT_EQ(engine.Find("ui/panel/c"), c);
    EXPECT_EQ(engine.Find("c"), c);
    c->SetActive(false);
    EXPECT_EQ(engine.Find("c"), nullptr) << "finding by name sees active objects only";
    // Unlike the engine's search, looking up a direct child by name also finds an inactive one.
    EXPECT_EQ(panel->FindChild("c"), c);
    c->SetAsFirstSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end means the last place: the order is now c, a, b, so `b` is child 2 and
    // child 3 does not exist.
    b->SetSiblingIndex(99);
    EXPECT_EQ(panel->GetChild(2), b);
    EXPECT_EQ(panel->GetChild(3), nullptr);
    // `a` sits two levels below the root, so this parent would close a cycle. The request is
    // refused with an exception.
    EXPECT_THROW(root->SetParent(a.get()), Tessil::InvalidOperationException);
    a->AddComponent<Counter>();
    c->AddComponent<Counter>();
    // `c` is inactive and left out by default, which leaves only the counter on `a`. Passing true
    // brings the second one in.
    EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(true).size(), 2u);
    // The search begins at the object itself, so its own component wins before any parent is
    // asked.
    EXPECT_EQ(a->GetComponentInParent<Counter>(), a->GetComponent<Counter>());
    EXPECT_EQ(engine.FindObjectOfType<Counter>(), a->GetComponent<Counter>());
    auto added = b->GetOrAddComponent<Counter>();
    EXPECT_EQ(added, b->GetComponent<Counter>());
    EXPECT_EQ(b->GetOrAddComponent<Counter>(), added);
}

TEST_F(EngineTest, ReparentingKeepsWorldOrLocalPlacement) {
    auto p = engine.CreateObject("p");
    p->SetPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    auto o = engine.CreateObject("o");
    o->SetPosition({10, 2, 0});
    // World placement is kept, so the local one is derived: the offset (0, 2, 0) turned back by 90
    // degrees is (2, 0, 0), and dividing by the scale of 2 gives (1, 0, 0).
    o->SetParent(p.get(), true);
    EXPECT_NEAR(o->Position().x, 10, 1e-5);
    EXPECT_NEAR(o->Position().y, 2, 1e-5);
    EXPECT_NEAR(o->LocalPosition().x, 1, 1e-5);
    EXPECT_NEAR(o->LocalPosition().y, 0, 1e-5);
    EXPECT_NEAR(o->EulerAngles().z, 0, 1e-3);
    auto q = engine.CreateObject("q");
    q->SetLocalPosition({1, 0, 0});
    // Local placement is kept, so the world one follows from the parent: (1, 0, 0) scaled to (2,
    // 0, 0) and turned by 90 degrees adds (0, 2, 0) to the parent's position.
    q->SetParent(p.get(), false);
    EXPECT_EQ(q->LocalPosition(), Vector3(1, 0, 0));
    EXPECT_NEAR(q->Position().y, 2, 1e-5);
    // A point taken through the transform and back must return, which ties the inverse to the
    // forward direction under rotation and uneven scale together.
    const Vector3 w = p->TransformPoint({0.5f, -3, 2});
    const Vector3 back = p->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 0.5f, 1e-5);
    EXPECT_NEAR(back.y, -3, 1e-5);
    EXPECT_NEAR(back.z, 2, 1e-5);
    // With no parent the local values are the world ones again, and the object joins the roots at
    // the end of their list.
    o->SetParent(nullptr, true);
    EXPECT_NEAR(o->LocalPosition().y, 2, 1e-5);
    EXPECT_EQ(engine.RootObjects().back(), o);
}

TEST(EngineMath, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {30, 45, 60}, {10, 200, 350}, {0, 0, 180}, {45, 0, 270}};
    for (const Vector3& d : cases) {
        const Quaternion q = Quaternion::Euler(d);
        // Angles are turned into a rotation and back before comparing, because different triples
        // can describe one rotation and the angles themselves need not return unchanged.
        const Quaternion r = Quaternion::Euler(q.EulerAngles());
        // The same rotation (possibly as the other of its two quaternions).
        const float dot = q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w;
        EXPECT_NEAR(std::abs(dot), 1.0f, 1e-5) << d.x << "," << d.y << "," << d.z;
    }
    const Vector3 v = Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    // Angles come back as values from 0 up to 360, so -90 is reported as 270.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).EulerAngles().z, 270, 1e-3);
}

// A template can be registered as a builder or as a finished object. The builder waits for the
// first use and runs once, and later instances are copies of what it made.
TEST_F(EngineTest, TemplatesByPathWithClearErrors) {
    int builds = 0;
    engine.Templates().Register("Pieces/Piece_A", [&](Engine& e) {
        ++builds;
        auto t = e.CreateDetachedObject("Piece_A");
        e.CreateDetachedObject("image")->SetParent(t.get(), false);
        return t;
    });
    // Registers an object already made, with no builder to run.
    engine.Templates().Register("Pieces/Piece_Miss", engine.CreateDetachedObject("Piece_Miss"));
    auto a1 = engine.Templates().Instantiate("Pieces/Piece_A");
    auto a2 = engine.Templates().Instantiate("Pieces/Piece_A");
    EXPECT_EQ(builds, 1);
    EXPECT_NE(a1, a2);
    EXPECT_NE(a1->FindChild("image"), nullptr);
    EXPECT_TRUE(a1->InScene());
    // The first path is unknown, so the second one answers. When neither is known, the call
    // throws, as the last check shows.
    EXPECT_EQ(engine.Templates().InstantiateOr("Pieces/Piece_B", "Pieces/Piece_Miss")->NameText(), "Piece_Miss");
    // Caught by hand and not with EXPECT_THROW, because the message and the parameter name are
    // checked too: whoever reads the error has to see which path was wrong.
    try {
        engine.Templates().Instantiate("Pieces/Piece_B");
        FAIL();
    } catch (const Tessil::ArgumentException& e) {
        EXPECT_NE(e.Message().find("Pieces/Piece_B"), std::string::npos);
        EXPECT_EQ(e.ParamName(), "path");
    }
    EXPECT_EQ(engine.Templates().TryGet("Pieces/Piece_B"), nullptr);
    EXPECT_THROW(engine.Templates().InstantiateOr("x", "y"), Tessil::ArgumentException);
}

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Joins GoogleTest's seed and the fixture's address into the folder name, to keep test
        // runs out of each other's files.
        root = std::filesystem::temp_directory_path() /
               ("engine-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(root / "data" / "sub");
        // Starts with the UTF-8 byte order mark, which LoadText must strip: the text expected
        // later begins at the tag.
        std::ofstream(root / "data" / "Text.xml") << "\xEF\xBB\xBF<text/>";
        // The length is given because the data holds a zero byte, at which a plain C string would
        // end.
        std::ofstream(root / "data" / "sub" / "blob.bin", std::ios::binary) << std::string("\x01\x00\x02", 3);
        // Lies beside the bundle's folder, so the names with ".." below aim at a file that does
        // exist. A refusal then cannot be mistaken for a missing file.
        std::ofstream(root / "secret.txt") << "outside";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(AssetTest, BundlesReadNamedAssetsAndNeverLeaveTheContentFolder) {
    AssetStore store(root.string());
    auto bundle = store.LoadBundle("data");
    // The extension may be left out: both "Text" and "Text.xml" lead to the same file.
    EXPECT_EQ(bundle->LoadText("Text"), "<text/>");
    EXPECT_EQ(bundle->LoadText("Text.xml"), "<text/>");
    EXPECT_EQ(bundle->LoadBytes("sub/blob.bin"), (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"Text.xml", "sub/blob.bin"}));
    // Covers climbing out, an absolute path, climbing out through a subfolder, the empty name and
    // a file that is not there. Each must be unknown to Contains, and loading it must give an
    // error that quotes the name.
    for (const char* bad : {"../secret.txt", "/etc/passwd", "sub/../../secret", "", "Missing"}) {
        EXPECT_FALSE(bundle->Contains(bad)) << bad;
        try {
            bundle->LoadText(bad);
            // Reached only when the load did not throw. It records the failure and lets the
            // remaining names be tried.
            ADD_FAILURE() << bad;
        } catch (const Tessil::ArgumentException& e) {
            EXPECT_NE(e.Message().find(std::string("\"") + bad + "\""), std::string::npos) << e.Message();
        }
    }
    // Bundle names keep to the same rule as asset names: whatever is not a bundle under the root
    // throws.
    for (const char* bad : {"..", "nope", "../data", ""}) EXPECT_THROW(store.LoadBundle(bad), Tessil::ArgumentException);
    bundle->Unload();
    EXPECT_FALSE(bundle->IsLoaded());
    // After unloading, the error is about the state and not the argument: the name is still a good
    // one, the bundle is just closed.
    EXPECT_THROW(bundle->LoadText("Text"), Tessil::InvalidOperationException);
}

TEST_F(EngineTest, InputIsOneSnapshotPerFrame) {
    // Fed events collect between frames and show when the next step begins, so all code within one
    // frame sees the same input.
    Input& in = engine.GetInput();
    in.FeedPointerPosition({100, 50});
    in.FeedPointerDown();
    in.FeedKeyDown(KeyCode::Escape);
    EXPECT_FALSE(in.GetPointerDown()) << "fed input shows from the next frame";
    engine.Step(0.02f);
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(in.PointerPosition(), Vector2(100, 50));
    engine.Step(0.02f);
    // The press itself lasts one frame, while the held state stays until a release is fed.
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointer());
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    in.FeedPointerPosition({120, 50});
    in.FeedPointerUp();
    in.FeedKeyUp(KeyCode::Escape);
    engine.Step(0.02f);
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    // The pointer went from x 100 to x 120 between two snapshots, which gives the 20.
    EXPECT_EQ(in.PointerDelta(), Vector2(20, 0));
    // A tap inside one frame is both a press and a release.
    in.FeedPointerDown();
    in.FeedPointerUp();
    engine.Step(0.02f);
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointerUp());
    // State is kept per pointer: number 7 was never fed, so it does not share the press of the
    // default one.
    EXPECT_FALSE(in.GetPointerDown(7));
}

TEST_F(EngineTest, OrthographicCameraConvertsScreenAndWorld) {
    engine.Screen() = ScreenInfo{800, 600, 160};
    auto camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition({2, 1, -10});
    auto cam = camObj->AddComponent<Camera>();
    // Half the visible height in world units. On an 800 by 600 screen that is 6 units for 600
    // pixels, so 100 pixels make one unit, and half the width is 4.
    cam->OrthographicSize = 3;
    ASSERT_EQ(Camera::Main(engine), cam);
    // The z of a screen point is a distance from the camera: 10 in front of z -10 is the world's z
    // 0. The middle of the screen is the camera's own x and y.
    const Vector3 centre = cam->ScreenToWorldPoint({400, 300, 10});
    EXPECT_NEAR(centre.x, 2, 1e-5);
    EXPECT_NEAR(centre.y, 1, 1e-5);
    EXPECT_NEAR(centre.z, 0, 1e-5);
    const Vector3 corner = cam->ScreenToWorldPoint({800, 600, 0});
    EXPECT_NEAR(corner.x, 2 + 4, 1e-5);  // half width = size * 800/600
    EXPECT_NEAR(corner.y, 1 + 3, 1e-5);
    // The point lies 1 right of and 1.5 above the camera, so at 100 pixels a unit it appears at
    // 400 + 100 and 300 + 150.
    const Vector3 s = cam->WorldToScreenPoint({3, 2.5f, 0});
    EXPECT_NEAR(s.x, 500, 1e-3);
    EXPECT_NEAR(s.y, 450, 1e-3);
    EXPECT_EQ(cam->ScreenToViewportPoint({200, 150, 0}), Vector3(0.25f, 0.25f, 0));
    EXPECT_EQ(cam->ViewportToScreenPoint({0.5f, 1, 0}), Vector3(400, 600, 0));
    EXPECT_FLOAT_EQ(engine.Screen().Dpi, 160);
    // An inactive camera does not count as the main one, and with no other camera the answer is
    // null.
    camObj->SetActive(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

// The main camera follows every change that can make another camera the
// lowest enabled "MainCamera": depth, enabling, the tag, destruction, and on a
// tie the first in scene order.
TEST_F(EngineTest, TheMainCameraFollowsDepthEnablingTagAndDestruction) {
    // Builds a camera that qualifies in all but its depth, so that each step below changes a
    // single condition.
    auto make = [&](const char* name, float depth) {
        auto o = engine.CreateObject(name);
        o->SetTag("MainCamera");
        auto c = o->AddComponent<Camera>();
        c->Depth = depth;
        return c;
    };
    auto far = make("Far", 5);
    auto near = make("Near", 1);
    EXPECT_EQ(Camera::Main(engine), near);
    near->SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), far);
    near->SetEnabled(true);
    EXPECT_EQ(Camera::Main(engine), near);
    // Without the tag, the lower depth no longer helps: the choice passes to the farther camera
    // although this one stays enabled.
    near->Owner()->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(engine), far);
    near->Owner()->SetTag("MainCamera");
    // A camera enabled later at the same depth loses to the one first in the scene.
    auto early = make("Early", 0);
    auto late = make("Late", 0);
    // Switching the camera off and on again must not change its rank: the tie is settled by place
    // in the scene and not by the time of enabling.
    late->SetEnabled(false);
    late->SetEnabled(true);
    EXPECT_EQ(Camera::Main(engine), early);
    engine.DestroyImmediate(early->Owner());
    EXPECT_EQ(Camera::Main(engine), late);
    // Deferred destruction needs the step after it before the choice changes, unlike the immediate
    // one above. `near`, at depth 1, is then the lowest left.
    engine.Destroy(late->OwnerShared().get());
    engine.Step(0.02f);
    EXPECT_EQ(Camera::Main(engine), near);
}

// Points move between a screen canvas (screen pixels) and the camera's world
// through the screen, and stay as they are within one space.
TEST_F(EngineTest, CanvasPointsMoveBetweenScreenAndWorldSpaces) {
    engine.Screen() = ScreenInfo{800, 600, 160};
    auto camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition({2, 1, -10});
    camObj->AddComponent<Camera>()->OrthographicSize = 3;
    auto screen = engine.CreateObject("Screen");
    screen->AddComponent<Canvas>();
    auto button = engine.CreateObject("Button");
    // Being under the object with the canvas is what makes the button's points screen pixels. The
    // piece has no canvas above it, so its points belong to the world.
    button->SetParent(screen.get(), false);
    auto world = engine.CreateObject("World");
    auto piece = engine.CreateObject("Piece");

    const Vector3 shown = Canvas::WorldToScreenPoint(*piece, {3, 2.5f, 0});
    EXPECT_NEAR(shown.x, 500, 1e-3);
    EXPECT_NEAR(shown.y, 450, 1e-3);
    // The point is already in pixels, so x and y pass unchanged and only the depth is dropped.
    EXPECT_EQ(Canvas::WorldToScreenPoint(*button, {7, 9, 4}), Vector3(7, 9, 0));
    const Vector3 onScreen = Canvas::TransferPoint(*piece, {3, 2.5f, 0}, *button);
    EXPECT_NEAR(onScreen.x, 500, 1e-3);
    EXPECT_NEAR(onScreen.y, 450, 1e-3);
    // Takes the opposite way to the transfer above: the pixels (500, 450) lead back to (3, 2.5) in
    // the world.
    const Vector3 inWorld = Canvas::TransferPoint(*button, {500, 450, 0}, *piece);
    EXPECT_NEAR(inWorld.x, 3, 1e-4);
    EXPECT_NEAR(inWorld.y, 2.5f, 1e-4);
    // Within one space nothing moves, depth included.
    EXPECT_EQ(Canvas::TransferPoint(*piece, {3, 2.5f, -4}, *world), Vector3(3, 2.5f, -4));
    EXPECT_EQ(Canvas::TransferPoint(*button, {5, 6, 1}, *button), Vector3(5, 6, 1));
}

TEST_F(EngineTest, DeviceIdentityDebugLogAndQuit) {
    Application& app = engine.App();
    EXPECT_FALSE(app.IsMobilePlatform());
    app.SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(app.IsMobilePlatform());
    std::vector<std::string> seen;
    // The id is what Remove needs later; the lambda itself could not be used to find the listener
    // again.
    const auto id = app.LogMessageReceived.Add(
        [&](const std::string& m, const std::string& trace, LogType t) { seen.push_back(m + "|" + trace + "|" + std::to_string(int(t))); });
    app.Log(LogType::Warning, "low memory", "at Main");
    app.LogMessageReceived.Remove(id);
    // Logged after the listener is gone, so the one entry expected shows that removal works. The 2
    // in that entry is the numeric value of Warning, so renumbering the enum breaks this test.
    app.Log(LogType::Log, "unheard");
    EXPECT_EQ(seen, (std::vector<std::string>{"low memory|at Main|2"}));
    EXPECT_FALSE(app.IsQuitRequested());
    app.Quit();
    EXPECT_TRUE(app.IsQuitRequested());
}

// Two sources with one seed are read in step. The calls alternate between floats and integers, so
// both kinds have to advance the state alike in the two sources.
TEST(VisualRandomSource, SeededRunsRepeatAndRangesHold) {
    VisualRandom a, b;
    a.Seed(7);
    b.Seed(7);
    for (int i = 0; i < 100; ++i) {
        const float f = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 3.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        const int32_t n = a.Range(5, 9);
        EXPECT_EQ(n, b.Range(5, 9));
        EXPECT_GE(n, 5);
        // The upper bound is left out for integers, while the float overload is allowed to reach
        // it.
        EXPECT_LT(n, 9);
    }
    // Equal bounds leave no value below the upper one; the lower bound is returned.
    EXPECT_EQ(a.Range(4, 4), 4);
    // The width of this range is 4294967295, more than int32_t can hold, so it exercises the
    // widest span the integer overload can be given.
    EXPECT_EQ(a.Range(INT32_MIN, INT32_MAX) >= INT32_MIN, true);
}

// ---- scenes readied ahead

// Points at another object of its tree; a copy points at the copy's.
class Pointer : public Component {
    TESSIL_CLASS(Pointer, Component)
    Pointer(std::shared_ptr<Journal> journal) : Log(std::move(journal)) {}
    // Without this the copy would go on pointing into the template it came from, and its Start
    // entry would read "outside".
    void OnCopied(const CopyMap& map) override { Target = map.Map(Target); }
    // Looks at the target only once started, when the tree has been placed, and writes down
    // whether it leads into the scene, out of it or nowhere.
    void Start() override {
        auto t = Target.Lock();
        Log->push_back(std::string("pointer:at ") + (t ? t->NameText() + (t->InScene() ? " in scene" : " outside") : "none"));
    }
    std::shared_ptr<Journal> Log;
    Handle<SceneObject> Target;
};

// A scene built as the layouts' are: a detached tree made once, copied into
// each load, the copy made ahead when the scene is readied.
struct MenuScene {
    struct Made {
        std::shared_ptr<SceneObject> Scene;
        // Empty unless a preparation has made a copy that no load has used yet. The builder and
        // the preparation step both decide by it what to do.
        DetachedCopy Ahead;
    };
    std::shared_ptr<Made> made = std::make_shared<Made>();
    // Tell the tests which route was taken: template built, copy made ahead, copy placed by a
    // load, copy dropped.
    int templates = 0, copiesAhead = 0, placed = 0, drops = 0;

    void Register(Engine& engine, const std::shared_ptr<Journal>& journal, bool readied) {
        engine.Scenes().Register("Menu", [this, journal](Engine& e) {
            // A waiting copy is used first. Moving it out empties the field, so the next load
            // cannot place the same copy a second time.
            if (made->Ahead) {
                ++placed;
                e.Place(std::move(made->Ahead));
                return;
            }
            // Loading works without any preparation too: the template is built here if no step has
            // done so, and then copied on the spot.
            if (!made->Scene) Build(e, journal);
            e.Instantiate(*made->Scene);
        });
        if (!readied) return;
        ScenePreparation ready;
        // Does one piece of work for each call and returns true while more is left: the first call
        // builds the template, the second makes the copy. When the template exists already, a
        // single call is enough.
        ready.Step = [this, journal](Engine& e) {
            if (!made->Scene) {
                Build(e, journal);
                return true;
            }
            if (!made->Ahead) {
                made->Ahead = e.CopyAhead(*made->Scene);
                ++copiesAhead;
            }
            return false;
        };
        // Lets go of the copy but keeps the template, so readying the scene again costs only a new
        // copy.
        ready.Drop = [this] {
            ++drops;
            made->Ahead = DetachedCopy();
        };
        ready.Sprites = [] { return std::vector<std::string>{"Menu/Back", "Menu/Button"}; };
        // Comes after the scene's own registration, because a preparation for an unknown name
        // throws.
        engine.Scenes().SetPreparation("Menu", std::move(ready));
    }

    void Build(Engine& e, const std::shared_ptr<Journal>& journal) {
        ++templates;
        // The template's own creation goes unrecorded: it is made once,
        // whenever that is; its copies record what they do.
        auto add = [&](SceneObject& o, const char* tag) { o.AddComponent<Recorder>(nullptr, tag)->Log = journal; };
        auto root = e.CreateDetachedObject("menu");
        add(*root, "menu");
        auto a = e.CreateDetachedObject("a");
        a->SetParent(root.get(), false);
        add(*a, "a");
        auto b = e.CreateDetachedObject("b");
        b->SetParent(root.get(), false);
        add(*b, "b");
        auto hidden = e.CreateDetachedObject("hidden");
        hidden->SetParent(b.get(), false);
        // Put to sleep in the template, so its copies must sleep as well, whichever way they are
        // made.
        hidden->SetActive(false);
        add(*hidden, "hidden");
        // Leads from one child to its sibling, so a copy comes out right only if the handle is
        // mapped after both have been copied.
        a->AddComponent<Pointer>(journal)->Target = b;
        made->Scene = root;
    }
};

// The hooks of a load of the menu and two frames after it, from the load on;
// `ahead`: readied in the frames before, while a kept object gains a component;
// `drawn`: each frame ends as a window's does, with Engine::AfterDraw.
Journal MenuLoad(bool ahead, bool drawn = false) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    MenuScene menu;
    menu.Register(engine, journal, ahead);
    engine.Scenes().Register("Home", [&](Engine& e) { e.CreateObject("home")->AddComponent<Recorder>(journal, "home"); });
    engine.Scenes().LoadScene("Home");
    engine.Step(0.02f);
    auto app = engine.CreateObject("app");
    // Lets this object live through the load, so that its later component can compete with the
    // menu's for a place in the update order.
    engine.KeepAcrossLoads(app.get());
    if (ahead) {
        engine.Scenes().Prepare("Menu");
        // With no clock set, one preparation step runs in each frame: the template in the first,
        // the copy in the second, nothing more in the third.
        for (int i = 0; i < 3; ++i) engine.Step(0.02f);
        EXPECT_TRUE(engine.Scenes().IsPrepared("Menu"));
        EXPECT_EQ(menu.copiesAhead, 1);
    }
    // Made after the copy ahead, before the load: it keeps its place before
    // the menu's components in the frame's order.
    app->AddComponent<Recorder>(journal, "late");
    engine.Step(0.02f);
    // Leaves out what came before the load, since the two ways differ there by design.
    journal->clear();
    engine.Scenes().SceneUnloaded.Add([&](const std::string& n) { journal->push_back("unloaded " + n); });
    engine.Scenes().SceneLoaded.Add([&](const std::string& n) { journal->push_back("loaded " + n); });
    auto op = engine.Scenes().LoadSceneAsync("Menu");
    op->Completed.Add([&](SceneLoadOperation&) { journal->push_back("completed"); });
    for (int i = 0; i < 5; ++i) {
        // Written before the step, so the entries up to the next mark belong to this frame,
        // including those of the work done after its drawing.
        journal->push_back("frame");
        engine.Step(0.02f);
        if (drawn) engine.AfterDraw();
    }
    EXPECT_EQ(menu.templates, 1);
    EXPECT_EQ(menu.placed, ahead ? 1 : 0);
    EXPECT_FALSE(engine.Scenes().IsPrepared("Menu"));  // used up by the load
    return *journal;
}

TEST(SceneAhead, AReadiedSceneWakesStartsAndUpdatesAsOneBuiltAtItsLoad) {
    const Journal plain = MenuLoad(false);
    const Journal readied = MenuLoad(true);
    // Compares the whole journals with their frame marks, so a hook that moves to another frame
    // fails just like one out of order.
    EXPECT_EQ(readied, plain);
    // What the comparison rests on: the copy points into itself, the
    // inactive object slept, and the kept component updates first.
    EXPECT_NE(std::find(plain.begin(), plain.end(), "pointer:at b in scene"), plain.end());
    EXPECT_EQ(std::find(plain.begin(), plain.end(), "hidden:Awake"), plain.end());
    const auto late = std::find(plain.begin(), plain.end(), "late:Update");
    const auto first = std::find(plain.begin(), plain.end(), "menu:Update");
    // Has to stop the test: a position at the end would make the comparison below true without any
    // menu update.
    ASSERT_NE(first, plain.end());
    EXPECT_LT(late, first);
}

TEST(SceneAhead, ALoadDueAtTheNextFrameStartIsBuiltOnceTheFrameBeforeIsDrawn) {
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "readied" : "built at its load");
        const Journal plain = MenuLoad(ahead);
        // Only the call after each drawn frame differs between these two runs.
        const Journal drawn = MenuLoad(ahead, true);
        // The same hooks in the same order; only the frame the build ends
        // moves: the one before the build's frame, whose start now only
        // starts what was built.
        auto hooks = [](Journal j) {
            std::erase(j, "frame");
            return j;
        };
        // The frame marks are removed on both sides first, leaving the pure order of the hooks.
        // Where the marks stand is checked separately below.
        EXPECT_EQ(hooks(drawn), hooks(plain));
        auto frameOf = [](const Journal& j, const std::string& entry) {
            const auto at = std::find(j.begin(), j.end(), entry);
            EXPECT_NE(at, j.end()) << entry;
            // Counts the marks before the entry: one written during the first frame after the
            // request gives 1.
            return std::count(j.begin(), at, std::string("frame"));
        };
        // The build moves exactly one frame forward, while Start and Update stay in their frames.
        // Only the expensive part changes place.
        EXPECT_EQ(frameOf(drawn, "loaded Menu"), frameOf(plain, "loaded Menu") - 1);
        EXPECT_EQ(frameOf(drawn, "menu:Start"), frameOf(plain, "menu:Start"));
        EXPECT_EQ(frameOf(drawn, "menu:Update"), frameOf(plain, "menu:Update"));
    }
}

TEST_F(EngineTest, OnlyALoadDueAtTheNextFrameStartIsBuiltAfterTheDraw) {
    int built = 0;
    engine.Scenes().Register("Menu", [&](Engine& e) {
        ++built;
        e.CreateObject("menu");
    });
    EXPECT_FALSE(engine.Scenes().BuildDueLoad());  // nothing loading
    auto op = engine.Scenes().LoadSceneAsync("Menu");
    // The numbers below rest on this default of three frames; another value would shift the point
    // at which the build becomes due.
    ASSERT_EQ(engine.Scenes().LoadFrames(), 3);
    EXPECT_FALSE(engine.Scenes().BuildDueLoad());  // three frame starts away
    engine.Step(0.02f);
    EXPECT_FALSE(engine.Scenes().BuildDueLoad());  // two
    engine.Step(0.02f);
    // After two steps the load is due at the very next start, so it is built now and finishes
    // inside the call.
    EXPECT_TRUE(engine.Scenes().BuildDueLoad());
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Menu");
    EXPECT_NE(engine.Find("menu"), nullptr);
    // The load was used up, so a second call finds nothing to do, and the following step must not
    // build it again.
    EXPECT_FALSE(engine.Scenes().BuildDueLoad());
    engine.Step(0.02f);  // the frame start it was due at builds nothing more
    EXPECT_EQ(built, 1);
    // A load asked for within a frame is due at the next start: built once
    // that frame is drawn.
    auto now = engine.Scenes().LoadScene("Menu");
    // AfterDraw reaches the same work as the direct call above, for a load that was due at the
    // next start from the moment it was asked for.
    engine.AfterDraw();
    EXPECT_TRUE(now->IsDone());
    EXPECT_EQ(built, 2);
}

TEST_F(EngineTest, ACopyMadeAheadIsPlacedOnceAndRefusedEmpty) {
    auto templ = engine.CreateDetachedObject("t");
    AddRecorder(*templ, "t");
    templ->SetLocalPosition(Vector3(3, 4, 0));
    DetachedCopy copy = engine.CopyAhead(*templ);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy.Root()->InScene());
    // The copy exists but belongs to no scene, so no Awake has been recorded for it.
    EXPECT_EQ(Count("t:Awake"), 0);
    auto parent = engine.CreateObject("parent");
    parent->SetLocalPosition(Vector3(1, 1, 0));
    // True keeps the world position of the copied object: under a parent at (1, 1, 0) the copy
    // still stands at (3, 4, 0).
    auto placed = engine.Place(std::move(copy), parent.get(), true);
    EXPECT_FALSE(copy);
    EXPECT_EQ(placed->Parent(), parent.get());
    EXPECT_EQ(placed->Position(), Vector3(3, 4, 0));  // the world placement it was copied with
    EXPECT_EQ(Count("t:Awake"), 1);
    // Placing emptied the copy, so trying it a second time is refused as a bad argument.
    EXPECT_THROW(engine.Place(std::move(copy)), Tessil::ArgumentException);
}

// ---- copies made in pieces

// A template of a few levels: recorders on most objects, a pointer across the
// tree, an inactive branch, and a child destroyed before any copy (which no
// copy holds).
std::shared_ptr<SceneObject> PiecesTemplate(Engine& e, const std::shared_ptr<Journal>& journal) {
    // Objects without a tag get no recorder, so the tree mixes objects with components and objects
    // without.
    const auto object = [&](const char* name, SceneObject* parent, const char* tag) {
        auto o = e.CreateDetachedObject(name);
        if (parent) o->SetParent(parent, false);
        if (tag) o->AddComponent<Recorder>(nullptr, tag)->Log = journal;  // the template's own creation unrecorded
        return o;
    };
    auto root = object("menu", nullptr, "menu");
    auto a = object("a", root.get(), "a");
    object("a1", a.get(), nullptr);
    object("a2", a.get(), "a2")->SetLocalPosition(Vector3(1, 2, 3));
    auto b = object("b", root.get(), "b");
    b->SetTag("Hidden");
    object("b11", object("b1", b.get(), "b1").get(), nullptr);
    b->SetActive(false);
    // Destroyed between two siblings, so the copy has to skip it without losing its place in the
    // list of children.
    e.DestroyImmediate(object("gone", root.get(), "gone").get());
    auto c = object("c", root.get(), nullptr);
    object("c1", c.get(), nullptr);
    auto c2 = object("c2", c.get(), "c2");
    // Points from an early branch to a late one: when `a` is copied in pieces, the copy of `c2`
    // does not exist yet, so the handles can be mapped only after the last piece.
    a->AddComponent<Pointer>(journal)->Target = c2;
    return root;
}

// What a placed copy is: each object (its path, whether active, its tag and
// place) and component (its class) in creation order, and where the pointer
// points.
Journal Described(const SceneObject& placed) {
    // Pairs each description with the serial it sorts by. The numbers themselves are not returned,
    // because they differ from engine to engine while their order must not.
    std::vector<std::pair<uint64_t, std::string>> made;
    std::string pointer = "none";
    std::function<void(const SceneObject&, const std::string&)> walk = [&](const SceneObject& o, const std::string& path) {
        const Vector3 at = o.LocalPosition();
        made.emplace_back(o.Serial(), path + (o.ActiveSelf() ? "" : " inactive") + " tag " + o.Tag() + " at " +
                                          std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z));
        for (const auto& c : o.Components()) {
            made.emplace_back(c->Serial(), path + ":" + c->GetClass().QualifiedName());
            if (auto* p = dynamic_cast<const Pointer*>(c.get())) {
                auto t = p->Target.Lock();
                // Climbs from the target to the top of its tree, which shows whether the pointer
                // stays in the copy or leads back into the template.
                const SceneObject* top = t.get();
                while (top && top->Parent()) top = top->Parent();
                pointer = t ? t->NameText() + (top == &placed ? " of the copy" : " elsewhere") : "none";
            }
        }
        for (const auto& k : o.Children()) walk(*k, path + "/" + k->NameText());
    };
    walk(placed, placed.NameText());
    std::sort(made.begin(), made.end());
    Journal out;
    for (auto& [serial, what] : made) out.push_back(std::move(what));
    // Added after the sort, so it is the last entry; one test below relies on that when it reads
    // back().
    out.push_back("pointer at " + pointer);
    return out;
}

// A copy of the template made in pieces of `piece` (CopyAhead's for 0),
// `change` run on the template after the fourth piece, placed and run for
// two frames: the copy described, then the hooks of its placing.
struct PiecesRun {
    Journal Tree, Hooks;
    size_t Pieces = 0;
};
// Runs the same template through either way of copying, in a fresh engine for each call, so that
// two results can be compared line by line.
PiecesRun CopiedInPieces(size_t piece, const std::function<void(Engine&, SceneObject&)>& change = {}) {
    Engine engine;
    auto journal = std::make_shared<Journal>();
    auto templ = PiecesTemplate(engine, journal);
    PiecesRun run;
    DetachedCopy copy;
    if (piece == 0) {
        // The whole copy sees the change before it begins. That makes it the measure for a copy
        // whose template changed on the way.
        if (change) change(engine, *templ);
        copy = engine.CopyAhead(*templ);
        run.Pieces = 1;
    } else {
        TreeCopy pieces = engine.CopyInPieces(*templ);
        for (bool more = true; more; ++run.Pieces) {
            more = pieces.Step(piece);
            // The counter goes up after the loop body, so 3 means that the fourth call to Step has
            // just returned.
            if (run.Pieces == 3 && change) change(engine, *templ);
            // Ends the loop should Step go on reporting more work for ever.
            if (run.Pieces > 100) break;
        }
        copy = pieces.Take();
    }
    engine.CreateObject("before");
    auto placed = engine.Place(std::move(copy));
    // Taken before any frame runs, so it shows the tree as placed and not what later hooks made of
    // it.
    run.Tree = Described(*placed);
    engine.Step(0.02f);
    engine.Step(0.02f);
    run.Hooks = *journal;
    return run;
}

TEST(CopyInPieces, ManySmallPiecesMakeTheCopyOneCopyAheadMakes) {
    const PiecesRun whole = CopiedInPieces(0);
    // What the comparison rests on: the pointer leads into the copy, the
    // destroyed child is not copied, and the inactive branch sleeps.
    EXPECT_EQ(whole.Tree.back(), "pointer at c2 of the copy");
    EXPECT_EQ(std::count_if(whole.Tree.begin(), whole.Tree.end(), [](const std::string& s) { return s.find("gone") != std::string::npos; }), 0);
    EXPECT_EQ(std::find(whole.Hooks.begin(), whole.Hooks.end(), "b1:Awake"), whole.Hooks.end());
    EXPECT_NE(std::find(whole.Hooks.begin(), whole.Hooks.end(), "c2:Update"), whole.Hooks.end());
    // The sizes run from one object at a time to the whole tree in a single step, and none of them
    // may show in the result.
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, TreeCopy::Whole}) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        const PiecesRun run = CopiedInPieces(piece);
        EXPECT_EQ(run.Tree, whole.Tree);
        EXPECT_EQ(run.Hooks, whole.Hooks);
        if (piece < 5) {
            // Makes sure the small sizes really split the work; a Step that ignored its limit
            // would pass the comparisons above.
            EXPECT_GT(run.Pieces, 3u);
        }
    }
}

TEST(CopyInPieces, ATemplateChangedBetweenPiecesIsCopiedAsItIsAtTheEnd) {
    // After four pieces of one object each "menu", "a", "a1" and "a2" are
    // made: "a" is done, "menu" open.
    const struct {
        const char* What;
        std::function<void(Engine&, SceneObject&)> Change;
    } cases[] = {
        {"a child not reached yet destroyed",
         [](Engine& e, SceneObject& t) { e.DestroyImmediate(t.Find("c/c1").get()); }},
        {"a child done destroyed", [](Engine& e, SceneObject& t) { e.DestroyImmediate(t.Find("a").get()); }},
        {"a child of a child done destroyed",
         [](Engine& e, SceneObject& t) { e.DestroyImmediate(t.Find("a/a1").get()); }},
        {"a child done moved on", [](Engine&, SceneObject& t) { t.Find("a/a2")->SetParent(t.Find("c").get(), false); }},
        {"a child put before those done",
         [](Engine& e, SceneObject& t) {
             auto extra = e.CreateDetachedObject("extra");
             extra->SetParent(&t, false);
             // Puts the new child before `a`, which is already copied, so carrying on from a
             // remembered position would miss it.
             extra->SetSiblingIndex(0);
         }},
        {"a component added where the copy passed",
         [](Engine&, SceneObject& t) { t.AddComponent<Recorder>(nullptr, "added"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const PiecesRun run = CopiedInPieces(1, c.Change);
        // The reference is a whole copy of a template changed in the same way beforehand. Only the
        // trees are compared, with creation order included.
        EXPECT_EQ(run.Tree, CopiedInPieces(0, c.Change).Tree);
    }
}

TEST_F(EngineTest, ACopyInPiecesIsOfADetachedTreeThatStaysSo) {
    auto inScene = engine.CreateObject("shown");
    // Only a detached tree can be copied piece by piece: the hooks of one in a scene could change
    // it between the pieces.
    EXPECT_THROW(engine.CopyInPieces(*inScene), Tessil::ArgumentException);

    auto templ = PiecesTemplate(engine, journal);
    TreeCopy copy = engine.CopyInPieces(*templ);
    ASSERT_TRUE(copy.Step(1));
    // An unfinished copy cannot be taken. Step has to return false first.
    EXPECT_THROW(copy.Take(), Tessil::InvalidOperationException);
    templ->SetParent(inScene.get(), false);  // its hooks may run now
    EXPECT_THROW(copy.Step(1), Tessil::InvalidOperationException);

    auto other = PiecesTemplate(engine, journal);
    TreeCopy second = engine.CopyInPieces(*other);
    ASSERT_TRUE(second.Step(1));
    // A template destroyed on the way ends the copy with another exception than one that has
    // entered a scene: there the state is wrong, here the argument is gone.
    engine.DestroyImmediate(other.get());
    EXPECT_THROW(second.Step(1), Tessil::ArgumentException);
}

TEST_F(EngineTest, ACopyLetGoHalfWayLeavesNothingAndTheNextIsWhole) {
    auto templ = PiecesTemplate(engine, journal);
    {
        TreeCopy copy = engine.CopyInPieces(*templ);
        // An object is not split from its components: the root and its recorder make 2, still
        // below 3, so the next child follows with its recorder and pointer, which makes 5.
        ASSERT_TRUE(copy.Step(3));
        EXPECT_EQ(copy.Made(), 5u) << "the root and its first child, with their components";
        TreeCopy moved = std::move(copy);
        EXPECT_FALSE(copy) << "what is moved from is empty";
        EXPECT_TRUE(moved);
    }
    engine.Step(0.02f);
    // The template's creation is not recorded either, so an entry here could come only from the
    // abandoned copy.
    EXPECT_TRUE(journal->empty()) << "no hook of a copy let go ran";
    EXPECT_TRUE(engine.RootObjects().empty());
    TreeCopy copy = engine.CopyInPieces(*templ);
    while (copy.Step(2)) {
    }
    // Read before the copy is taken, since Take empties it.
    const size_t made = copy.Made();
    auto placed = engine.Place(copy.Take());
    EXPECT_FALSE(copy);
    EXPECT_EQ(Described(*placed), Described(*engine.Place(engine.CopyAhead(*templ))));
    EXPECT_EQ(made, 10u + 7u) << "ten objects, six recorders and a pointer";
}

TEST_F(EngineTest, ATemplatesReadiedCopyIsTheNextInstantiateOnlyAndGoesWhenDroppedOrReplaced) {
    int builds = 0;
    auto build = [&](Engine& e) {
        ++builds;
        auto t = e.CreateDetachedObject("w");
        AddRecorder(*t, "w");
        e.CreateDetachedObject("part")->SetParent(t.get(), false);
        return t;
    };
    auto& templates = engine.Templates();
    templates.Register("Windows/W", build);
    // An unknown path gives false here, where instantiating it would throw, so readying can be
    // tried without knowing what is registered.
    EXPECT_FALSE(templates.ReadyCopy("Windows/None"));
    ASSERT_TRUE(templates.ReadyCopy("Windows/W"));
    ASSERT_TRUE(templates.ReadyCopy("Windows/W"));  // one copy a path
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(templates.HasReadyCopy("Windows/W"));
    EXPECT_TRUE(engine.RootObjects().empty());
    EXPECT_EQ(Count("w:Created"), 1) << "the template's own; the copy's hooks wait for its placing";

    auto layer = engine.CreateObject("layer");
    // Created after the copy was readied and before it is placed, as a mark against which the
    // copy's serial is compared.
    auto before = engine.CreateObject("before");
    auto placed = templates.Instantiate("Windows/W", layer.get());
    EXPECT_FALSE(templates.HasReadyCopy("Windows/W"));
    EXPECT_EQ(placed->Parent(), layer.get());
    ASSERT_NE(placed->FindChild("part"), nullptr);
    EXPECT_GT(placed->Serial(), before->Serial()) << "numbered when placed, as a copy made then";
    EXPECT_EQ(Count("w:Created"), 2);
    EXPECT_EQ(Count("w:Awake"), 1);
    // The readied copy served one call. This one makes its own from the same template, without
    // running the builder again.
    auto fresh = templates.Instantiate("Windows/W", layer.get());
    EXPECT_NE(fresh, placed);
    EXPECT_EQ(Count("w:Awake"), 2);

    // Dropped, or the path registered again: the next copy is made fresh.
    ASSERT_TRUE(templates.ReadyCopy("Windows/W"));
    templates.DropCopy("Windows/W");
    EXPECT_FALSE(templates.HasReadyCopy("Windows/W"));
    ASSERT_TRUE(templates.ReadyCopy("Windows/W"));
    // Registering the path again drops the readied copy, which came from the old template. The new
    // builder waits for the next instance, so the count stays at 1 until then.
    templates.Register("Windows/W", build);
    EXPECT_FALSE(templates.HasReadyCopy("Windows/W"));
    EXPECT_EQ(builds, 1);
    templates.Instantiate("Windows/W");
    EXPECT_EQ(builds, 2);
}

// A preparation of `steps` steps that counts them on a clock of its own.
struct CountedSteps {
    int steps = 0, ran = 0;
    // Serves as the clock of the budget: it moves only when a step runs, so each step costs
    // exactly 1.
    double now = 0;
    ScenePreparation Make() {
        ScenePreparation p;
        p.Step = [this](Engine&) {
            ++ran;
            now += 1;
            // True means more to do. With 7 steps, the first six calls return true and the seventh
            // false.
            return ran < steps;
        };
        return p;
    }
};

TEST_F(EngineTest, PreparationStepsKeepToTheFrameBudget) {
    struct Case {
        const char* name;
        bool clock;
        double budget;
        std::vector<int> perFrame;  // steps run by each frame
    };
    // With a budget of 2.5 and a cost of 1, a frame has used 1, then 2, then 3 and stops, so 7
    // steps fall into 3, 3 and 1. A budget of 0.5 is overrun by the first step, which still runs.
    const Case cases[] = {
        {"no clock: a step a frame", false, 10, {1, 1, 1, 1, 1, 1, 1, 0}},
        {"as many as the budget holds", true, 2.5, {3, 3, 1, 0}},
        {"a step longer than the budget still runs", true, 0.5, {1, 1, 1, 1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        CountedSteps counted;
        counted.steps = 7;
        e.Scenes().Register("Big", [](Engine&) {});
        e.Scenes().SetPreparation("Big", counted.Make());
        // Without a clock the engine cannot measure, so the budget in the first row plays no part
        // and each frame takes a single step.
        if (c.clock) e.Scenes().SetPrepareBudget(c.budget, [&] { return counted.now; });
        e.Scenes().Prepare("Big");
        EXPECT_EQ(counted.ran, 0) << "steps wait for a frame";
        std::vector<int> perFrame;
        // Runs as many frames as the row lists. The closing 0 in each row shows that no step runs
        // once the preparation has reported its end.
        for (size_t f = 0; f < c.perFrame.size(); ++f) {
            const int before = counted.ran;
            e.Step(0.02f);
            perFrame.push_back(counted.ran - before);
        }
        EXPECT_EQ(perFrame, c.perFrame);
        EXPECT_TRUE(e.Scenes().IsPrepared("Big"));
    }
}

TEST_F(EngineTest, AReplacedLoadOrHintLeavesNothingHalfBuilt) {
    MenuScene menu;
    menu.Register(engine, journal, true);
    engine.Scenes().Register("Other", [&](Engine& e) { AddRecorder(*e.CreateObject("other"), "other"); });
    engine.Scenes().SetLoadFrames(3);

    // A load replaced after its first step: the steps' work goes, none of it woke.
    engine.Scenes().LoadSceneAsync("Menu");
    // One step a frame: this frame builds the template and the next makes the copy, so the load is
    // replaced with a copy ready but not placed.
    engine.Step(0.02f);
    EXPECT_EQ(menu.templates, 1);
    engine.Step(0.02f);
    EXPECT_EQ(menu.copiesAhead, 1);
    engine.Scenes().LoadSceneAsync("Other");
    // The drop happens within the replacing call and does not wait for a frame.
    EXPECT_EQ(menu.drops, 1);
    EXPECT_FALSE(menu.made->Ahead);
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Other");
    EXPECT_EQ(engine.Find("menu"), nullptr);
    EXPECT_EQ(Count("menu:Awake") + Count("a:Awake") + Count("b:Awake"), 0);

    // A hint replaced by another drops what it readied; one loaded keeps it.
    engine.Scenes().Prepare("Menu");
    // One frame is enough this time, because the template has survived the drop and only the copy
    // is missing.
    engine.Step(0.02f);
    EXPECT_TRUE(engine.Scenes().IsPrepared("Menu"));
    engine.Scenes().Prepare("Other");
    EXPECT_EQ(menu.drops, 2);
    EXPECT_FALSE(engine.Scenes().IsPrepared("Menu"));
    engine.Scenes().Prepare("Menu");
    engine.Step(0.02f);
    engine.Scenes().LoadSceneAsync("Menu");
    // A new hint drops what an earlier hint readied, but not what a running load is about to use,
    // so the count of drops stays at 2.
    engine.Scenes().Prepare("Other");  // the one loading keeps its copy
    EXPECT_EQ(menu.drops, 2);
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Menu");
    EXPECT_EQ(menu.placed, 1);
    EXPECT_EQ(Count("menu:Awake"), 1);

    EXPECT_THROW(engine.Scenes().Prepare("Nowhere"), Tessil::ArgumentException);
    EXPECT_THROW(engine.Scenes().SetPreparation("Nowhere", {}), Tessil::ArgumentException);
}

TEST_F(EngineTest, AWantedScenesSpritesAreAskedForOncePerPreparation) {
    MenuScene menu;
    menu.Register(engine, journal, true);
    const std::vector<std::string> keys{"Menu/Back", "Menu/Button"};
    // Nothing has been prepared yet, so there is nothing to ask for, although the scene and its
    // sprites are registered.
    EXPECT_TRUE(engine.Scenes().TakeWantedSprites().empty());
    engine.Scenes().Prepare("Menu");
    // Taking the list empties it. Whoever calls this has to act on the result, since the next call
    // returns nothing for the same preparation.
    EXPECT_EQ(engine.Scenes().TakeWantedSprites(), keys);
    engine.Scenes().LoadSceneAsync("Menu");  // the same scene: asked for already
    EXPECT_TRUE(engine.Scenes().TakeWantedSprites().empty());
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    ASSERT_EQ(engine.Scenes().ActiveSceneName(), "Menu");
    engine.Scenes().LoadScene("Menu");  // built: the next load asks again
    EXPECT_EQ(engine.Scenes().TakeWantedSprites(), keys);
}

// What Find by name answers, by walking the roots in order (the answer the
// engine's name counts must never change).
std::shared_ptr<SceneObject> WalkForName(const Engine& engine, const std::string& name) {
    // Goes depth first, an object before its children and the children in order. With several
    // objects of one name, that order decides which one is the right answer.
    std::function<std::shared_ptr<SceneObject>(const std::shared_ptr<SceneObject>&)> visit =
        [&](const std::shared_ptr<SceneObject>& o) -> std::shared_ptr<SceneObject> {
        // An inactive or destroyed object closes its whole branch, so an active child below it is
        // not found either.
        if (!o->IsAlive() || !o->ActiveSelf()) return nullptr;
        if (o->NameText() == name) return o;
        for (const auto& k : o->Children())
            if (auto f = visit(k)) return f;
        return nullptr;
    };
    for (const auto& r : engine.RootObjects())
        if (r->ActiveInHierarchy())
            if (auto f = visit(r)) return f;
    return nullptr;
}

TEST_F(EngineTest, FindByNameMatchesTheWalkThroughChanges) {
    auto ui = engine.CreateObject("ui");
    auto panel = engine.CreateObject("panel", ui.get());
    auto goal = engine.CreateObject("goal", panel.get());
    auto other = engine.CreateObject("other");
    auto templ = engine.CreateDetachedObject("goal");
    // A second "goal" under the detached one: neither may be found until their tree enters the
    // scene, though both carry the name searched for.
    engine.CreateObject("goal", templ.get());
    const std::vector<std::string> names{"goal", "renamed", "panel", "copy", "none"};
    auto expectSame = [&](const std::string& step) {
        // Each name is tried after each step, so a change that disturbs the lookup of some other
        // name shows up too.
        for (const auto& n : names) EXPECT_EQ(engine.Find(n), WalkForName(engine, n)) << step << ": " << n;
    };
    expectSame("made");
    EXPECT_EQ(engine.Find("goal"), goal);

    // The steps build on one another and run in this order: the reparenting, for example, needs
    // the panel inactive, and the last entries rely on what is left of the tree.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"renamed away", [&] { goal->SetName(Tessil::String("renamed")); }},
        {"another renamed in", [&] { other->SetName(Tessil::String("goal")); }},
        {"renamed back", [&] { goal->SetName(Tessil::String("goal")); }},
        {"deactivated", [&] { panel->SetActive(false); }},
        {"reparented", [&] { goal->SetParent(other.get()); }},
        {"reactivated", [&] { panel->SetActive(true); }},
        {"template placed", [&] { engine.Instantiate(*templ, panel.get()); }},
        {"template renamed", [&] { templ->SetName(Tessil::String("copy")); }},
        {"template parented in", [&] { templ->SetParent(ui.get()); }},
        {"destroyed now", [&] { engine.DestroyImmediate(other.get()); }},
        {"destroyed at frame end", [&] {
             engine.Destroy(panel);
             // The destruction is deferred, so the comparison has to wait for this frame's end.
             engine.Step(0.02f);
         }},
        {"made after", [&] { engine.CreateObject("none", ui.get()); }},
    };
    for (const auto& [step, act] : steps) {
        act();
        expectSame(step);
    }
    EXPECT_EQ(engine.Find("none"), WalkForName(engine, "none"));
    // Two nulls would count as equal in the comparison, so these last checks make sure that
    // something was really found.
    EXPECT_NE(engine.Find("none"), nullptr);
    EXPECT_NE(engine.Find("copy"), nullptr) << "the template parented into the scene is found under its new name";
}

}  // namespace
}  // namespace Platform::Testing
