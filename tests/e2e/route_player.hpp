#pragma once
// Plays a route through a level in-process and notes every input on the frame it happens, so that the
// committed recordings are written, not typed. A route is a list of legs: each gives an input (or none)
// and waits for what a player would wait for (a platform arriving, a block showing, a place reached).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.hpp"
#include "game/player/player_controller.hpp"
#include "tests/support/game_world.hpp"

namespace embers::test {

struct Leg {
    std::string input;            // a script command given at the start of the leg, or nothing
    std::function<bool()> until;  // the leg ends in the first frame this holds
};

class RoutePlayer {
public:
    explicit RoutePlayer(GameWorld& game) : game_(game) {}

    engine::SceneObject& Object(const std::string& name) {
        engine::SceneObject* o = game_.World().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    template <class T>
    T& Get(const std::string& name) {
        return *Object(name).GetComponent<T>();
    }
    float X() { return Object("Player").Position().x; }
    float Y() { return Object("Player").Position().y; }
    bool Grounded() { return Get<PlayerController>("Player").onGrounded; }

    // Gives a command now and notes it on this frame.
    void Input(const std::string& command) {
        game_.Command(command);
        lines.push_back(std::to_string(frame) + " " + command);
    }
    // Plays the legs; false when one of them did not end within the frame limit.
    bool Play(const std::vector<Leg>& legs, long limit) {
        for (const Leg& leg : legs) {
            if (!leg.input.empty()) Input(leg.input);
            if (std::getenv("ROUTE_TRACE") && game_.World().Find("Player"))
                std::printf("%ld %s x=%.2f y=%.2f\n", frame, leg.input.c_str(), X(), Y());
            while (!leg.until()) {
                game_.Frames(1);
                if (++frame > limit) return false;
            }
        }
        return true;
    }
    bool Wait(int frames) {
        long end = frame + frames;
        return Play({{"", [&] { return frame >= end; }}}, end + 1);
    }

    std::vector<std::string> lines;
    long frame = 0;

private:
    GameWorld& game_;
};

}  // namespace embers::test
