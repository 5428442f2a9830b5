#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "game/character/replay/ghost_data.h"

namespace brambleton {

class Character;

/// Records the run of one character. It stores a sample only when the character has moved far enough or looks
/// different, so standing still costs nothing.
/// Nothing in the game asks for a recording of a run, so no character carries one.
class GhostRecorder : public Component {
public:
    void Describe(Fields& fields) override;

    /// Empties the recording.
    void TrackCharacter(Character* character);

    void StartTracking(Character* character);
    void StartTracking();
    void PauseTracking();
    void ResumeTracking();

    /// Lets go of the character, and keeps the recording.
    void StopTracking();

    /// Begins the recording anew, from where the character is now.
    void Reset();

    /// Takes the character's animal, outfits and name once more.
    void UpdateCharacter();

    const GhostData& CurrentGhostData() const { return ghostData; }

    /// `GhostXml`, compressed.
    Bytes SerializeData() const;

private:
    void OnUpdate() override;

    void BeginRecording(GhostData::Events firstValues);
    void Sample(float time);
    void Store(GhostData::GhostDataPoint point);

    /// In the order of `previousValues`.
    GhostData::Events CurrentValues() const;

    float maxGhostDistance = 1;

    Ref<Character> trackedChar;
    GhostData ghostData;
    GhostData::Events previousValues;
    double timeOffset = 0;  ///< The real time of the start, put off by every pause.
    double pauseTime = 0;
    bool tracking = false;
    bool paused = false;
};

}  // namespace brambleton
