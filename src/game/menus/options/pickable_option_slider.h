#pragma once

#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// A volume. Its knob follows the cursor that holds accept on it, and letting go saves the profile.
class PickableOptionSlider : public PickableButton {
public:
    enum class OptionSliderJobs { Music, SFX };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void OnAccept(PickCursor& cursor) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void Refresh() override;

    float& Volume() const;
    void UpdateSoundSliderPositions();
    void SetAssociatedValue(float value);

    OptionSliderJobs job = OptionSliderJobs::Music;
    Ref<Object> bottom;  ///< The quiet end of the track.
    Ref<Object> top;
    Ref<Object> slider;
    bool held = false;
};

}  // namespace brambleton
