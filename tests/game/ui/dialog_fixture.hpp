#pragma once
// Speech bubbles in the real game: booted through the start scene into a fixture level that has a
// camera and a canvas (Level1) or no canvas (Level2), with the shipped bubble template, or one the test
// writes over it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/create_dialog.hpp"
#include "game/ui/dialog_function.hpp"
#include "game/ui/dialog_panel.hpp"
#include "game/ui/scene_states.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {

class DialogFixture : public ::testing::Test {
protected:
    // Boots into the level (afresh when called again); `files` lie over the shipped content and the
    // fixture levels.
    void EnterLevel(bool withCanvas = true, const std::map<std::string, std::string>& files = {}) {
        game.reset();
        content.reset();
        extra = std::make_unique<TempDir>();
        for (const auto& [path, text] : files)
            extra->Write(path, text);
        content = std::make_unique<OverlayContent>(std::vector<std::filesystem::path>{
            GameWorld::ShippedContent(), FixturePath("dialog"), extra->Path()});
        game = std::make_unique<GameWorld>(content->Path());
        game->Boot();
        ASSERT_TRUE(game->FramesUntil([&] { return Find("StartPanel") != nullptr; }));
        auto state = withCanvas ? std::unique_ptr<Tavrin::SceneState>(std::make_unique<Level1Scene>())
                                : std::unique_ptr<Tavrin::SceneState>(std::make_unique<Level2Scene>());
        Tavrin::GameRoot::Instance()->LoadScene(std::move(state), true, true);
        ASSERT_TRUE(game->FramesUntil([&] { return Find("Dialog marker") != nullptr; }));
        game->Frames(1);
        log.Clear();
    }

    // A speaker at `at` whose bubble opens before its first frame (run here).
    CreateDialog* Speak(const std::string& name, engine::Vec3 at, const std::string& text,
                        std::vector<int> offset = {2, 1}) {
        engine::SceneObject* speaker = game->World().CreateObject(name);
        speaker->SetPosition(at);
        auto* dialog = speaker->AddComponent<CreateDialog>();
        engine::FieldContext context{"test", name, "", nullptr};
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("CreateDialog");
        engine::ApplyFields(*type, dialog,
                            {{"width", 300},
                             {"height", 100},
                             {"textBoxWidth", 260},
                             {"textBoxHeight", 70},
                             {"fontSize", 28},
                             {"text", text},
                             {"textColor", "#ff00ff00"},
                             {"showDeltaTime", 0.05},
                             {"offset", offset}},
                            context);
        game->Frames(1);
        return dialog;
    }

    engine::SceneObject* Find(const std::string& name) { return game->World().Find(name); }
    Tavrin::PanelManager& Panels() { return *Tavrin::GameRoot::Instance()->GetPanelManager(); }
    DialogFunction* Bubble() {
        engine::SceneObject* bubble = Find("Bubble");
        return bubble ? bubble->GetComponent<DialogFunction>() : nullptr;
    }
    bool BubbleOnStack() {
        Tavrin::BasePanel* top = Panels().GetActivePanel();
        return top && top->UI().Path() == DialogPanel::path;
    }

    std::unique_ptr<TempDir> extra;
    std::unique_ptr<OverlayContent> content;
    std::unique_ptr<GameWorld> game;
    LogCapture log;
};

}  // namespace embers::test
