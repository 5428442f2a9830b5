/*
 * Applies a list of worn outfits to a character, reads it back and shares it with the other peers.
 * A list has one place per OutfitType, which holds a position in the art's outfits or NoOutfit. On
 * the peer with authority a change goes through TellEverybodyAboutOutfits to the command, which
 * checks the list and hands it to the remote call; peers without authority then apply it through
 * SetOutfitsFromArray. Since positions are what travels, the order of OutfitArt->outfits has to
 * agree between peers.
 */
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "game/character/art/character_look_state.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/core/stages/treehouse_control.h"
#include "game/net/command_refusal.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

// Empty while the character has no art, so the queries built on it find nothing instead of reading
// through a null OutfitArt. The span views the art's own vector and must not outlive a change to
// it.
std::span<const Ref<Outfit>> OutfitsOf(const Character& character) {
    if (!character.OutfitArt) return {};
    return character.OutfitArt->outfits;
}

template <class Predicate>
bool WearsAny(const Character& character, Predicate matches) {
    return std::ranges::any_of(OutfitsOf(character),
                               [&](const Outfit* outfit) { return outfit->on && matches(*outfit); });
}

bool WearsSkin(const Character& character) {
    return WearsAny(character, [](const Outfit& outfit) { return outfit.outfitType == OutfitType::Skin; });
}

bool IsSomeoneStillJoining() {
    const LobbyManager* lobby = LobbyManager::instance();
    // Without a lobby there is nobody to wait for. Null players are skipped, so they do not hold
    // WaitToBroadcastOutfits back.
    return lobby && std::ranges::any_of(lobby->GetLobbyPlayers(), [](const LobbyPlayer* player) {
               return player && player->PlayerStatus() == LobbyPlayer::Status::INACTIVE;
           });
}

static_assert(OutfitSlotCount == SessionPlayer::OutfitSlots);

/// False, once the command is refused, for a client's list that names what the character's art lacks. Every peer has
/// the same art for the animal, so an honest list names outfits of it, each in the place of its type.
bool CheckWardrobe(const Character& character, const std::vector<int>& outfitsArray) {
    constexpr std::string_view command = "Character:CmdCommunicateOutfitsArray";
    if (!Net::CommandSender()) return true;
    const std::string who = fmt::format("Character {}", character.GetNetId());
    if (!CheckOutfitList(command, who, outfitsArray)) return false;
    const std::span outfits = OutfitsOf(character);
    for (int type = 0; type < Count(outfitsArray); ++type) {
        const int position = outfitsArray[type];
        if (position == NoOutfit) continue;
        // The index is tested first, since the type is read through it. If position 4 holds a Head
        // outfit, 4 is accepted at index 2 of the list and refused at index 0, the place of
        // Accessory.
        if (!IsValidIndex(outfits, position) || ToInt(outfits[position]->outfitType) != type) {
            RefuseCommand(command, fmt::format("{} has no outfit {} of the type {}", who, position,
                                               EnumName(static_cast<OutfitType>(type))));
            return false;
        }
    }
    return true;
}

}  // namespace

void Character::SetOutfitsFromArray(const std::vector<int>& outfitsArray) {
    // The session may dress a character in the frame of its spawn, before it has started.
    if (!OutfitArt) MakeOutfitArt();

    const std::span outfits = OutfitsOf(*this);
    for (int position = 0; position < Count(outfits); ++position) {
        Outfit& outfit = *outfits[position];
        // FollowOutfit and Zombie lie past the choosable types and keep their state here:
        // EnableZombieOutfit switches the zombie looks, and a follower is shown by the state of
        // its Leader.
        if (!outfit.IsChoosable()) continue;
        const int type = ToInt(outfit.outfitType);
        // With the list {3, -1, -1, 6, -1, -1}, an Accessory at position 3 and a Skin at position
        // 6 go on, and the other choosable outfits go off. A list too short to reach a type counts
        // as nothing worn there.
        outfit.on = IsValidIndex(outfitsArray, type) && outfitsArray[type] == position;
        // Unlocked speaks for this device's user, not for the wearer. Without the temporary
        // unlock, IsAvailable would be false for an outfit that only the wearer has unlocked.
        if (outfit.on && !outfit.Unlocked) outfit.TempUnlocked = true;
    }
    OnOutfitsUpdated();
    if (HasAuthority()) TellEverybodyAboutOutfits();
}

std::vector<int> Character::GetOutfitsAsArray() const {
    std::vector<int> worn(OutfitSlotCount, NoOutfit);
    const std::span outfits = OutfitsOf(*this);
    for (int position = 0; position < Count(outfits); ++position) {
        const Outfit& outfit = *outfits[position];
        // A follower is left out because its leader's entry already stands for it. If two outfits
        // of one type are on, the one at the later position is reported.
        if (outfit.on && !outfit.followThisOutfit) worn[ToInt(outfit.outfitType)] = position;
    }
    return worn;
}

void Character::OnOutfitsUpdated() {
    bodyHidden = WearsAny(*this, [](const Outfit& outfit) { return outfit.hidesAnimalBody; });
    look->CustomItemSoundFX = WearsAny(*this, [](const Outfit& outfit) { return outfit.specialCharacterSoundFx; });

    const Ref<ITreehouseControl> treehouse = ITreehouseControl::Last();
    if (!picked || !treehouse) return;
    // A peer can hear of a pick before it hears whose it is: the sign waits for the number, which shows it again.
    const LobbyPlayer* owner = common->associatedLobbyPlayer;
    const int number = owner && owner->networkNumber != 0 ? owner->networkNumber : networkNumber;
    if (number == 0) return;
    treehouse->ShowPickedOutfits(number, CharacterSprite, WearsSkin(*this));
}

void Character::EnableZombieOutfit(bool enable) {
    if (!OutfitArt) return;
    // The look made for a skin is picked only if a skin is worn and the art has such a look;
    // otherwise the plain one is. Zombie outfits of the other kind are passed over below and keep
    // their state.
    const bool useSkinEyes = WearsSkin(*this) && std::ranges::any_of(OutfitArt->outfits, [](const Outfit* outfit) {
                                 return outfit->outfitType == OutfitType::Zombie && outfit->ZombieEyesForSkinX;
                             });
    for (Outfit* outfit : OutfitArt->outfits) {
        if (outfit->outfitType != OutfitType::Zombie || outfit->ZombieEyesForSkinX != useSkinEyes) continue;
        outfit->TempUnlocked = true;
        outfit->on = enable;
    }
    if (HasAuthority()) TellEverybodyAboutOutfits();
}

void Character::TellEverybodyAboutOutfits() {
    CmdCommunicateOutfitsArray(GetOutfitsAsArray());
}

Routine Character::WaitToBroadcastOutfits() {
    while (IsSomeoneStillJoining()) co_await NextFrame();
    TellEverybodyAboutOutfits();
}

void Character::CmdCommunicateOutfitsArray(const std::vector<int>& outfitsArray) {
    COMMAND(CmdCommunicateOutfitsArray, outfitsArray);
    if (!CheckWardrobe(*this, outfitsArray)) return;
    RpcCommunicateOutfitsArray(outfitsArray);
}

void Character::RpcCommunicateOutfitsArray(const std::vector<int>& outfitsArray) {
    REMOTE_CALL(RpcCommunicateOutfitsArray, outfitsArray);
    // The authority must not apply its own list again: SetOutfitsFromArray would broadcast it once
    // more, and the exchange would never end.
    if (!HasAuthority()) SetOutfitsFromArray(outfitsArray);
}

}  // namespace brambleton
