#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"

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
    void ClearEvents() { events.clear(); }

    /// Lets the effects sound for so long, and returns those samples of one channel. Music is not heard.
    std::vector<float> Record(float seconds);

    /// All that was recorded. Creates the folder; throws on failure.
    void SaveWav(const std::filesystem::path& path) const;

private:
    std::vector<std::string> events;
    std::vector<float> tape;
};

}  // namespace brambleton
