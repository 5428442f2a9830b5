/*
 * Keeps two pairs of lists for the zoom camera: targets and boxes hold what is framed, while
 * characters and cursors remember the registered players, framed or not. Adding a player registers
 * it, then frames it if this peer has authority over it or remote players are framed too.
 * Switching between local and all players walks the two registries and adds or drops entries in
 * the framing lists, so no player has to register again. Entries whose object was destroyed read
 * as null and are swept out before that walk.
 */
#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/containers.h"
#include "game/character/character.h"
#include "game/core/events/user_message_events.h"
#include "game/net/players/player_avatar.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {

namespace {

constexpr float MessageSeconds = 2;

template <class T>
bool Has(const std::vector<Ref<T>>& list, const T* item) {
    // A null item never counts as present, even while the list still holds entries that have gone
    // null.
    return item && std::ranges::any_of(list, [&](const Ref<T>& entry) { return entry.Get() == item; });
}

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    // Null and duplicates are ignored, so one removal is enough however often an item was added.
    if (item && !Has(list, item)) list.push_back(item);
}

/// Null removes the entries that were destroyed.
template <class T>
void Remove(std::vector<Ref<T>>& list, const std::type_identity_t<T>* item) {
    // type_identity_t lets T be deduced from the list alone, which is what allows a plain nullptr
    // as the item.
    std::erase_if(list, [&](const Ref<T>& entry) { return entry.Get() == item; });
}

void AnnounceWhoIsFollowed(bool localOnly) {
    const std::string who = Localization::Translate(localOnly ? "Network/LocalPlayers" : "Network/AllPlayers");
    const auto priority = Scene::Name() == "TreeHouseLobby" ? UserMsgPriority::hi : UserMsgPriority::lo;
    ShowUserMessage({.Text = Localization::Translate("Network/CameraFollows") + " " + who,
                     .Duration = MessageSeconds,
                     .Priority = priority,
                     .TiedToCurrentScene = true});
}

}  // namespace

void ZoomCamera::AddTarget(Object& target) {
    AddOnce(targets, &target);
}

void ZoomCamera::AddTarget(Collider& box) {
    AddOnce(boxes, &box);
}

void ZoomCamera::AddTarget(Character& character) {
    // This asks the registry, not the framing list: a remote player that is registered but
    // unframed stays unframed when added again.
    if (HasTarget(character)) return;
    characters.push_back(&character);
    if (FramesRemotePlayers() || character.HasAuthority()) AddTarget(character.GetObject());
}

void ZoomCamera::AddTarget(PlayerCursor& cursor) {
    if (HasTarget(cursor)) return;
    cursors.push_back(&cursor);
    // Collider is spelled out because T cannot be deduced from the Ref that FramedBox returns;
    // with T fixed, the Ref can convert to a pointer.
    if (FramesRemotePlayers() || cursor.HasAuthority()) AddOnce<Collider>(boxes, cursor.FramedBox());
}

void ZoomCamera::RemoveTarget(const Object& target) {
    Remove(targets, &target);
}

void ZoomCamera::RemoveTarget(const Collider& box) {
    Remove(boxes, &box);
}

void ZoomCamera::RemoveTarget(const Character& character) {
    // If the character was never registered, its object stays framed when it was added as a plain
    // object.
    if (!HasTarget(character)) return;
    Remove(characters, &character);
    RemoveTarget(character.GetObject());
}

void ZoomCamera::RemoveTarget(const PlayerCursor& cursor) {
    if (!HasTarget(cursor)) return;
    Remove(cursors, &cursor);
    Remove(boxes, cursor.FramedBox().Get());
}

bool ZoomCamera::HasTarget(const Object& target) const {
    return Has(targets, &target);
}

bool ZoomCamera::HasTarget(const Collider& box) const {
    return Has(boxes, &box);
}

bool ZoomCamera::HasTarget(const Character& character) const {
    return Has(characters, &character);
}

bool ZoomCamera::HasTarget(const PlayerCursor& cursor) const {
    return Has(cursors, &cursor);
}

void ZoomCamera::ClearTargets() {
    targets.clear();
    boxes.clear();
    characters.clear();
    cursors.clear();
}

void ZoomCamera::cleanupTargets() {
    Remove(targets, nullptr);
    Remove(boxes, nullptr);
    Remove(characters, nullptr);
    Remove(cursors, nullptr);
}

bool ZoomCamera::AnyPlayersTracked() const {
    // Nothing is swept here, so either registry may still hold destroyed entries; hence the null
    // checks. A registered player that is not framed does not count.
    const auto followsCharacter = [&](Character* character) { return character && HasTarget(character->GetObject()); };
    const auto followsCursor = [&](PlayerCursor* cursor) {
        return cursor && Has<Collider>(boxes, cursor->FramedBox());
    };
    return std::ranges::any_of(characters, followsCharacter) || std::ranges::any_of(cursors, followsCursor);
}

Ref<ZoomCamera> ZoomCamera::Current() {
    return CurrentZoomCamera ? CurrentZoomCamera->Find<ZoomCamera>() : nullptr;
}

void ZoomCamera::SetLocalOnly(bool on) {
    if (const Ref<ZoomCamera> current = Current()) {
        // A current camera takes the change through setLocalOnly, which announces it and updates
        // the framing lists. With none, the flag is just stored, without a message.
        current->setLocalOnly(on, false);
    } else {
        localOnly = on;
    }
}

bool ZoomCamera::ToggleLocalOnly() {
    setLocalOnly(!localOnly, false);
    return localOnly;
}

void ZoomCamera::ForceShowAllPlayer(bool showAll) {
    forceAllPlayers = showAll;
    // Being temporary, this changes the framing lists but not localOnly, so the lasting choice
    // survives the forcing, and no message appears.
    setLocalOnly(!FramesRemotePlayers(), true);
}

void ZoomCamera::setLocalOnly(bool on, bool temp) {
    if (!temp) {
        // Repeating a lasting choice shows no second message and leaves the lists alone. Temporary
        // calls bypass this check and update the lists whatever localOnly holds.
        if (on == localOnly) return;
        localOnly = on;
        AnnounceWhoIsFollowed(on);
    }
    if (on) {
        untrackRemotePlayers();
    } else {
        trackAllPlayers();
    }
}

void ZoomCamera::RecheckLocalOnly() {
    // Framing everyone first picks up players that have gained authority since the last pass; the
    // second step then drops those without it.
    trackAllPlayers();
    if (!FramesRemotePlayers()) untrackRemotePlayers();
}

void ZoomCamera::trackAllPlayers() {
    // The sweep must come first, as the loops call through every entry without a null check.
    cleanupTargets();
    for (const Ref<Character>& character : characters) AddTarget(character->GetObject());
    for (const Ref<PlayerCursor>& cursor : cursors) AddOnce<Collider>(boxes, cursor->FramedBox());
}

void ZoomCamera::untrackRemotePlayers() {
    cleanupTargets();
    for (const Ref<Character>& character : characters) {
        // This picks the Object overload, which touches just the framing list. The Character
        // overload would erase from characters while the loop is walking it, and would forget the
        // player.
        if (!character->HasAuthority()) RemoveTarget(character->GetObject());
    }
    for (const Ref<PlayerCursor>& cursor : cursors) {
        if (!cursor->HasAuthority()) Remove(boxes, cursor->FramedBox().Get());
    }
}

}  // namespace brambleton
