/*
 * Turns tile JSON into still or animated tile objects and works out which sprite an animated tile
 * shows at a given moment. A load by path reads the document and hands it to tiles::FromJson,
 * which picks the class by "kind", fills it through the fields named in Reflect, then checks
 * sprites and speeds. Faults inside a tile of a known kind are reported but the tile is still
 * returned, so users must cope with an empty sprite or no frames. For animation, SpeedFor gives a
 * cell its speed, and FrameAt combines that with the elapsed time.
 */
#include "engine/tilemap/tile.hpp"

#include <cmath>
#include <cstdint>

#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

// The result is a reference, so a tile without frames needs a string that outlives the call.
const std::string& AnimatedTile::Sprite() const {
    static const std::string none;
    return frames.empty() ? none : frames.front();
}

const std::string& AnimatedTile::FrameAt(double elapsed, float speed) const {
    // The negated comparisons also catch NaN, which must not reach the integer cast. Leaving early
    // without frames avoids a modulo by zero below.
    if (frames.empty() || !(speed > 0) || !(elapsed > 0)) return Sprite();
    // With 4 frames, 1.3 seconds at speed 5 give 6.5, so step 6 and frame 6 % 4 = 2.
    auto frame = static_cast<long long>(std::floor(elapsed * speed));
    return frames[static_cast<size_t>(frame % static_cast<long long>(frames.size()))];
}

float AnimatedTile::SpeedFor(int x, int y) const {
    // A hash of the cell rather than a random draw: the same map animates the same way in every run.
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
    // The low 24 bits alone are used below, so the high bits are folded down into them. Cell (0,
    // 0) hashes to 0 and therefore gets exactly minSpeed.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // A float holds 24 bits exactly, so t runs from 0 to 1 with both ends included; speeds 10 and
    // 12 with t = 0.5 give 11.
    float t = static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    return minSpeed + (maxSpeed - minSpeed) * t;
}

namespace tiles {

bool SpriteExists(std::string_view sprite) {
    return resources::Locate(sprite, {".png"}).has_value();
}

// Null comes back for a value that is not an object or has no known kind; other problems leave a
// usable object.
std::shared_ptr<TileBase> FromJson(const nlohmann::json& j, const FieldContext& context) {
    // Inside a field (a tile map's palette) problems name the field; in a tile asset of its own, the file.
    struct Reporter {
        const FieldContext& ctx;
        void Problem(const std::string& message) const {
            if (ctx.field.empty()) {
                ReportLoadProblem(ctx.file, ctx.object, message);
            } else {
                ctx.Problem(message);
            }
        }
    } ctx{context};
    if (!j.is_object()) {
        ctx.Problem("expected a tile, got " + DescribeJson(j));
        return nullptr;
    }
    auto kindIt = j.find("kind");
    std::string kind = kindIt != j.end() && kindIt->is_string() ? kindIt->get<std::string>() : "";
    if (kind == "tile") {
        auto tile = std::make_shared<Tile>();
        ApplyFields(RecordFields<Tile>(), tile.get(), j, context, {"kind"});
        if (tile->sprite.empty()) {
            ctx.Problem("tile '" + tile->name + "' has no sprite");
        } else if (!SpriteExists(tile->sprite)) {
            ctx.Problem("tile '" + tile->name + "': missing sprite \"" + tile->sprite + "\"");
        }
        return tile;
    }
    if (kind == "animatedTile") {
        auto tile = std::make_shared<AnimatedTile>();
        ApplyFields(RecordFields<AnimatedTile>(), tile.get(), j, context, {"kind"});
        if (tile->frames.empty()) ctx.Problem("animated tile '" + tile->name + "' has no frames");
        for (const std::string& frame : tile->frames) {
            if (!SpriteExists(frame))
                ctx.Problem("animated tile '" + tile->name + "': missing sprite \"" + frame + "\"");
        }
        // Repairs the range after reporting it: 0 and 12 become 1 and 12, while 10 and 5 become 10
        // and 10.
        if (!(tile->minSpeed > 0) || tile->maxSpeed < tile->minSpeed) {
            ctx.Problem("animated tile '" + tile->name + "' needs 0 < minSpeed <= maxSpeed");
            tile->minSpeed = std::max(tile->minSpeed, 1.0f);
            tile->maxSpeed = std::max(tile->maxSpeed, tile->minSpeed);
        }
        return tile;
    }
    ctx.Problem("expected \"kind\" \"tile\" or \"animatedTile\", got " +
                (kindIt == j.end() ? "none" : DescribeJson(*kindIt)));
    return nullptr;
}

}  // namespace tiles

std::shared_ptr<TileBase> AssetLoader<TileBase>::Load(std::string_view resourcePath) {
    std::string path(resourcePath);
    auto doc = resources::LoadJson(resourcePath);
    if (!doc) {
        ReportLoadProblem(path, "", "no such tile asset");
        return nullptr;
    }
    FieldContext ctx{path, "", "", nullptr};
    return tiles::FromJson(*doc, ctx);
}

// The typed loaders share the objects of the tile cache, so a tile loaded either way is the same tile.
std::shared_ptr<Tile> AssetLoader<Tile>::Load(std::string_view resourcePath) {
    auto base = resources::Load<TileBase>(resourcePath);
    auto tile = std::dynamic_pointer_cast<Tile>(std::const_pointer_cast<TileBase>(base));
    // A null base means the load itself failed, so only a tile of the other kind is reported here.
    if (base && !tile) ReportLoadProblem(std::string(resourcePath), "", "expected a \"tile\" asset");
    return tile;
}

std::shared_ptr<AnimatedTile> AssetLoader<AnimatedTile>::Load(std::string_view resourcePath) {
    auto base = resources::Load<TileBase>(resourcePath);
    auto tile = std::dynamic_pointer_cast<AnimatedTile>(std::const_pointer_cast<TileBase>(base));
    if (base && !tile) ReportLoadProblem(std::string(resourcePath), "", "expected an \"animatedTile\" asset");
    return tile;
}

// The quoted names are the keys of the JSON form; renaming one stops existing tile data from
// filling that field.
void Tile::Reflect(TypeBuilder<Tile>& t) {
    t.Field("name", &Tile::name).Field("sprite", &Tile::sprite).Field("collision", &Tile::collision);
}

void AnimatedTile::Reflect(TypeBuilder<AnimatedTile>& t) {
    t.Field("name", &AnimatedTile::name)
        .Field("frames", &AnimatedTile::frames)
        .Field("minSpeed", &AnimatedTile::minSpeed)
        .Field("maxSpeed", &AnimatedTile::maxSpeed)
        .Field("collision", &AnimatedTile::collision);
}

}  // namespace engine
