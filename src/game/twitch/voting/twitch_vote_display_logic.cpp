/*
 * Runs one card: its texts, a scaled copy of the piece and the movement that takes the card away.
 * SetItemName and SetVoteCount remember what they last displayed and return early when nothing
 * changed. The copy is replaced whenever the index changes, and its active state follows the
 * visibility of the contents. MoveAway runs as a routine over several frames, then puts the card
 * back in its place, hidden.
 */
#include "game/twitch/voting/twitch_vote_display_logic.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "engine/system/math/random.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/cursors/pickable_block.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/twitch/voting/twitch_term_mapper.h"
#include "game/twitch/voting/twitch_vote_list_canvas_logic.h"

namespace brambleton {
namespace {

constexpr const char* PieceLayer = "UI 3";
// Above the order of 200 that the list's canvas has on the same layer, so the pieces are drawn
// over it.
constexpr int PieceBaseOrder = 210;
constexpr float OffScreenDrop = 100;
constexpr int TurnMin = -45;
constexpr int TurnEnd = 45;

/// The copy's sprites sort as one group, which must lie over the card.
void PutArtAt(PickableBlock& copy, const std::string& layer, int order) {
    copy.ChangeArtLayer(layer);
    copy.SpriteSortOrder().setSortOrder(order);
    if (const Ref<SortingGroup> group = copy.Find<SortingGroup>()) group->order = order;
}

std::string VotesTerm(int number) {
    // Zero takes the plural term, like every number but 1.
    return Localization::Translate(number == 1 ? "Twitch Voting/Num Votes Singular" : "Twitch Voting/Num Votes");
}

}  // namespace

REGISTER_COMPONENT(TwitchVoteDisplayLogic);

void TwitchVoteDisplayLogic::Describe(Fields& fields) {
    fields.Required("contentsCanvasGroup", contentsCanvasGroup);
    fields.Required("voteCountText", voteCountText);
    fields.Required("voteCountLabelText", voteCountLabelText);
    fields.Required("voteItemName", voteItemName);
    fields.Required("placeholderBox", placeholderBox);
    fields.Required("animated", animated);
    fields.Optional("animator", animator);
    fields.Optional("animationTime", animationTime);
    fields.Optional("PartyBoxMoveX", PartyBoxMoveX);
    fields.Optional("PartyBoxMoveY", PartyBoxMoveY);
    fields.Optional("PartyBoxRotate", PartyBoxRotate);
}

void TwitchVoteDisplayLogic::OnCreate() {
    ShowContents(false);
}

void TwitchVoteDisplayLogic::OnStart() {
    VoteCanvas = FindInParents<TwitchVoteListCanvasLogic>();
}

void TwitchVoteDisplayLogic::ShowContents(bool show) {
    contentsCanvasGroup->alpha = show ? 1.0f : 0.0f;
    // The alpha hides the card's contents, but the copied piece is an object of its own and has to
    // be switched along with them.
    if (pickableBlock) pickableBlock->GetObject().SetActive(show);
}

bool TwitchVoteDisplayLogic::ContentsShown() const {
    return contentsCanvasGroup->alpha > 0;
}

const std::string& TwitchVoteDisplayLogic::ShownName() const {
    return voteItemName->Text();
}

void TwitchVoteDisplayLogic::SetItemName(const std::string& name, int pickableIndex) {
    // The same index returns here even after a change of language; UpdateLocalizedItemName renews
    // the word in that case.
    if (pickableIndex == lastPickableIndex) return;
    // For -1 the mapper has no word, so the caller's name is displayed.
    voteItemName->SetText(TwitchTermMapper::GetLocalizedShortName(pickableIndex).value_or(name));
    lastPickableIndex = pickableIndex;
    if (pickableBlock) pickableBlock->GetObject().Destroy();
    pickableBlock = nullptr;
    if (pickableIndex == -1) return;

    const Ref<PickableBlock> original = PlaceableMetadataList::Instance()->GetPickableByIndex(pickableIndex);
    if (!original) return;
    const Ref<PickableBlock> copy = Instantiate(*original, {.parent = &placeholderBox->GetObject()});
    pickableBlock = copy;
    copy->Enable(true);
    PutArtAt(*copy, PieceLayer, PieceBaseOrder);
    FitPiece(*copy);
    copy->DeactivateForTwitchVotePanelDisplay();
    // ShowContents may have run before this copy existed, so the copy takes over the current
    // visibility here.
    copy->GetObject().SetActive(ContentsShown());
}

// Takes the rectangle around all pick boxes, scales its longer side to the placeholder's width and
// shifts its centre onto the placeholder. One box of 4 by 2 with its centre at (1, 0) spans x from
// -1 to 3; with a width of 100 the scale is 25 and the position (-25, 0). The rectangle starts at
// the piece's origin and so always includes it.
void TwitchVoteDisplayLogic::FitPiece(PickableBlock& copy) const {
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    for (const Ref<Collider>& collider : copy.PickColliders) {
        // Empty references and colliders of other shapes do not count towards the size.
        const auto* box = collider ? dynamic_cast<const BoxCollider*>(collider.Get()) : nullptr;
        if (!box) continue;
        const Vec2 centre = Vec2(box->GetObject().Position() - copy.GetObject().Position()) + box->Offset();
        low = glm::min(low, centre - box->Size() / 2.0f);
        high = glm::max(high, centre + box->Size() / 2.0f);
    }
    const Vec2 size = high - low;
    const float largest = std::max(size.x, size.y);
    // A piece without a box to pick it by keeps its own size.
    const float scale = largest > 0 ? placeholderBox->Width() / largest : 1;
    const Vec2 centre = (low + high) / 2.0f;
    copy.GetObject().SetLocalScale(Vec3(scale));
    copy.GetObject().SetLocalPosition(Vec3(-centre * scale, 0));
}

void TwitchVoteDisplayLogic::SetUILayer(const std::string& layer, int order) {
    if (pickableBlock) PutArtAt(*pickableBlock, layer, order);
}

void TwitchVoteDisplayLogic::SetVoteCount(int number) {
    if (number == lastVoteCount) return;
    voteCountText->SetText(std::to_string(number));
    voteCountLabelText->SetText(VotesTerm(number));
    lastVoteCount = number;
}

void TwitchVoteDisplayLogic::TriggerNewVoteAnimation() {
    // The animator is an optional field, and one without this parameter is left alone.
    if (animator && animator->HasParameter("NewVote")) animator->SetTrigger("NewVote");
}

void TwitchVoteDisplayLogic::UpdateLocalizedItemName() {
    if (lastPickableIndex == -1) return;
    // If the current language has no word for the piece, the label keeps its text.
    if (const auto name = TwitchTermMapper::GetLocalizedShortName(lastPickableIndex)) voteItemName->SetText(*name);
}

void TwitchVoteDisplayLogic::AnimateToCenter() {
    StartRoutine(MoveAway(true));
}

void TwitchVoteDisplayLogic::AnimateOffScreen() {
    StartRoutine(MoveAway(false));
}

Routine TwitchVoteDisplayLogic::MoveAway(bool toCenter) {
    Object& moving = *animated;
    // The pose is kept for the end of the routine, where the card returns to its slot.
    const Vec3 startPosition = moving.Position();
    const Quat startRotation = moving.Rotation();
    // The drop is in the units of the card's canvas.
    const float unit = moving.Parent() ? glm::length(Vec3(moving.Parent()->WorldMatrix()[1])) : 1;
    // Without a list canvas among the parents, a move to the centre turns into the drop.
    const Vec3 endPosition =
        toCenter && VoteCanvas ? VoteCanvas->GetObject().Position() : startPosition + Vec3(0, -OffScreenDrop * unit, 0);
    const Quat endRotation = FromAngle(static_cast<float>(Random().Range(TurnMin, TurnEnd)));
    // The loop includes the end time, so a duration of zero still gives one frame, at progress 1
    // and without a division by zero.
    for (float t = 0; t <= animationTime; t += Time::UnscaledDelta()) {
        const float progress = animationTime > 0 ? t / animationTime : 1;
        const auto along = [&](const Curve& curve) { return std::clamp(curve.Evaluate(progress), 0.0f, 1.0f); };
        // The two axes have their own curves, so the path can bend; the depth stays as it was.
        moving.SetPosition(Vec3(startPosition.x + (endPosition.x - startPosition.x) * along(PartyBoxMoveX),
                                startPosition.y + (endPosition.y - startPosition.y) * along(PartyBoxMoveY),
                                startPosition.z));
        // glm::lerp accepts only factors from 0 to 1, which the clamp ensures. Its result is
        // shorter than a unit quaternion between the ends, hence the normalize.
        moving.SetRotation(glm::normalize(glm::lerp(startRotation, endRotation, along(PartyBoxRotate))));
        co_await NextFrame();
    }
    moving.SetPosition(startPosition);
    moving.SetRotation(startRotation);
    // Hidden in the same step as the return to the slot, with no frame between them.
    ShowContents(false);
}

}  // namespace brambleton
