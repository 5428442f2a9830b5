#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"

namespace brambleton {

class AdminPanelDialog;
class FeaturedBatchEntry;
class FeaturedQuickInfoPane;
class GameSparksQuery;
class GenericButton;
class GSData;
class Label;
class PickCursor;
class ScrollArrowController;

/// The moderators' editor of featured batches, a page of their panel: named lists of level codes that the back end
/// features from their publish time on. Batches to come stand above the publish line, published ones below it.
/// Edits stay on this device until they are saved, one batch after the other.
class AdminBatchManagementDialog : public Component {
public:
    /// One batch as the back end lists it.
    struct BatchListResult {
        std::string batchID;
        std::string batchName;
        int64_t publishAfter = 0;  ///< Ticks.
    };

    void Describe(Fields& fields) override;

    void Initialize();

    /// The batches of a finished batch-list answer, in the back end's order.
    static std::vector<BatchListResult> ProcessGetBatchListResult(const GameSparksQuery& query);
    static std::vector<BatchListResult> ProcessGetBatchListResult(const std::string& error,
                                                                  const std::shared_ptr<GSData>& scriptData);

    void RefreshBatchList(std::function<void()> onFinish);
    void UpdateBatchContents(std::function<void()> onFinish);
    void ClearBatchContents();
    void ClearBatchList();
    void UpdatePublishLine();
    void UpdateFeaturedCodeListButtonBar();

    void OnClickBatch(FeaturedBatchEntry& entry);
    void OnClickCode(FeaturedBatchEntry& entry);

    void OnClickAddNewBatch(PickCursor& cursor);
    void OnClickFeaturedBatchName(PickCursor& cursor);
    void OnClickPublishAfter(PickCursor& cursor);
    void OnClickAddCode(PickCursor& cursor);
    void OnClickRemoveCode(PickCursor& cursor);
    void OnClickMoveCodeUp(PickCursor& cursor);
    void OnClickMoveCodeDown(PickCursor& cursor);
    void OnClickDeleteBatch(PickCursor& cursor);
    void OnClickSaveAll(PickCursor& cursor);
    void OnClickUpdateFeedNow(PickCursor& cursor);
    void OnScrollPlus(PickCursor& cursor);
    void OnScrollMinus(PickCursor& cursor);

    std::vector<Ref<FeaturedBatchEntry>> BatchRows() const;
    std::vector<Ref<FeaturedBatchEntry>> CodeRows() const;
    /// Where the publish line stands among the batch rows: how many rows are above it, or -1 without a line.
    int PublishLinePlace() const;
    Ref<FeaturedBatchEntry> CurrentBatch() const { return currentBatchEntry; }
    bool Saving() const { return saving; }
    bool UpdatingFeed() const { return updatingFeed; }

private:
    /// False, with the reason told, for a stored batch whose codes never arrived: saving it would wipe them.
    bool MayEdit(const FeaturedBatchEntry& batch) const;
    void SelectCode(FeaturedBatchEntry* entry);
    Ref<FeaturedBatchEntry> AddCodeRow(const std::string& code, const std::string& levelName, bool atTop);
    void OnConfirmDeleteCurrentBatch();
    void RemoveBatch(FeaturedBatchEntry& batch);
    void MoveCode(int step);
    void ShowMasked(bool busy);
    Routine DoSaveBatches(std::vector<Ref<FeaturedBatchEntry>> batches);
    Routine DoSaveBatch(Ref<FeaturedBatchEntry> batch);
    AdminPanelDialog* Panel() const;
    FeaturedQuickInfoPane* QuickInfoPane() const;

    Template<FeaturedBatchEntry> featuredBatchEntryTemplate;
    Template<Object> publishLineTemplate;
    Ref<Object> publishLine;
    Ref<Object> featuredBatchListContainer;
    Ref<Object> featuredBatchCodeListArea;
    Ref<Object> featuredBatchCodeContainer;
    Ref<Label> featuredBatchNameButtonText;
    Ref<Label> featuredBatchPublishButtonText;
    Ref<GenericButton> featuredCodeRemoveButton;
    Ref<GenericButton> featuredCodeMoveUpButton;
    Ref<GenericButton> featuredCodeMoveDownButton;
    Ref<FeaturedBatchEntry> currentBatchEntry;
    Ref<FeaturedBatchEntry> currentBatchCode;
    Ref<Object> loadingSpinner;
    Ref<ScrollArrowController> batchListScrollController;
    Ref<ScrollArrowController> codeListScrollController;
    Ref<AdminPanelDialog> adminPanelDialog;
    bool updatingFeed = false;
    bool saving = false;
};

}  // namespace brambleton
