/*
 * Hides a scene change behind a canvas and, on request, shows a card about the level being loaded.
 * FadeIn, Show and Hide each pair the base screen's state change with the renderer's covered flag
 * and with the canvas and camera, so that these stay in step. The card's texts are filled as the
 * fade-in starts, and Hide empties the ones that players wrote.
 */
#include "game/menus/elements/loading_interstitial_splash.h"

#include "engine/assets/localization.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/core/levels/level_title.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {
namespace {

std::string ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::FREEPLAY: return Localization::Translate("InLobby/FreePlayButtonText");
        case GameMode::CREATIVE: return Localization::Translate("InLobby/CreativeText");
        case GameMode::PARTY: return Localization::Translate("InLobby/PartyText");
        case GameMode::CHALLENGE: return Localization::Translate("InLobby/ChallengeModeButtonText");
        default: return {};
    }
}

}  // namespace

REGISTER_COMPONENT(LoadingInterstitialSplash);

void LoadingInterstitialSplash::Describe(Fields& fields) {
    CanvasSplash::Describe(fields);
    fields.Required("levelCard", levelCard);
    fields.Required("levelName", levelName);
    fields.Required("levelCode", levelCode);
    fields.Required("authorNameTag", authorNameTag);
    fields.Required("CurrentGameMode", CurrentGameMode);
}

void LoadingInterstitialSplash::OnCreate() {
    CanvasSplash::OnCreate();
    // A later copy destroys itself and returns before it reaches the instance pointer, which goes
    // on naming the first.
    if (LoadingCover::Instance()) return GetObject().Destroy();
    LoadingCover::instance = this;
    GetObject().KeepAcrossScenes();
    ClearWordFilteredLabels();
    canvas = FindInChildren<Canvas>();
    camera = Find<Camera>();
}

void LoadingInterstitialSplash::FadeIn() {
    Renderer::ReadyEveryKind();
    Renderer::SetCovered(true);
    SetCanvasEnabled(true);
    CanvasSplash::FadeIn();
    // The card follows the flag before std::exchange clears it. In the other order the card would
    // stay hidden even when a level was to be presented.
    levelCard->SetActive(showLevelInfoNextLoad);
    if (std::exchange(showLevelInfoNextLoad, false)) PresentLevel(GameState::GetInstance().currentSnapshotInfo);
}

void LoadingInterstitialSplash::Cover() {
    // A skip still in force would end the fade-in at the next update, so it is lifted first.
    SkipOff();
    FadeIn();
}

void LoadingInterstitialSplash::PresentLevel(const PlayedSnapshotInfo& level) {
    // A snapshot name marks the level as custom. Without one, the author and the code stay hidden
    // even if their fields are filled.
    const bool custom = !level.snapshotName.empty();
    levelName->SetText(custom ? level.snapshotName : LocalizedLevelName(level.nextLevel));

    const bool hasAuthor = custom && !level.authorID.empty();
    authorNameTag->GetObject().SetActive(hasAuthor);
    if (hasAuthor) {
        authorNameTag->InitializeAsync(level.authorDisplayName, level.authorPlatformID, level.authorID,
                                       level.authorPlatform);
    }

    const bool hasCode = custom && !level.snapshotCode.empty();
    levelCode->GetObject().SetActive(hasCode);
    levelCode->SetText(hasCode ? GameSparksQuery::GetFormattedSnapshotCode(level.snapshotCode) : "");

    const GameMode mode = GameSettings::GetInstance().GameMode();
    CurrentGameMode->SetText(Localization::Translate("InLobby/Mode") + ": " + ModeName(mode));
}

void LoadingInterstitialSplash::Show() {
    CanvasSplash::Show();
    Renderer::SetCovered(true);
    SetCanvasEnabled(true);
}

void LoadingInterstitialSplash::Hide() {
    // The base's OnStart also comes here unless StartShowing is set, so the cover starts out
    // disabled.
    CanvasSplash::Hide();
    Renderer::SetCovered(false);
    SetCanvasEnabled(false);
    ClearWordFilteredLabels();
}

void LoadingInterstitialSplash::ClearWordFilteredLabels() {
    authorNameTag->usernameText->SetText("");
    levelName->SetText("");
}

void LoadingInterstitialSplash::SetCanvasEnabled(bool enabled) {
    if (camera) camera->SetEnabled(enabled);
    if (canvas) canvas->SetEnabled(enabled);
}

}  // namespace brambleton
