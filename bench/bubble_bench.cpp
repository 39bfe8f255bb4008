// A speech bubble typing a 200-character text: the typewriter's step on frames that add no character,
// the drawing of its text on such frames, and a whole typing run drawn frame by frame. allocs_per_frame
// comes from the counting global operator new included below and must stay 0 on frames that add no
// character; cache_entries is what the text cache holds after every prefix was drawn (one, not one per
// prefix).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/render_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/dialog_function.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace {

// 200 characters: Chinese with the odd Latin word and punctuation, as the game's texts are.
std::string LongText() {
    const std::string piece = "小火苗，你终于来了。前面的路很长，fire 会照亮它。";  // 25 characters
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += piece;
    return text;
}

struct Bubble {
    engine::World world;
    embers::DialogFunction* dialog = nullptr;
    engine::Text* text = nullptr;
    engine::TextStyle style;

    Bubble() {
        engine::resources::SetContentRoot(EMBERS_DEFAULT_CONTENT_DIR);
        engine::SceneObject* bubble = world.CreateObject("Bubble");
        text = world.CreateObject("BubbleText", bubble)->AddComponent<engine::Text>();
        dialog = bubble->AddComponent<embers::DialogFunction>();
        dialog->SetText(LongText());
        dialog->ifShow = true;
        style.pixelSize = 26;
        style.wrapWidth = 380;
    }
    engine::TextRenderer& Renderer() { return world.Service<engine::Renderer>().Device()->Text(); }
};

template <class Body>
void CountAllocations(benchmark::State& state, Body&& body) {
    const long before = embers::test::AllocationCount();
    for (auto _ : state)
        body();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(embers::test::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_TypewriterStepWithoutNewCharacter(benchmark::State& state) {
    Bubble bubble;
    bubble.dialog->showDeltaTime = 1e9f;  // the timer never reaches the next character
    CountAllocations(state, [&] { bubble.dialog->ShowText(); });
}
BENCHMARK(BM_TypewriterStepWithoutNewCharacter);

void BM_DrawHalfTypedTextWithoutNewCharacter(benchmark::State& state) {
    Bubble bubble;
    const std::string& text = bubble.text->GetText();
    bubble.Renderer().Reveal(text, bubble.style, text.size() / 2);  // laid out once
    CountAllocations(state, [&] {
        engine::RevealedText shown = bubble.Renderer().Reveal(text, bubble.style, text.size() / 2);
        benchmark::DoNotOptimize(shown);
    });
}
BENCHMARK(BM_DrawHalfTypedTextWithoutNewCharacter);

// Every frame of typing the whole text at 0.03 s a frame and 0.05 s a character: the typewriter's step
// and the text's draw, as the interface does it.
void BM_TypeTheWholeTextFrameByFrame(benchmark::State& state) {
    size_t entries = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bubble bubble;
        bubble.dialog->showDeltaTime = 0.05f;
        const std::string& text = bubble.text->GetText();
        state.ResumeTiming();
        while (bubble.dialog->TextShowIndex() < bubble.dialog->TextLength()) {
            bubble.world.Step(0.03f);
            benchmark::DoNotOptimize(
                bubble.Renderer().Reveal(text, bubble.style, bubble.text->VisibleLength()));
            ++frames;
        }
        entries = bubble.Renderer().CachedCount();
    }
    state.counters["cache_entries"] = static_cast<double>(entries);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TypeTheWholeTextFrameByFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
