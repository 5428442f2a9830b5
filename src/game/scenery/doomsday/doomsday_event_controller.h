#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/random.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class DoomsdayLava;
class DoomsdayMeteor;

/// Starts and stops the meteor shower and the lava, which two modifiers call for, as the phases of the round go by.
/// Nothing of either is sent between peers: every peer draws its meteors from a source of its own that all seed
/// alike and draw from once a step in the same order, so that every peer has the same rocks in the same places.
class DoomsdayEventController : public Component, public IGameEventListener {
public:
    /// The meteor source starts here, plus the round in a versus match.
    static constexpr int MeteorSeed = 123456789;
    /// Rocks alive at once.
    static constexpr int MaxMeteors = 30;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void StartDoomsdayStuff();
    void StartMeteors();
    void StopMeteors();
    void StartLava();
    void StopLava();
    void ResetDoomsdayStuff();

    /// `rangeEnd` is left out.
    int GetRandomMeteorInt(int rangeStart, int rangeEnd);
    /// Both ends included.
    float GetRandomMeteorFloat();
    const Template<DoomsdayMeteor>& GetRandomMeteorPrefab();

    bool MeteorsOn() const { return meteorsOn; }
    bool LavaOn() const { return lavaOn; }
    Ref<DoomsdayLava> Lava() const { return lavaInstance; }
    /// Those that have not gone yet.
    std::vector<Ref<DoomsdayMeteor>> LiveMeteors() const;

private:
    void OnStart() override;
    void OnStep() override;
    void OnDestroy() override;

    void ChangeListener(bool adding);
    Routine MeteorGenerator();
    Routine LavaAnimator();
    void SpawnMeteor(Vec3 lineStart, Vec3 lineEnd, float top, float bottom);
    int DrawNextMeteorGap();

    std::vector<Template<DoomsdayMeteor>> meteorPrefabs;
    Template<DoomsdayLava> lavaPrefab;

    bool paused = false;
    RandomSource meteorRNG;
    bool meteorsOn = false;
    std::vector<Ref<DoomsdayMeteor>> meteors;
    int meteorFrameCounter = 0;
    Routine meteorAnim;
    Ref<DoomsdayLava> lavaInstance;
    bool lavaOn = false;
    Routine lavaAnim;
};

}  // namespace brambleton
