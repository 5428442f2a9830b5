#include "engine/anim/animator.h"
#include "engine/anim/animator_state_hook.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/net/command_refusal.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

/// The sounds that pieces and levels post by their whole name on a character: the picture frame's warp and the
/// cannon's shot of a ghost, a zombie or one in agony. A live character's shot ends in its own animal's stem.
constexpr std::string_view ExactSounds[] = {
    "SFX_Level_Pictureframe_Character_Warp",
    "SFX_Pieces_Cannon_Shoot_Player_Ghost",
    "SFX_Pieces_Cannon_Shoot_Player_Zombie",
    "SFX_Pieces_Cannon_Shoot_Player_Agony",
};
constexpr std::string_view CannonShotSound = "SFX_Pieces_Cannon_Shoot_Player_";

/// What stands for an animal in the names of sounds and terms.
struct AnimalWords {
    std::string_view stem;
    std::string_view name;
    std::string_view skinName;
    std::string_view skinStem = stem;
};

constexpr AnimalWords Words[AnimalSlotCount] = {
    {},
    {"Vuzurez", "Vuzurez", "Macaw"},
    {"Horse", "Horse", "Zebra"},
    {"Sheep", "Sheep", "Ram"},
    {"Raccoon", "Raccoon", "RedPanda"},
    {"Chameleon", "Chameleon", "Axolotl"},
    {"Squirrel", "Squirrel", "Skunk"},
    {"Robot", "Bunny", "RealBunny", "RegularBunny"},
    {"Elephant", "Elephant", "Mammoth"},
    {"Monkey", "Monkey", "RobotMonkey", "RobotMonkey"},
    {"Snake", "Snake", "Cobra"},
    {"Hippo", "Hippo", "Triceratops"},
    {"Turtle", "Turtle", "Armadillo"},
    {"Panda", "Panda", "Bear"},
    {"Fox", "Fox", "DireWolf"},
    {"Platypus", "Platypus", "Toucan"},
};

const AnimalWords& WordsFor(Animals animal) {
    return Words[IsValidIndex(Words, ToInt(animal)) ? ToInt(animal) : 0];
}

std::string TranslateName(std::string_view category, Animals animal, bool altSkin) {
    const std::string_view name = altSkin ? WordsFor(animal).skinName : WordsFor(animal).name;
    return name.empty() ? "" : Localization::Translate(fmt::format("{}/{}", category, name));
}

/// The whoosh of a long fall. Every peer's animator enters the state by itself, so nothing is sent.
class CharacterFallingSound : public AnimatorStateHook {
    void OnStateEnter(Animator& animator) const override {
        if (const Character* character = animator.FindInParents<Character>()) {
            Audio::Post(fmt::format("SFX_{}_Falling", character->CharacterSFXNameNoCustom()), character->GetObject());
        }
    }
};

}  // namespace

REGISTER_STATE_HOOK(CharacterFallingSound);

// ---- Sounds

std::string_view Character::CharacterSFXNameNoCustom() const {
    const bool skin = (common->associatedGamePlayer && common->associatedGamePlayer->IsWearingSkin()) ||
                      (common->associatedLobbyPlayer && common->associatedLobbyPlayer->IsWearingSkin());
    return skin ? WordsFor(CharacterSprite).skinStem : WordsFor(CharacterSprite).stem;
}

std::string_view Character::CharacterSFXName() const {
    return CharacterSprite == Animals::SNAKE && look->CustomItemSoundFX ? "HoverboardSnake"
                                                                        : CharacterSFXNameNoCustom();
}

void Character::PostOwnSound(std::string_view suffix, bool ignoreGhostZombie) const {
    const std::string_view stem = CharacterSFXName();
    if (stem.empty()) return;
    const std::string_view state = ignoreGhostZombie ? "" : isZombie ? "_Zombie" : isGhost ? "_Ghost" : "";

    // On the stack, since footsteps and jumps come all the time.
    fmt::memory_buffer name;
    fmt::format_to(std::back_inserter(name), "SFX_{}{}{}", stem, state, suffix);
    Audio::Post(std::string_view(name.data(), name.size()), GetObject());
}

void Character::audioEvent(std::string_view suffix, bool ignoreGhostZombie) {
    PostOwnSound(suffix, ignoreGhostZombie);
    if (HasAuthority() && !CharacterSFXName().empty()) CmdAudioEvent(std::string(suffix), ignoreGhostZombie);
}

void Character::CmdAudioEvent(const std::string& suffix, bool ignoreGhostZombie) {
    COMMAND(CmdAudioEvent, suffix, ignoreGhostZombie);
    // Every peer would log a name that no table knows; a ghost's or zombie's sound is its animal's with a state.
    if (!Audio::IsKnown(fmt::format("SFX_{}{}", CharacterSFXName(), suffix))) {
        return RefuseCommand("Character:CmdAudioEvent",
                             fmt::format("Character {} makes no sound \"{}\"", GetNetId(), suffix));
    }
    RpcAudioEvent(suffix, ignoreGhostZombie);
}

void Character::RpcAudioEvent(const std::string& suffix, bool ignoreGhostZombie) {
    REMOTE_CALL(RpcAudioEvent, suffix, ignoreGhostZombie);
    if (!HasAuthority()) PostOwnSound(suffix, ignoreGhostZombie);
}

void Character::AudioEventExact(const std::string& name) {
    Audio::Post(name, GetObject());
    if (HasAuthority()) CmdAudioEventExact(name);
}

void Character::CmdAudioEventExact(const std::string& name) {
    COMMAND(CmdAudioEventExact, name);
    // Only what a level makes a character sound passes, so that a client can neither fill its peers' logs with
    // unknown names nor play them sounds of the game that its character never makes.
    const bool makes = std::ranges::find(ExactSounds, name) != std::end(ExactSounds) ||
                       name == fmt::format("{}{}", CannonShotSound, CharacterSFXNameNoCustom());
    if (!makes) {
        return RefuseCommand("Character:CmdAudioEventExact",
                             fmt::format("Character {} makes no sound \"{}\"", GetNetId(), name));
    }
    RpcAudioEventExact(name);
}

void Character::RpcAudioEventExact(const std::string& name) {
    REMOTE_CALL(RpcAudioEventExact, name);
    if (!HasAuthority()) Audio::Post(name, GetObject());
}

// ---- Names

bool Character::IsNamedAfterSkin() const {
    if (common->associatedGamePlayer) return common->associatedGamePlayer->IsWearingSkin();
    return common->associatedLobbyPlayer && common->associatedLobbyPlayer->IsWearingSkin();
}

std::string Character::GetLocalizedAnimal(Animals animal, bool altSkin) {
    return TranslateName("CharacterNames", animal, altSkin);
}

std::string Character::GetLocalizedAnimalWinMessage(Animals animal, bool altSkin) {
    return TranslateName("CharacterNames/WinMessage", animal, altSkin);
}

std::string Character::GetLocalizedTermInSheet(Animals animal) {
    return fmt::format("CharacterNames/{}", WordsFor(animal).name);
}

bool Character::Reverb() const {
    return look->reverb;
}

}  // namespace brambleton
