/*
 * Shows a player's name, colour and network icons, and fades the name with its owner. The owner
 * writes `currentAlpha` and `maxOpacity`, and `OnLateUpdate` passes the lower of the two to the
 * canvas group. The label, icons and groups are optional in the data, so each use tests for them
 * first.
 */
#include "game/character/art/name_tag.h"

#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(NameTag);

void NameTag::Describe(Fields& fields) {
    fields.Optional("nameBox", nameBox);
    fields.Optional("nameCanvasGroup", nameCanvasGroup);
    fields.Optional("BRTNetIcon", BRTNetIcon);
    fields.Optional("PSNVerifiedIcon", PSNVerifiedIcon);
}

void NameTag::OnCreate() {
    canvas = Find<Canvas>();
    currentName.clear();
    if (nameBox) nameBox->SetText("");
    if (BRTNetIcon) BRTNetIcon->SetActive(false);
    if (PSNVerifiedIcon) PSNVerifiedIcon->SetActive(false);
}

void NameTag::setNameBoxText(const std::string& newName, const LobbyPlayer* lobby, const SessionPlayer* game) {
    // Kept even without a label, so `Currentname()` still answers.
    currentName = newName;
    if (!nameBox) return;
    if (lobby) nameBox->color = lobby->PlayerColor;
    if (game) nameBox->color = game->PlayerColor;
    nameBox->SetText(newName);
}

void NameTag::setNameBoxText(const std::string& newName, Character* character) {
    // With no character both players are null, and the label keeps its colour.
    setNameBoxText(newName, character ? character->AssociatedLobbyPlayer().Get() : nullptr,
                   character ? character->AssociatedGamePlayer().Get() : nullptr);
}

void NameTag::UpdateIcons(const LobbyPlayer& lp) {
    UpdateIcons(&lp, BRTNetIcon.Get(), PSNVerifiedIcon.Get(), true);
}

void NameTag::UpdateIcons(const LobbyPlayer* lp, Object* BRTNetIcon, Object* PSNVerifiedIcon, bool usePlayerColor) {
    // Only a machine of the one network that marks players of other networks and verified accounts shows them.
    constexpr bool marksOtherNetworks = LobbyPlayer::LocalMachinePlatform == SocialPlatform::PSN;
    // False for a null `lp`, which keeps the conditions below from reading through it. The icons
    // are then switched off, not left as they were.
    const bool marking = marksOtherNetworks && lp;
    if (BRTNetIcon) {
        // A player whose platform is undefined gets no mark, as it cannot be told whether it is
        // another network.
        const bool other = marking && lp->platform != SocialPlatform::Undefined && lp->platform != SocialPlatform::PSN;
        BRTNetIcon->SetActive(other);
        if (other && usePlayerColor) {
            for (Sprite* sprite : BRTNetIcon->FindAll<Sprite>()) sprite->color = lp->PlayerColor;
        }
    }
    if (PSNVerifiedIcon)
        PSNVerifiedIcon->SetActive(marking && lp->platform == SocialPlatform::PSN && lp->hasVerifiedSocialAccount);
}

const Label* NameTag::ShownName() const {
    // Takes the minimum afresh instead of using `lastAlpha`, so a fade set this frame counts
    // before the late update. A `currentAlpha` of 1 with a `maxOpacity` of 0 gives none.
    if (!nameBox || currentName.empty() || std::min(currentAlpha, maxOpacity) <= 0 || !GetObject().IsActive())
        return nullptr;
    return nameBox.Get();
}

void NameTag::MatchLayerOrder(const Sprite& spriteRenderer) {
    if (!canvas) return;
    canvas->sortingLayer = spriteRenderer.sortingLayer;
    // Reads the sprite's order as it is now, so the sprite's own order must be set first: a body
    // at 30 puts the tag at 31.
    canvas->order = spriteRenderer.order + 1;
}

void NameTag::OnLateUpdate() {
    const float alpha = std::min(currentAlpha, maxOpacity);
    // `lastAlpha` starts at -1, which no real opacity equals, so the first update always writes.
    if (nameCanvasGroup && alpha != lastAlpha) nameCanvasGroup->alpha = alpha;
    lastAlpha = alpha;
}

}  // namespace brambleton
