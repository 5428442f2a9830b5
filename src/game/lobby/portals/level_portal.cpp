/*
 * Runs the vote at one treehouse door. A contact with the button adds a character to Votes with an
 * arrow of its own, and leaving or locking the door withdraws it; SendVote announces both.
 * Contacts are handled without regard to authority, whereas the light changes are made by the
 * caller and repeated on the clients by remote calls. Sounds are only flagged during a contact and
 * played in a later OnStep. Locked joins two separate reasons, the rule and the growth, and
 * ShowLock drops the votes while either holds.
 */
#include "game/lobby/portals/level_portal.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/state/game_state.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/game_mode_portal_lock.h"
#include "game/lobby/portals/vote_arrow.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stats.h"

namespace brambleton {
namespace {

/// The dark lights are the arrow's colour a shade darker.
constexpr float DarkLightShade = 0.2f;

// These numbers reach the animator as LightValue, so changing one means changing the animator's
// conditions too.
enum Light { Low = -1, Neutral = 0, Lit = 1 };

}  // namespace

REGISTER_COMPONENT(LevelPortal);

void LevelPortal::Describe(Fields& fields) {
    fields.Optional("PortalID", PortalID);
    fields.Required("TargetLevel", TargetLevel);
    fields.Optional("HighLightCountDown", HighLightCountDown);
    fields.Optional("DimOnLock", DimOnLock);
    fields.Optional("ExclamationPoint", ExclamationPoint);
    fields.Optional("NewSign", NewSign);
    fields.Optional("neverNew", neverNew);
    fields.Optional("SoundFXHint", SoundFXHint);
    fields.Optional("LockedOutAnimator", LockedOutAnimator);
    fields.Optional("frame", frame);
    fields.Optional("Locked", locked);
}

void LevelPortal::DescribeSynced(SyncedState& state) {
    state.Add(levelHasUnlock);
}

// The treehouse reads the portals' numbers at its start.
void LevelPortal::OnCreate() {
    const LevelEntry* level = FindBuiltInLevel(TargetLevel);
    // A level outside the table keeps the number and sound that came through the fields.
    if (!level) return;
    PortalID = level->Portal();
    if (!level->doorHint.empty()) SoundFXHint = level->doorHint;
    // A row without modes gets no lock and opens in every mode; a lock with an empty list would
    // shut the door in all of them.
    if (!level->modes.empty()) GetObject().Add<GameModePortalLock>()->Allow(*this, level->modes);
}

void LevelPortal::OnStart() {
    arrows = GetObject().FindAllInChildren<VoteArrow>(Inactive::Include);
    for (const Ref<VoteArrow>& arrow : arrows) arrow->levelPortal = this;
    if (NewSign) NewSign->SetActive(FindBuiltInLevel(TargetLevel) && LevelIsNew() && !neverNew);
    // ShowLock tells the animator only about changes, so a door that is locked from its fields has
    // to be shown as such here.
    if (LockedOutAnimator) LockedOutAnimator->SetBool("LockedOut", Locked());
    // A door whose level has not been built yet stays boarded up.
    if (!LevelHasScene(TargetLevel)) SetLocked(true);
    ChangeListener(true);
}

void LevelPortal::OnDestroy() {
    ChangeListener(false);
}

void LevelPortal::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<PauseEvent>(this, adding);
}

void LevelPortal::handleEvent(const GameEvent& event) {
    if (auto* pause = event.As<PauseEvent>()) paused = pause->Paused;
}

void LevelPortal::SetLight(int value) {
    if (HighLightCountDown) HighLightCountDown->SetInt("LightValue", value);
}

void LevelPortal::StartCountDown() {
    SetLight(Lit);
    RpcStartCountDown();
}

void LevelPortal::ExitCountDown() {
    SetLight(Neutral);
    for (auto& [character, arrow] : Votes) arrow->lightState = VoteArrow::LightState::OFF;
    // A peer that is not the host may run this too: it resets its own lights and sends nothing.
    if (Net::IsHost()) RpcExitCountDown();
}

void LevelPortal::highLightPortal() {
    SetLight(Lit);
    if (HighLightCountDown) HighLightCountDown->SetTrigger("HighLightTrigger");
    RpcHighLightPortal();
}

void LevelPortal::neutralLightPortal() {
    SetLight(Neutral);
    RpcNeutralLightPortal();
}

void LevelPortal::LowlightPortal() {
    SetLight(Low);
    RpcLowlightPortal();
}

void LevelPortal::LockVotes() {
    for (auto& [character, arrow] : Votes) arrow->VoteLocked = true;
}

// Each call puts out one arrow, that of the earliest voter not yet disabled, as Votes keeps the
// order of arrival. With three voters, three calls put out the first, second and third arrow, and
// a fourth does nothing.
void LevelPortal::turnOffAnArrow() {
    for (auto& [character, arrow] : Votes) {
        if (arrow->TempDisabled) continue;
        arrow->VoteLocked = false;
        arrow->TempDisabled = true;
        arrow->lightState = VoteArrow::LightState::OFF;
        return;
    }
}

void LevelPortal::SetLocked(bool value) {
    // Read before the change, for ShowLock to compare. While grown is false, SetLocked(false)
    // finds Locked() true before and after, so the boards stay up.
    const bool wasLocked = Locked();
    locked = value;
    ShowLock(wasLocked);
}

void LevelPortal::SetGrown(bool value) {
    const bool wasLocked = Locked();
    grown = value;
    ShowLock(wasLocked);
}

void LevelPortal::ShowLock(bool wasLocked) {
    if (Locked() != wasLocked) {
        if (LockedOutAnimator) LockedOutAnimator->SetBool("LockedOut", Locked());
        if (DimOnLock && HighLightCountDown) HighLightCountDown->SetBool("Dimmed", Locked());
    }
    // Stands outside the test above: votes are dropped on every call that leaves the door locked,
    // even if it was locked before.
    if (Locked()) DropVotes();
}

void LevelPortal::DropVotes() {
    // Copied, since withdrawing tells the controller, which may read the votes.
    const auto votes = Votes;
    Votes.clear();
    for (const auto& [character, arrow] : votes) {
        if (character && arrow) Withdraw(*character, *arrow);
    }
}

bool LevelPortal::LevelIsNew() const {
    const SaveFileData* save = LevelSelectController::MainUserSave();
    const StatCountArray* rounds = save ? &save->GetStat(Stats::TotalLevelRounds) : nullptr;
    const int index = static_cast<int>(TargetLevel);
    // New means that the main user's save counts no rounds on the level. Without a save, or with
    // an array too short for the level, the answer is no: index 12 in an array of 12 entries fails
    // the range test.
    return rounds && index < Count(rounds->values) && rounds->values[index] == 0;
}

bool LevelPortal::LevelHasScene(LevelName level) {
    if (level != LevelName::RANDOM) return Scene::Exists(GameState::GetLevelSceneName(level));
    return std::ranges::any_of(BuiltInLevels(), [](const LevelEntry& candidate) {
        return candidate.Level() != LevelName::BLANKLEVEL && LevelHasScene(candidate.Level());
    });
}

bool LevelPortal::IsCharacterVoting(const Character& character) const {
    // A voter that jumps keeps its entry in Votes but does not count here until it lands. The cast
    // is there because the map's keys refer to non-const characters.
    return Votes.contains(Ref<Character>(const_cast<Character*>(&character))) && character.OnGround();
}

void LevelPortal::OnTriggerStay(Collider& other) {
    if (Locked()) return;
    Ref<Character> character = other.GetObject().FindInParents<Character>();
    // A character that already votes is passed over; otherwise further contacts would give it more
    // arrows.
    if (!character || !character->picked || Votes.contains(character)) return;
    // The feet must be above the door's origin: with the door at height 2, feet at 2 are refused
    // and feet at 2.1 pass.
    if (!character->Feet || character->Feet->GetObject().Position().y <= GetObject().Position().y) return;
    Ref<VoteArrow> arrow = ChooseArrow(*character);
    // With all arrows taken nothing is recorded, so a later contact can try again.
    if (!arrow) return;
    // Tested before the insertion, after which Votes is not empty; so only the first voter sets
    // off the door's sound.
    if (Votes.empty()) shouldPlayAmbientSound = true;
    Votes[character] = arrow;
    arrow->characterPresent();
    arrow->lastCharacterSelected = character;
    const Color colour = character->PlayerColor();
    // Each colour channel loses 0.2 and alpha stays, so 0.9 becomes 0.7.
    arrow->setColor(colour,
                    Color{colour.r - DarkLightShade, colour.g - DarkLightShade, colour.b - DarkLightShade, colour.a});
    character->suggestDance = true;
    shouldPlayClickSound = true;
    SendVote(*character, true);
}

void LevelPortal::OnTriggerExit(Collider& other) {
    Ref<Character> character = other.GetObject().FindInParents<Character>();
    Ref<VoteArrow>* arrow = character ? Votes.find(character) : nullptr;
    if (!arrow || !*arrow || StillOnButton(*character)) return;
    // Copied because the pointer leads into Votes and must not be used after the erase.
    const Ref<VoteArrow> leaving = *arrow;
    Votes.erase(character);
    Withdraw(*character, *leaving);
}

bool LevelPortal::StillOnButton(const Character& character) const {
    const Ref<Collider> button = GetObject().Find<Collider>();
    // With no collider to test against, every exit counts as leaving.
    if (!button) return false;
    return std::ranges::any_of(character.GetObject().FindAllInChildren<Collider>(),
                               [&](const Ref<Collider>& part) { return part->IsTouching(*button); });
}

// Leaves Votes alone; both callers remove the entry first, so listeners no longer find it.
// ButtonPressed is cleared here because OnStep updates only arrows with a character present.
void LevelPortal::Withdraw(Character& character, VoteArrow& arrow) {
    arrow.characterLeft();
    arrow.lastCharacterSelected = &character;
    arrow.ButtonPressed = false;
    character.suggestDance = false;
    SendVote(character, false);
}

// Prefers the character's last arrow, then one that nobody has used, then any free one. If the
// first arrow was last the fox's and the second is unused, a badger gets the second and the fox
// can still return to its own. The loop goes on after an unused arrow, as the character's own may
// come later. Null when all are taken.
Ref<VoteArrow> LevelPortal::ChooseArrow(const Character& character) const {
    Ref<VoteArrow> neverUsed;
    Ref<VoteArrow> free;
    for (const Ref<VoteArrow>& arrow : arrows) {
        if (!arrow || arrow->ChrPresent()) continue;
        if (arrow->lastCharacterSelected.Get() == &character) return arrow;
        if (!neverUsed && !arrow->lastCharacterSelected) neverUsed = arrow;
        if (!free) free = arrow;
    }
    return neverUsed ? neverUsed : free;
}

void LevelPortal::SendVote(const Character& character, bool voting) const {
    const Ref<LobbyPlayer> voter = character.AssociatedLobbyPlayer();
    // The event names the voter by network ID, so a character without a lobby player keeps its
    // arrow but is not announced.
    if (!voter) return;
    GameEventManager::SendEvent(CharacterVoteEvent{voting, voter->GetNetId(), Net::IdOf(&character.GetObject())});
}

void LevelPortal::OnStep() {
    // The sound flags stay set during a pause, so a sound that is due waits until play resumes.
    if (paused) return;
    for (const Ref<VoteArrow>& arrow : arrows) {
        if (arrow && arrow->ChrPresent()) arrow->ButtonPressed = !Votes.empty();
    }
    if (Votes.empty()) return;
    if (shouldPlayAmbientSound) {
        shouldPlayAmbientSound = false;
        if (TargetLevel == LevelName::RANDOM) {
            PlayAnyLevelsHint();
        } else if (!SoundFXHint.empty()) {
            Audio::Post(SoundFXHint, GetObject());
        }
    }
    if (shouldPlayClickSound) {
        shouldPlayClickSound = false;
        Audio::Post("UI_Lobby_Level_VoteButtonPressed", GetObject());
    }
}

/// The random door sounds like any of the levels, or like itself.
void LevelPortal::PlayAnyLevelsHint() {
    // The door's own hint is one entry beside those of the levels. The list holds views, whose
    // strings belong to the door and the table and outlast this call.
    std::vector<std::string_view> hints;
    if (!SoundFXHint.empty()) hints.push_back(SoundFXHint);
    for (const LevelEntry& level : BuiltInLevels()) {
        if (!level.doorHint.empty()) hints.push_back(level.doorHint);
    }
    if (!hints.empty()) Audio::Post(hints[Random().Range(0, Count(hints))], GetObject());
}

void LevelPortal::OnUpdate() {
    if (ExclamationPoint && ExclamationPoint->IsActiveSelf() != levelHasUnlock) {
        ExclamationPoint->SetActive(levelHasUnlock);
    }
    if (HighLightCountDown) HighLightCountDown->SetBool("ButtonPressed", !Votes.empty());
}

void LevelPortal::RpcStartCountDown() {
    REMOTE_CALL(RpcStartCountDown);
    // The caller has already set its own light. The clients also flash the arrows of the votes
    // that they hold themselves.
    if (HasAuthority()) return;
    SetLight(Lit);
    for (auto& [character, arrow] : Votes) arrow->lightState = VoteArrow::LightState::FLASHING;
}

void LevelPortal::RpcExitCountDown() {
    REMOTE_CALL(RpcExitCountDown);
    if (HasAuthority()) return;
    SetLight(Neutral);
    for (auto& [character, arrow] : Votes) arrow->lightState = VoteArrow::LightState::OFF;
}

void LevelPortal::RpcHighLightPortal() {
    REMOTE_CALL(RpcHighLightPortal);
    // highLightPortal has already fired the trigger on the host; without this return it would fire
    // there twice.
    if (HasAuthority()) return;
    SetLight(Lit);
    if (HighLightCountDown) HighLightCountDown->SetTrigger("HighLightTrigger");
}

void LevelPortal::RpcNeutralLightPortal() {
    REMOTE_CALL(RpcNeutralLightPortal);
    if (!HasAuthority()) SetLight(Neutral);
}

void LevelPortal::RpcLowlightPortal() {
    REMOTE_CALL(RpcLowlightPortal);
    if (!HasAuthority()) SetLight(Low);
}

}  // namespace brambleton
