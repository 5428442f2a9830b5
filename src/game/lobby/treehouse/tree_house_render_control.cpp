/*
 * Shows a second camera over the treehouse with the opacity of GroundHider's alpha. The camera
 * stays off until EnableOverlay has been called; from then on each late update sets it again from
 * the trigger and the mode toggle.
 */
#include "game/lobby/treehouse/tree_house_render_control.h"

#include "engine/render/camera.h"
#include "game/lobby/treehouse/party_mode_toggle.h"
#include "game/lobby/treehouse/underground_trigger.h"

namespace brambleton {

namespace {

constexpr int GroundColorSet = 2;

}  // namespace

REGISTER_COMPONENT(TreeHouseRenderControl);

void TreeHouseRenderControl::Describe(Fields& fields) {
    fields.Required("overlayCamera", overlayCamera);
    fields.Required("GroundHider", GroundHider);
    fields.Required("ColourReference", ColourReference);
}

void TreeHouseRenderControl::OnStart() {
    overlayCamera->SetEnabled(false);
}

void TreeHouseRenderControl::OnLateUpdate() {
    if (!overlayEnabled) return;
    // At alpha 0 the camera is switched off altogether instead of drawing an invisible picture.
    overlayCamera->SetEnabled(GroundHider->alpha > 0);
    overlayCamera->opacity = GroundHider->alpha;
    overlayCamera->clears = true;
    // Reads currentColor, not the target, so the background follows a running mode blend.
    // ColourReference needs at least three groups, as `at` throws for a missing index 2.
    overlayCamera->background = ColourReference->cs.at(GroundColorSet).currentColor.WithAlpha(0);
}

}  // namespace brambleton
