#include "game/levelshare/pickable_build_button.h"

#include <array>
#include <stdexcept>

#include "engine/assets/fields.h"
#include "engine/system/pending.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/levelshare/underground_computer.h"

namespace brambleton {

REGISTER_COMPONENT(PickableBuildButton);

namespace {

using Jobs = PickableBuildButton::BuildButtonJobs;

/// The jobs whose numbers lie past the range that the enumeration's names are read from.
struct FarJob {
    std::string_view name;
    Jobs job;
};
constexpr std::array farJobs{FarJob{"FeaturedShowMods", Jobs::FeaturedShowMods},
                             FarJob{"ArchivedCodeNotification", Jobs::ArchivedCodeNotification}};

/// The job as the page names it.
struct JobName {
    static JobName Parse(std::string_view text) { return {PickableBuildButton::ParseJob(text)}; }
    Jobs job;
};

}  // namespace

PickableBuildButton::BuildButtonJobs PickableBuildButton::ParseJob(std::string_view name) {
    for (const FarJob& far : farJobs)
        if (far.name == name) return far.job;
    if (std::optional<Jobs> job = EnumFromName<Jobs>(name)) return *job;
    throw std::invalid_argument("no button job " + std::string(name));
}

void PickableBuildButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    JobName jobName{job};
    fields.Optional("job", jobName);
    job = jobName.job;
    fields.Optional("buildPage", buildPage);
    fields.Optional("ControlsLevelSlot", ControlsLevelSlot);
    fields.Optional("highlightedTexts", highlightedTexts);
    fields.Optional("highlightedImages", highlightedImages);
    fields.Optional("additionalImages", additionalImages);
    fields.Optional("LevelImage", LevelImage);
    fields.Optional("SlotText", SlotText);
    fields.Optional("inputField", inputField);
    fields.Optional("needsnetworkIdentity", needsnetworkIdentity);
}

void PickableBuildButton::OnCreate() {
    PickableButton::OnCreate();
    Pending();
}

void PickableBuildButton::OnUpdate() {
    PickableButton::OnUpdate();
    Pending();
}

void PickableBuildButton::ChangeListener(bool /*adding*/) {
    Pending();
}

void PickableBuildButton::handleEvent(const GameEvent& event) {
    PickableButton::handleEvent(event);
    Pending();
}

void PickableBuildButton::OnAccept(PickCursor& cursor) {
    Pending();
    PickableButton::OnAccept(cursor);
}

void PickableBuildButton::Enable(bool onOff) {
    PickableButton::Enable(onOff);
    Pending();
}

void PickableBuildButton::SetAlpha(float newAlpha) {
    PickableButton::SetAlpha(newAlpha);
    Pending();
}

void PickableBuildButton::Select(bool /*allowDeselect*/) {
    Pending();
}

void PickableBuildButton::DeselectLastSelected() {
    Pending();
}

bool PickableBuildButton::SelectedEntryHasCode() {
    Pending();
    return false;
}

bool PickableBuildButton::LoadIntoSlot(LevelSlotEnum /*levelSlot*/) {
    Pending();
    return false;
}

void PickableBuildButton::Show(bool /*show*/, bool /*updateColliders*/) {
    Pending();
}

void PickableBuildButton::SetTextAlpha(Label* /*textItem*/, float /*newAlpha*/) {
    Pending();
}

void PickableBuildButton::SetComputerSlotAppearance(const std::string& /*levelName*/,
                                                    const Image& /*levelImageSprite*/) {
    Pending();
}

void PickableBuildButton::ClearComputerSlotContents() {
    Pending();
}

PickableBuildButton::BuildScreenStates PickableBuildButton::JobToTabState(BuildButtonJobs /*job*/) {
    Pending();
    return BuildScreenStates::AlwaysOn;
}

bool PickableBuildButton::SlotEntryIsSelectedInOtherPane() const {
    Pending();
    return false;
}

int PickableBuildButton::SiblingIndex() const {
    Pending();
    return 0;
}

}  // namespace brambleton
