/*
 * Fetches shared levels, their thumbnails, lists, ratings and reports, and sends votes and status
 * changes. The two downloads are coroutines that first ask the backend for a link and then fetch
 * the file from it, stopping at the first step that fails. The other reading queries pair a send
 * lambda with a read lambda and pass them through Ask or AskAboutCode to Start. Readers put their
 * values in ResultData and their failures in error, both members of the query. Lists are put into
 * the requested order by OrderedRecords, which matches codes in sanitized form.
 */
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/queries/game_sparks_query_answers.h"
#include "game/online/backend/queries/shared_level_files.h"
#include "game/online/http/http_request.h"

namespace brambleton {

namespace {

constexpr std::string_view levelFolder = "uploadedLevels";
constexpr std::string_view thumbnailFolder = "thumbnails";

std::string BadCodeText(const std::string& code) {
    return "Supplied snapshot code seems invalid (" + code + ")";
}

/// By name, or as the number of one; anything else is `Any`.
LevelTypes ParseLevelType(const std::optional<std::string>& text) {
    // A missing type is treated like an unknown one. The level download relies on this for
    // archived levels, whose type is not read.
    if (!text) return LevelTypes::Any;
    for (LevelTypes type : {LevelTypes::Versus, LevelTypes::Challenge, LevelTypes::Any}) {
        // The comparison is exact, including letter case and spaces, and the number must be
        // written just as to_string writes it, so "01" does not match type 1.
        if (*text == LevelTypeName(type) || *text == std::to_string(static_cast<int>(type))) return type;
    }
    return LevelTypes::Any;
}

/// The records of a list answer, in the order of `codes` when that is not empty. Codes are compared as codes, so a
/// listed "abcd-1234" finds the record of ABCD1234.
std::vector<FeaturedLevelData> OrderedRecords(const std::vector<GSData>& records, const std::vector<std::string>& codes,
                                              std::string_view logPrefix) {
    std::vector<FeaturedLevelData> ordered;
    // An empty code list means "no order given" and lets all records through. A caller for whom it
    // means "nothing asked for" has to handle that itself, as GetLevelInfo does.
    if (codes.empty()) {
        for (const GSData& record : records) ordered.emplace_back(&record);
        return ordered;
    }
    // Text that is no valid code is compared as it stands, so two odd entries still match when
    // they are identical.
    auto key = [](std::string_view code) {
        return GameSparksQuery::SanitizeSnapshotCode(code).value_or(std::string(code));
    };
    // The codes drive the loop, which decides the output: a code listed twice yields its record
    // twice, a record that is not listed is dropped, and a code without a record is logged and
    // skipped. The result can thus be shorter than codes, and positions in the two need not line
    // up.
    for (const std::string& code : codes) {
        const auto found = std::ranges::find_if(
            records, [&](const GSData& record) { return key(record.GetString("code").value_or("")) == key(code); });
        if (found == records.end()) {
            Log::Info("{}: No result returned for code: {}", logPrefix, code);
            continue;
        }
        ordered.emplace_back(&*found);
    }
    return ordered;
}

std::string FilterName(const SortingFilter& filter) {
    // Indexed by the number of the filter type, so the order here must follow FilterTypes. A new
    // filter type needs its name at the matching place.
    static constexpr std::string_view names[] = {"Featured", "Trending", "Sorted", "Local", "Recent", "Favourites"};
    // A negative number turns into a huge size_t, so the one bound check below catches both ends
    // and gives "Unknown".
    const auto index = static_cast<size_t>(filter.filterType);
    std::string name(index < std::size(names) ? names[index] : "Unknown");
    // With sortBy "rating" and descending set, the name becomes "Sorted by rating Desc.".
    if (filter.filterType == SortingFilter::FilterTypes::Sorted) {
        name += " by " + filter.sortBy + (filter.descending ? " Desc." : " Asc.");
    }
    return name;
}

}  // namespace

void GameSparksQuery::GetXmlStringFromSnapshotCode(std::string snapshotCode, bool incrementGetCount) {
    // Read from snapshotCode before the next line moves it. An invalid code still gets a name,
    // with nothing between the parentheses.
    std::string displayName = "Grab snapshot from code (" + GetFormattedSnapshotCode(snapshotCode) + ")";
    Start(LevelDownloadRoutine(std::move(snapshotCode), incrementGetCount), std::move(displayName));
}

// Works in two waits: first for the link and the level's details, then for the file. ResultData is
// filled after both have succeeded. The code is taken by value because a coroutine keeps its own
// copy of such a parameter across suspensions, whereas a reference could dangle.
Routine GameSparksQuery::LevelDownloadRoutine(std::string snapshotCode, bool incrementGetCount) {
    const std::optional<std::string> sanitized = SanitizeSnapshotCode(snapshotCode);
    if (!sanitized) {
        error = "Snapshot code input is invalid: " + snapshotCode;
        co_return;
    }
    // Carries the answer's fields from the read lambda to the code after the wait. It is shared,
    // so the handler can still write to it even if it outlives this coroutine.
    struct Link {
        std::optional<std::string> url;
        std::optional<std::string> name;
        std::optional<std::string> levelType;
        std::shared_ptr<GSData> authorInfo;
        bool archived = false;
    };
    auto link = std::make_shared<Link>();
    // Captures by reference, which holds while the coroutine's frame exists, including while it is
    // suspended in the co_await below. It must not be stored for use after that.
    auto send = [&](ResponseHandler handler) {
        sendGetLevelUploadUrlRequest(*sanitized, incrementGetCount, std::move(handler));
    };
    auto read = [this, link](const GSEventResponse& response) {
        const std::shared_ptr<GSData> scriptData =
            ReadScriptData(response, "GetLevelUploadURL", "Response had no script data", error);
        if (!scriptData) return;
        // An archived level may still be fetched; it has no author and no type.
        link->archived = scriptData->GetBoolean("archived").value_or(false);
        link->url = scriptData->GetString("url");
        link->name = scriptData->GetString("name");
        // Leaves before the check for a missing URL, so an archived level without one gets past
        // this reader without an error and is caught after the wait.
        if (link->archived) return;
        link->levelType = scriptData->GetString("levelType");
        link->authorInfo = scriptData->GetGSData("authorInfo");
        if (!link->url)
            error = "Could not parse URL and size from GetLevelUploadURL response: " + response.JSONString();
    };
    co_await Ask(send, read, "Timeout while asking for snapshot URL (");
    // The read lambda reports through error, so it has to be tested before the link is used; going
    // on would replace the precise message with the general one below.
    if (HasError()) co_return;
    // Catches the archived level whose answer had no URL; for other levels the reader has already
    // set an error.
    if (!link->url) {
        error = "No Snapshot URL was supplied.";
        co_return;
    }

    std::shared_ptr<HttpRequest> download;
    // Hands back the finished request through the pointer. If it is still null afterwards, there
    // is no file to read and the routine ends without a result.
    co_await Download(EscapeLevelLink(*link->url, levelFolder, true), "Timeout while trying to download snapshot (",
                      "Error downloading snapshot from URL: ", &download);
    if (!download) co_return;

    DebugLog("Successfully grabbed snapshot data:\n" + download->Text());
    // Done after the download, so a code whose file could not be fetched is not added to the
    // recent ones. Without a SharedLevelFiles object the step is skipped and the download still
    // counts.
    if (SharedLevelFiles* files = SharedLevelFiles::Find()) {
        files->AddRecentDownloadedCode(GetFormattedSnapshotCode(*sanitized), link->name.value_or(""));
    }
    ResultMap& result = ResultData.emplace();
    result["bytes"] = download->Body();
    // The name and the author are left out when unknown, so callers must test for those keys;
    // "bytes", "archived" and "levelType" are there after a successful download.
    if (link->name) result["name"] = *link->name;
    result["archived"] = link->archived;
    if (link->authorInfo) result["authorInfo"] = link->authorInfo;
    // For an archived level no type was read, so this stores LevelTypes::Any.
    result["levelType"] = ParseLevelType(link->levelType);
}

void GameSparksQuery::NotifySnapshotPlayed(std::string inputCode) {
    std::string displayName = "Notify snapshot played (" + GetFormattedSnapshotCode(inputCode) + ")";
    Start(NotifyPlayedRoutine(std::move(inputCode)), std::move(displayName));
}

// Reports that a level was played and waits for the acknowledgement. Success stores no result; a
// refusal shows up in error.
Routine GameSparksQuery::NotifyPlayedRoutine(std::string inputCode) {
    const std::optional<std::string> sanitized = SanitizeSnapshotCode(inputCode);
    if (!sanitized) {
        error = "Snapshot code input is invalid: " + inputCode;
        co_return;
    }
    auto wait = std::make_shared<Wait>();
    // Set before the request is sent. If the answer arrived during the send call and the flag were
    // set afterwards, the loop below would wait for an answer that had already come.
    wait->waiting = true;
    sendNotifySnapshotPlayedRequest(
        *sanitized, Guarded([this, wait, code = *sanitized](const GSEventResponse& response) {
            // Cleared before the answer is examined, so the early return on errors ends the wait
            // too.
            wait->waiting = false;
            if (response.HasErrors()) {
                error = "Error in NotifySnapshotPlayed response: " + response.JSONString();
                return;
            }
            DebugLog("NotifySnapshotPlayed for code " + GetFormattedSnapshotCode(code) + " acknowledged successfully.");
        }));
    // Without a time limit: only the answer or a purge ends it.
    while (wait->waiting) co_await NextFrame();
}

void GameSparksQuery::GetThumbnailForSnapshotCode(std::string snapshotCode) {
    std::string displayName = "Grab thumbnail from code (" + GetFormattedSnapshotCode(snapshotCode) + ")";
    Start(ThumbnailDownloadRoutine(std::move(snapshotCode)), std::move(displayName));
}

// Follows the same two steps as LevelDownloadRoutine, but an archived level is an error here and
// the result holds just the image bytes.
Routine GameSparksQuery::ThumbnailDownloadRoutine(std::string snapshotCode) {
    const std::optional<std::string> sanitized = SanitizeSnapshotCode(snapshotCode);
    if (!sanitized) {
        error = "Snapshot code input is invalid: " + snapshotCode;
        co_return;
    }
    // The outer pointer is shared with the read lambda; the inner optional stays empty until a URL
    // has been read.
    auto url = std::make_shared<std::optional<std::string>>();
    auto send = [&](ResponseHandler handler) { sendGetLevelThumbnailUrlRequest(*sanitized, std::move(handler)); };
    auto read = [this, url](const GSEventResponse& response) {
        if (response.HasErrors()) {
            error = "Error in GetLevelThumbnailUrl response: " + response.JSONString();
            return;
        }
        const std::shared_ptr<GSData> scriptData = response.ScriptData();
        // Sets no error at this point; the URL stays empty and the check after the wait reports
        // it.
        if (!scriptData) return;
        // The order matters: the script's own error text wins over the archived notice, and a
        // missing URL is reported when neither applies.
        if (std::string problem = scriptData->GetString("error").value_or(""); !problem.empty()) {
            error = "GetLevelThumbnailUrl returned this error : " + problem;
        } else if (scriptData->GetBoolean("archived").value_or(false)) {
            error = "This level is archived -- no thumbnail!";
        } else if (!(*url = scriptData->GetString("url"))) {
            error = "Could not parse URL and size from GetLevelThumbnailUrl response: " + response.JSONString();
        }
    };
    co_await Ask(send, read, "Timeout while asking for thumbnail URL (");
    if (HasError()) co_return;
    if (!*url) {
        error = "No thumbnail URL was supplied.";
        co_return;
    }

    std::shared_ptr<HttpRequest> download;
    // The double dereference goes through the shared pointer and then the optional, which the
    // check above has shown to hold a value.
    co_await Download(EscapeLevelLink(**url, thumbnailFolder, false), "Timeout while trying to download thumbnail (",
                      "Error downloading thumbnail from URL: ", &download);
    if (!download) co_return;
    DebugLog("Successfully grabbed thumbnail data");
    ResultData = ResultMap{{"bytes", download->Body()}};
}

void GameSparksQuery::GetFeaturedLevelList(int fromIndex, int numDisplay, SortingFilter sortingFilter) {
    std::string displayName = fmt::format("Get Featured Level List ({} starting from #{}, filter: {})", numDisplay,
                                          fromIndex, FilterName(sortingFilter));
    GSRequestData codeListObject;
    // The codes are wrapped in an object under "list", since the request takes them as data and
    // not as a plain vector.
    codeListObject.AddStringList("list", sortingFilter.codeList);
    // Copies the filter instead of moving it, because the read lambda below needs its code list as
    // well.
    auto send = [this, fromIndex, numDisplay, sortingFilter, codeListObject](ResponseHandler handler) {
        sendGetLevelListRequest(sortingFilter, fromIndex, numDisplay, codeListObject, std::move(handler));
    };
    auto read = [this, codes = sortingFilter.codeList](const GSEventResponse& response) {
        if (response.HasErrors()) {
            error = "Error in GetLevelList response: " + response.JSONString();
            return;
        }
        // An answer without script data or records lists nothing.
        const GSData scriptData = response.ScriptData() ? *response.ScriptData() : GSData();
        // Any answer without errors produces a result, so an empty list reads as success with
        // counts of 0.
        ResultMap& result = ResultData.emplace();
        result["totalEntries"] = scriptData.GetInt("totalEntries").value_or(0);
        result["returnedEntries"] = scriptData.GetInt("returnedEntries").value_or(0);
        result["firstEntryIndex"] = scriptData.GetInt("firstEntryIndex").value_or(0);
        result["date"] = scriptData.GetLong("date").value_or(0);
        // The backend's order comes first. If "orderedCodeList" is missing or empty, the filter's
        // own codes decide, and if those are empty too, the records stay as received. An answer
        // with records A, B and the order B, A is stored as B, A.
        const std::vector<std::string> ordered = scriptData.GetStringList("orderedCodeList").value_or(codes);
        result["records"] = OrderedRecords(scriptData.GetGSDataList("records").value_or(std::vector<GSData>{}),
                                           ordered.empty() ? codes : ordered, "GetFeaturedLevelList");
    };
    Start(Ask(std::move(send), std::move(read), "Timeout while grabbing level list ("), std::move(displayName));
}

// Looks up a known set of codes, without paging. Codes that have no record are logged by
// OrderedRecords and left out of the result.
void GameSparksQuery::GetLevelInfo(std::vector<std::string> codeList) {
    std::string displayName = fmt::format("Get level info ({} codes)", codeList.size());
    GSRequestData codeListObject;
    codeListObject.AddStringList("list", codeList);
    auto send = [this, codeListObject](ResponseHandler handler) {
        sendGetLevelInfoRequest(codeListObject, std::move(handler));
    };
    auto read = [this, codeList](const GSEventResponse& response) {
        if (response.HasErrors()) {
            error = "Error in GetLevelInfo response: " + response.JSONString();
            return;
        }
        const GSData scriptData = response.ScriptData() ? *response.ScriptData() : GSData();
        ResultMap& result = ResultData.emplace();
        result["date"] = scriptData.GetLong("date").value_or(0);
        // Only the codes asked for, in the order asked.
        const std::vector<GSData> records = scriptData.GetGSDataList("records").value_or(std::vector<GSData>{});
        // The empty list is handled apart because OrderedRecords would return all records for it,
        // whereas asking for no codes must give none.
        result["records"] =
            codeList.empty() ? std::vector<FeaturedLevelData>{} : OrderedRecords(records, codeList, "GetLevelInfo");
    };
    Start(Ask(std::move(send), std::move(read), "Timeout while grabbing level info ("), std::move(displayName));
}

// The category is sent by name and not by number, the published flag as 1 or 0, and the code as
// given, without sanitizing.
void GameSparksQuery::SetLevelPublishStatus(std::string code, bool published, LevelTypes levelType) {
    SendSimpleRequest("setLevelPublishStatus",
                      {{"code", std::move(code)},
                       {"published", published ? 1 : 0},
                       {"category", std::string(LevelTypeName(levelType))}},
                      false);
}

void GameSparksQuery::GetLevelPublishStatus(std::string code) {
    std::string displayName = "Get Level Publish Status (" + GetFormattedSnapshotCode(code) + ")";
    auto send = [this](const std::string& sanitized, ResponseHandler handler) {
        sendGetLevelPublishStatusRequest(sanitized, std::move(handler));
    };
    auto read = [this](const GSEventResponse& response) {
        if (response.HasErrors()) {
            error = "Error in GetLevelPublishStatus response: " + response.JSONString();
            return;
        }
        const GSData scriptData = response.ScriptData() ? *response.ScriptData() : GSData();
        ResultMap& result = ResultData.emplace();
        // These are stored as ints and not as bools, so a caller must read them back as ints. A
        // missing flag counts as 0.
        for (const char* key : {"published", "isOwner", "isAnonymous"})
            result[key] = scriptData.GetInt(key).value_or(0);
        // Left out when the answer has none, so "no category" stays distinct from a category with
        // an empty name.
        if (auto category = scriptData.GetString("category")) result["category"] = *category;
    };
    std::string badCode = BadCodeText(code);
    Start(AskAboutCode(std::move(code), std::move(badCode), std::move(send), std::move(read),
                       "Timeout while getting level publish status ("),
          std::move(displayName));
}

void GameSparksQuery::CastLevelVote(std::string code, int vote) {
    // The verb serves the display name alone; the request carries the vote number unchanged.
    const std::string_view verb = vote == 1 ? "Upvote" : vote == -1 ? "Downvote" : vote == 0 ? "Cancel vote for" : "";
    std::string displayName = fmt::format("{} level ({})", verb, GetFormattedSnapshotCode(code));
    auto send = [this, vote](const std::string& sanitized, ResponseHandler handler) {
        sendCastLevelVoteRequest(sanitized, vote, std::move(handler));
    };
    auto read = [this](const GSEventResponse& response) {
        // Missing script data is an error here, because the text passed for it is not empty.
        // GetMyLevelRating and GetMyLevelReport pass an empty one and let the same case end
        // quietly.
        const std::shared_ptr<GSData> scriptData =
            ReadScriptData(response, "CastLevelVote", "Response had no script data", error);
        if (!scriptData) return;
        // The fallbacks differ: a missing vote reads as 0 but a missing new rating as 1, while
        // GetMyLevelRating uses 0 for its rating.
        ResultData = ResultMap{{"myVote", scriptData->GetInt("myVote").value_or(0)},
                               {"newRating", scriptData->GetInt("newRating").value_or(1)}};
    };
    std::string badCode = BadCodeText(code);
    Start(AskAboutCode(std::move(code), std::move(badCode), std::move(send), std::move(read),
                       "Timeout while casting level vote ("),
          std::move(displayName));
}

void GameSparksQuery::GetMyLevelRating(std::string code) {
    std::string displayName = "Get my level rating (" + GetFormattedSnapshotCode(code) + ")";
    auto send = [this](const std::string& sanitized, ResponseHandler handler) {
        sendGetMyLevelRatingRequest(sanitized, std::move(handler));
    };
    auto read = [this](const GSEventResponse& response) {
        // An answer without script data leaves both error and ResultData untouched, so callers
        // must check that there is a result before reading it.
        const std::shared_ptr<GSData> scriptData = ReadScriptData(response, "GetMyLevelRating", "", error);
        if (!scriptData) return;
        ResultData = ResultMap{{"levelRating", scriptData->GetInt("levelRating").value_or(0)},
                               {"myVote", scriptData->GetInt("myVote").value_or(0)}};
    };
    std::string badCode = BadCodeText(code);
    Start(AskAboutCode(std::move(code), std::move(badCode), std::move(send), std::move(read),
                       "Timeout while retrieving my level rating ("),
          std::move(displayName));
}

void GameSparksQuery::GetMyLevelReport(std::string code) {
    std::string displayName = "Get my level report (" + GetFormattedSnapshotCode(code) + ")";
    auto send = [this](const std::string& sanitized, ResponseHandler handler) {
        sendGetMyLevelReportRequest(sanitized, std::move(handler));
    };
    auto read = [this](const GSEventResponse& response) {
        const std::shared_ptr<GSData> scriptData = ReadScriptData(response, "GetMyLevelReport", "", error);
        if (!scriptData) return;
        ResultMap& result = ResultData.emplace();
        // A reason of 0 also stands for an answer that named none, while the comment is stored
        // just when there is one.
        result["reportReason"] = scriptData->GetInt("reportReason").value_or(0);
        if (auto comment = scriptData->GetString("reportComment")) result["reportComment"] = *comment;
    };
    std::string badCode = BadCodeText(code);
    Start(AskAboutCode(std::move(code), std::move(badCode), std::move(send), std::move(read),
                       "Timeout while retrieving my level report ("),
          std::move(displayName));
}

// One request serves both filing and withdrawing a report. The reason and the comment are sent
// along even when deleteReport is set.
void GameSparksQuery::SubmitLevelReport(std::string code, int reportReason, std::string reportComment,
                                        bool deleteReport) {
    SendSimpleRequest("submitLevelReport",
                      {{"code", std::move(code)},
                       {"reason", reportReason},
                       {"comment", std::move(reportComment)},
                       {"deleteReport", deleteReport ? 1 : 0}},
                      false);
}

// Both values are handed on as they come, with no check of the code or of the status number here.
void GameSparksQuery::SetLevelApprovalStatus(std::string code, int approvalStatus) {
    SendSimpleRequest("adminSetLevelApprovalStatus", {{"code", std::move(code)}, {"approvalStatus", approvalStatus}},
                      false);
}

void GameSparksQuery::GetLevelReports(std::string code) {
    std::string displayName = "Get Level Reports (" + GetFormattedSnapshotCode(code) + ")";
    // Uses the code as typed, since this goes through Ask and not AskAboutCode. An invalid code is
    // therefore still sent, and the display name shows empty parentheses for it.
    auto send = [this, code](ResponseHandler handler) { sendAdminGetLevelReportsRequest(code, std::move(handler)); };
    auto read = [this](const GSEventResponse& response) {
        if (response.HasErrors()) {
            error = "Error in GetLevelReports response: " + response.JSONString();
            return;
        }
        const std::shared_ptr<GSData> scriptData = response.ScriptData();
        if (!scriptData) {
            error = "No scriptdata in response.";
            return;
        }
        // Filled before the records are checked, so an answer without a list leaves a result that
        // holds "date" together with an error. Test error before looking for "reports".
        ResultMap& result = ResultData.emplace();
        result["date"] = scriptData->GetLong("date").value_or(0);
        const std::optional<std::vector<GSData>> records = scriptData->GetGSDataList("records");
        if (!records) {
            error = "Could not grab records from GS data list.";
            return;
        }
        std::vector<ReportData> reports;
        // Keeps the order of the answer and skips no record: a missing reason or date becomes 0,
        // and a missing comment stays an empty optional.
        for (const GSData& record : *records) {
            reports.push_back({.reportReason = record.GetInt("reason").value_or(0),
                               .reportComment = record.GetString("comment"),
                               .timestamp = record.GetLong("date").value_or(0)});
        }
        result["reports"] = std::move(reports);
    };
    Start(Ask(std::move(send), std::move(read), "Timeout while grabbing level reports ("), std::move(displayName));
}

}  // namespace brambleton
