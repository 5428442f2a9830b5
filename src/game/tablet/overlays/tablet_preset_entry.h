#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class PickCursor;
class TabletButton;
class TabletTextLabel;

/// One slot of the list of presets: a name to click, and a button that deletes a player's preset.
class TabletPresetEntry : public Component {
public:
    void Describe(Fields& fields) override;

    /// -1 stands for a new preset.
    void Initialize(int presetIdx, const std::string& presetName, bool showDelete);

    void OnClickPresetEntry(PickCursor* cursor);
    void OnClickDeleteButton(PickCursor* cursor);

    int PresetIdx() const { return presetIdx; }
    std::string Name() const;
    bool DeleteShown() const;

private:
    Ref<TabletTextLabel> nameLabel;
    Ref<TabletButton> deleteButton;
    int presetIdx = -1;
};

}  // namespace brambleton
