#include "engine/application/asset_check.hpp"

#include <cstdlib>
#include <set>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/sdl_mixer_back_end.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tile.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/ui/text.hpp"

namespace engine::application {
namespace {

std::string Label(const Component& component, const char* type) {
    return "object '" + component.Owner().Name() + "' " + type;
}

// A tile's picture is looked up when the tile is read, but only decoded when it is first drawn.
void CheckTilePictures(World& world, const std::string& file) {
    for (Tilemap* map : world.FindObjectsOfType<Tilemap>(true)) {
        std::set<std::string> sprites;
        map->ForEachTile([&](CellPos, const TileBase& tile) {
            if (const AnimatedTile* animated = tile.AsAnimated()) {
                sprites.insert(animated->frames.begin(), animated->frames.end());
            } else {
                sprites.insert(tile.Sprite());
            }
        });
        for (const std::string& sprite : sprites) {
            if (sprite.empty() || resources::Load<Sprite>(sprite)) continue;
            // The image's own loader has named a file that exists but cannot be read.
            if (!resources::Locate(sprite, {".png"}))
                ReportLoadProblem(file, Label(*map, "Tilemap"), "missing tile picture \"" + sprite + "\"");
        }
    }
}

// Fonts are opened when a text is first drawn; a font without a character of the text draws a box.
void CheckFonts(World& world, const std::string& file) {
    RenderDevice* device = world.Service<Renderer>().Device();
    if (!device) return;
    std::set<std::pair<std::string, std::string>> checked;
    for (Text* text : world.FindObjectsOfType<Text>(true)) {
        if (!checked.insert({text->font, text->text}).second) continue;
        if (!device->Text().HasGlyphs(text->text.empty() ? std::string("0") : text->text, text->font))
            ReportLoadProblem(file, Label(*text, "Text"),
                              "the font \"" + text->font + "\" cannot be opened or lacks a character of \"" +
                                  text->text + "\"");
    }
}

// A clip's header is read with the scene; its samples are decoded when it first plays.
void CheckSounds(World& world, const std::string& file) {
    std::set<const AudioClip*> clips;
    for (AudioSource* source : world.FindObjectsOfType<AudioSource>(true)) {
        if (source->clip) clips.insert(source->clip.Get());
    }
    if (clips.empty()) return;
    // A device that plays nowhere decodes as the real one does.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto decoder = audio::SdlMixerBackEnd::Open();
    if (!decoder) {
        ReportLoadProblem(file, "", "audio: no decoder to check the sounds with");
        return;
    }
    // The decoder names the file and its fault.
    for (const AudioClip* clip : clips)
        decoder->Prepare(*clip);
}

}  // namespace

void CheckLaterAssets(World& world, const std::string& sceneName,
                      const std::function<void(World&, const std::string&)>& gameAssets) {
    const std::string file = "Scenes/" + sceneName;
    if (gameAssets) gameAssets(world, sceneName);
    CheckTilePictures(world, file);
    CheckFonts(world, file);
    CheckSounds(world, file);
}

}  // namespace engine::application
