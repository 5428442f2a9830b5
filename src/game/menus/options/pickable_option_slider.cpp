/*
 * Drags a volume between two end points and keeps the handle, the volume, the audio engine and the
 * save data in step. OnAccept takes hold, Refresh follows the cursor until it lets go, and the
 * release saves the game. Changes go through SetAssociatedValue, also when the page is shown and
 * the stored volume is put back on the slider.
 */
#include "game/menus/options/pickable_option_slider.h"

#include "engine/audio/audio.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller_monitor.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

REGISTER_COMPONENT(PickableOptionSlider);

void PickableOptionSlider::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
    fields.Required("bottom", bottom);
    fields.Required("top", top);
    fields.Required("slider", slider);
}

void PickableOptionSlider::OnCreate() {
    PickableButton::OnCreate();
    AddOutlineTo(*slider);
    GameEventManager::ChangeListener<InventoryPageDisplayEvent>(this, true);
}

void PickableOptionSlider::OnStart() {
    PickableButton::OnStart();
    UpdateSoundSliderPositions();
}

void PickableOptionSlider::handleEvent(const GameEvent& event) {
    if (event.As<InventoryPageDisplayEvent>()->pageNumber == pageNumber) UpdateSoundSliderPositions();
}

void PickableOptionSlider::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    held = true;
}

void PickableOptionSlider::Refresh() {
    if (!held) return;
    if (lastCursor && lastCursor->Held()) {
        // With the ends at x 2 and 6, a cursor at 5 gives (5 - 2) / (6 - 2) = 0.75.
        return SetAssociatedValue(
            InverseLerp(bottom->Position().x, top->Position().x, lastCursor->cursorPoint->Position().x));
    }
    // Reached once for each hold, so the sound and the saving do not repeat every frame.
    held = false;
    if (!ClickSoundEvent.empty()) Audio::Post(ClickSoundEvent, GetObject());
    if (ControllerMonitor::Instance().IsMainControllerSet()) StatTracker::Instance().SaveGameForAllUsers();
}

float& PickableOptionSlider::Volume() const {
    return job == OptionSliderJobs::Music ? GameSettings::Music : GameSettings::Sound;
}

void PickableOptionSlider::UpdateSoundSliderPositions() {
    // Needs a main controller, because setting the value also writes to the main user's save data.
    if (ControllerMonitor::Instance().IsMainControllerSet()) SetAssociatedValue(Clamp01(Volume()));
}

void PickableOptionSlider::SetAssociatedValue(float value) {
    const bool isMusic = job == OptionSliderJobs::Music;
    // By local position, because a page that is being turned has no width.
    slider->SetLocalPosition(Lerp(bottom->LocalPosition(), top->LocalPosition(), value));
    Volume() = value;
    // Muted audio gets no parameter, but the value is still stored. A value of 0.25 is sent as 25.
    if (!IPlatformServices::Get().AudioMuted())
        Audio::SetParameter(isMusic ? Audio::MusicVolume : Audio::EffectsVolume, value * 100);
    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    (isMusic ? save.MusicVolume : save.SoundVolume) = value;
}

}  // namespace brambleton
