/*
 * Packs the back end's account of an author into one value, and screens level names before they
 * become part of a file name.
 */
#include "game/levelshare/computer/custom_portal.h"

#include "game/levelshare/players/ugc_name_tag.h"
#include "game/online/backend/answers/gs_data.h"

namespace brambleton {

AuthorInfo AuthorInfoFromRecord(const std::string& authorID, const std::string& displayName,
                                const GSData* platformIDs) {
    return AuthorInfo{authorID, displayName, UGCNameTag::GetPlatformIDFromGSData(platformIDs).value_or(""),
                      UGCNameTag::GetPlatformFromGSData(platformIDs)};
}

// The length 3 keeps the NUL in the set: "a/b" fails, "v1.2" passes.
bool IsSafeLevelFileName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace brambleton
