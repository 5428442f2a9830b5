#pragma once

#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/system/math/color.h"
#include "game/core/types/animals.h"
#include "game/core/types/glyph_set.h"

namespace brambleton {

class Fields;

enum class ThumbnailFormat { PNG, JPG };

/// The part of `GameSettings` that designers tune and the game only reads.
struct GameTuning {
    struct animalColors {
        Animals type = Animals::NONE;
        Color mainColor;
        Color secondaryColor;
        float JetpackHue = 0;  ///< These three shift the jetpack's red toward the animal's own colour.
        float JetpackSat = 0;
        float JetpackVal = 0;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields);

    std::vector<animalColors> characterColors;  ///< Animal n is at n - 1.

    // Colours
    std::vector<Color> PlayerColors;  ///< By network number - 1.
    Color SystemColor;
    Color SystemAlertColor;
    Color neutralColor;    ///< The tint of art that is not highlighted.
    Color highlightColor;  ///< Under one cursor; the next three are for two, three and more.
    Color highlightColor2;
    Color highlightColor3;
    Color highlightColor4;
    Color negativeColor;  ///< A piece that cannot be placed.
    Color CharacterHighlightColor;
    Color CharacterNegativeColor;
    Color beatColor;
    Color unbeatColor;
    Color DiabledXoutColor;  ///< The cross over a piece that is switched off.
    Color pickableButtonDefaultHoverColor;
    float ghostAlpha = 0;
    float DisabledObjectAlpha = 0;
    float DisabledObjectInGameAlpha = 0;
    float CantChangeBecauseNotHostAlpha = 0;

    // Hovering and menus
    float animationDelay = 0;  ///< Seconds of hovering before a piece shows what it does.
    float hoverScaledAmount = 0;
    float hoverScaledSpeed = 0;  ///< Rest sizes per second.
    float hoverHighlightSpeed = 0;
    float partyBoxItemScale = 0;
    float safeAreaScaleRatio = 0;
    float messageComponentFadeSpeed = 0;
    std::string FavStarFilled;  ///< Image names.
    std::string FavStarEmpty;

    // Pieces
    float twoPlayerCoinProbability = 0;
    float blackholePull = 0;  ///< Units per second, away from the centre.
    Curve blackholeRange;     ///< Share of the pull, by distance.
    float blackholeBurstScale = 0;
    float bombExplodeDistanceDelay = 0;
    Curve teleporterTimeCurve;  ///< Seconds of travel, by distance.
    float boostEffectDuration = 0;
    Curve boostEffectCurve;           ///< Share of a cannon's speed limit, by the share of the boost that is left.
    Curve boostEffectLeftRightCurve;  ///< How hard a fired character may steer, by the same.
    float cannonRentryTimeOutPeriod = 0;
    float cannonAirJumpTimeOut = 0;
    float RadiusModifier = 0;

    // Camera and controls
    Curve SmoothManualCameraMove;
    Curve MaxFollowSpeedBasedOnZoomModifier;  ///< Factor of the camera's top speed, by field of view.
    bool newDiagonalMapping = false;
    float AFKThreshold = 0;  ///< Seconds without input until a player counts as idle.

    // Control tips
    int RoundsTillSprintTip = 0;
    int minSprints = 0;
    int RoundsTillRotateTip = 0;
    int minRotates = 0;
    int roundsBetweenHints = 0;
    float hintDisplayTime = 0;
    float hintMinDisplayTime = 0;

    // Chat, names and emotes
    int maxCharactersPerMessage = 0;
    int maxVisibleMessages = 0;
    float ChatMessagingFadeTime = 0;
    float ChatMessagingFadeSpeed = 0;
    int ChatMessageFontSize = 0;
    float emoteUIDisplayTime = 0;
    float emoteUIFadeSpeed = 0;
    int MaxEmotesPerMinute = 0;
    float SteamNameHideSpeed = 0;
    float NameBoxTime = 0;

    // Saved levels
    int LevelFullnessScoreLimit = 0;
    int LevelThumbnailWidth = 0;
    int LevelThumbnailHeight = 0;
    ThumbnailFormat LevelThumbnailFormat{};
    int maxLocalSnapshots = 0;
    int UploadLevelVersion = 0;
    float hardCompletionRate = 0;
    float mediumCompletionRate = 0;

    // Switches for developers
    bool DebugOutsideEditor = false;
    std::string DebugLaunchArgs;
    int DebugStutterAmount = 0;
    bool IgnoreSaveFileInEditor = false;
    bool SaveDebugXML = false;
    bool useSecondarySaveFile = false;
    bool UseDebugUnlock = false;
    std::string DebugUnlock;  ///< The template of the unlock that replaces all others.
    bool UseDebugUnlockPosition = false;
    int DebugUnlockPosition = 0;
    bool forcedControllerVisual = false;
    GlyphSet forcedControllerType{};
    bool RudErozevBuild = false;
};

}  // namespace brambleton
