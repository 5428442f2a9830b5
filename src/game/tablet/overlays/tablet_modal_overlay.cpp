#include "game/tablet/overlays/tablet_modal_overlay.h"

#include "engine/system/pending.h"
#include "game/core/util/data_model.h"

namespace brambleton {

REGISTER_COMPONENT(TabletModalOverlay);

TabletModalOverlay::~TabletModalOverlay() = default;

void TabletModalOverlay::Describe(Fields&) {}

void TabletModalOverlay::OnClickPlus() {
    Pending();
}

void TabletModalOverlay::OnClickMinus() {
    Pending();
}

void TabletModalOverlay::OnSelectChoice(int /*idx*/) {
    Pending();
}

void TabletModalOverlay::OnLengthLimitTypeValueChange() {
    Pending();
}

void TabletModalOverlay::OnRespawnModeChange() {
    Pending();
}

void TabletModalOverlay::OnAccept() {
    Pending();
}

void TabletModalOverlay::Initialize(TabletRule /*rule*/, std::function<void()> /*onClosed*/) {
    Pending();
}

void TabletModalOverlay::ShowSimpleMessage(const std::string& /*title*/, const std::string& /*message*/,
                                           std::function<void()> /*onClosed*/) {
    Pending();
}

void TabletModalOverlay::OnCancel() {
    Pending();
}

void TabletModalOverlay::Close() {
    Pending();
}

void TabletModalOverlay::BroadcastRuleChange(TabletRule /*rule*/, int /*value*/, int /*value2*/, bool /*valueb*/) {
    Pending();
}

void TabletModalOverlay::OnCreate() {
    Pending();
}

void TabletModalOverlay::OnUpdate() {
    Pending();
}

void TabletModalOverlay::ResetDialog() {
    Pending();
}

void TabletModalOverlay::ApplyDataModel(TabletRule /*rule*/, DataModel& /*model*/) {
    Pending();
}

void TabletModalOverlay::TransitionDialog(bool /*in*/) {
    Pending();
}

void TabletModalOverlay::SetButtonStyle(TabletButton* /*button*/, bool /*on*/) {
    Pending();
}

void TabletModalOverlay::SetOnOffButtonStyles(bool /*on*/) {
    Pending();
}

void TabletModalOverlay::SelectChoice(const std::vector<Ref<TabletButton>>& /*row*/, int /*value*/) {
    Pending();
}

const std::vector<Ref<TabletButton>>* TabletModalOverlay::ChoiceRow(TabletRule /*rule*/) const {
    Pending();
    return nullptr;
}

void TabletModalOverlay::OpenLayout(TabletRule /*rule*/) {
    Pending();
}

void TabletModalOverlay::ApplyRule(TabletRule /*rule*/) {
    Pending();
}

bool TabletModalOverlay::InitializeOption(TabletRule /*rule*/) {
    Pending();
    return false;
}

void TabletModalOverlay::ApplyOption(TabletRule /*rule*/) {
    Pending();
}

}  // namespace brambleton
