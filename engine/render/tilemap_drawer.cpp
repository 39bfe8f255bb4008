#include "engine/render/tilemap_drawer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_painter.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap_registry.hpp"
#include "engine/time/time.hpp"

namespace engine {
namespace {

constexpr int kChunkCells = 16;
// A still tile takes 32 x 32 pixels in the picture whatever its sprite's size, so a chunk's
// texture is 512 x 512.
constexpr int kCellPixels = static_cast<int>(kPixelsPerUnit);

const Sprite* SpriteFor(std::string_view path) {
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
    int SortingOrder() const override { return map_ ? map_->SortingOrder() : 0; }
    int CreationOrder() const override { return map_ ? map_->InstanceId() : 0; }
    size_t Chunks() const {
        return static_cast<size_t>(std::count_if(chunks_.begin(), chunks_.end(),
                                                 [](const Chunk& c) { return c.texture != nullptr; }));
    }

    void Clear() {
        for (Chunk& chunk : chunks_) {
            if (chunk.texture) SDL_DestroyTexture(chunk.texture);
        }
        for (SDL_Texture* texture : spare_)
            SDL_DestroyTexture(texture);
        chunks_.clear();
        spare_.clear();
    }

    void DrawInWorld(WorldPainter& painter) override {
        Tilemap* map = map_.Get();
        if (!map || !map->Visible() || map->TileCount() == 0) return;
        if (!(map->Bounds() == bounds_)) Resize(map->Bounds());
        const SceneObject& object = map->Owner();
        Vec2 origin = object.Position().XY();
        Vec3 scale = object.LossyScale();
        Vec2 cell{scale.x, scale.y};
        if (cell.x <= 0 || cell.y <= 0) return;
        Color tint = map->Tint();
        // The chunks whose cells the view can see.
        Vec2 low = painter.VisibleMin() - origin, high = painter.VisibleMax() - origin;
        int cx0 = std::max(FloorDiv(static_cast<int>(std::floor(low.x / cell.x)), kChunkCells), chunkX0_);
        int cx1 = std::min(FloorDiv(static_cast<int>(std::floor(high.x / cell.x)), kChunkCells),
                           chunkX0_ + chunkWidth_ - 1);
        int cy0 = std::max(FloorDiv(static_cast<int>(std::floor(low.y / cell.y)), kChunkCells), chunkY0_);
        int cy1 = std::min(FloorDiv(static_cast<int>(std::floor(high.y / cell.y)), kChunkCells),
                           chunkY0_ + chunkHeight_ - 1);
        ReleaseFarChunks(cx0, cx1, cy0, cy1);
        for (int cy = cy0; cy <= cy1; ++cy) {
            for (int cx = cx0; cx <= cx1; ++cx) {
                SDL_Texture* texture = ChunkTexture(painter.Device(), *map, cx, cy);
                if (!texture) continue;
                // The chunk's top-left corner in the world, then in target pixels.
                Vec2 topLeft = origin + Vec2{cx * kChunkCells * cell.x, (cy + 1) * kChunkCells * cell.y};
                Vec2 at = painter.ToTarget(topLeft);
                float size = kChunkCells * painter.PixelsPerUnit();
                painter.DrawTexture(texture, nullptr, {at.x, at.y, size * cell.x, size * cell.y}, tint);
            }
        }
        if (!map->HasAnimatedTiles()) return;
        map->ForEachAnimatedTile(
            Time::GameTime(), [&](CellPos c, const AnimatedTile&, const std::string& path) {
                const Sprite* sprite = SpriteFor(path);
                if (!sprite) return;
                Vec2 centre = origin + Vec2{(c.x + 0.5f) * cell.x, (c.y + 0.5f) * cell.y};
                Vec2 fit{cell.x * kPixelsPerUnit / std::max(sprite->width, 1),
                         cell.y * kPixelsPerUnit / std::max(sprite->height, 1)};
                painter.DrawSprite(*sprite, centre, fit, 0, {0.5f, 0.5f}, false, false, tint);
            });
    }

private:
    struct Chunk {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;  // of the map when the picture was drawn; 0: not drawn
        bool empty = true;
    };

    // One entry per chunk the map's bounds span, made when the bounds change (not while scrolling).
    void Resize(const CellBounds& bounds) {
        for (Chunk& chunk : chunks_) {
            if (chunk.texture) spare_.push_back(chunk.texture);
        }
        bounds_ = bounds;
        chunkX0_ = FloorDiv(bounds.xMin, kChunkCells);
        chunkY0_ = FloorDiv(bounds.yMin, kChunkCells);
        chunkWidth_ = std::max(0, FloorDiv(bounds.xMax - 1, kChunkCells) - chunkX0_ + 1);
        chunkHeight_ = std::max(0, FloorDiv(bounds.yMax - 1, kChunkCells) - chunkY0_ + 1);
        chunks_.assign(static_cast<size_t>(chunkWidth_) * chunkHeight_, Chunk{});
    }

    Chunk& At(int cx, int cy) {
        return chunks_[static_cast<size_t>(cy - chunkY0_) * chunkWidth_ + (cx - chunkX0_)];
    }

    // Pictures of chunks more than one chunk away from the view go back to a pool that the chunks
    // coming into view draw into: scrolling through a level makes no new textures, and the pictures
    // kept are those of the view and its surroundings, not of every chunk ever seen.
    void ReleaseFarChunks(int cx0, int cx1, int cy0, int cy1) {
        for (int cy = chunkY0_; cy < chunkY0_ + chunkHeight_; ++cy) {
            for (int cx = chunkX0_; cx < chunkX0_ + chunkWidth_; ++cx) {
                if (cx >= cx0 - 1 && cx <= cx1 + 1 && cy >= cy0 - 1 && cy <= cy1 + 1) continue;
                Chunk& chunk = At(cx, cy);
                if (!chunk.texture) continue;
                spare_.push_back(chunk.texture);
                chunk = Chunk{};
            }
        }
    }

    SDL_Texture* ChunkTexture(RenderDevice& device, const Tilemap& map, int cx, int cy) {
        Chunk& chunk = At(cx, cy);
        if (chunk.version == map.Version()) return chunk.empty ? nullptr : chunk.texture;
        chunk.version = map.Version();
        SDL_Renderer* r = device.Sdl();
        int pixels = kChunkCells * kCellPixels;
        if (!chunk.texture && !spare_.empty()) {
            chunk.texture = spare_.back();
            spare_.pop_back();
        }
        if (!chunk.texture) {
            chunk.texture =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixels, pixels);
            if (!chunk.texture) {
                log::Error(std::string("render: cannot make a tile-map texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(chunk.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(chunk.texture, SDL_ScaleModeNearest);
        }
        // Composed in memory and handed over in one update: tiles are opaque copies at the cell's size,
        // and SDL would note every tile picture's new target on each redraw (an allocation each).
        std::vector<uint32_t>& out = pixels_;
        out.assign(static_cast<size_t>(pixels) * pixels, 0);
        chunk.empty = true;
        for (int y = 0; y < kChunkCells; ++y) {
            for (int x = 0; x < kChunkCells; ++x) {
                const TileBase* tile = map.TileAt({cx * kChunkCells + x, cy * kChunkCells + y, 0});
                if (!tile || tile->AsAnimated()) continue;
                const Sprite* sprite = SpriteFor(tile->Sprite());
                if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
                    sprite->pixels.size() < static_cast<size_t>(sprite->width) * sprite->height)
                    continue;
                // Rows count upward in the map and downward in the picture; each target pixel takes the
                // source pixel under it.
                uint32_t* corner = out.data() +
                                   static_cast<size_t>(kChunkCells - 1 - y) * kCellPixels * pixels +
                                   static_cast<size_t>(x) * kCellPixels;
                for (int row = 0; row < kCellPixels; ++row) {
                    const uint32_t* from =
                        sprite->pixels.data() +
                        static_cast<size_t>(row * sprite->height / kCellPixels) * sprite->width;
                    uint32_t* to = corner + static_cast<size_t>(row) * pixels;
                    if (sprite->width == kCellPixels) {
                        std::copy(from, from + kCellPixels, to);
                    } else {
                        for (int col = 0; col < kCellPixels; ++col)
                            to[col] = from[col * sprite->width / kCellPixels];
                    }
                }
                chunk.empty = false;
            }
        }
        if (!chunk.empty) SDL_UpdateTexture(chunk.texture, nullptr, out.data(), pixels * 4);
        return chunk.empty ? nullptr : chunk.texture;
    }

    Ref<Tilemap> map_;
    CellBounds bounds_;
    int chunkX0_ = 0, chunkY0_ = 0, chunkWidth_ = 0, chunkHeight_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<SDL_Texture*> spare_;
    std::vector<uint32_t> pixels_;  // a chunk's picture while it is composed
};

// Defined here because destroying the map of layers needs the complete MapLayer type.
TilemapDrawer::TilemapDrawer() = default;
TilemapDrawer::~TilemapDrawer() = default;

void TilemapDrawer::Collect(World& world, std::vector<WorldDrawable*>& out) {
    // Layers of maps that were destroyed or switched off are dropped with their pictures.
    std::erase_if(layers_, [](const std::unique_ptr<MapLayer>& layer) {
        Tilemap* map = layer->Map();
        return !map || !map->IsAlive() || !map->IsActiveAndEnabled();
    });
    for (Tilemap* map : world.Service<TilemapRegistry>().Maps()) {
        if (!map->IsAlive() || !map->IsActiveAndEnabled()) continue;
        // A handful of maps: a search of the list is quicker than any index.
        auto it = std::find_if(layers_.begin(), layers_.end(),
                               [map](const std::unique_ptr<MapLayer>& layer) { return layer->Map() == map; });
        if (it == layers_.end()) it = layers_.insert(layers_.end(), std::make_unique<MapLayer>(*map));
        out.push_back(it->get());
    }
}

void TilemapDrawer::Clear() {
    layers_.clear();
}

size_t TilemapDrawer::CachedChunks() const {
    size_t n = 0;
    for (const auto& layer : layers_)
        n += layer->Chunks();
    return n;
}

}  // namespace engine
