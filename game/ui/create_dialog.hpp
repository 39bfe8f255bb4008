#pragma once
// Placed on a speaker: before the first frame it opens the speech bubble (the dialog panel, pushed on
// the current scene state's panel stack) and gives it this speaker's look, place and text. It does
// nothing every frame; deactivating or destroying the speaker closes its bubble.
//
// The panel stack keeps one dialog panel per scene, so a second speaker takes the bubble over from the
// first (with a warning). When the bubble cannot be opened (no canvas, no template, a template whose
// first child lacks DialogFunction or a text widget) it says so, naming the speaker or the template,
// and configures nothing.
//
//   {"type": "CreateDialog", "width": 360, "height": 120, "textBoxWidth": 320, "textBoxHeight": 88,
//    "fontSize": 24, "text": "……", "textColor": "#fffff0d0", "showDeltaTime": 0.08, "offset": [2, 1]}

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace embers {

class DialogFunction;

class CreateDialog : public engine::Behaviour {
public:
    float width = 0;
    float height = 0;
    float textBoxWidth = 0;
    float textBoxHeight = 0;
    float fontSize = 0;
    std::string text;
    engine::Color textColor;
    float showDeltaTime = 0.1f;

    // The bubble this speaker configured, while it has it.
    DialogFunction* Bubble() const;

    static void Reflect(engine::TypeBuilder<CreateDialog>& t);

protected:
    // Opens and configures the bubble.
    void Start() override;
    // Closes the bubble, unless another speaker has taken it over.
    void OnDisable() override;

private:
    DialogFunction* OpenBubble();

    // Whole world units right of and above the speaker; level data.
    std::vector<int> offset{0, 0};
    engine::Ref<DialogFunction> dialogComponent;
};

}  // namespace embers
