/*
 * Drains the character's health over game time, turns hits into health loss and runs the death
 * reaction once. Health itself is kept in PlayerState: the drain, hits and firewood send commands,
 * and OnHealthChanged reads the result from the model when HealthChangeEvent arrives. _dead is set
 * there and then silences the drain and the damage listener. Start has to fetch the models before
 * any of this can work.
 */
#include "game/player/charactor.hpp"

#include <charconv>
#include <string_view>

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/achievements/load_system.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/add_health_command.hpp"
#include "game/core/decrease_health_command.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "game/player/damage_able.hpp"
#include "game/tavrin/audio_manager.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "game/ui/death_panel.hpp"

namespace embers {

void Charactor::Start() {
    auto& architecture = GameRootArchitecture::Interface();
    _playermodel = architecture.GetModel<PlayerState>();
    _achievementmodel = architecture.GetModel<AchievementAppModel>();
    _animator = GetComponent<engine::Animator>();
    // The interval is copied once, so changing NormalHealthDecreaseTime after the start does not
    // alter the running drain.
    healthDecreaseTime = NormalHealthDecreaseTime;
    // The listener lives on the DamageAble, so nothing needs to hold it afterwards.
    if (auto* damageAble = GetComponent<DamageAble>()) {
        // The listener belongs to another component, so it holds a Ref it can test instead of a
        // bare this.
        engine::Ref<Charactor> self = this;
        damageAble->OnDamage.AddListener([self](int value) {
            // Shots and falling blocks that still hit the body after death change nothing.
            if (self && self->_dead) return;
            engine::log::Info("角色受到伤害：" + std::to_string(value));
            GameRootArchitecture::Interface().Send(DecreaseHealthCommand(value));
        });
    } else {
        engine::log::Warning(Owner().Name() + "上没有DamageAble，角色不会受到伤害");
    }
    // The subscription ends with the owner object, which is why this handler can capture this
    // directly.
    architecture.Subscribe<HealthChangeEvent>([this](const HealthChangeEvent&) { OnHealthChanged(); })
        .UnsubscribeWhenDestroyed(Owner());
    architecture.Subscribe<CollectItemEvent>([this](const CollectItemEvent& e) { OnCollect(e.itemname); })
        .UnsubscribeWhenDestroyed(Owner());
}

namespace {

// The health lines come every second or so during play: written without building a string.
void LogWithNumber(std::string_view text, int number) {
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no terminator,
    // so the length comes from the end pointer.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    engine::log::Info(text, std::string_view(digits, static_cast<size_t>(end - digits)));
}

}  // namespace

void Charactor::Update() {
    // Draining a dead character would rewrite the save and log every interval behind the death panel.
    if (_dead) return;
    // The test comes before this frame's time is added. With an interval of 1 and frames of 0.4 s,
    // a timer starting at 0 reaches 1.2 after three frames, the fourth drains, and the 0.2 left
    // over is dropped.
    if (timer > healthDecreaseTime) {
        timer = 0;
        LogWithNumber("生命值随时间减少", HealthDecreaseEachTime);
        GameRootArchitecture::Interface().Send(DecreaseHealthCommand(HealthDecreaseEachTime));
    }
    timer += engine::Time::DeltaTime();
}

void Charactor::OnHealthChanged() {
    LogWithNumber("角色生命值变化：", _playermodel->GetHealth());
    // The event also comes for healing and for hits that leave health, so only the first one that
    // finds health at 0 or less goes on.
    if (_playermodel->GetHealth() > 0 || _dead) return;
    // Set before the reaction, so a health event raised during it returns above.
    _dead = true;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("dead");
    Tavrin::AudioManager::PlayAudio("dead", true);
    LoadSystem::Save(*_playermodel, *_achievementmodel);
}

void Charactor::OnCollect(const std::string& itemname) {
    // Other items have no effect on health; one firewood heals 10 and is taken off the backpack
    // count at once.
    if (itemname != "firewood") return;
    GameRootArchitecture::Interface().Send(AddHealthCommand(10));
    auto& backpack = _playermodel->GetBackPack();
    backpack["firewood"] -= 1;
}

void Charactor::PushDeadPanel() {
    Tavrin::GameRoot* root = Tavrin::GameRoot::Instance();
    if (!root || !root->GetPanelManager()) {
        engine::log::Warning("没有面板管理器，无法显示死亡面板");
        return;
    }
    root->GetPanelManager()->Push(std::make_unique<DeathPanel>());
}

void Charactor::Reflect(engine::TypeBuilder<Charactor>& t) {
    t.Field("NormalHealthDecreaseTime", &Charactor::NormalHealthDecreaseTime)
        .Field("MiddleHealthDecreaseTime", &Charactor::MiddleHealthDecreaseTime)
        .Field("HardHealthDecreaseTime", &Charactor::HardHealthDecreaseTime)
        .Field("HealthDecreaseEachTime", &Charactor::HealthDecreaseEachTime)
        .Field("timer", &Charactor::timer);
    t.Method("PushDeadPanel", &Charactor::PushDeadPanel);
}

}  // namespace embers
