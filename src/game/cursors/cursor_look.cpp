/*
 * Keeps the cursor's colour, images, sorting order and name tag in line with its player.
 * SetSprites takes the images from the animal's library and ends in UpdateLayerOrder, which also
 * passes the animal on to the other copies if this one has authority. SetColor stores the colour
 * as given and works out the arrow's from it. The name tag is handled apart from these:
 * FillNameTag sets its text and icons, then FadeNameTag sets how visible it is.
 */
#include "engine/render/sprite.h"
#include "engine/system/text/enum_names.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/art/name_tag.h"
#include "game/character/art/outfits/cursor_art_matcher.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/cursor.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

// Sorting orders.
constexpr int RemoteOrder = 30000;
constexpr int LocalOrder = 31000;
// For an animal numbered 3, a remote cursor gets 30000 + 300 = 30300 and a local one 31300, with
// their arrows at 30350 and 31350.
constexpr int OrdersPerAnimal = 100;
constexpr int ArrowAboveAnimal = 50;  ///< Clear of its outfit.

}  // namespace

void Cursor::ShowSprite(bool show) {
    if (cursorSpriteRenderer) cursorSpriteRenderer->SetEnabled(show);
    if (arrow) arrow->SetEnabled(show);
}

void Cursor::SetArtAlpha(float alpha) {
    if (cursorSpriteRenderer) cursorSpriteRenderer->SetAlpha(alpha);
    if (arrow) arrow->SetAlpha(alpha);
    if (cursorArtMatcher) cursorArtMatcher->SetArtAlpha(alpha);
}

void Cursor::SetColor(Color color) {
    cursorColor = color;
    if (arrow) {
        arrow->color = ArrowColor();
    } else if (cursorSpriteRenderer) {
        cursorSpriteRenderer->color = color;
    }
}

Color Cursor::ArrowColor() const {
    // A colour other than white wins. Next comes the lobby player's, unless it is still Clear, and
    // last the settings' list, where player 1 has index 0. A networkNumber of 0 gives index -1,
    // which is not valid, so the arrow stays white.
    if (cursorColor != Color::White) return cursorColor;

    const Ref<LobbyManager> session = LobbyManager::instance();
    const Ref<LobbyPlayer> player = session ? session->GetLobbyPlayer(networkNumber) : nullptr;
    if (player && player->PlayerColor != Color::Clear) return player->PlayerColor;

    const auto& colors = GameSettings::GetInstance().PlayerColors;
    return IsValidIndex(colors, networkNumber - 1) ? colors[networkNumber - 1] : cursorColor;
}

void Cursor::SetSprites(Animals animal) {
    cursorAnimal = animal;
    // `cursorAnimal` has changed by now even if no library is found; in that case the images and
    // the sorting order stay as they were.
    const auto library = CharacterSpriteManager::GetInstance().GetCharacterSprites(animal);
    SetSprites(library ? &*library : nullptr);
}

void Cursor::SetSprites(const CharacterSpriteLibrary* spriteLib) {
    if (!spriteLib) return;
    ok = spriteLib->OKCursor;
    bad = spriteLib->BadCursor;
    notebook = spriteLib->NotebookCursor;
    if (cursorSpriteRenderer) cursorSpriteRenderer->image = ok;
    UpdateLayerOrder(cursorAnimal);
}

void Cursor::UpdateLayerOrder(Animals animal) {
    // May run much later, so it holds a Ref and tests it in case the cursor has gone by then.
    const auto retry = [self = Ref<Cursor>(this), animal] {
        if (self) self->UpdateLayerOrder(animal);
    };

    bool local = false;
    // Whether a player is local is asked only once it is initialized. Until then the cursor sorts
    // as a remote one, and `retry` works the order out again. The game player is waited for only
    // when there is no lobby player.
    if (AssociatedLobbyPlayer && !AssociatedLobbyPlayer->Initialized()) {
        AssociatedLobbyPlayer->RunAfterInitialized(retry);
    } else if (!AssociatedLobbyPlayer && AssociatedGamePlayer && !AssociatedGamePlayer->Initialized()) {
        AssociatedGamePlayer->RunAfterInitialized(retry);
    } else {
        local = (AssociatedLobbyPlayer && AssociatedLobbyPlayer->IsLocalPlayer()) ||
                (AssociatedGamePlayer && AssociatedGamePlayer->IsLocalPlayer());
    }

    if (cursorSpriteRenderer) {
        cursorSpriteRenderer->order = (local ? LocalOrder : RemoteOrder) + OrdersPerAnimal * ToInt(animal);
        if (arrow) arrow->order = cursorSpriteRenderer->order + ArrowAboveAnimal;
        if (nameTag) nameTag->MatchLayerOrder(*cursorSpriteRenderer);
    }
    if (HasAuthority()) CmdSetSprites(animal);
}

void Cursor::UpdateNameTag() {
    if (!nameTag) return;
    FillNameTag();
    FadeNameTag();
}

void Cursor::FillNameTag() {
    const SessionPlayer* owner = AssociatedLobbyPlayer.Get();
    if (!owner) owner = AssociatedGamePlayer.Get();

    const bool empty = nameTag->Currentname().empty();
    // Text is written only while the tag is empty, so an owner whose name has not arrived yet is
    // tried again on the next call.
    if (owner && empty) nameTag->setNameBoxText(owner->playerName, AssociatedLobbyPlayer, AssociatedGamePlayer);
    if (!owner && !empty) {
        nameTag->setNameBoxText("", AssociatedLobbyPlayer, AssociatedGamePlayer);
        // Makes the next owner's name fade in from nothing.
        nameTag->currentAlpha = 0;
    }

    Ref<LobbyPlayer> lobbyPlayer = AssociatedLobbyPlayer;
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!lobbyPlayer && session) lobbyPlayer = session->GetLobbyPlayer(networkNumber);
    if (lobbyPlayer) nameTag->UpdateIcons(*lobbyPlayer);
}

void Cursor::FadeNameTag() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    const bool online = session && session->IsInOnlineGame();
    // Hides the tag at once, without a fade. StillShowingOnClient overrules all three reasons for
    // hiding it.
    if ((disabled || frozen || !online) && !StillShowingOnClient) {
        nameTag->currentAlpha = 0;
        return;
    }

    const GameSettings& settings = GameSettings::GetInstance();
    const bool wanted = !nameTag->Currentname().empty() && settings.OnlinePlayerNames != OnlinePlayerNames::AlwaysOff;
    // The speed is in alpha per second: at 2, a frame of 0.1 seconds moves it by 0.2, so a full
    // fade takes five frames. Unscaled time keeps the fade going when game time is slowed or
    // stopped.
    nameTag->currentAlpha =
        MoveTowards(nameTag->currentAlpha, wanted ? 1.0f : 0.0f, settings.SteamNameHideSpeed * Time::UnscaledDelta());
}

}  // namespace brambleton
