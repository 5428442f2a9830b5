#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "game/online/backend/records/featured_level_data.h"
#include "game/online/backend/records/sorting_filter.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"

namespace brambleton {

class CanvasGroup;
class Label;
class TextField;
class TipInfoLine;
class UGCNameTag;
class UiImage;

/// One level of a list on the computer, or the level that a door's slot button holds: its name, code and thumbnail,
/// whether it is a favourite, two lines of facts that the list chooses, and a tip with its statistics, which is built
/// the first time it shows.
class SnapshotEntry : public Component {
public:
    using InfoLineTypes = SortingFilter::InfoLineTypes;

    void Describe(Fields& fields) override;

    void Initialize(const FeaturedLevelData& data, bool showPublishedMark);

    /// Shows the code, or that the level is kept on this device, and asks for the thumbnail.
    void SetCode(std::optional<std::string> newCode, bool isLocal);
    void SetInfoInternal(std::optional<std::string> newCode, std::string newInternalName, bool isLocal);

    void PopulateInfoLine(Label* infoLine, UGCNameTag* nameTag, InfoLineTypes infoLineType);

    /// The tip callback of the entry's button.
    void OnShowTip(bool show);
    void AddTipInfoLine(const std::string& key, const std::string& value);

    /// The text up to and with its first colon (also the full-width one), and the rest; none without a colon.
    static std::optional<std::pair<std::string, std::string>> SplitAtColon(std::string_view input);
    void ClearTip();

    /// For a local save whose file is gone.
    void MarkFileMissing();

    /// Only the answer to the latest request counts.
    LevelThumbnailCache::Callback GetOnThumbnailFound(std::string hash);
    Routine FadeInImage(float time);

    const std::optional<std::string>& Code() const { return code; }
    bool Local() const { return local; }
    std::string SnapshotName() const;
    const std::string& UncensoredName() const { return internalName; }
    const FeaturedLevelData& LevelData() const { return featuredLevelData; }
    FeaturedLevelData& LevelData() { return featuredLevelData; }
    bool TipInitialized() const { return tipInitialized; }

    Ref<TextField> inputField;
    Ref<Label> levelNameText;
    Ref<Label> codeText;
    Ref<UiImage> backgroundImage;
    Ref<UiImage> faveStar;
    Ref<UiImage> faveStarBack;
    Ref<UiImage> thumbnailImage;
    Ref<Object> spinnyLoadingThing;
    Ref<UiImage> publicMark;
    Ref<UiImage> hasModsMark;
    Ref<Label> reportCount;
    Ref<Label> infoLine1;
    Ref<UGCNameTag> nameTag1;
    Ref<Label> infoLine2;
    Ref<UGCNameTag> nameTag2;
    Ref<CanvasGroup> canvasGroup;
    Ref<Label> tipLevelNameText;
    Ref<Object> tip;  ///< What shows while a cursor is over the entry.
    Ref<Object> tipNameTagLine;
    Ref<UGCNameTag> tipNameTag;
    Ref<Object> tipInfoLineContainer;
    Template<TipInfoLine> tipTextInfoLineTemplate;
    int indexOnCurrentPage = -1;  ///< Its slot on the page shown.
    LevelTypes levelType = LevelTypes::Any;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void ShowThumbnail(const Image& picture);
    void BuildTip();
    void AddStatisticLine(const std::string& formatted);
    void SetFadeAlpha(float alpha);

    FeaturedLevelData featuredLevelData;
    std::string internalName;  ///< As received, uncensored.
    std::optional<std::string> code;
    bool local = false;
    bool tipInitialized = false;
    Routine fadeRoutine;
    std::string waitingForThumbnailHash;
};

}  // namespace brambleton
