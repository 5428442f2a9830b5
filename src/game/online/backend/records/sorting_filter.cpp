/*
 * Ties the text keys of a list's description to the filter's members, so that a level list can be
 * set up from data.
 */
#include "game/online/backend/records/sorting_filter.h"

#include "engine/assets/fields.h"

namespace brambleton {

// The keys are part of the data's format: a renamed member must keep its old key here, and a new
// member cannot be set from data until it has a line.
void SortingFilter::Describe(Fields& fields) {
    fields.Optional("filterType", filterType);
    fields.Optional("sortBy", sortBy);
    fields.Optional("descending", descending);
    fields.Optional("levelType", levelType);
    fields.Optional("restrictToUserId", restrictToUserId);
    fields.Optional("restrictToGSID", restrictToGSID);
    fields.Optional("allowUnpublished", allowUnpublished);
    fields.Optional("cutoffDays", cutoffDays);
    fields.Optional("codeList", codeList);
    fields.Optional("lowerDifficultyBound", lowerDifficultyBound);
    fields.Optional("upperDifficultyBound", upperDifficultyBound);
    fields.Optional("searchTerms", searchTerms);
    fields.Optional("infoLine1", infoLine1);
    fields.Optional("infoLine2", infoLine2);
    fields.Optional("approvalStatusFilter", approvalStatusFilter);
    fields.Optional("hideAcknowledged", hideAcknowledged);
    fields.Optional("showMods", showMods);
}

}  // namespace brambleton
