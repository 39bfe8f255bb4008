#pragma once
// The character's shared values: health, the items collected in the current level, the last level
// entered and the start position.

#include <string>

#include "engine/architecture/model.hpp"
#include "engine/architecture/ordered_map.hpp"
#include "engine/core/math.hpp"

namespace embers {

class PlayerState final : public engine::Model {
public:
    static constexpr int kMaxHealth = 100;

    int GetHealth() const { return _health; }
    // Stores the value limited to 0..kMaxHealth; publishes nothing (the health commands do).
    void SetHealth(int health);

    // Item name -> count, in order of first pick-up. A name stays once picked up, even at count 0.
    engine::OrderedMap<std::string, int>& GetBackPack() { return _backPack; }
    const engine::OrderedMap<std::string, int>& GetBackPack() const { return _backPack; }
    void SetBackPack(engine::OrderedMap<std::string, int> backPack) { _backPack = std::move(backPack); }

    const std::string& GetScene() const { return _scene; }
    void SetScene(std::string scene) { _scene = std::move(scene); }

    engine::Vec2 GetPosition() const { return _position; }
    void SetPosition(engine::Vec2 position) { _position = position; }

    // Full health, position at the origin and an emptied backpack; the backpack object itself is kept,
    // so references to it stay valid. Publishes nothing.
    void ResetHealthAndPosition();

protected:
    // Runs once when the architecture initialises its models.
    void OnInit() override;

private:
    int _health = kMaxHealth;
    engine::OrderedMap<std::string, int> _backPack;
    std::string _scene;
    engine::Vec2 _position;
};

}  // namespace embers
