/*
 * Connects the scoreboard's buttons to what a press does. Each OnAccept lets PickableButton handle
 * the press first, then acts itself or hands the press to the board it refers to. The setters put
 * a button into a state without a press, and a press on the favourite button goes through that
 * same setter. State set from outside, such as being on the host, being allowed to vote or having
 * a level code, decides whether a press goes any further.
 */
#include "game/hud/scoreboards/scoreboard_buttons.h"

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/character/character.h"
#include "game/core/stages/round_control.h"
#include "game/cursors/cursor.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

// Opacity of a vote button while voting is not allowed.
constexpr float DimmedAlpha = 0.5f;

// Either part may be null, so a button with only an image or only a text can use this too.
void Tint(Ref<UiImage> image, Ref<Label> text, Color color) {
    if (image) image->color = color;
    if (text) text->color = color;
}

}  // namespace

REGISTER_COMPONENT(RetryButton);
REGISTER_COMPONENT(TreehouseButton);
REGISTER_COMPONENT(VoteButton);
REGISTER_COMPONENT(FavouriteButton);
REGISTER_COMPONENT(FlagButton);
REGISTER_COMPONENT(CopyCodeButton);
REGISTER_COMPONENT(TwitterButton);
REGISTER_COMPONENT(RedditButton);

void HostOnlyButton::OnCreate() {
    PickableButton::OnCreate();
    // Kept because SetOnHost(false) overwrites the modifier with 0; without this copy, a later
    // SetOnHost(true) would have nothing to restore.
    initialHoverScale = HoveredScaleModifier();
}

void HostOnlyButton::SetOnHost(bool host) {
    onHost = host;
    SetAlpha(host ? 1 : 0);
    SetHoveredScaleModifier(host ? initialHoverScale : 0);
    if (!host) SetOutlineHighlightAlpha(0);
}

void RetryButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("Scoreboard", Scoreboard);
}

void RetryButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // Being invisible does not stop the press from arriving here, so the host test has to be made
    // again.
    if (onHost) Scoreboard->Hide(false, true);
}

void TreehouseButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // The order of the two tests matters: off the host the exchange is not reached, so such a
    // press does not use up the single return. On the host the first press sets the flag and goes
    // on, and later ones stop here.
    if (!onHost || std::exchange(returningToLobby, true)) return;

    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return;
    if (const Ref<NetworkPlayerTracker> tracker = session->PlayerTracker) {
        if (tracker->WaitingForIDs()) Log::Warning("Player tracker is still missing NetIDs");
        for (NetId id : tracker->GetAllGameNetIDs()) {
            // An id of 0 is not looked up, and an id whose object or GamePlayer cannot be found is
            // passed over, so one absent player does not hold up the others.
            const Ref<Object> object = id != 0 ? Net::FindObject(id) : nullptr;
            const Ref<GamePlayer> player = object ? object->Find<GamePlayer>() : nullptr;
            if (!player) continue;
            // Taken off the player first, so that nothing reaches for them while they go.
            const Ref<Character> character = std::exchange(player->CharacterInstance, nullptr);
            const Ref<Cursor> playerCursor = std::exchange(player->CursorInstance, nullptr);
            // A player may have a character, a cursor, both or neither; the shared Component base
            // lets one loop handle them, with null entries skipped.
            for (Component* part :
                 {static_cast<Component*>(character.Get()), static_cast<Component*>(playerCursor.Get())}) {
                if (!part) continue;
                part->GetObject().SetParent(nullptr);
                part->GetObject().Destroy();
            }
        }
    }
    // Comes after the clean-up, and is reached even when the session has no player tracker.
    if (const Ref<IRoundControl> match = IRoundControl::Current()) match->EndGame();
}

void VoteButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("VoteScore", VoteScore);
    fields.Optional("OppositeButton", OppositeButton);
    fields.Optional("DefaultColour", DefaultColour);
    fields.Optional("ClickedColour", ClickedColour);
    fields.Required("scoreboard", scoreboard);
    fields.Optional("VoteSetScale", VoteSetScale);
}

void VoteButton::OnCreate() {
    PickableButton::OnCreate();
    // Read once, before any vote has changed the scale, so it stays the base for both sizes.
    initialScaleMemory = GetObject().LocalScale();
    initialHoverScale = HoveredScaleModifier();
}

void VoteButton::SetCanVote(bool allowed) {
    // Has to be stored before SetVote is called below, as SetVote does nothing while canVote is
    // false.
    canVote = allowed;
    if (allowed) {
        SetAlpha(1);
        SetHoveredScaleModifier(initialHoverScale);
        // Applies the remembered vote again, which brings back the colour and size that belong to
        // it.
        SetVote(voted);
    } else {
        SetAlpha(DimmedAlpha);
        SetHoveredScaleModifier(0);
        SetOutlineHighlightAlpha(0);
        // Only the look is reset; voted keeps its value, so allowing votes again shows the earlier
        // choice.
        if (image) image->color = DefaultColour;
    }
}

void VoteButton::SetVote(bool vote) {
    if (!canVote) return;
    voted = vote;
    Tint(image, buttonText, vote ? ClickedColour : DefaultColour);
    // Worked out from the remembered scale and not the current one, so repeated calls do not add
    // up: a base of 1 gives 1.2 with the default VoteSetScale, and 1 again when the vote is
    // withdrawn.
    setInitialScale(initialScaleMemory.x * (vote ? VoteSetScale : 1));
}

void VoteButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // The button does not change its own vote here; it passes itself to the board, which can read
    // VoteScore, Voted and OppositeButton from it.
    if (canVote) scoreboard->CastVote(*this);
}

void FavouriteButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("DefaultColour", DefaultColour);
    fields.Optional("ClickedColour", ClickedColour);
    fields.Optional("filledStar", filledStar);
    fields.Optional("EmptyStar", EmptyStar);
    fields.Optional("FavSetScale", FavSetScale);
}

void FavouriteButton::OnCreate() {
    PickableButton::OnCreate();
    initialScaleMemory = GetObject().LocalScale();
}

void FavouriteButton::SetSnapshot(const std::string& name, const std::string& code) {
    snapshotName = name;
    snapshotCode = code;
}

void FavouriteButton::SetFavourite(bool isFavourite) {
    favourite = isFavourite;
    Tint(image, buttonText, isFavourite ? ClickedColour : DefaultColour);
    // The star picture changes along with the tint, so the two states differ in shape as well as
    // colour.
    if (image) image->SetImage(isFavourite ? filledStar : EmptyStar);
    setInitialScale(initialScaleMemory.x * (isFavourite ? FavSetScale : 1));
}

void FavouriteButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // A level without a code could never be found again from the favourites.
    if (snapshotCode.empty()) return;
    // Flipped first, so the test below sees the new state: true means the level was just added,
    // false that it was just removed.
    SetFavourite(!favourite);
    SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    if (favourite) {
        save.AddFavoriteSnapshotCode(snapshotName, snapshotCode);
        Audio::Post("UI_Ingame_ChallengeMode_Favorite", GetObject());
    } else {
        save.RemoveFavoriteSnapshotCode(snapshotName, snapshotCode);
    }
}

void FlagButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("DefaultColour", DefaultColour);
    fields.Optional("ClickedColour", ClickedColour);
    fields.Required("challengeScoreboard", challengeScoreboard);
}

void FlagButton::SetSnapshot(const std::string& name, const std::string& code) {
    snapshotName = name;
    snapshotCode = code;
}

// Changes the look only and stores nothing; a press opens the report form whichever state is
// shown.
void FlagButton::SetFlagged(bool flagged) {
    Tint(image, buttonText, flagged ? ClickedColour : DefaultColour);
}

void FlagButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    challengeScoreboard->OnClickReport();
}

void CopyCodeButton::SetSnapshot(const std::string& /*name*/, const std::string& code) {
    snapshotCode = code;
}

void CopyCodeButton::DisableCollidersOnConsole() {
    // With its colliders off the button can no longer be hit by picking. No platform is tested
    // here, so calling this is what decides it.
    for (Collider* collider : PickColliders) {
        if (collider) collider->SetEnabled(false);
    }
}

void TwitterButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("Scoreboard", Scoreboard);
}

void TwitterButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    Scoreboard->OnClickChallengeTwitterShare();
}

void RedditButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("Scoreboard", Scoreboard);
}

void RedditButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    Scoreboard->OnClickChallengeRedditShare();
}

}  // namespace brambleton
