#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class PickCursor;
class TextField;
class UiImage;

/// A plain panel that saves the live rules under a name and a description.
class SaveRulePresets : public Component {
public:
    void Describe(Fields& fields) override;

    void ActivateNameInputField(PickCursor* cursor);
    void ActivateDescriptionInputField(PickCursor* cursor);
    void ToggleSaveRules();
    void ToggleSavePoints();
    void ToggleSaveBlocks();

    /// Saves every part, whatever the three toggles say.
    void SaveRules();

    const std::string& PresetName() const { return presetName; }

private:
    void OnCreate() override;
    void Show();
    /// Takes the keyboard into the field, and keeps what was typed in `kept` when it ends.
    void EditField(TextField& field, std::string SaveRulePresets::*kept);

    Ref<TextField> NameInput;
    Ref<TextField> DescriptionInput;
    Ref<UiImage> RuleCheck;
    Ref<UiImage> PointCheck;
    Ref<UiImage> BlockCheck;
    std::string presetName;
    std::string presetDescription;
    bool saveRules = true;
    bool savePoints = true;
    bool saveBlocks = true;
};

}  // namespace brambleton
