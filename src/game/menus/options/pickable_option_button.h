#pragma once

#include "engine/render/screen.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// One control of the options pages. What belongs to the user goes into the profile, with its next save.
class PickableOptionButton : public PickableButton {
public:
    enum class OptionButtonJobs {
        GoToControlPage,
        GoToLangauages,
        WindowedToggle,
        ResolutionUp,
        ResolutionDown,
        ResolutionText,
        ResolutionApply,
        VSyncToggle,
        MusicVolume,
        SFXVolume,
        ResetKeyboard,
        ShowVersionToggle,
        TwitchVotingToggle,
        TwitchChatDisplayToggle,
        TwitchChatHostOnlyToggle,
        GoToTwitchPage,
        Back,
        TwitchHelpULR,
        QualityLabelCurrent,
        QualityUp,
        QualityDown,
        BackgroundAudio,
    };

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

private:
    void OnStart() override;
    void Refresh() override;

    /// The setting that this button flips; null if it is no such switch, or there is no user yet.
    bool* Switch() const;
    void ShowTerm(std::string_view term);
    static void StepResolution(int step);
    Routine resetCursorLock();

    static inline Resolution nextResolution;

    OptionButtonJobs job = OptionButtonJobs::Back;
};

}  // namespace brambleton
