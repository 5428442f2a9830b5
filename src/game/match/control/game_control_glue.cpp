/*
 * Spreads glue between pieces by way of attachment groups, and destroys glue whose required
 * colliders are not satisfied. checkAttachments drives a pass: it drops glue that is gone, tries
 * to join the parent of each glue to the pieces at its attach points, then checks colliders, sort
 * order and achievements. TryAttachPlaceables creates, extends or merges a group, depending on
 * which of the two pieces has one. Statistics go to the local players who placed the pieces.
 */
#include "engine/system/log.h"
#include "game/match/control/glue_rules.h"
#include "game/match/game_control.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/traps/honey/honey_piece.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

/// A group of more pieces than this is a large contraption.
constexpr int LargestSmallContraption = 3;

/// False unless a local player placed the piece.
bool RecordSinglePieceStat(StatKey<StatCount> statName, const Placeable& piece) {
    // Network numbers are a slot plus one, so 0 belongs to no player.
    if (piece.placedByPlayerNumber == 0) return false;
    SaveFileData* save = StatTracker::Instance().GetSaveFileDataFromNetworkNumber(piece.placedByPlayerNumber, true);
    if (save) save->IncrementStat(statName);
    return save != nullptr;
}

/// Once for each local player who placed one of the two.
void IncrementPieceStats(StatKey<StatCount> statName, const Placeable& p0, const Placeable& p1) {
    // If player 2 placed both pieces, the first call counts and the second is skipped. If the
    // first piece counted for nobody, the second is still tried.
    const bool counted = RecordSinglePieceStat(statName, p0);
    if (!counted || p0.placedByPlayerNumber != p1.placedByPlayerNumber) RecordSinglePieceStat(statName, p1);
}

void CountIfLarge(const AttachmentGroup& group, const Placeable& p0, const Placeable& p1) {
    // Three pieces do not count, four do. The group must have its new size before this is called.
    if (group.PieceCount > LargestSmallContraption) IncrementPieceStats(Stats::LargeContraptionsMade, p0, p1);
}

bool IsGone(const Placeable* piece) {
    return !piece || piece->IsBeingDestroyed();
}

}  // namespace

void GameControl::checkAttachments() {
    std::erase_if(attachments, IsGone);
    // The loop runs over a copy, so that a change to attachments on the way cannot invalidate it.
    for (const Ref<Placeable>& glue : std::vector(attachments)) {
        if (glue->ParentPiece) SpreadGlue(*glue, *glue->ParentPiece);
    }
    CheckAttachmentRequiredColliders();
    for (Placeable* piece : StandingPieces()) piece->UpdateSortOrder();
    for (SaveFileData* save : StatTracker::Instance().GetActiveUserSaveFileDatas()) {
        AchievementChecker::Instance().Building_AchievementChecks(*save);
    }
}

void GameControl::SpreadGlue(Placeable& glue, Placeable& parent) {
    Ref<Placeable> lastTouched;
    for (const Ref<Placeable>& touched : glue.GetPiecesAtAttachPoints()) {
        if (touched == Ref(&parent)) continue;
        lastTouched = touched;
        if (touched->Group == parent.Group) continue;
        TryAttachPlaceables(*touched, parent, glue);
        // The attempt may be refused or fail, so the groups are compared again before the glue is
        // noted on both pieces.
        if (touched->Group != parent.Group) continue;
        parent.AttachedBy.insert(&glue);
        touched->AttachedBy.insert(&glue);
    }
    if (auto* honey = dynamic_cast<HoneyPiece*>(&glue)) honey->lastReverseAttachment = lastTouched;

    // Comes after the loop, which may have given the parent its group. The glue itself then joins
    // that group.
    if (parent.Group && !glue.Group) {
        parent.Group->AddLinkNoAttach(parent, glue, false);
        parent.AttachedBy.insert(&glue);
    }
}

void GameControl::TryAttachPlaceables(Placeable& pt, Placeable& parent, Placeable& attach) {
    if (!MayGlue(pt, parent, attach)) return;
    if (pt.Group && parent.Group) {
        MergeGroupsOf(pt, parent);
    } else if (pt.Group || parent.Group) {
        ExtendGroupOf(pt, parent);
    } else {
        AttachmentGroup::Create(parent, pt);
        IncrementPieceStats(Stats::PiecesGlued, pt, parent);
    }
    if (attach.Group) attach.Group->ForceAddLink(attach, pt);
}

void GameControl::ExtendGroupOf(Placeable& pt, Placeable& parent) {
    // Exactly one of the two must have a group. If pt has none, parent is the member and pt the
    // newcomer; otherwise the roles are swapped.
    const bool ptIsNew = !pt.Group;
    Placeable& member = ptIsNew ? parent : pt;
    Placeable& newcomer = ptIsNew ? pt : parent;
    const std::shared_ptr<AttachmentGroup> group = member.Group;
    // A newcomer that is itself listed as glue skips the link, and that is not logged as a
    // failure.
    if (!Contains(attachments, Ref(&newcomer)) && !group->AddLink(member, newcomer, ptIsNew)) {
        Log::Error("DoAttach: Failed to add link.");
    }
    CountIfLarge(*group, pt, parent);
    IncrementPieceStats(Stats::PiecesGlued, pt, parent);
}

void GameControl::MergeGroupsOf(Placeable& pt, Placeable& parent) {
    const std::shared_ptr<AttachmentGroup> merged = AttachmentGroup::MergeGroups(parent.Group, pt.Group);
    merged ? CountIfLarge(*merged, pt, parent) : Log::Error("Failed to merge groups!");
}

void GameControl::CheckAttachmentRequiredColliders() {
    std::erase_if(attachments, IsGone);
    // The body erases from attachments, hence the copy. IsGone is tested again because destroying
    // one glue may take another with it.
    for (const Ref<Placeable>& glue : std::vector(attachments)) {
        if (IsGone(glue) || glue->PickedUp() || glue->RequiredColliderConditionsSatisfied()) continue;
        Log::Info("Destroying Glue {} (required colliders conditions not satisfied)", glue->ID);
        glue->DestroySelf(false, true, true);
        std::erase(attachments, glue);
    }
}

}  // namespace brambleton
