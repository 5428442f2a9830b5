/*
 * Gives a query's level operations, from uploads and thumbnails to votes, reports and approval,
 * bodies that call `Pending` and read none of their arguments. Their own code sets no result or
 * error and tells no listener, so a caller learns nothing from the call itself.
 */
#include "engine/system/pending.h"
#include "game/online/backend/game_sparks_query.h"

namespace brambleton {

void GameSparksQuery::UploadStringAsFile(std::string /*fileContents*/, std::string /*uploadName*/, bool /*published*/,
                                         LevelTypes /*levelType*/, bool /*hasMods*/) {
    Pending();
}

void GameSparksQuery::UploadLevelThumbnail(std::string /*code*/, Bytes /*bytes*/) {
    Pending();
}

void GameSparksQuery::GetXmlStringFromSnapshotCode(std::string /*snapshotCode*/, bool /*incrementGetCount*/) {
    Pending();
}

void GameSparksQuery::NotifySnapshotPlayed(std::string /*inputCode*/) {
    Pending();
}

void GameSparksQuery::GetThumbnailForSnapshotCode(std::string /*snapshotCode*/) {
    Pending();
}

void GameSparksQuery::GetFeaturedLevelList(int /*fromIndex*/, int /*numDisplay*/, SortingFilter /*sortingFilter*/) {
    Pending();
}

void GameSparksQuery::SetLevelPublishStatus(std::string /*code*/, bool /*published*/, LevelTypes /*levelType*/) {
    Pending();
}

void GameSparksQuery::GetLevelPublishStatus(std::string /*code*/) {
    Pending();
}

void GameSparksQuery::CastLevelVote(std::string /*code*/, int /*vote*/) {
    Pending();
}

void GameSparksQuery::GetMyLevelReport(std::string /*code*/) {
    Pending();
}

void GameSparksQuery::SubmitLevelReport(std::string /*code*/, int /*reportReason*/, std::string /*reportComment*/,
                                        bool /*deleteReport*/) {
    Pending();
}

void GameSparksQuery::GetMyLevelRating(std::string /*code*/) {
    Pending();
}

void GameSparksQuery::GetLevelInfo(std::vector<std::string> /*codeList*/) {
    Pending();
}

void GameSparksQuery::SetLevelApprovalStatus(std::string /*code*/, int /*approvalStatus*/) {
    Pending();
}

void GameSparksQuery::GetLevelReports(std::string /*code*/) {
    Pending();
}

// The `co_return` makes this a coroutine; without it the body would have to build and return a
// `Routine` itself. The four delegates are unnamed and never called, so no upload data is asked
// for and no result data is filled in.
Routine GameSparksQuery::DoUploadFileFromBytes(Bytes, std::string, std::string, uploadURLDelegate, uploadDataDelegate,
                                               uploadErrorDelegate, resultDataDelegate) {
    Pending();
    co_return;
}

}  // namespace brambleton
