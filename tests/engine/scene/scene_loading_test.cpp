/*
 * Writes scene and template files into a temporary content folder, loads them into a world and
 * checks what exists after each step. Requests go through the world's scene manager and finish in
 * a later Step, while LoadSceneNow and Instantiate complete inside the call. Marker shows whether
 * references were linked before Awake, and Hooked records the order of create and wake hooks
 * through g_hooks. The remaining tests feed it missing, broken, escaping or too deeply nested
 * files and readers that throw, and expect a reported failure with the current scene left in
 * place.
 */
#include <gtest/gtest.h>

#include "engine/resources/load_report.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
// An asset whose loader fails the way a reader with a missed check would.
struct Brittle {};
}  // namespace embers::test

template <>
struct engine::AssetLoader<embers::test::Brittle> {
    static std::shared_ptr<embers::test::Brittle> Load(std::string_view) {
        // Asking a JSON number for a string throws a type error, so the return below is not
        // reached.
        nlohmann::json(5).get<std::string>();
        return nullptr;
    }
};

namespace embers::test {
namespace {

struct Marker : engine::Behaviour {
    int value = 7;
    engine::Ref<engine::SceneObject> target;
    // Set only by Awake and not declared in Reflect, so it keeps whether the target was linked at
    // that moment, even though it is linked when the test looks.
    bool awakeSawTarget = false;
    void Awake() override { awakeSawTarget = static_cast<bool>(target); }
    static void Reflect(engine::TypeBuilder<Marker>& t) {
        t.Field("value", &Marker::value).Field("target", &Marker::target);
    }
};

// Writes its create and wake hooks, with the value its level data gave it, into a shared list.
std::vector<std::string>* g_hooks = nullptr;
struct Hooked : engine::Behaviour {
    // Zero is what the hooks report for a component made from code, without level data.
    int value = 0;
    void OnCreate() override { Note("create"); }
    void Awake() override { Note("awake"); }
    void Note(const char* hook) {
        // Gives entries such as "Root.create.1": object name, hook, and the value at the time of
        // the call, which shows whether the fields were already set.
        if (g_hooks) g_hooks->push_back(Owner().Name() + "." + hook + "." + std::to_string(value));
    }
    static void Reflect(engine::TypeBuilder<Hooked>& t) { t.Field("value", &Hooked::value); }
};

class SceneLoadingTest : public ::testing::Test {
protected:
    // Types are registered before anything is loaded, since the files name them by string. In
    // scene A the first object refers to the second, which comes later; in Thing the ids are
    // strings; in Hooked one child is inactive.
    SceneLoadingTest() {
        engine::TypeRegistry::Instance().Register<Marker>("Marker");
        engine::TypeRegistry::Instance().Register<Hooked>("Hooked");
        g_hooks = &hooks;
        content.Write("Scenes/A.json", R"({"kind": "scene", "objects": [
            {"id": 1, "name": "first", "components": [{"type": "Marker", "value": 1, "target": {"$ref": 2}}]},
            {"id": 2, "name": "second", "position": [3, 4]}]})");
        content.Write("Scenes/B.json", R"({"kind": "scene", "objects": [{"name": "b-object"}]})");
        content.Write("Prefabs/Thing.json", R"({"kind": "template", "object":
            {"name": "Thing", "children": [{"id": "eye", "name": "Eye"},
              {"name": "Head", "components": [{"type": "Marker", "target": {"$ref": "eye"}}]}]}})");
        content.Write("Prefabs/Hooked.json", R"({"kind": "template", "object":
            {"name": "Root", "components": [{"type": "Hooked", "value": 1}], "children": [
              {"name": "Off", "active": false, "components": [{"type": "Hooked", "value": 2}]}]}})");
    }
    // Runs before the members are destroyed, so a hook called while the world goes away finds a
    // null list and writes nothing.
    ~SceneLoadingTest() override { g_hooks = nullptr; }
    std::vector<std::string> hooks;
    TempContent content;
    engine::World world;
};

TEST_F(SceneLoadingTest, SynchronousLoadCompletesAtTheEndOfTheFrameAndLinksReferences) {
    std::vector<std::string> loaded;
    world.Scenes().AddSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });
    world.Scenes().LoadScene("A");
    // The request is only queued: nothing from the file exists until the frame has been stepped.
    EXPECT_EQ(world.Find("first"), nullptr);
    world.Step(0.01f);
    auto* first = world.Find("first");
    ASSERT_NE(first, nullptr);
    auto* marker = first->GetComponent<Marker>();
    EXPECT_EQ(marker->value, 1);
    EXPECT_EQ(marker->target.Get(), world.Find("second"));
    EXPECT_TRUE(marker->awakeSawTarget) << "Awake runs after the whole file is linked";
    // Two numbers in the file are enough for a position; z stays 0.
    EXPECT_EQ(world.Find("second")->Position(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"A"}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "A");
}

TEST_F(SceneLoadingTest, AsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
    world.Scenes().LoadSceneNow("A");
    auto survivor = world.CreateObject("survivor");
    // Marks the object to outlive the scene change, which the last line of this test checks.
    survivor->DontDestroyOnLoad();

    auto op = world.Scenes().LoadSceneAsync("B");
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        world.Step(0.01f);
        progress.push_back(op->Progress());
        EXPECT_FALSE(op->IsDone());
        EXPECT_NE(world.Find("first"), nullptr) << "the old scene keeps running until activation";
    }
    // Progress grows by 0.3 a frame and stops at 0.9 after the third; the other three frames show
    // it being held there.
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f}));

    op->SetAllowSceneActivation(true);
    // Once activation is allowed, a single frame swaps the scenes and completes the request.
    world.Step(0.01f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(world.Find("first"), nullptr);
    EXPECT_NE(world.Find("b-object"), nullptr);
    EXPECT_EQ(world.Find("survivor"), survivor);
}

TEST_F(SceneLoadingTest, AListenerMayRemoveItselfWhileItRuns) {
    int calls = 0;
    int id = 0;
    // The listener captures id by reference because the number is known only after this call
    // returns. It is first used during a load, when it has been assigned.
    id = world.Scenes().AddSceneLoadedListener([&](const std::string&) {
        ++calls;
        world.Scenes().RemoveSceneLoadedListener(id);
    });
    world.Scenes().LoadSceneNow("A");
    world.Scenes().LoadSceneNow("B");
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneLoadingTest, AMissingOrBrokenSceneIsReportedTheRequestFailsAndTheCurrentSceneStays) {
    // The text breaks off inside the objects list, so the file exists but cannot be parsed, unlike
    // Nowhere, which has no file.
    content.Write("Scenes/Broken.json", R"({"kind": "scene", "objects": [)");
    struct Case {
        const char* scene;
        bool synchronous;
    };
    for (Case c :
         {Case{"Nowhere", true}, Case{"Nowhere", false}, Case{"Broken", true}, Case{"Broken", false}}) {
        // Puts scene A back in place for each case, before the log is captured, so that only lines
        // of the failing request are counted.
        world.Scenes().LoadSceneNow("A");
        LogCapture log;
        auto op = c.synchronous ? world.Scenes().LoadScene(c.scene) : world.Scenes().LoadSceneAsync(c.scene);
        // A request may need several frames to fail, so this steps until it is done, with a limit
        // that keeps a stuck request from looping forever.
        for (int i = 0; i < 5 && !op->IsDone(); ++i)
            world.Step(0.01f);
        EXPECT_TRUE(op->IsDone()) << c.scene;
        EXPECT_TRUE(op->Failed()) << c.scene;
        EXPECT_NE(world.Find("first"), nullptr) << c.scene;
        EXPECT_EQ(world.Scenes().ActiveSceneName(), "A");
        EXPECT_EQ(log.Count(std::string("Scenes/") + c.scene), 1) << c.scene;
    }
}

TEST_F(SceneLoadingTest, ALaterRequestSupersedesAPendingOneWhichEndsWithoutFailing) {
    auto first = world.Scenes().LoadSceneAsync("A");
    auto second = world.Scenes().LoadScene("B");
    // The replaced request is done at once, without a frame. IsDone therefore does not mean that
    // its scene was loaded, and Failed does not tell the difference.
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->Failed());
    EXPECT_FALSE(second->IsDone());
    world.Step(0.01f);
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->Failed());
    EXPECT_NE(world.Find("b-object"), nullptr);
}

TEST_F(SceneLoadingTest, TemplatesInstantiateWithTheirOwnReferences) {
    auto* parent = world.CreateObject("parent");
    auto* thing = engine::Instantiate("Prefabs/Thing", parent);
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->Parent(), parent);
    auto* head = thing->FindInChildren("Head");
    ASSERT_NE(head, nullptr);
    // The reference inside the template resolves within its own instance, so the head points at
    // the eye next to it.
    EXPECT_EQ(head->GetComponent<Marker>()->target.Get(), thing->FindInChildren("Eye"));
    auto* second = engine::Instantiate("Prefabs/Thing");
    EXPECT_NE(second->FindInChildren("Eye"), thing->FindInChildren("Eye")) << "every instance is a copy";
}

TEST_F(SceneLoadingTest, CreateHooksRunInsideTheInstantiationWithTheirFieldsSetActiveOrNot) {
    engine::SceneObject* root = engine::Instantiate("Prefabs/Hooked");
    ASSERT_NE(root, nullptr);
    // The create hooks of all parts come first, parent before child, and only then does waking
    // begin.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Root.create.1", "Off.create.2", "Root.awake.1"}))
        << "every part is created before the call returns; only the active one wakes";
    hooks.clear();

    // Instantiated while another file is being built, the template is still set up when the call
    // returns, though waking waits for the whole build.
    {
        // Holds an outer build open; waking is put off until this object is destroyed at the
        // closing brace.
        engine::World::BuildScope outer(world);
        engine::Instantiate("Prefabs/Hooked");
        EXPECT_EQ(hooks, (std::vector<std::string>{"Root.create.1", "Off.create.2"}));
    }
    EXPECT_EQ(hooks.back(), "Root.awake.1");
    hooks.clear();

    // A scene object that starts from the template and overrides its value: created with the override.
    content.Write("Scenes/H.json", R"({"kind": "scene", "objects": [
        {"name": "Root", "template": "Prefabs/Hooked", "components": [{"type": "Hooked", "value": 5}]}]})");
    // The component entry in the scene meets a Hooked the template already has.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("H"));
    // The entry changed the template's component instead of adding a second one: there is one
    // create for the root, already with 5, and the child keeps 2.
    EXPECT_EQ(hooks, (std::vector<std::string>{"Root.create.5", "Off.create.2", "Root.awake.5"}));
    hooks.clear();

    // With no build open and an active object, both hooks run inside AddComponent.
    world.CreateObject("Code")->AddComponent<Hooked>();
    EXPECT_EQ(hooks, (std::vector<std::string>{"Code.create.0", "Code.awake.0"}));
}

TEST_F(SceneLoadingTest, ASceneObjectMayStartFromATemplateAndOverrideIt) {
    content.Write("Scenes/C.json", R"({"kind": "scene", "objects": [
        {"name": "Renamed", "template": "Prefabs/Thing", "position": [1, 2]}]})");
    world.Scenes().LoadSceneNow("C");
    auto* thing = world.Find("Renamed");
    ASSERT_NE(thing, nullptr);
    // Overriding the name and position leaves the template's children in place.
    EXPECT_NE(thing->FindInChildren("Eye"), nullptr);
    EXPECT_EQ(thing->Position(), (engine::Vec3{1, 2, 0}));
}

TEST_F(SceneLoadingTest, PathsThatLeaveTheContentRootAreRefused) {
    // Different ways out: a step up, an absolute path, a path that goes one folder down and two up
    // and so ends above the root, a drive letter, and a backslash.
    const char* paths[] = {"../secret", "/etc/passwd", "Prefabs/../../x", "C:/x", "a\\b"};
    for (const char* path : paths) {
        LogCapture log;
        EXPECT_EQ(engine::Instantiate(path), nullptr) << path;
        EXPECT_GE(log.Count("leaves the content root"), 1) << path;
    }
}

// Readers and the JSON library walk documents recursively; brackets nested a hundred thousand deep
// would overflow the stack.
TEST_F(SceneLoadingTest, ASceneNestedTooDeeplyIsRefusedWithOneLine) {
    // Builds a document of exactly the given depth: the outer object plus depth - 1 nested arrays,
    // so 256 uses 255 brackets.
    auto scene = [](int depth) {
        // The scene object itself is the first level.
        return R"({"kind": "scene", "objects": [], "deep": )" + std::string(depth - 1, '[') +
               std::string(depth - 1, ']') + "}";
    };
    content.Write("Scenes/Deepest.json", scene(256));
    content.Write("Scenes/TooDeep.json", scene(257));
    content.Write("Scenes/Abyss.json", scene(100000));
    LogCapture log;
    // The deepest permitted document loads, and the key "deep", which is no part of a scene, does
    // not prevent it.
    EXPECT_TRUE(world.Scenes().LoadSceneNow("Deepest"));
    EXPECT_EQ(log.Count("nests deeper"), 0);
    for (const char* name : {"TooDeep", "Abyss"}) {
        // The same capture is reused, so it is emptied to count one line for each name.
        log.Clear();
        EXPECT_FALSE(world.Scenes().LoadSceneNow(name));
        EXPECT_EQ(log.Count(std::string(name) + ".json: nests deeper than 256 levels"), 1)
            << ::testing::PrintToString(log.Texts());
    }
}

// The last guard: a fault that escapes a reader ends the load with one line, not the game.
TEST_F(SceneLoadingTest, AFaultEscapingAReaderIsOneLineAndTheLoadFails) {
    // Registered by a static call for a file extension, not for this world. The reader ignores its
    // argument and throws before it can return a document.
    engine::SceneManager::RegisterImporter(".brittle",
                                           [](const std::string&) -> std::optional<nlohmann::json> {
                                               return nlohmann::json(nlohmann::json(5).get<std::string>());
                                           });
    content.Write("Scenes/Cracked.brittle", "");
    LogCapture log;
    // The counter is not tied to this test, so only its growth from here on is compared.
    const uint64_t escaped = engine::EscapedLoadFaults();
    EXPECT_FALSE(world.Scenes().LoadSceneNow("Cracked"));
    // The line carries the JSON library's own message, where 302 is its type error for reading a
    // value as the wrong type.
    EXPECT_EQ(log.Count("Scenes/Cracked: cannot be loaded: [json.exception.type_error.302]"), 1)
        << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(engine::resources::Load<Brittle>("Things/brittle"), nullptr);
    EXPECT_EQ(log.Count("Things/brittle: cannot be loaded:"), 1);
    // One fault came from the scene importer and one from the asset loader, hence two.
    EXPECT_EQ(engine::EscapedLoadFaults(), escaped + 2) << "both counted, for the fuzz targets";
    // A line that only reads like theirs is not counted.
    engine::ReportLoadProblem("Enemy: cannot be loaded: x", "", "a warning naming an object so named");
    EXPECT_EQ(engine::EscapedLoadFaults(), escaped + 2);
}

}  // namespace
}  // namespace embers::test
