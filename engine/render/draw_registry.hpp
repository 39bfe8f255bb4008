#pragma once
// The world's drawable components, as the renderer reads them: each joins while it is active and
// enabled and leaves when it stops being so. Holding no SDL state, it costs nothing in worlds that
// never draw (game tests).

#include <algorithm>
#include <vector>

#include "engine/scene/world.hpp"

namespace engine {

class Camera;
class CameraShot;
class Light2D;
class GlobalLight2D;
class WorldPainter;

// Something drawn in the world pass, ordered by sorting order, then by creation.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int SortingOrder() const = 0;
    // Creation order among drawables with the same sorting order.
    virtual int CreationOrder() const = 0;
    virtual void DrawInWorld(WorldPainter& painter) = 0;
};

class DrawRegistry : public WorldService {
public:
    explicit DrawRegistry(World&) {}

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    std::vector<WorldDrawable*> drawables;
    std::vector<Camera*> cameras;
    std::vector<CameraShot*> shots;
    std::vector<Light2D*> lights;
    std::vector<GlobalLight2D*> globalLights;
};

}  // namespace engine
