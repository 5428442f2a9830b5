/*
 * Ties the tuning values to the names they carry in the data asset. GameTuning::Describe covers
 * the top-level record, and animalColors::Describe covers one element of its characterColors list.
 * A member added to the header also needs a line here to take part. The quoted names belong to the
 * data, so renaming a member in code does not call for changing its text, while changing the text
 * means changing the data too.
 */
#include "game/core/rules/settings/game_tuning.h"

#include "engine/assets/fields.h"

namespace brambleton {

void GameTuning::animalColors::Describe(Fields& fields) {
    // Starts as Animals::NONE, so an entry without a type names no animal.
    fields.Optional("type", type);
    fields.Optional("mainColor", mainColor);
    fields.Optional("secondaryColor", secondaryColor);
    fields.Optional("JetpackHue", JetpackHue);
    fields.Optional("JetpackSat", JetpackSat);
    fields.Optional("JetpackVal", JetpackVal);
}

void GameTuning::Describe(Fields& fields) {
    // The two lists are the only required fields. They are indexed by number minus one and have no
    // built-in entries: animal 3 reads element 2, so order and length matter.
    fields.Required("characterColors", characterColors);
    fields.Required("PlayerColors", PlayerColors);
    fields.Optional("SystemColor", SystemColor);
    fields.Optional("SystemAlertColor", SystemAlertColor);
    fields.Optional("neutralColor", neutralColor);
    // The four highlights go by the number of cursors on a piece: one takes the first, two the
    // second, three the third, and four or more the last.
    fields.Optional("highlightColor", highlightColor);
    fields.Optional("highlightColor2", highlightColor2);
    fields.Optional("highlightColor3", highlightColor3);
    fields.Optional("highlightColor4", highlightColor4);
    fields.Optional("negativeColor", negativeColor);
    fields.Optional("CharacterHighlightColor", CharacterHighlightColor);
    fields.Optional("CharacterNegativeColor", CharacterNegativeColor);
    fields.Optional("beatColor", beatColor);
    fields.Optional("unbeatColor", unbeatColor);
    // The spelling is the same in the member and the data name; correcting only the text here
    // would part it from existing data.
    fields.Optional("DiabledXoutColor", DiabledXoutColor);
    fields.Optional("pickableButtonDefaultHoverColor", pickableButtonDefaultHoverColor);
    // The alphas start at 0, which is fully transparent.
    fields.Optional("ghostAlpha", ghostAlpha);
    fields.Optional("DisabledObjectAlpha", DisabledObjectAlpha);
    fields.Optional("DisabledObjectInGameAlpha", DisabledObjectInGameAlpha);
    fields.Optional("CantChangeBecauseNotHostAlpha", CantChangeBecauseNotHostAlpha);

    fields.Optional("animationDelay", animationDelay);
    fields.Optional("hoverScaledAmount", hoverScaledAmount);
    // Measured in rest sizes, so it does not depend on how large a piece is: at 2, growing by half
    // a rest size takes a quarter of a second.
    fields.Optional("hoverScaledSpeed", hoverScaledSpeed);
    fields.Optional("hoverHighlightSpeed", hoverHighlightSpeed);
    fields.Optional("partyBoxItemScale", partyBoxItemScale);
    fields.Optional("safeAreaScaleRatio", safeAreaScaleRatio);
    fields.Optional("messageComponentFadeSpeed", messageComponentFadeSpeed);
    fields.Optional("FavStarFilled", FavStarFilled);
    fields.Optional("FavStarEmpty", FavStarEmpty);

    fields.Optional("twoPlayerCoinProbability", twoPlayerCoinProbability);
    // The sign sets the direction: positive pushes away from the centre, negative draws in. The
    // range curve scales it, so a pull of -10 at a share of 0.5 gives -5 units per second.
    fields.Optional("blackholePull", blackholePull);
    fields.Optional("blackholeRange", blackholeRange);
    fields.Optional("blackholeBurstScale", blackholeBurstScale);
    fields.Optional("bombExplodeDistanceDelay", bombExplodeDistanceDelay);
    fields.Optional("teleporterTimeCurve", teleporterTimeCurve);
    fields.Optional("boostEffectDuration", boostEffectDuration);
    // Both boost curves are read by the share of the boost that is left, so they run from 1 at the
    // shot down to 0 at the end. The start of the effect is at the right end of the curve.
    fields.Optional("boostEffectCurve", boostEffectCurve);
    fields.Optional("boostEffectLeftRightCurve", boostEffectLeftRightCurve);
    fields.Optional("cannonRentryTimeOutPeriod", cannonRentryTimeOutPeriod);
    fields.Optional("cannonAirJumpTimeOut", cannonAirJumpTimeOut);
    fields.Optional("RadiusModifier", RadiusModifier);

    fields.Optional("SmoothManualCameraMove", SmoothManualCameraMove);
    fields.Optional("MaxFollowSpeedBasedOnZoomModifier", MaxFollowSpeedBasedOnZoomModifier);
    fields.Optional("newDiagonalMapping", newDiagonalMapping);
    fields.Optional("AFKThreshold", AFKThreshold);

    fields.Optional("RoundsTillSprintTip", RoundsTillSprintTip);
    fields.Optional("minSprints", minSprints);
    fields.Optional("RoundsTillRotateTip", RoundsTillRotateTip);
    fields.Optional("minRotates", minRotates);
    fields.Optional("roundsBetweenHints", roundsBetweenHints);
    fields.Optional("hintDisplayTime", hintDisplayTime);
    fields.Optional("hintMinDisplayTime", hintMinDisplayTime);

    fields.Optional("maxCharactersPerMessage", maxCharactersPerMessage);
    fields.Optional("maxVisibleMessages", maxVisibleMessages);
    fields.Optional("ChatMessagingFadeTime", ChatMessagingFadeTime);
    fields.Optional("ChatMessagingFadeSpeed", ChatMessagingFadeSpeed);
    fields.Optional("ChatMessageFontSize", ChatMessageFontSize);
    fields.Optional("emoteUIDisplayTime", emoteUIDisplayTime);
    fields.Optional("emoteUIFadeSpeed", emoteUIFadeSpeed);
    fields.Optional("MaxEmotesPerMinute", MaxEmotesPerMinute);
    fields.Optional("SteamNameHideSpeed", SteamNameHideSpeed);
    fields.Optional("NameBoxTime", NameBoxTime);

    fields.Optional("LevelFullnessScoreLimit", LevelFullnessScoreLimit);
    fields.Optional("LevelThumbnailWidth", LevelThumbnailWidth);
    fields.Optional("LevelThumbnailHeight", LevelThumbnailHeight);
    // Starts as PNG, the enumerator with value zero.
    fields.Optional("LevelThumbnailFormat", LevelThumbnailFormat);
    fields.Optional("maxLocalSnapshots", maxLocalSnapshots);
    fields.Optional("UploadLevelVersion", UploadLevelVersion);
    fields.Optional("hardCompletionRate", hardCompletionRate);
    fields.Optional("mediumCompletionRate", mediumCompletionRate);

    fields.Optional("DebugOutsideEditor", DebugOutsideEditor);
    fields.Optional("DebugLaunchArgs", DebugLaunchArgs);
    fields.Optional("DebugStutterAmount", DebugStutterAmount);
    fields.Optional("IgnoreSaveFileInEditor", IgnoreSaveFileInEditor);
    fields.Optional("SaveDebugXML", SaveDebugXML);
    fields.Optional("useSecondarySaveFile", useSecondarySaveFile);
    // A separate switch, so the template can stay filled in while the override is off. The
    // position below has its own switch for the same reason, since 0 alone could not tell "unset"
    // from a real position.
    fields.Optional("UseDebugUnlock", UseDebugUnlock);
    fields.Optional("DebugUnlock", DebugUnlock);
    fields.Optional("UseDebugUnlockPosition", UseDebugUnlockPosition);
    fields.Optional("DebugUnlockPosition", DebugUnlockPosition);
    fields.Optional("forcedControllerVisual", forcedControllerVisual);
    fields.Optional("forcedControllerType", forcedControllerType);
    fields.Optional("RudErozevBuild", RudErozevBuild);
}

}  // namespace brambleton
