/*
 * Asks the back end again for one level's record, writes it into the entry on screen, and decides
 * when entries carry a published mark. The answer arrives later through the query's finish
 * listener, which reports success or failure to the caller's callback. The mark is worked out from
 * the computer's current filter when the answer arrives, not when the request was sent.
 */
#include "engine/system/log.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

void UndergroundComputer::RefreshSnapshotMetadata(SnapshotEntry* snapshotEntry, std::function<void(bool)> OnRefresh) {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // These early returns do not call OnRefresh; it is called only once a query has finished.
    if (!snapshotEntry || !snapshotEntry->Code() || !backEnd) return;

    // Not the computer's own awaited query: a list that comes meanwhile is not dropped for it.
    const std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    const Ref<UndergroundComputer> self = this;
    const Ref<SnapshotEntry> entry = snapshotEntry;
    query->FinishListeners.ConnectForever([self, entry, OnRefresh](GameSparksQuery& done) {
        const auto tell = [&](bool worked) {
            if (OnRefresh) OnRefresh(worked);
        };
        if (done.HasError()) {
            Log::Warning("Could not get level info... {}", done.Error());
            return tell(false);
        }
        const auto* records = done.GetResultData<std::vector<FeaturedLevelData>>("records");
        if (!records || records->empty()) {
            Log::Warning("No records returned...");
            return tell(false);
        }
        // The computer or the entry may be gone by the time the answer comes.
        if (!self || !entry) return tell(false);
        const FeaturedLevelData& record = records->front();
        entry->Initialize(record, self->ShouldShowPublishedMark() && record.isPublished);
        tell(true);
    });
    query->GetLevelInfo({*snapshotEntry->Code()});
}

bool UndergroundComputer::ShouldShowPublishedMark() const {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    // The test for an empty restriction matters: a list with no user restriction would otherwise
    // match a main user that could not be found, and show the mark.
    const std::string mainUser = backEnd ? backEnd->MainUserGSID() : "";
    const std::string restrictedTo = currentFilter.restrictToUserId.value_or("");
    if (!restrictedTo.empty() && restrictedTo == mainUser) return true;
    if (currentFilter.filterType == SortingFilter::FilterTypes::Recent ||
        currentFilter.filterType == SortingFilter::FilterTypes::Favourites) {
        return true;
    }
    return backEnd && backEnd->MainUserIsAdmin() && currentFilter.allowUnpublished;
}

}  // namespace brambleton
