/*
 * Copies the content folders into kept and sets them again later; PutBack does nothing if none
 * were kept.
 */
#include "support/asset_roots.h"

#include <optional>
#include <vector>

#include "engine/assets/assets.h"

namespace brambleton::AssetRoots {
namespace {

std::optional<std::vector<std::filesystem::path>> kept;

}  // namespace

void KeepThoseOfTheRun() {
    kept = Assets::Roots();
}

void PutBack() {
    if (kept) Assets::SetRoots(*kept);
}

}  // namespace brambleton::AssetRoots
