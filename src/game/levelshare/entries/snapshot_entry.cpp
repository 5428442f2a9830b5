/*
 * Shows one level in a list: its name, code, favourite star, thumbnail, two info lines and a tip
 * that is filled when first shown. Initialize stores the level's record and then feeds the rest
 * from it: SetCode picks the code text and requests a picture, and PopulateInfoLine follows the
 * computer's current filter. The picture returns through a callback tied to the newest request,
 * and ShowThumbnail starts a fade that OnUpdate steps and OnDisable cuts short. The tip is built
 * from the same record and then kept, so ClearTip has to run before it can show another level.
 */
#include "game/levelshare/entries/snapshot_entry.h"

#include "engine/assets/counted_text.h"
#include "engine/assets/localization.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/util/object_helpers.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/widgets/text_widgets.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

constexpr Color MissingColor{1, 0, 0, 0.5f};
constexpr Color MissingBackgroundColor{1, 0, 0, 0.2f};
constexpr float FadeSeconds = 0.25f;
constexpr int64_t MillisecondsPerSecond = 1000;
constexpr std::string_view FullWidthColon = "\xEF\xBC\x9A";

// Accepts null, so optional parts can be passed without a test. It switches the whole object that
// the component sits on, not just the component.
void SetShown(const Component* component, bool shown) {
    if (component) component->GetObject().SetActive(shown);
}

std::string LevelTypeText(LevelTypes type) {
    switch (type) {
        case LevelTypes::Versus: return Localization::Translate("InLobby/PartyText");
        case LevelTypes::Challenge: return Localization::Translate("InLobby/ChallengeModeButtonText");
        default: return "";
    }
}

std::string PlayCountText(int playCount) {
    return Localization::Translate("UndergroundComputer/Stats/Played") + " " + std::to_string(playCount) + " " +
           Localization::TranslateCount("UndergroundComputer/Stats/PlayedTime", "UndergroundComputer/Stats/PlayedTimes",
                                        playCount);
}

// Measures against the list's last refresh, not the present moment, so entries filled from the
// same refresh agree. Both times are in milliseconds and the division drops the rest: a refresh at
// 90500 and a timestamp of 30000 give 60 seconds.
std::string AgeText(int64_t timestamp) {
    return UndergroundComputer::TimeToString((UndergroundComputer::lastRefreshTimestamp - timestamp) /
                                             MillisecondsPerSecond);
}

}  // namespace

REGISTER_COMPONENT(SnapshotEntry);

// The required parts are used without a null test in several methods, while the optional ones are
// tested before use. Making a required part optional means adding those tests.
void SnapshotEntry::Describe(Fields& fields) {
    fields.Optional("inputField", inputField);
    fields.Required("levelNameText", levelNameText);
    fields.Required("codeText", codeText);
    fields.Optional("backgroundImage", backgroundImage);
    fields.Optional("faveStar", faveStar);
    fields.Optional("faveStarBack", faveStarBack);
    fields.Optional("thumbnailImage", thumbnailImage);
    fields.Required("spinnyLoadingThing", spinnyLoadingThing);
    fields.Optional("publicMark", publicMark);
    fields.Optional("hasModsMark", hasModsMark);
    fields.Optional("reportCount", reportCount);
    fields.Optional("infoLine1", infoLine1);
    fields.Optional("nameTag1", nameTag1);
    fields.Optional("infoLine2", infoLine2);
    fields.Optional("nameTag2", nameTag2);
    fields.Optional("canvasGroup", canvasGroup);
    fields.Optional("tipLevelNameText", tipLevelNameText);
    fields.Optional("tip", tip);
    fields.Optional("tipNameTagLine", tipNameTagLine);
    fields.Optional("tipNameTag", tipNameTag);
    fields.Optional("tipInfoLineContainer", tipInfoLineContainer);
    fields.Optional("tipTextInfoLineTemplate", tipTextInfoLineTemplate);
}

void SnapshotEntry::OnCreate() {
    if (inputField) {
        inputField->SetEnabled(false);
        if (Ref<Label> text = inputField->GetLabel()) text->SetEnabled(false);
    }
    SetShown(thumbnailImage, false);
    spinnyLoadingThing->SetActive(false);
}

void SnapshotEntry::OnStart() {
    if (tip) tip->SetActive(false);
    // Made while the book runs, an entry joins the page that it lies on, which shows it, and lets cursors pick it,
    // only while it is open. The tip stays out of that: it shows only under a cursor.
    if (const Ref<InventoryPage> page = FindInParents<InventoryPage>()) page->AddInstantiatedElements(GetObject());
}

void SnapshotEntry::OnUpdate() {
    // Step returns false once the fade has ended, and the routine is then dropped. A routine that
    // is set therefore means a fade in progress, which OnDisable relies on.
    if (fadeRoutine && !fadeRoutine.Step()) fadeRoutine = Routine();
}

// A fade that is cut off would leave the entry partly transparent when it is shown again, so it
// jumps to full alpha.
void SnapshotEntry::OnDisable() {
    if (!fadeRoutine) return;
    fadeRoutine = Routine();
    SetFadeAlpha(1);
}

std::string SnapshotEntry::SnapshotName() const {
    // The label's text wins over internalName, so after SetInfoInternal, which leaves the label
    // alone, this still returns the name on display.
    return levelNameText ? levelNameText->Text() : internalName;
}

// The order matters: SetCode and PopulateInfoLine read featuredLevelData, and for a level without
// a code SetCode looks up the picture by SnapshotName, which reads the label. The record and the
// label's text are therefore set first.
void SnapshotEntry::Initialize(const FeaturedLevelData& data, bool showPublishedMark) {
    featuredLevelData = data;
    code = data.code;
    internalName = data.name.value_or("");
    levelNameText->SetText(internalName);
    if (inputField) {
        inputField->SetText(internalName);
        inputField->interactable = false;
        inputField->SetEnabled(false);
        if (Ref<Label> text = inputField->GetLabel()) text->SetEnabled(false);
    }

    SetCode(code, false);

    const bool favourite =
        StatTracker::Instance().GetSaveFileDataForMainUser().IsFavorite(internalName, code.value_or(""));
    SetShown(faveStar, favourite);
    SetShown(faveStarBack, favourite);

    SetShown(publicMark, showPublishedMark);
    SetShown(hasModsMark, data.hasMods);
    levelType = data.levelType;

    const UndergroundComputer* computer = PickableBuildButton::undergroundComputer;
    if (!computer) {
        Log::Error("Couldn't locate underground computer or underground filter!");
        PopulateInfoLine(infoLine1, nameTag1, InfoLineTypes::None);
        PopulateInfoLine(infoLine2, nameTag2, InfoLineTypes::None);
        return;
    }
    PopulateInfoLine(infoLine1, nameTag1, computer->currentFilter.infoLine1);
    PopulateInfoLine(infoLine2, nameTag2, computer->currentFilter.infoLine2);
}

void SnapshotEntry::SetCode(std::optional<std::string> newCode, bool isLocal) {
    // An empty code is stored as no code, so the tests below need only ask whether there is one.
    // The parameter is taken by value, which lets Initialize pass the member itself.
    code = newCode && !newCode->empty() ? std::move(newCode) : std::nullopt;
    local = isLocal;
    if (codeText) {
        codeText->SetText(code    ? GameSparksQuery::GetFormattedSnapshotCode(*code)
                          : local ? Localization::Translate("Snapshot/LocalSaveIndicator")
                                  : std::string());
    }

    if (thumbnailImage && !featuredLevelData.archived) {
        spinnyLoadingThing->SetActive(true);
        const std::string recordName = featuredLevelData.name.value_or("");
        LevelThumbnailCache& cache = LevelThumbnailCache::Instance();
        if (!code) {
            // A name that could lead out of the thumbnails' folder, or onto another save's picture, has none.
            const std::string saveName = SnapshotName();
            // Made even when the name is refused: creating the callback replaces the awaited hash,
            // so a late answer for an earlier level is dropped. Calling it with an empty image
            // then hides the old picture and the spinner the usual way.
            LevelThumbnailCache::Callback found = GetOnThumbnailFound(recordName);
            if (IsSafeLevelFileName(saveName)) {
                cache.LoadLocalSaveThumbnail(saveName, std::move(found));
            } else {
                found(Image());
            }
        } else {
            cache.LoadThumbnailFromCloud(*code, GetOnThumbnailFound(*code + recordName));
        }
    }

    if (reportCount) {
        const GameSparksManager* backEnd = GameSparksManager::Instance();
        const bool shown = backEnd && backEnd->MainUserIsAdmin() && featuredLevelData.numReports > 0;
        SetShown(reportCount, shown);
        if (shown) reportCount->SetText(std::to_string(featuredLevelData.numReports));
    }
}

// Changes the stored values only: label, code text and thumbnail stay as they are. Unlike SetCode,
// it keeps an empty code as given.
void SnapshotEntry::SetInfoInternal(std::optional<std::string> newCode, std::string newInternalName, bool isLocal) {
    code = std::move(newCode);
    internalName = std::move(newInternalName);
    local = isLocal;
}

// Only the newest request may deliver. If "A" is requested and then "B", the answer for "A" finds
// "B" awaited and is ignored. The reference to the entry is tested first, since the entry may be
// gone when the picture arrives.
LevelThumbnailCache::Callback SnapshotEntry::GetOnThumbnailFound(std::string hash) {
    waitingForThumbnailHash = hash;
    return [entry = Ref<SnapshotEntry>(this), hash](const Image& picture) {
        if (!entry || entry->waitingForThumbnailHash != hash) return;
        entry->ShowThumbnail(picture);
    };
}

// An empty image means that no picture was found: the thumbnail is hidden, but the spinner still
// stops and the entry still fades in. An entry that is not active gets full alpha at once, with no
// fade.
void SnapshotEntry::ShowThumbnail(const Image& picture) {
    const bool activeInScene = GetObject().IsActive();
    if (thumbnailImage) {
        if (picture) {
            LevelThumbnailCache::Instance().AddTextureUser(picture, *this);
            thumbnailImage->SetImage(picture);
            // A page that was cleared left it switched off; it shows again as the rest of the entry does, which a
            // page that is turned away has switched off.
            thumbnailImage->SetEnabled(levelNameText->IsEnabled());
            SetShown(thumbnailImage, true);
            if (!activeInScene) {
                thumbnailImage->color = Color::White;
                SetFadeAlpha(1);
            }
        } else {
            thumbnailImage->SetImage(Image());
            SetShown(thumbnailImage, false);
        }
    }
    spinnyLoadingThing->SetActive(false);
    if (!activeInScene) {
        SetFadeAlpha(1);
        return;
    }
    fadeRoutine = FadeInImage(FadeSeconds);
    // The first step is taken here, not at the next OnUpdate, so the entry is already transparent
    // when this returns.
    if (!fadeRoutine.Step()) fadeRoutine = Routine();
}

Routine SnapshotEntry::FadeInImage(float time) {
    SetFadeAlpha(0);
    float timer = 0;
    while (true) {
        co_await NextFrame();
        timer += Time::UnscaledDelta();
        // Leaving before the division keeps alpha below 1 inside the loop and avoids dividing by
        // zero when time is 0. With a time of 0.25, 0.1 seconds give an alpha of 0.4. Unscaled
        // time keeps the fade independent of the game's time scale.
        if (timer >= time) break;
        SetFadeAlpha(timer / time);
    }
    SetFadeAlpha(1);
}

void SnapshotEntry::SetFadeAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

// SetCode writes codeText too, so this has to come after it for the "!!!" to stay.
void SnapshotEntry::MarkFileMissing() {
    levelNameText->color = MissingColor;
    codeText->color = MissingColor;
    codeText->SetText("!!!");
    if (faveStar) faveStar->color = MissingColor;
    if (inputField) {
        if (Ref<Label> text = inputField->GetLabel()) text->color = MissingColor;
    }
    if (backgroundImage) backgroundImage->color = MissingBackgroundColor;
}

// Hides both parts first, so the switch only turns on what has something to say. Author uses the
// name tag and the other types use the label; a timestamp below 1 or the type Any leaves the line
// hidden.
void SnapshotEntry::PopulateInfoLine(Label* infoLine, UGCNameTag* nameTag, InfoLineTypes infoLineType) {
    SetShown(infoLine, false);
    SetShown(nameTag, false);
    const auto showText = [infoLine](const std::string& text) {
        if (!infoLine) return;
        infoLine->SetText(text);
        SetShown(infoLine, true);
    };

    const FeaturedLevelData& record = featuredLevelData;
    switch (infoLineType) {
        case InfoLineTypes::None: break;
        case InfoLineTypes::Author:
            if (!nameTag) break;
            SetShown(nameTag, true);
            if (record.isLocal) {
                nameTag->Clear();
            } else {
                nameTag->InitializeAsync(record);
            }
            break;
        case InfoLineTypes::TimeSinceCreation:
            if (record.timestamp >= 1) showText(AgeText(record.timestamp));
            break;
        case InfoLineTypes::LevelType:
            if (record.levelType != LevelTypes::Any) showText(LevelTypeText(record.levelType));
            break;
        case InfoLineTypes::Difficulty: showText(record.DifficultyString()); break;
        case InfoLineTypes::Points:
            showText(Localization::TranslateCount("UndergroundComputer/Stats/LevelPointsSingular",
                                                  "UndergroundComputer/Stats/LevelPointsPlural", record.rating));
            break;
        case InfoLineTypes::PlayCount: showText(PlayCountText(record.playCount)); break;
    }
}

void SnapshotEntry::OnShowTip(bool show) {
    if (tip) tip->SetActive(show);
    // The first showing builds the tip and later ones reuse it until ClearTip resets the flag.
    if (show && !tipInitialized) BuildTip();
    const bool withAuthor = show && !featuredLevelData.isLocal;
    if (tipNameTagLine && tipNameTagLine->IsActiveSelf() != withAuthor) tipNameTagLine->SetActive(withAuthor);
}

void SnapshotEntry::BuildTip() {
    // Set before the early return for local levels, so their short tip counts as built and its
    // lines are not added again at the next showing.
    tipInitialized = true;
    const FeaturedLevelData& record = featuredLevelData;
    if (tipLevelNameText) tipLevelNameText->SetText(record.name.value_or(""));
    if (record.levelType != LevelTypes::Any) {
        AddTipInfoLine(Localization::Translate("UndergroundComputer/Type"), LevelTypeText(record.levelType));
    }
    if (record.isLocal) {
        if (tipNameTag) tipNameTag->Clear();
        return;
    }

    if (tipNameTag) {
        tipNameTag->InitializeAsync(record);
        if (PickableButton* button = Find<PickableButton>()) {
            button->AddTipElement(*tipNameTag->usernameText);
            if (tipNameTag->PSNVerifiedIcon) button->AddTipElement(*tipNameTag->PSNVerifiedIcon);
            if (tipNameTag->BRTNetIcon) button->AddTipElement(*tipNameTag->BRTNetIcon);
        }
    }

    // Without attempts a single "no data" line stands in for the three statistics, and no
    // percentages are asked for.
    if (record.attempts < 1) {
        AddTipInfoLine(Localization::Translate("UndergroundComputer/Stats/CompletedNoData"), "");
    } else {
        AddStatisticLine(
            Localization::Translate("UndergroundComputer/Stats/CompletedBy", record.CompletionPercentage()));
        AddStatisticLine(Localization::Translate("UndergroundComputer/Stats/Attempts", record.attempts));
        AddStatisticLine(Localization::Translate("UndergroundComputer/Stats/Successes", record.successes,
                                                 record.SuccessFailurePercentage()));
    }

    AddTipInfoLine(Localization::Translate("UndergroundComputer/Stats/Played"),
                   std::to_string(record.playCount) + " " +
                       Localization::Translate(record.playCount == 1 ? "UndergroundComputer/Stats/PlayedTime"
                                                                     : "UndergroundComputer/Stats/PlayedTimes"));
    if (record.isPublished) {
        AddTipInfoLine(Localization::Translate("UndergroundComputer/Stats/Published"),
                       record.timestamp < 1 ? "???" : AgeText(record.timestamp));
    } else {
        AddTipInfoLine(Localization::Translate("UndergroundComputer/Stats/Unpublished"), "");
    }
    AddTipInfoLine(Localization::Translate("UndergroundComputer/Stats/RatingHeading"), std::to_string(record.rating));
}

// The translated text holds label and value together, so it is split at its colon. A translation
// without a colon adds no line.
void SnapshotEntry::AddStatisticLine(const std::string& formatted) {
    if (const auto parts = SplitAtColon(formatted)) AddTipInfoLine(parts->first, parts->second);
}

void SnapshotEntry::AddTipInfoLine(const std::string& key, const std::string& value) {
    if (!tipInfoLineContainer || !tipTextInfoLineTemplate) return;
    const Ref<TipInfoLine> line = Util_SceneObject::AddTemplateAsChild(*tipInfoLineContainer, tipTextInfoLineTemplate);
    line->keyText->SetText(key);
    line->valueText->SetText(value);
    if (PickableButton* button = Find<PickableButton>()) {
        button->AddTipElement(*line->keyText);
        button->AddTipElement(*line->valueText);
    }
}

// Splits at the first colon, which stays with the key, as does any blank after it with the value:
// "Attempts: 12" gives "Attempts:" and " 12". The full-width colon is tried only when there is no
// ASCII one; it takes three bytes, so width keeps the cut from falling inside the character.
std::optional<std::pair<std::string, std::string>> SnapshotEntry::SplitAtColon(std::string_view input) {
    size_t colon = input.find(':');
    size_t width = 1;
    if (colon == std::string_view::npos) {
        colon = input.find(FullWidthColon);
        width = FullWidthColon.size();
    }
    if (colon == std::string_view::npos) return std::nullopt;
    return std::pair{std::string(input.substr(0, colon + width)), std::string(input.substr(colon + width))};
}

// Undoes BuildTip so that the next showing starts afresh. The name tag outlives the lines, so its
// elements are taken off the button one by one; BuildTip adds them again. The lines are destroyed
// before ResetTipElements, which can then drop them.
void SnapshotEntry::ClearTip() {
    tipInitialized = false;
    if (tipInfoLineContainer) Util_Transform::DestroyAllChildren(*tipInfoLineContainer);
    PickableButton* button = Find<PickableButton>();
    if (button) {
        button->ShowTip(false);
        if (tipNameTag) {
            button->RemoveTipElement(*tipNameTag->usernameText);
            if (tipNameTag->PSNVerifiedIcon) button->RemoveTipElement(*tipNameTag->PSNVerifiedIcon);
            if (tipNameTag->BRTNetIcon) button->RemoveTipElement(*tipNameTag->BRTNetIcon);
        }
        // The lines just destroyed go with the rest of what no longer exists, so a page turned many times keeps
        // only the tip it shows.
        button->ResetTipElements();
    }
    if (tip) tip->SetActive(false);
}

}  // namespace brambleton
