#pragma once
// Item collection: the player controller hands it every collision that begins on the player's body; an
// item tagged "CollectAble" is counted in the backpack, announced twice and removed from the level.

namespace engine {
struct Collision;
}

namespace embers {

class PlayerState;

class CollectSystem {
public:
    explicit CollectSystem(PlayerState& model) : _model(&model) {}
    void OnCollision(const engine::Collision& collision);

private:
    PlayerState* _model;
};

}  // namespace embers
