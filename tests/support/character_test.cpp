/*
 * Sets up characters for movement tests. StartCourse seats the players and enters the level; the
 * host spawns a character for each player, and every peer then waits for those of its own players
 * and collects them in heroes. Characters are placed by their soles, so tests need not know where
 * an object's origin lies.
 */
#include "support/character_test.h"

#include "engine/net/net.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"

namespace brambleton {
namespace {

constexpr double SettleSeconds = 0.3;

// Player 1 starts at x = 0 and player 3 at 2 * (3 - 1) = 4.
float StartOf(int networkNumber) {
    return 2.0f * (networkNumber - 1);
}

}  // namespace

void CharacterTest::StartCourse(int couchPlayers, const std::string& scene) {
    GatherPeers();
    for (int index = 1; index < couchPlayers; ++index) JoinWithPad(static_cast<Animals>(index + 1));
    EnterLevel(scene);
    Mods().SetModsApplied(true);
    // The peers meet after entering the level and before the host spawns anything into it.
    peers.Meet();
    if (peers.IsHost()) {
        for (GamePlayer* player : Session().PlayerTracker->GetGamePlayers()) SpawnCharacterFor(*player);
    }

    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) {
        // On failure this leaves StartCourse alone, with heroes incomplete; Hero then throws
        // through at.
        ASSERT_TRUE(
            WaitUntil([&] { return player->PlayerCharacter() && player->PlayerCharacter()->AssociatedGamePlayer(); }));
        Character& hero = *heroes.emplace_back(player->PlayerCharacter());
        hero.Enable(false);
        PutSolesAt(hero, {StartOf(hero.networkNumber), Course::Floor});
    }
    RunSeconds(SettleSeconds);
    peers.Meet();
}

void CharacterTest::SpawnCharacterFor(GamePlayer& player) {
    const Vec3 start(StartOf(player.networkNumber), 0, 0);
    Ref<Character> character = Template<Character>("character/character").Instantiate({.position = start});
    // The picked animal and the numbers are set before Net::Spawn, so the character already has
    // them when it is spawned.
    character->CharacterSprite = player.PickedAnimal;
    character->networkNumber = player.networkNumber;
    character->localNumber = player.localNumber;
    character->picked = character->FindPlayerOnSpawn = true;
    Net::Spawn(character->GetObject());
    player.CmdAssignCharacter(&character->GetObject(), player.networkNumber, player.localNumber);
}

Character* CharacterTest::CharacterNumbered(int networkNumber) {
    for (Character* character : Character::AllCharacters()) {
        // Extra corpses are passed over, since they may bear the same number.
        if (character->networkNumber == networkNumber && !character->isExtraCorpse) return character;
    }
    return nullptr;
}

Modifiers& CharacterTest::Mods() {
    return Modifiers::GetInstance();
}

Vec2 CharacterTest::Soles(const Character& character) {
    return character.Feet->GetObject().Position2D() - Vec2(0, character.Feet->ScaledMargin());
}

void CharacterTest::PutSolesAt(Character& character, Vec2 point) {
    // Moves the object by the distance its soles are off: from soles at (1, 2) to the point (4,
    // -0.5) it shifts by (3, -2.5).
    character.PositionCharacter(character.GetObject().Position() + ToVec3(point - Soles(character)), false);
    // Without this the character would keep the speed of an earlier run or fall.
    character.chrRigidBody->SetVelocity({});
}

void CharacterTest::StandAt(float x, int index) {
    PutSolesAt(Hero(index), {x, Course::Floor});
    RunSeconds(SettleSeconds);
}

Ref<Object> CharacterTest::AddBlock(Vec2 center, Vec2 size) {
    Ref<Object> block = Template<>("pieces/level/ground").Instantiate({.position = ToVec3(center)});
    // Collider and sprite have separate sizes; both are set so that the visible block matches the
    // solid one.
    block->Find<BoxCollider>()->SetSize(size);
    block->Find<Sprite>()->size = size;
    return block;
}

}  // namespace brambleton
