// Reading timeline files: what a good file gives, and how a bad track or a bad file is reported.

#include "engine/timeline/timeline_asset.hpp"
#include "engine/resources/resources.hpp"
#include "tests/engine/timeline/timeline_fixture.hpp"

namespace embers::test {
namespace {

using TimelineAssetTest = TimelineFixture;

// Placed after the bad track in the files of the bad-track test, so finding it loaded shows that
// reading went on past the fault. It must stay a valid track by itself, because a complaint about
// it would upset the log counts there.
constexpr const char* kGoodTrack =
    R"({"name": "Main Camera", "kind": "camera", "clips": [{"start": 0, "duration": 2, "shot": "A"}]})";

TEST_F(TimelineAssetTest, TracksKeepTheirOrderNamesAndTheFullTypeNamesOfWhatTheyDrive) {
    // The camera and animation tracks store no binding and the activation and field tracks do,
    // which is what the binding column below checks. The last clip has a start but no duration, so
    // it ends where it begins.
    WriteTimeline("Good", R"({"kind": "timeline", "tracks": [
        {"name": "Main Camera", "kind": "camera", "clips": [{"start": 0, "duration": 2, "shot": "A"}]},
        {"name": "Cast/Guide/Body", "kind": "animation", "clips": [{"start": 1, "duration": 3, "state": "talk"}]},
        {"name": "Banner", "kind": "activation", "binding": "Banner", "clips": [{"start": 0.5, "duration": 1}]},
        {"name": "Typing", "kind": "field", "type": "Test.Signal", "binding": "Panel",
         "clips": [{"start": 4.5, "field": "flag", "value": true}]}]})");
    auto asset = engine::resources::Load<engine::TimelineAsset>("Timelines/Good");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->Tracks().size(), 4u);
    struct Expected {
        const char* name;
        engine::TrackKind kind;
        const char* type;
        const char* binding;
    };
    // The field track takes its type from the file; the other three write none and get it from
    // their kind. A camera track drives the blender rather than the camera itself.
    const Expected expected[] = {
        {"Main Camera", engine::TrackKind::Camera, "Engine.Render.CameraBlender", ""},
        {"Cast/Guide/Body", engine::TrackKind::Animation, "Engine.Animation.Animator", ""},
        {"Banner", engine::TrackKind::Activation, "Engine.Scene.SceneObject", "Banner"},
        {"Typing", engine::TrackKind::Field, "Test.Signal", "Panel"},
    };
    for (size_t i = 0; i < 4; ++i) {
        const engine::TimelineTrack& track = *asset->Tracks()[i];
        EXPECT_EQ(track.Name(), expected[i].name);
        EXPECT_EQ(track.Kind(), expected[i].kind);
        EXPECT_EQ(track.TypeName(), expected[i].type);
        EXPECT_EQ(track.StoredBinding(), expected[i].binding);
    }
    // The clips end at 0 + 2 = 2, 1 + 3 = 4, 0.5 + 1 = 1.5 and 4.5 + 0 = 4.5, so the field clip
    // without a duration sets the length. These values are exact in binary, which allows a plain
    // equality.
    EXPECT_EQ(asset->Duration(), 4.5) << "without a duration, the end of the last clip";
    EXPECT_EQ(log.Count("Timelines/Good"), 0);

    // A written duration stands even when no clip reaches it, and an empty track list still counts
    // as a list.
    WriteTimeline("Long", R"({"kind": "timeline", "duration": 10, "tracks": []})");
    EXPECT_EQ(engine::resources::Load<engine::TimelineAsset>("Timelines/Long")->Duration(), 10);
}

TEST_F(TimelineAssetTest, ABadTrackIsReportedOnceNamingTheFileAndTheTrackAndLeftOut) {
    // label is how the report names the track: by its name if it has one, otherwise by its index
    // in the list. says is a piece of the reason given.
    struct Case {
        const char* track;
        const char* label;
        const char* says;
    };
    const Case cases[] = {
        {R"({"name": "T", "kind": "sound", "clips": []})", "track 'T'", "unknown kind \"sound\""},
        {R"({"name": "T", "clips": []})", "track 'T'", "needs a \"kind\""},
        {R"({"kind": "camera", "clips": []})", "track 0", "needs a \"name\""},
        {R"(7)", "track 0", "must be a JSON object"},
        {R"({"name": "T", "kind": "camera"})", "track 'T'", "needs a list of \"clips\""},
        {R"({"name": "T", "kind": "camera", "binding": "X", "clips": []})", "track 'T'",
         "stores no \"binding\""},
        {R"({"name": "T", "kind": "animation", "type": "Engine.Render.Camera", "clips": []})", "track 'T'",
         "drives Engine.Animation.Animator"},
        {R"({"name": "T", "kind": "activation", "clips": []})", "track 'T'", "needs a \"binding\""},
        {R"({"name": "T", "kind": "activation", "binding": "B", "clips": [{"start": 1}]})", "track 'T'",
         "needs \"duration\""},
        {R"({"name": "T", "kind": "activation", "binding": "B", "clips": [{"start": -1, "duration": 1}]})",
         "track 'T'", "\"start\" must be seconds"},
        {R"({"name": "T", "kind": "animation", "clips": [{"start": 0, "duration": 1}]})", "track 'T'",
         "needs a name at \"state\""},
        {R"({"name": "T", "kind": "camera", "clips": [{"start": 0, "duration": 1, "shot": "S", "blend": 1}]})",
         "track 'T'", "unknown key \"blend\""},
        {R"({"name": "T", "kind": "camera", "loop": true, "clips": []})", "track 'T'",
         "unknown key \"loop\""},
        {R"({"name": "T", "kind": "field", "binding": "B", "clips": []})", "track 'T'", "needs the \"type\""},
        {R"({"name": "T", "kind": "field", "type": "Test.Nothing", "binding": "B", "clips": []})",
         "track 'T'", "no component type has the full name \"Test.Nothing\""},
        {R"({"name": "T", "kind": "field", "type": "Test.Signal", "binding": "B",
             "clips": [{"start": 0, "field": "loud", "value": 1}]})",
         "track 'T'", "has no field \"loud\""},
        {R"({"name": "T", "kind": "field", "type": "Test.Signal", "binding": "B",
             "clips": [{"start": 0, "field": "flag", "value": 3}]})",
         "track 'T'", "field 'flag'"},
        {R"({"name": "T", "kind": "field", "type": "Test.Signal", "binding": "B", "clips": [{"start": 0, "field": "flag"}]})",
         "track 'T'", "needs a \"value\""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        // A file of its own for each case, Bad0, Bad1 and so on, keeps a load from returning what
        // an earlier case read.
        std::string name = "Bad" + std::to_string(index++);
        // The bad track comes first, which is why a nameless one is reported as track 0 and why
        // the good track has to be reached after a failure.
        WriteTimeline(
            name, std::string(R"({"kind": "timeline", "tracks": [)") + c.track + ", " + kGoodTrack + "]}");
        // Most cases share the label track 'T', so lines left from an earlier case would break the
        // counts of exactly one below.
        log.Clear();
        auto asset = engine::resources::Load<engine::TimelineAsset>("Timelines/" + name);
        ASSERT_NE(asset, nullptr) << "the rest of the file still plays";
        ASSERT_EQ(asset->Tracks().size(), 1u);
        EXPECT_EQ(asset->Tracks()[0]->Name(), "Main Camera");
        ASSERT_EQ(log.Count("Timelines/" + name), 1) << "one line for the bad track";
        EXPECT_EQ(log.Count(c.label), 1);
        EXPECT_EQ(log.Count(c.says), 1);
    }
}

TEST_F(TimelineAssetTest, AFileThatIsNotATimelineDoesNotLoad) {
    // Wrong kind, no tracks, tracks that are not a list, and text that does not parse: here the
    // fault concerns the file as a whole, so nothing is kept, unlike a file with one bad track.
    const char* files[] = {R"({"kind": "template", "tracks": []})", R"({"kind": "timeline"})",
                           R"({"kind": "timeline", "tracks": {}})", "not json at all"};
    int index = 0;
    for (const char* text : files) {
        SCOPED_TRACE(text);
        std::string name = "NotTimeline" + std::to_string(index++);
        WriteTimeline(name, text);
        log.Clear();
        EXPECT_EQ(engine::resources::Load<engine::TimelineAsset>("Timelines/" + name), nullptr);
        EXPECT_EQ(log.Count("Timelines/" + name), 1);
    }
}

}  // namespace
}  // namespace embers::test
