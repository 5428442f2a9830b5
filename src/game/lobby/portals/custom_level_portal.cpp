/*
 * Fills, shows and empties a door whose level is chosen while the game runs. On the host,
 * SetSnapshotInfo and SetAuthorInfo record the level, and SetContents draws it and passes it to
 * the clients through RpcSetAppearance; UpdateAppearanceForClient sends the same to a single
 * player. On a client, SetAppearanceForClient takes either form, waits for the rule book and then
 * runs SetContents itself. The synchronised populated flag, compared with the local empty flag,
 * tells a client when to clear its door. Thumbnails arrive later, through a callback that checks
 * whether the door still wants them.
 */
#include "game/lobby/portals/custom_level_portal.h"

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/net_connection.h"
#include "engine/net/synced_state.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/menus/widgets/scrolly_hover_text.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"

namespace brambleton {

REGISTER_COMPONENT(CustomLevelPortal);

void CustomLevelPortal::Describe(Fields& fields) {
    LevelPortal::Describe(fields);
    fields.Required("levelName", levelName);
    fields.Optional("levelNameScroller", levelNameScroller);
    fields.Required("levelCode", levelCode);
    fields.Required("SlotLetter", SlotLetter);
    fields.Optional("authorNameTag", authorNameTag);
    fields.Required("thumbnailRawImage", thumbnailRawImage);
    fields.Required("levelImage", levelImage);
    fields.Optional("spinnyLoadingThing", spinnyLoadingThing);
    fields.Optional("slotLetterColorEnabled", slotLetterColorEnabled);
    fields.Optional("slotLetterColorDisabled", slotLetterColorDisabled);
}

void CustomLevelPortal::DescribeSynced(SyncedState& state) {
    LevelPortal::DescribeSynced(state);
    // OnUpdate reads both on every peer: populated to notice that the door was emptied, isLoading
    // to turn the spinner on and off.
    state.Add(populated, isLoading);
}

// Not the plain door's: the level, and so the door's number and sound, come only when a level is loaded.
void CustomLevelPortal::OnCreate() {
    HideThumbnail();
    ClearContents();
}

// Every peer letters its doors by their place in the treehouse's list.
void CustomLevelPortal::OnStart() {
    LevelPortal::OnStart();
    // Without a controller, or when the door is not in its list, the letter keeps the text that it
    // had.
    if (Ref<LevelSelectController> lobby = LevelSelectController::lastInstance) {
        const auto& doors = lobby->snapshotPortals;
        const auto place = std::ranges::find(doors, Ref<CustomLevelPortal>(this));
        if (place != doors.end()) SetPortalIndex(static_cast<int>(place - doors.begin()));
    }
}

// LevelPortal calls this from its OnStart and OnDestroy, so the language listener comes and goes
// together with the pause listener.
void CustomLevelPortal::ChangeListener(bool adding) {
    LevelPortal::ChangeListener(adding);
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, adding);
}

void CustomLevelPortal::handleEvent(const GameEvent& event) {
    LevelPortal::handleEvent(event);
    // Only the translated line has to be written again; a formatted code and a level's own name do
    // not depend on the language.
    if (event.As<LanguageChangeEvent>() && !empty && showsLocalText) ShowLocalCodeText();
}

void CustomLevelPortal::SetPortalIndex(int index) {
    // Index 0 gives A and index 3 gives D, so the index must lie within the alphabet for a letter
    // to appear.
    SlotLetter->SetText(std::string(1, static_cast<char>('A' + index)));
}

void CustomLevelPortal::ClearContents() {
    snapshotXml.clear();
    levelCode->SetText("");
    levelName->SetText("");
    if (authorNameTag) authorNameTag->GetObject().SetActive(false);
    if (levelNameScroller) levelNameScroller->ResetScrollOnce();
    levelImage->image = Image();
    levelImage->SetEnabled(false);
    SlotLetter->color = slotLetterColorDisabled;

    // Nobody may go on voting for a level that has gone.
    DropVotes();
    // The withdrawals are out by now: their events were sent while populated and snapshotInfo
    // still described the level that was voted for.
    populated = false;
    showsLocalText = false;
    snapshotInfo.reset();
    // The sound was borrowed from the door of the level that has gone.
    SoundFXHint.clear();

    if (spinnyLoadingThing) spinnyLoadingThing->SetActive(false);
    // This peer's own note that the reset is done. A thumbnail that arrives later sees it and is
    // dropped, and OnUpdate stops asking for another reset.
    empty = true;
    HideThumbnail();
}

void CustomLevelPortal::SetSnapshotInfo(LevelName targetLevel, const std::string& code, const std::string& snapshotName,
                                        const std::string& xml, LevelTypes levelType) {
    // Replaces the whole record and leaves it without an author, so SetAuthorInfo has to come
    // after this call.
    snapshotInfo = SnapshotInfo{targetLevel, code, snapshotName, xml, levelType, std::nullopt};
}

void CustomLevelPortal::SetAuthorInfo(const std::string& authorID, const std::string& displayName,
                                      const GSData* platformIDs) {
    // Without a record there is nothing to attach an author to, and the call is ignored.
    if (!snapshotInfo) return;
    // An empty ID stands for no author and removes one that was set earlier.
    snapshotInfo->authorInfo =
        authorID.empty() ? std::nullopt : std::optional(AuthorInfoFromRecord(authorID, displayName, platformIDs));
}

// Runs on the host and on clients alike. With an author the code line is hidden, even if there is
// a code, and the name tag takes its place. Without one, an empty code gives the translated local
// text and any other code its formatted form.
void CustomLevelPortal::SetContents(LevelName targetLevel, const std::string& snapshotName, const std::string& code,
                                    const std::string& xml, const Image& levelImageSprite,
                                    const std::optional<AuthorInfo>& author) {
    // Has to be false before LoadThumbnail below, whose callback shows nothing on an empty door.
    empty = false;
    showsLocalText = false;
    TargetLevel = targetLevel;
    if (author) {
        levelCode->GetObject().SetActive(false);
        if (authorNameTag) {
            authorNameTag->GetObject().SetActive(true);
            authorNameTag->InitializeAsync(author->displayName, author->platformID, author->GSID, author->platform);
        }
    } else {
        levelCode->GetObject().SetActive(true);
        if (authorNameTag) authorNameTag->GetObject().SetActive(false);
        showsLocalText = code.empty();
        if (showsLocalText) {
            ShowLocalCodeText();
        } else {
            levelCode->SetText(GameSparksQuery::GetFormattedSnapshotCode(code));
        }
    }
    levelName->SetText(snapshotName);
    if (levelNameScroller) levelNameScroller->ResetScrollOnce();
    levelImage->image = levelImageSprite;
    // A client passes an empty image when it finds no sign for the level; the sprite is then
    // switched off.
    levelImage->SetEnabled(static_cast<bool>(levelImageSprite));
    SlotLetter->color = slotLetterColorEnabled;
    snapshotXml = xml;

    // Clients come through here too, and the check keeps them from sending the call on. An absent
    // author travels as empty strings, which RpcSetAppearance turns back into no author.
    if (HasAuthority()) {
        RpcSetAppearance(targetLevel, snapshotName, code, author ? author->GSID : "", author ? author->displayName : "",
                         author ? author->platform : SocialPlatform::Undefined, author ? author->platformID : "");
    }
    // A client sets its own copy as well, because OnUpdate clears a filled door whose populated is
    // false.
    populated = true;
    TakeHintOfBuiltInDoor(targetLevel);
    LoadThumbnail(code, snapshotName);
}

void CustomLevelPortal::TakeHintOfBuiltInDoor(LevelName level) {
    if (levelSelectController) {
        for (const Ref<LevelPortal>& portal : levelSelectController->portals) {
            // Other custom doors are passed over: they may hold a level with the same target, but
            // their hint is itself borrowed from a built-in door.
            if (!portal || portal.As<CustomLevelPortal>() || portal->targetLevel() != level) continue;
            SoundFXHint = portal->Hint();
            return;
        }
    }
    // Also reached when the door has no controller. The rest of the door is filled all the same.
    Log::Error("Could not find sound info for level portal {}", EnumName(level));
}

void CustomLevelPortal::LoadThumbnail(const std::string& code, const std::string& snapshotName) {
    // The old picture goes at once, so the door does not show another level's thumbnail during the
    // load.
    HideThumbnail();
    // Each load takes a new number, which its callback keeps. If one level asks as number 4 and
    // the next as number 5 before the first picture arrives, the first callback compares 4 with 5
    // and drops its picture.
    const int request = ++thumbnailRequest;
    auto show = [self = Ref(this), request](const Image& picture) {
        // The callback may outlive the door, so the Ref is tested first. The empty test covers a
        // door that was cleared with no newer load, since clearing leaves the number as it was.
        if (self && self->thumbnailRequest == request && !self->empty) self->ShowThumbnail(picture);
    };
    LevelThumbnailCache& cache = LevelThumbnailCache::Instance();
    // A valid code marks a shared level, which is fetched from the cloud; without one the picture
    // is looked up among the local saves by name.
    if (GameSparksQuery::ValidateSnapshotCode(code)) return cache.LoadThumbnailFromCloud(code, show);
    // A name from the host or an old save may hold a separator; it is shown, but never taken for a path.
    if (!IsSafeLevelFileName(snapshotName)) return;
    cache.LoadLocalSaveThumbnail(snapshotName, show);
}

void CustomLevelPortal::ShowThumbnail(const Image& picture) {
    // An empty picture is never registered with the cache; it clears the door instead.
    if (!picture) return HideThumbnail();
    LevelThumbnailCache& cache = LevelThumbnailCache::Instance();
    // Each AddTextureUser is paired with one RemoveTextureUser, so the old picture must be given
    // back before its handle is overwritten.
    if (thumbnail) cache.RemoveTextureUser(thumbnail, *this);
    thumbnail = picture;
    cache.AddTextureUser(thumbnail, *this);
    thumbnailRawImage->image = thumbnail;
    thumbnailRawImage->SetEnabled(true);
}

void CustomLevelPortal::HideThumbnail() {
    if (thumbnail) LevelThumbnailCache::Instance().RemoveTextureUser(thumbnail, *this);
    // Emptied once it is given back, so that a second call does not release the same picture
    // again.
    thumbnail = Image();
    if (!thumbnailRawImage) return;
    thumbnailRawImage->image = Image();
    thumbnailRawImage->SetEnabled(false);
}

void CustomLevelPortal::ShowLocalCodeText() {
    levelCode->SetText(Localization::Translate("Snapshot/localSnapshot"));
}

std::string CustomLevelPortal::ShownCode() const {
    return std::string(levelCode->Text());
}

std::string CustomLevelPortal::ShownName() const {
    return std::string(levelName->Text());
}

Image CustomLevelPortal::ShownLevelImage() const {
    return levelImage->image;
}

bool CustomLevelPortal::ShowsAuthor() const {
    return authorNameTag && authorNameTag->GetObject().IsActiveSelf();
}

bool CustomLevelPortal::ShowsThumbnail() const {
    return thumbnailRawImage->IsEnabled() && static_cast<bool>(thumbnailRawImage->image);
}

Vec3 CustomLevelPortal::StandingPlace() const {
    return GetObject().Position();
}

void CustomLevelPortal::SetAppearanceForClient(LevelName targetLevel, const std::string& snapshotName,
                                               const std::string& code, const std::optional<AuthorInfo>& author) {
    // The door's own controller may be unset, and then the last instance stands in. With neither,
    // the update is dropped.
    Ref<LevelSelectController> lobby =
        levelSelectController ? levelSelectController : LevelSelectController::lastInstance;
    if (!lobby) return;
    // The texts are captured by copy and the door as a Ref, because the wait may outlast both the
    // caller's strings and the door.
    lobby->ExecuteOnRuleBookInitialized([self = Ref(this), targetLevel, snapshotName, code, author] {
        if (!self) return;
        // Looked up again instead of captured, as the controller may have changed during the wait.
        // If the computer or its sign is missing, the door is still filled, with an empty sign.
        Ref<LevelSelectController> now = LevelSelectController::lastInstance;
        Ref<UndergroundComputer> computer = now ? now->undergroundComputer : nullptr;
        const Image sign = computer ? computer->GetSpriteForLevel(targetLevel).value_or(Image()) : Image();
        self->SetContents(targetLevel, snapshotName, code, "", sign, author);
    });
}

void CustomLevelPortal::SetAppearanceForClient(const MsgSetCustomPortalInfo& message) {
    SetAppearanceForClient(message.targetLevel, message.snapshotName, message.code, message.AuthorInfo());
}

namespace {

/// What the host's record says of the door's code: the code that it arrived with, which the door may not be
/// showing while an author's tag stands in its place.
std::string HeldCode(const std::optional<SnapshotInfo>& info) {
    return info && GameSparksQuery::ValidateSnapshotCode(info->code) ? info->code : "";
}

}  // namespace

void CustomLevelPortal::UpdateAppearanceForClient(LobbyPlayer& lobbyPlayer) {
    // An empty door sends nothing, since a door starts out empty on every peer.
    if (!populated || !HasAuthority()) return;
    Ref<NetConnection> peer = lobbyPlayer.PlayerConnection();
    if (!peer) return;
    MsgSetCustomPortalInfo message;
    message.PortalID = portalID();
    message.targetLevel = TargetLevel;
    message.snapshotName = ShownName();
    // A code that is not valid goes out as none, and the client then shows the local text unless
    // an author is sent too.
    message.code = HeldCode(snapshotInfo);
    if (snapshotInfo && snapshotInfo->authorInfo) {
        message.authorGSID = snapshotInfo->authorInfo->GSID;
        message.authorDisplayName = snapshotInfo->authorInfo->displayName;
        message.authorPlatform = snapshotInfo->authorInfo->platform;
        message.authorPlatformID = snapshotInfo->authorInfo->platformID;
    }
    peer->Send(message);
}

void CustomLevelPortal::RpcSetAppearance(LevelName targetLevel, std::string snapshotName, std::string code,
                                         std::string authorGSID, std::string authorDisplayName,
                                         SocialPlatform authorPlatform, std::string authorPlatformID) {
    REMOTE_CALL(RpcSetAppearance, targetLevel, snapshotName, code, authorGSID, authorDisplayName, authorPlatform,
                authorPlatformID);
    // SetContents, the only caller, has already filled the host's door. Going on here would run
    // SetContents again on the host and start another round of the same call.
    if (HasAuthority()) return;
    std::optional<AuthorInfo> author;
    // AuthorInfo lists the platform ID before the platform, the reverse of this call's parameters.
    if (!authorGSID.empty()) author = AuthorInfo{authorGSID, authorDisplayName, authorPlatformID, authorPlatform};
    SetAppearanceForClient(targetLevel, snapshotName, code, author);
}

void CustomLevelPortal::OnUpdate() {
    LevelPortal::OnUpdate();
    if (spinnyLoadingThing && spinnyLoadingThing->IsActiveSelf() != isLoading) spinnyLoadingThing->SetActive(isLoading);
    // How a client empties a door that the host emptied.
    if (!populated && !empty) ClearContents();
}

void CustomLevelPortal::OnTriggerStay(Collider& other) {
    // A filled door takes votes like any other. An empty one takes none and scrolls a notice for a
    // picked character; contacts during the scroll are ignored, so the text does not start over.
    if (populated) return LevelPortal::OnTriggerStay(other);
    Ref<Character> character = other.GetObject().FindInParents<Character>();
    if (!character || !character->picked || !levelNameScroller || levelNameScroller->Scrolling()) return;
    levelNameScroller->ScrollMessageOnce(Localization::Translate("UndergroundComputer/NoLevelLoaded"));
}

}  // namespace brambleton
