/*
 * Draws each tile map from cached pictures of square chunks, then its animated tiles one by one.
 * Collect keeps one layer per active map and hands the layers out as drawables; when a layer is
 * drawn it works out which chunks are in view and asks ChunkTexture for each. A chunk is repainted
 * there if the map's version differs from the one it was painted at. The pictures are render
 * targets of the SDL renderer, so the layers must be cleared before that renderer goes away.
 */
#include "engine/render/tilemap_drawer.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_painter.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

constexpr int kChunkCells = 16;
// A still tile takes 32 x 32 pixels in the picture whatever its sprite's size, so a chunk's
// texture is 512 x 512.
constexpr int kCellPixels = static_cast<int>(kPixelsPerUnit);

const Sprite* SpriteFor(const std::string& path) {
    if (path.empty()) return nullptr;
    return resources::Load<Sprite>(path).get();
}

// Rounds down for negative cells too, where plain division would round toward zero and put cells
// -1 and 1 in the same chunk. With b = 16, -1 and -16 give -1, and -17 gives -2. b must be
// positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

class TilemapDrawer::MapLayer : public WorldDrawable {
public:
    explicit MapLayer(Tilemap& map) : map_(&map) {}
    ~MapLayer() override { Clear(); }

    Tilemap* Map() const { return map_.Get(); }
    // The map may be destroyed while its layer still exists, hence the fallback to 0.
    int SortingOrder() const override { return map_ ? map_->SortingOrder() : 0; }
    int CreationOrder() const override { return map_ ? map_->InstanceId() : 0; }
    size_t Chunks() const { return chunks_.size(); }

    void Clear() {
        for (auto& [key, chunk] : chunks_) {
            if (chunk.texture) SDL_DestroyTexture(chunk.texture);
        }
        chunks_.clear();
    }

    void DrawInWorld(WorldPainter& painter) override {
        Tilemap* map = map_.Get();
        if (!map || !map->Visible() || map->TileCount() == 0) return;
        // Chunks outside the new bounds would never be visited again, so a change of bounds drops
        // them all instead of leaving their textures behind.
        if (!(map->Bounds() == bounds_)) {
            Clear();
            bounds_ = map->Bounds();
        }
        const SceneObject& object = map->Owner();
        Vec2 origin = object.Position().XY();
        Vec3 scale = object.LossyScale();
        Vec2 cell{scale.x, scale.y};
        // The scale divides the view's corners below, so zero must stop here; a negative scale
        // draws nothing either.
        if (cell.x <= 0 || cell.y <= 0) return;
        Color tint = map->Tint();
        // The chunks whose cells the view can see.
        Vec2 low = painter.VisibleMin() - origin, high = painter.VisibleMax() - origin;
        // World distance becomes a cell, then a chunk. A view from -0.5 to 20 cells covers chunks
        // -1 to 1; bounds from 0 to 16 then cut that down to chunk 0, because the upper bound is
        // exclusive. If the map is out of view the range is empty and the loops do nothing.
        int cx0 = FloorDiv(static_cast<int>(std::floor(low.x / cell.x)), kChunkCells);
        int cx1 = FloorDiv(static_cast<int>(std::floor(high.x / cell.x)), kChunkCells);
        int cy0 = FloorDiv(static_cast<int>(std::floor(low.y / cell.y)), kChunkCells);
        int cy1 = FloorDiv(static_cast<int>(std::floor(high.y / cell.y)), kChunkCells);
        cx0 = std::max(cx0, FloorDiv(bounds_.xMin, kChunkCells));
        cy0 = std::max(cy0, FloorDiv(bounds_.yMin, kChunkCells));
        cx1 = std::min(cx1, FloorDiv(bounds_.xMax - 1, kChunkCells));
        cy1 = std::min(cy1, FloorDiv(bounds_.yMax - 1, kChunkCells));
        for (int cy = cy0; cy <= cy1; ++cy) {
            for (int cx = cx0; cx <= cx1; ++cx) {
                SDL_Texture* texture = ChunkTexture(painter.Device(), *map, cx, cy);
                if (!texture) continue;
                // The chunk's top-left corner in the world, then in target pixels.
                Vec2 topLeft = origin + Vec2{cx * kChunkCells * cell.x, (cy + 1) * kChunkCells * cell.y};
                Vec2 at = painter.ToTarget(topLeft);
                // Chunks are square before scaling: at 32 target pixels per unit and a scale of 2,
                // a side is 16 * 32 * 2 = 1024 pixels.
                float size = kChunkCells * painter.PixelsPerUnit();
                painter.DrawTexture(texture, nullptr, {at.x, at.y, size * cell.x, size * cell.y}, tint);
            }
        }
        // Drawn after the chunks so that animated tiles lie on top of the still ones.
        if (!map->HasAnimatedTiles()) return;
        map->ForEachAnimatedTile(
            Time::GameTime(), [&](CellPos c, const AnimatedTile&, const std::string& path) {
                const Sprite* sprite = SpriteFor(path);
                if (!sprite) return;
                Vec2 centre = origin + Vec2{(c.x + 0.5f) * cell.x, (c.y + 0.5f) * cell.y};
                // Stretches the frame to one cell: a sprite 64 pixels wide at 32 pixels per unit
                // measures 2 units, and a factor of 0.5 brings it to 1. The lower limit of 1
                // avoids dividing by zero.
                Vec2 fit{cell.x * kPixelsPerUnit / std::max(sprite->width, 1),
                         cell.y * kPixelsPerUnit / std::max(sprite->height, 1)};
                painter.DrawSprite(*sprite, centre, fit, 0, {0.5f, 0.5f}, false, false, tint);
            });
    }

private:
    struct Chunk {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        bool empty = true;
    };

    SDL_Texture* ChunkTexture(RenderDevice& device, const Tilemap& map, int cx, int cy) {
        Chunk& chunk = chunks_[{cx, cy}];
        if (chunk.version == map.Version()) return chunk.empty ? nullptr : chunk.texture;
        // Recorded before the texture is made, so a failure is logged once for each version of the
        // map, not on every frame. The chunk still counts as empty and is skipped until then.
        chunk.version = map.Version();
        SDL_Renderer* r = device.Sdl();
        int pixels = kChunkCells * kCellPixels;
        if (!chunk.texture) {
            chunk.texture =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels, pixels);
            if (!chunk.texture) {
                log::Error(std::string("render: cannot make a tile-map texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(chunk.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(chunk.texture, SDL_ScaleModeNearest);
        }
        // This runs in the middle of drawing the world, so the current target has to be put back
        // before returning.
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, chunk.texture);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        // An empty chunk keeps its texture for reuse, but reporting null spares drawing a fully
        // transparent picture.
        chunk.empty = true;
        for (int y = 0; y < kChunkCells; ++y) {
            for (int x = 0; x < kChunkCells; ++x) {
                const TileBase* tile = map.TileAt({cx * kChunkCells + x, cy * kChunkCells + y, 0});
                // Animated tiles are left out, or their first picture would show behind the moving
                // one.
                if (!tile || tile->AsAnimated()) continue;
                const Sprite* sprite = SpriteFor(tile->Sprite());
                SDL_Texture* texture = sprite ? device.TextureFor(*sprite) : nullptr;
                if (!texture) continue;
                // Rows count upward in the map and downward in the picture.
                SDL_Rect to{x * kCellPixels, (kChunkCells - 1 - y) * kCellPixels, kCellPixels, kCellPixels};
                // The tile replaces the cell's pixels, alpha included; tint and opacity come
                // later, when the whole chunk is drawn. Blend mode and modulation stay on a
                // texture between draws, so they are set here and blending is restored for its
                // other users.
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                SDL_RenderCopy(r, texture, nullptr, &to);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                chunk.empty = false;
            }
        }
        SDL_SetRenderTarget(r, previous);
        return chunk.empty ? nullptr : chunk.texture;
    }

    Ref<Tilemap> map_;
    CellBounds bounds_;
    std::map<std::pair<int, int>, Chunk> chunks_;
};

// Defined here because destroying the map of layers needs the complete MapLayer type.
TilemapDrawer::TilemapDrawer() = default;
TilemapDrawer::~TilemapDrawer() = default;

void TilemapDrawer::Collect(World& world, std::vector<WorldDrawable*>& out) {
    std::map<int, std::unique_ptr<MapLayer>> kept;
    for (Tilemap* map : world.FindObjectsOfType<Tilemap>()) {
        if (!map->IsAlive() || !map->IsActiveAndEnabled()) continue;
        auto it = layers_.find(map->InstanceId());
        std::unique_ptr<MapLayer> layer =
            it != layers_.end() ? std::move(it->second) : std::make_unique<MapLayer>(*map);
        // The pointer is valid until the next Collect that drops this layer, or until Clear.
        // Moving the layer into the new map does not change its address.
        out.push_back(layer.get());
        kept[map->InstanceId()] = std::move(layer);
    }
    // Layers of maps that were destroyed or switched off are dropped with their pictures.
    layers_ = std::move(kept);
}

void TilemapDrawer::Clear() {
    layers_.clear();
}

size_t TilemapDrawer::CachedChunks() const {
    size_t n = 0;
    for (const auto& [id, layer] : layers_)
        n += layer->Chunks();
    return n;
}

}  // namespace engine
