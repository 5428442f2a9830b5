#include "game/tablet/overlays/save_rule_presets.h"

#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/tablet/widgets/tablet_styled_object.h"

namespace brambleton {

REGISTER_COMPONENT(SaveRulePresets);

void SaveRulePresets::Describe(Fields& fields) {
    fields.Required("NameInput", NameInput);
    fields.Required("DescriptionInput", DescriptionInput);
    fields.Optional("RuleCheck", RuleCheck);
    fields.Optional("PointCheck", PointCheck);
    fields.Optional("BlockCheck", BlockCheck);
    fields.Operation<&SaveRulePresets::ActivateNameInputField>("ActivateNameInputField");
    fields.Operation<&SaveRulePresets::ActivateDescriptionInputField>("ActivateDescriptionInputField");
    fields.Operation<&SaveRulePresets::ToggleSaveRules>("ToggleSaveRules");
    fields.Operation<&SaveRulePresets::ToggleSavePoints>("ToggleSavePoints");
    fields.Operation<&SaveRulePresets::ToggleSaveBlocks>("ToggleSaveBlocks");
    fields.Operation<&SaveRulePresets::SaveRules>("SaveRules");
}

void SaveRulePresets::OnCreate() {
    if (const Ref<TabletColorScheme> scheme = Find<TabletColorScheme>()) scheme->PaintBelow();
    Show();
}

void SaveRulePresets::Show() {
    if (RuleCheck) RuleCheck->GetObject().SetActive(saveRules);
    if (PointCheck) PointCheck->GetObject().SetActive(savePoints);
    if (BlockCheck) BlockCheck->GetObject().SetActive(saveBlocks);
}

void SaveRulePresets::ActivateNameInputField(PickCursor*) {
    EditField(*NameInput, &SaveRulePresets::presetName);
}

void SaveRulePresets::ActivateDescriptionInputField(PickCursor*) {
    EditField(*DescriptionInput, &SaveRulePresets::presetDescription);
}

void SaveRulePresets::EditField(TextField& field, std::string SaveRulePresets::*kept) {
    Controller::LockInputField(
        field,
        [self = Ref<SaveRulePresets>(this), kept](const std::string& text) {
            PickableButton::ResetMasks();
            if (self) self.Get()->*kept = text;
        },
        true);
}

void SaveRulePresets::ToggleSaveRules() {
    saveRules = !saveRules;
    Show();
}

void SaveRulePresets::ToggleSavePoints() {
    savePoints = !savePoints;
    Show();
}

void SaveRulePresets::ToggleSaveBlocks() {
    saveBlocks = !saveBlocks;
    Show();
}

void SaveRulePresets::SaveRules() {
    GameRulePreset::SaveRules(NameInput->Text(), DescriptionInput->Text(),
                              [self = Ref<SaveRulePresets>(this)](const std::string& sanitized) {
                                  if (self) self->NameInput->SetText(sanitized);
                              },
                              {});
}

}  // namespace brambleton
