#include "game/scenery/raft/kraken_trigger.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame/time.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/core/events/match_events.h"
#include "game/scenery/raft/tentacles_manager.h"

namespace brambleton {

namespace {

constexpr float HideTime = 0.25f;  ///< Seconds for a struck bell to fly up.
constexpr float ComeDownTime = 1;  ///< Seconds for the bell to come down, or go up with the tide.
constexpr float TweenSettleTime = 0.5f;
constexpr float ReachPerScale = 4;  ///< A runner this many times the bell's x scale away strikes it.
constexpr int LargestSeed = 2147483647;

}  // namespace

REGISTER_COMPONENT(KrakenTrigger);

void KrakenTrigger::Describe(Fields& fields) {
    fields.Required("tentaclesManager", tentaclesManager);
    fields.Optional("secondsBetweenActivations", secondsBetweenActivations);
}

void KrakenTrigger::OnCreate() {
    _playerMask = LayerMask::Named({"NonLocalPlayer", "Player"});
    _visiblePosition = GetObject().Position();
    GameEventManager::ChangeListener<StartPhaseEvent>(this, true);
    listening = true;
    SetActive(false, true);
}

void KrakenTrigger::OnDestroy() {
    if (listening) GameEventManager::ChangeListener<StartPhaseEvent>(this, false);
}

void KrakenTrigger::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<StartPhaseEvent>()) _isPlaying = start->Phase == GamePhase::PLAY;
}

void KrakenTrigger::OnStep() {
    if (_simulated || !Net::IsHost() || !_active || !_isPlaying) return;
    static std::vector<Ref<Collider>> found;
    const float radius = ReachPerScale * GetObject().LocalScale().x;
    Physics::OverlapCircle(GetObject().Position2D(), radius, {_playerMask}, found);
    if (found.empty() || !found.front()) return;
    const Ref<Character> character = found.front()->GetObject().Root().Find<Character>();
    if (!character || character->Dead()) return;
    RpcTriggerTentacles(Random().Range(0, LargestSeed));
}

void KrakenTrigger::RpcTriggerTentacles(int randomSeed) {
    REMOTE_CALL(RpcTriggerTentacles, randomSeed);
    StartRoutine(TriggerTentacles(randomSeed));
}

Routine KrakenTrigger::TriggerTentacles(int randomSeed) {
    // The host may send a second seed before its first has come back to it: every peer plays only the first.
    if (_simulated) co_return;
    Audio::Post("SFX_Level_Islands_Bell_Hit", GetObject());
    StartTween(HiddenPosition(), HideTime);
    _simulated = true;
    if (tentaclesManager) co_await tentaclesManager->TriggerTentacles(randomSeed);
    co_await Seconds(static_cast<float>(secondsBetweenActivations));
    if (_active) {
        StartTween(_visiblePosition, ComeDownTime, [this] { _simulated = false; });
        Audio::Post("SFX_Level_Islands_Bell_Spawn", GetObject());
    } else {
        _simulated = false;
    }
}

void KrakenTrigger::SetActive(bool active, bool skipAnim) {
    if (_active) _simulated = false;
    _active = active;
    if (skipAnim) {
        _tweenCoroutine.Stop();
        GetObject().SetPosition(active ? _visiblePosition : HiddenPosition());
    } else if (active) {
        Audio::Post("SFX_Level_Islands_Bell_Spawn", GetObject());
        StartTween(_visiblePosition, ComeDownTime);
    } else {
        StartTween(HiddenPosition(), ComeDownTime);
    }
}

void KrakenTrigger::StartTween(Vec3 end, float time, std::function<void()> onComplete) {
    _tweenCoroutine.Stop();
    _tweenCoroutine = StartRoutine(Tween(end, time, std::move(onComplete)));
}

Routine KrakenTrigger::Tween(Vec3 end, float time, std::function<void()> onComplete) {
    const float startTime = Time::Now();
    const Vec3 from = GetObject().Position();
    while (Time::Now() - startTime < time) {
        const float progress = std::clamp((Time::Now() - startTime) / time, 0.0f, 1.0f);
        GetObject().SetPosition(from + (end - from) * progress);
        co_await NextFrame();
    }
    // Without this the bell would stop short of its place by as far as it moves in the last frame.
    GetObject().SetPosition(end);
    co_await Seconds(TweenSettleTime);
    if (onComplete) onComplete();
}

}  // namespace brambleton
