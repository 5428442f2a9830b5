#pragma once

#include "game/menus/elements/splashes/canvas_splash.h"
#include "game/net/loading_cover.h"

namespace brambleton {

class Camera;
class Canvas;
class UGCNameTag;
struct PlayedSnapshotInfo;

/// Covers the screen while scenes change: `FadeIn`, wait until the state is `SHOW`, load, then `FadeOut`. The first
/// one lasts for the run.
class LoadingInterstitialSplash : public CanvasSplash, public LoadingCover {
public:
    void Describe(Fields& fields) override;

    /// Empty before the scene "Init" has brought it. It is the one `LoadingCover`.
    static Ref<LoadingInterstitialSplash> Instance() {
        return LoadingCover::Instance().As<LoadingInterstitialSplash>();
    }

    void FadeIn() override;
    void Show() override;
    void Hide() override;

    void Cover() override;
    bool Covering() const override { return State() == STATE::SHOW; }
    void Uncover() override { FadeOut(); }

    /// Empties the texts that players wrote.
    void ClearWordFilteredLabels();

    /// Has the next fade-in, and only that one, present the level in `GameState::currentSnapshotInfo`.
    bool showLevelInfoNextLoad = false;

private:
    void OnCreate() override;

    void PresentLevel(const PlayedSnapshotInfo& level);
    void SetCanvasEnabled(bool enabled);

    Ref<Object> levelCard;  ///< Holds the next four.
    Ref<Label> levelName;
    Ref<Label> levelCode;
    Ref<UGCNameTag> authorNameTag;
    Ref<Label> CurrentGameMode;

    Ref<Canvas> canvas;
    Ref<Camera> camera;
};

}  // namespace brambleton
