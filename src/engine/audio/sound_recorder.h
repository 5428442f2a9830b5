#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/objects/ref.h"

namespace brambleton {

/// Listens to the game for as long as it exists, for tests and tools. One at a time; it needs no device.
class SoundRecorder : public Tracked {
public:
    SoundRecorder();
    ~SoundRecorder() override;
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    /// Every event posted so far, in order.
    const std::vector<std::string>& Events() const { return events; }
    int TimesPosted(std::string_view event) const;

    /// Lets the effects sound for so long, and returns those samples of one channel. The tunes themselves are not
    /// heard, but a steady tone of this level can stand in for whichever plays, to show how loud the music is mixed.
    std::vector<float> Record(float seconds);
    void SetMusicStandIn(float level) { musicStandIn = level; }

    /// All that was recorded. Creates the folder; throws on failure.
    void SaveWav(const std::filesystem::path& path) const;

private:
    std::vector<std::string> events;
    std::vector<float> tape;
    float musicStandIn = 0;
    int musicPhase = 0;
};

}  // namespace brambleton
