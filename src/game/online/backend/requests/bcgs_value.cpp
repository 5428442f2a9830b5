/*
 * Keeps entries in a vector for their order and finds them through a hash index of positions,
 * which Set and Remove keep in step with the vector.
 */
#include "game/online/backend/requests/bcgs_value.h"

namespace brambleton {

const BCGSValue* BCGSMap::Find(const std::string& key) const {
    auto found = index.find(key);
    return found == index.end() ? nullptr : &entries[found->second].second;
}

BCGSValue* BCGSMap::Find(const std::string& key) {
    auto found = index.find(key);
    return found == index.end() ? nullptr : &entries[found->second].second;
}

void BCGSMap::Set(const std::string& key, BCGSValue value) {
    if (BCGSValue* present = Find(key)) {
        *present = std::move(value);
        return;
    }
    // The size before the append is the new entry's position, so the index is filled first.
    index.emplace(key, entries.size());
    entries.emplace_back(key, std::move(value));
}

bool BCGSMap::Remove(const std::string& key) {
    auto found = index.find(key);
    if (found == index.end()) return false;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Entries after the erased one have moved down by one, so the positions are rebuilt.
    index.clear();
    for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
    return true;
}

}  // namespace brambleton
