/*
 * Keeps the profile's lists of level codes: recent ones, favourites, codes of local saves, and
 * portal slots. Recent codes and favourites go in at the front, and adding a known one moves it
 * there instead of listing it twice. Favourites are compared by formatted code, while recent and
 * local codes are compared exactly as given. All changes stay in memory here; writing the profile
 * is left to others.
 */
#include "engine/system/log.h"
#include "game/core/types/snapshot_info.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

namespace {

// Just the code passed in is formatted, so the entries must already hold the formatted spelling.
// Names must match exactly. The `auto&` lets const and mutable lists share this search.
auto FindFavorite(auto& favorites, std::string_view name, std::string_view code) {
    std::string formatted = GameSparksQuery::GetFormattedSnapshotCode(code);
    return std::ranges::find_if(favorites,
                                [&](const auto& entry) { return entry.name == name && entry.code == formatted; });
}

SaveFileData::PortalSnapshotEntry PortalEntry(const SnapshotInfo& info) {
    return {info.snapshotName, info.code, info.levelType};
}

}  // namespace

void SaveFileData::AddRecentSnapshotCode(RecentSnapshotEntry::SnapshotType type, std::string code, std::string name) {
    Log::Info("Added recent snapshot code: {} - {} ({})", code, name, EnumName(type));
    auto& recent = recentSnapshotEntries;
    // The code alone decides, so a level that was uploaded and then downloaded has one entry, with
    // the later type.
    auto known = std::ranges::find(recent, code, &RecentSnapshotEntry::code);
    if (known != recent.end()) {
        // Already the newest, with the same type: the list stays as it is. Otherwise the old entry
        // goes and a new one is put in front, so adding B to A, B gives B, A.
        if (known == recent.begin() && known->type == type) return;
        recent.erase(known);
    }
    recent.insert(recent.begin(), {type, std::move(code), std::move(name)});
    // At most one entry is added per call, so a full list of 50 grows to 51 and loses its oldest.
    if (Count(recent) > maxCodeHistoryLength) recent.resize(maxCodeHistoryLength);
}

void SaveFileData::DeleteRecentSnapshotCode(std::string_view code) {
    auto known = std::ranges::find(recentSnapshotEntries, code, &RecentSnapshotEntry::code);
    if (known != recentSnapshotEntries.end()) {
        recentSnapshotEntries.erase(known);
    } else {
        Log::Warning("Could not remove recent snapshot code: Snapshot not found ({})", code);
    }
}

void SaveFileData::AddFavoriteSnapshotCode(std::string name, std::string_view code) {
    FavoriteSnapshotEntry entry{std::move(name), GameSparksQuery::GetFormattedSnapshotCode(code)};
    // `FindFavorite` formats this code a second time, so formatting must leave a formatted code
    // unchanged, or the old entry would not be found and would stay as a duplicate.
    auto known = FindFavorite(favoriteSnapshots, entry.name, entry.code);
    if (known != favoriteSnapshots.end()) favoriteSnapshots.erase(known);
    favoriteSnapshots.insert(favoriteSnapshots.begin(), std::move(entry));
}

void SaveFileData::RemoveFavoriteSnapshotCode(std::string_view name, std::string_view code) {
    auto known = FindFavorite(favoriteSnapshots, name, code);
    if (known != favoriteSnapshots.end()) {
        favoriteSnapshots.erase(known);
    } else {
        Log::Warning("Could not remove favorite snapshot code: Snapshot not found ({} - {})",
                     GameSparksQuery::GetFormattedSnapshotCode(code), name);
    }
}

bool SaveFileData::IsFavorite(std::string_view name, std::string_view code) const {
    return FindFavorite(favoriteSnapshots, name, code) != favoriteSnapshots.end();
}

void SaveFileData::AddCodeToLocalFavorite(std::string_view name, std::string_view code) {
    auto local = FindFavorite(favoriteSnapshots, name, "");
    // The entry is changed in place and keeps its position. Without a match nothing happens, and
    // nothing is logged.
    if (local != favoriteSnapshots.end()) local->code = GameSparksQuery::GetFormattedSnapshotCode(code);
}

void SaveFileData::AssociateLocalSnapshotCode(const std::string& filename, std::string code) {
    // An earlier code for the same save is replaced.
    localSnapshotCodes[filename] = std::move(code);
}

void SaveFileData::RemoveLocalSnapshotCodeAssociation(const std::string& filename) {
    if (!localSnapshotCodes.erase(filename))
        Log::Warning("Could not remove local snapshot code association for {}", filename);
}

bool SaveFileData::IsLocalSnapshotWithCode(const std::string& filename, std::string_view code) const {
    auto found = localSnapshotCodes.find(filename);
    // No formatting here: the code must be spelled as it was when it was associated.
    return found != localSnapshotCodes.end() && found->second == code;
}

void SaveFileData::SetPortalInfo(std::span<const SnapshotInfo* const> snapshotInfos) {
    portalSnapshotEntries.clear();
    for (const SnapshotInfo* info : snapshotInfos) {
        // An empty entry holds the place of a null, so that positions remain portal slots: A,
        // null, B puts B in slot 2.
        portalSnapshotEntries.push_back(info ? PortalEntry(*info) : PortalSnapshotEntry());
    }
}

void SaveFileData::SetPortalInfo(int portalIndex, const SnapshotInfo& snapshotInfo) {
    // Slots skipped on the way are filled with empty entries: index 3 in a list of one makes four,
    // with 1 and 2 empty. A negative index does not grow the list, and `at` then throws.
    if (portalIndex >= Count(portalSnapshotEntries)) portalSnapshotEntries.resize(portalIndex + 1);
    portalSnapshotEntries.at(portalIndex) = PortalEntry(snapshotInfo);
}

}  // namespace brambleton
