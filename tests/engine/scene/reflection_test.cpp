/*
 * Builds objects from JSON text and checks how the fields that a type declares in Reflect are
 * filled. Build parses the text, hands it to the object builder with a made-up file name and
 * returns the Tuned component of the first object, whose members the tests then read. Bad values
 * must leave the constructor's default and give one warning, while a value outside the editor
 * range is kept and still reported. The type's registered description is also read directly, for
 * defaults, editor data and methods called by name.
 */
#include <gtest/gtest.h>

#include "engine/scene/object_builder.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

// A plain record rather than a component: it is not registered under a name and appears only as an
// element of a list field.
struct Entry {
    std::string name;
    float volume = 1;
    bool loop = false;
    static void Reflect(engine::TypeBuilder<Entry>& t) {
        t.Field("name", &Entry::name).Field("volume", &Entry::volume).Field("loop", &Entry::loop);
    }
};

struct Tuned : engine::Behaviour {
    float speed = 1.5f;
    int count = 3;
    bool flag = true;
    std::string text = "default";
    engine::Vec2 offset{0, -1};
    engine::Color tint;
    std::vector<std::string> items;
    std::vector<Entry> entries;
    std::vector<engine::Ref<Tuned>> others;
    // Left out of Reflect, so level data cannot set it; it only counts calls of Ping.
    int calls = 0;
    void Ping() { ++calls; }
    static void Reflect(engine::TypeBuilder<Tuned>& t) {
        // Range applies to the field declared just before it, here speed, and not to those that
        // follow.
        t.Field("speed", &Tuned::speed)
            .Range(0, 10)
            .Field("count", &Tuned::count)
            .Field("flag", &Tuned::flag)
            .Field("text", &Tuned::text)
            .Field("offset", &Tuned::offset)
            .Field("tint", &Tuned::tint)
            .Field("items", &Tuned::items)
            .Field("entries", &Tuned::entries)
            .Field("others", &Tuned::others);
        t.Method("Ping", &Tuned::Ping);
    }
};

class ReflectionTest : public ::testing::Test {
protected:
    // Level data names component types by string, so the type must be registered before Build
    // runs. The fixture does this anew for each test.
    ReflectionTest() { engine::TypeRegistry::Instance().Register<Tuned>("Tuned"); }
    engine::World world;

    // Returns null when no object was built or the first one has no Tuned. The component belongs
    // to the world, and malformed JSON throws from parse instead of returning.
    Tuned* Build(const char* json) {
        auto objects = engine::BuildObjects(world, nlohmann::json::parse(json), "fixture.json");
        return objects.empty() ? nullptr : objects.front()->GetComponent<Tuned>();
    }
};

TEST_F(ReflectionTest, FieldsAreSetByNameIncludingListsRecordsAndReferences) {
    Tuned* t = Build(R"([
        {"id": 1, "name": "a", "components": [{"type": "Tuned", "speed": 2, "count": 5, "flag": false,
          "text": "你好", "offset": [1, 2], "tint": "#80ff0000", "items": ["x", "y"],
          "entries": [{"name": "walk", "loop": true}], "others": [{"$ref": 2}, {"$ref": 1}]}]},
        {"id": 2, "name": "b", "components": [{"type": "Tuned"}]}])");
    // Object 1 refers to object 2, which comes later in the text, and to itself, so references can
    // be resolved only after the objects exist.
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->speed, 2);
    EXPECT_EQ(t->count, 5);
    EXPECT_FALSE(t->flag);
    EXPECT_EQ(t->text, "你好");
    EXPECT_EQ(t->offset, (engine::Vec2{1, 2}));
    EXPECT_FLOAT_EQ(t->tint.r, 1.0f);
    // The colour is written alpha first: in #80ff0000 the 80 is alpha, 128 of 255 or about 0.502,
    // and the ff after it is red, 1.0.
    EXPECT_NEAR(t->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(t->items, (std::vector<std::string>{"x", "y"}));
    ASSERT_EQ(t->entries.size(), 1u);
    EXPECT_EQ(t->entries[0].name, "walk");
    EXPECT_TRUE(t->entries[0].loop);
    EXPECT_FLOAT_EQ(t->entries[0].volume, 1) << "a record keeps its defaults for keys not given";
    ASSERT_EQ(t->others.size(), 2u);
    EXPECT_EQ(t->others[0].Get(), world.Find("b")->GetComponent<Tuned>());
    EXPECT_EQ(t->others[1].Get(), t);
}

TEST_F(ReflectionTest, BadDataGivesOneWarningNamingFileAndFieldAndKeepsTheDefault) {
    struct Case {
        const char* components;
        const char* fragment;
        const char* header = "";  // keys of the object before its components
    };
    // Each fragment is only part of the expected line. The whole numbers sit just past what their
    // types hold: 3000000000 exceeds 2147483647, and 4294967297 is 2^32 + 1, which would turn into
    // layer 1 if cut to 32 bits. Header texts end in a comma because they are pasted in front of
    // "components".
    const Case cases[] = {
        {R"({"type": "Tuned", "sped": 2})", "field 'sped': unknown field"},
        {R"({"type": "Tuned", "speed": "fast"})", "field 'speed': expected a number"},
        {R"({"type": "Tuned", "count": 1.5})", "field 'count': expected an integer"},
        {R"({"type": "Tuned", "others": [{"$ref": 99}]})", "referenced object 99 does not exist"},
        {R"({"type": "Nope"})", "unknown component type \"Nope\""},
        // Numbers beyond what the engine handles: a float of 1e300 is infinite, an int of it undefined.
        {R"({"type": "Tuned", "speed": 1e300})", "field 'speed': expected a number from -1000000 to 1000000"},
        {R"({"type": "Tuned", "speed": -2e6})", "field 'speed': expected a number from -1000000 to 1000000"},
        {R"({"type": "Tuned", "count": 1e300})", "field 'count': expected an integer from -2147483648"},
        {R"({"type": "Tuned", "count": 3000000000})", "field 'count': expected an integer from"},
        {R"({"type": "Tuned", "count": 18446744073709551615})", "field 'count': expected an integer from"},
        {R"({"type": "Tuned", "offset": [1, 1e300]})", "field 'offset': expected a number from"},
        {R"({"type": "Tuned", "entries": [{"volume": 1e300}]})",
         "field 'entries[0].volume': expected a number"},
        {R"({"type": "Tuned"})", "field 'position': expected a number from", R"("position": [1e300, 0],)"},
        {R"({"type": "Tuned"})", "field 'rotation': expected a number from", R"("rotation": 1e300,)"},
        {R"({"type": "Tuned"})", "unknown layer 4294967297", R"("layer": 4294967297,)"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the counts below from including earlier cases, which
        // share this world.
        LogCapture log;
        std::string json =
            std::string(R"([{"name": "o", )") + c.header + R"("components": [)" + c.components + "]}]";
        Tuned* t = Build(json.c_str());
        EXPECT_EQ(log.Lines().size(), 1u) << c.components;
        EXPECT_EQ(log.Count("fixture.json"), 1) << c.components;
        EXPECT_EQ(log.Count(c.fragment), 1) << c.components;
        // The unknown component type leaves no Tuned to look at, so the defaults are compared only
        // where one was built.
        if (t) {
            EXPECT_FLOAT_EQ(t->speed, 1.5f);
            EXPECT_EQ(t->count, 3);
        }
    }
}

TEST_F(ReflectionTest, DefaultsComeFromTheConstructorAndMethodsAreCallableByName) {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find("Tuned");
    ASSERT_NE(info, nullptr);
    // The defaults come back as JSON keyed by field name, holding what the member initialisers
    // set.
    nlohmann::json defaults = info->Defaults();
    EXPECT_FLOAT_EQ(defaults["speed"].get<float>(), 1.5f);
    EXPECT_EQ(defaults["text"], "default");
    EXPECT_EQ(info->FindField("offset")->editor.className, "Vec2");
    EXPECT_TRUE(info->FindField("items")->editor.list);

    Tuned* t = world.CreateObject("o")->AddComponent<Tuned>();
    // The method is called through its description with a component pointer; an unknown name gives
    // null below, so callers must check before invoking.
    info->FindMethod("Ping")->invoke(t);
    EXPECT_EQ(t->calls, 1);
    EXPECT_EQ(info->FindMethod("Pong"), nullptr);
}

TEST_F(ReflectionTest, AValueOutsideTheEditorRangeIsReportedAndKept) {
    // Both ends belong to the range: 0 and 10 pass in silence, while -1 and 12.5 are each reported
    // once.
    for (float speed : {-1.0f, 0.0f, 10.0f, 12.5f}) {
        LogCapture log;
        std::string json = R"([{"name": "o", "components": [{"type": "Tuned", "speed": )" +
                           nlohmann::json(speed).dump() + "}]}]";
        Tuned* t = Build(json.c_str());
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->speed, speed) << "the designer's value stands";
        bool outside = speed < 0 || speed > 10;
        // The number is formatted by the same dump call that wrote it into the JSON, so the
        // expected text matches in form as well as in value.
        EXPECT_EQ(log.Count("fixture.json: object 'o' Tuned: field 'speed': " + nlohmann::json(speed).dump() +
                            " is outside the editor range 0 to 10"),
                  outside ? 1 : 0)
            << speed;
        EXPECT_EQ(log.Lines().size(), outside ? 1u : 0u) << speed;
    }
}

}  // namespace
}  // namespace embers::test
