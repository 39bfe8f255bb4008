#pragma once
// The behaviour on a speech bubble (the first child of the dialog panel's template): it applies the
// bubble's size, font, colour, place and text, and types the text out while `ifShow` is on, one text
// unit every `showDeltaTime` seconds of game time. Text units are UTF-16 code units, so each Chinese
// character is one step and a character outside the basic plane two; the bubble shows whole
// characters only, so half of such a pair shows nothing new.
//
// Nothing in the game turns `ifShow` on: a cut-scene's field track does (or an animation of the
// template). The bubble closes (leaves the panel stack, hidden) when that timeline lets go of it, or
// when its speaker is deactivated or destroyed.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/timeline/timeline_release.hpp"

namespace engine {
class Text;
}

namespace embers {

class DialogFunction : public engine::Behaviour, public engine::TimelineReleaseListener {
public:
    bool ifShow = false;
    float showDeltaTime = 0.1f;

    // The bubble's size, in user-interface units; with `autoTextBoxSize` the text box's too.
    void SetSize(float width, float height, bool autoTextBoxSize);
    void SetTextBoxSize(float width, float height);
    void SetFont(float fontSize, engine::Color textColor);
    // The bubble's world position: the speaker's position now plus (x, y), with z 0. It does not follow
    // the speaker afterwards.
    void SetOffset(float x, float y);
    // Stores the text and starts over from an empty one.
    void SetText(const std::string& text);
    void SetParent(engine::SceneObject* component);
    // One typewriter step.
    void ShowText();
    // Stops typing and takes the bubble's panel off the panel stack.
    void Close();

    engine::Text* TextComponent() const;
    engine::SceneObject* Parent() const { return parentComponent.Get(); }
    // Whether the bubble was last given to this speaker (also while the speaker is being destroyed).
    bool SpokenBy(const engine::SceneObject& speaker) const { return parentId_ == speaker.InstanceId(); }
    const std::string& FullText() const { return text; }
    int TextShowIndex() const { return textShowIndex; }
    float TextShowTimer() const { return textShowTimer; }
    // The text's length in text units.
    int TextLength() const { return static_cast<int>(prefixBytes_.size()) - 1; }

    static void Reflect(engine::TypeBuilder<DialogFunction>& t);

protected:
    // Inside the instantiation of the bubble's template, before anyone configures it: Init.
    void OnCreate() override;
    // While `ifShow`: one typewriter step.
    void Update() override;
    // The cut-scene that typed the bubble out has stopped: closes it.
    void OnTimelineReleased() override { Close(); }

private:
    // Finds the text widget, switches the typewriter off.
    void Init();

    engine::Ref<engine::Text> textComponent;
    engine::Ref<engine::SceneObject> parentComponent;
    int parentId_ = 0;
    std::string text;
    float textShowTimer = 0;
    int textShowIndex = 0;
    // For each count of text units, the bytes of `text` that its whole characters take.
    std::vector<size_t> prefixBytes_{0};
};

}  // namespace embers
