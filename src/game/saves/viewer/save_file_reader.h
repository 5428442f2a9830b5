#pragma once

#include <filesystem>

#include "engine/scene/objects/component.h"
#include "game/saves/viewer/pointer_clicks.h"

namespace brambleton {

/// Loads the profile file into a fresh main-user profile as the viewer opens, once every display has started.
class SaveFileReader : public Component {
public:
    void LoadSave();

    /// One attempt, with no other culture and no backup. A failure is logged and leaves what it read.
    static bool LoadFile(const std::filesystem::path& file, bool logText);

private:
    void OnStart() override;
    Routine LoadAtEndOfFrame();
};

/// A button that saves the profile to the main or the secondary file, or loads one from the old place beside the
/// game's own content.
class StatsSaveGame : public Component, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(Button button) override;

    /// Loads without refreshing the displays.
    void Load() const;

private:
    bool UseSecondarySave = false;
    bool Save = false;
};

}  // namespace brambleton
