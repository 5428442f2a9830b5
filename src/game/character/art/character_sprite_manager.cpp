/*
 * Answers requests for an animal's pictures, graphs and zombie colour from one table read from
 * data. `GetInstance` loads that table on first use, unless `SetInstance` has put another in
 * place. Lookups for an animal go through `FindEntry`, and the entry's art name joined to a pose
 * names the picture.
 */
#include "game/character/art/character_sprite_manager.h"

#include "engine/anim/animation_graph_field.h"
#include "engine/assets/data_asset.h"
#include "engine/system/containers.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

std::optional<CharacterSpriteManager> installed;

}  // namespace

const CharacterSpriteManager& CharacterSpriteManager::GetInstance() {
    if (!installed) installed = LoadData<CharacterSpriteManager>("CharacterSprites");
    return *installed;
}

// Assigns into the same object once one is loaded, so a reference from `GetInstance` shows the new
// catalogue from then on. Pointers to the old entries do not survive it.
void CharacterSpriteManager::SetInstance(CharacterSpriteManager manager) {
    installed = std::move(manager);
}

void CharacterSpriteManager::Describe(Fields& fields) {
    fields.Required("animals", entries);
    fields.Required("characterGraph", characterGraph);
    fields.Required("spectatorGraph", spectatorGraph);
    fields.Required("DefaultBlankSprite", DefaultBlankSprite);
}

void CharacterSpriteManager::Entry::Describe(Fields& fields) {
    fields.Required("art", art);
    fields.Optional("zombieColor", zombieColor);
    fields.Optional("sitsMirrored", sitsMirrored);
}

Image CharacterSpriteManager::Entry::InPose(std::string_view pose) const {
    return Image::Named(fmt::format("{}@{}", art, pose));
}

const CharacterSpriteManager::Entry* CharacterSpriteManager::FindEntry(Animals animal, std::string_view wanted) const {
    // Returns before the log, since having no animal is a normal state and not an error.
    if (animal == Animals::NONE) return nullptr;
    // Both ends are checked because the value may come from a peer. With 15 entries, animal 1 is
    // at index 0, animal 15 at index 14, and 16 is logged.
    if (animal > Animals::NONE && ToInt(animal) <= Count(entries)) return &entries[ToInt(animal) - 1];
    Log::Error("Error getting {} for character {}", wanted, EnumName(animal));
    return nullptr;
}

std::optional<CharacterSpriteLibrary> CharacterSpriteManager::GetCharacterSprites(Animals animal) const {
    if (animal == Animals::NONE) {
        // Fills the six pictures in order of declaration and leaves both graph pointers null,
        // which users of the library have to expect.
        const Image& blank = DefaultBlankSprite;
        return CharacterSpriteLibrary{blank, blank, blank, blank, blank, blank};
    }
    const Entry* entry = FindEntry(animal, "sprite library");
    if (!entry) return std::nullopt;

    // The art and the mirroring are part of the name, so each combination asks for a graph of its
    // own. The library keeps only the address, so the loaded graph has to outlive it.
    auto withOwnArt = [&](const std::string& graph) {
        return &LoadAnimationGraph(fmt::format("{} art={} sitsMirrored={}", graph, entry->art, entry->sitsMirrored));
    };
    return CharacterSpriteLibrary{
        .OKCursor = entry->InPose("cursor-ok"),
        .BadCursor = entry->InPose("cursor-bad"),
        .NotebookCursor = entry->InPose("cursor-book"),
        .Portrait = entry->InPose("portrait"),
        .LiveOutline = entry->InPose("icon-live"),
        .DeadOutline = entry->InPose("icon-dead"),
        .CharacterSpriteOverride = withOwnArt(characterGraph),
        .SpectatorSpriteOverride = withOwnArt(spectatorGraph),
    };
}

Image CharacterSpriteManager::Icon(Animals animal, std::string_view pose) const {
    if (animal == Animals::NONE) return DefaultBlankSprite;
    const Entry* entry = FindEntry(animal, "portrait");
    // A value outside the table gets an empty image, not the blank sprite that `NONE` has.
    return entry ? entry->InPose(pose) : Image();
}

Image CharacterSpriteManager::GetCharaterPortrait(Animals animal) const {
    return Icon(animal, "portrait");
}

Image CharacterSpriteManager::GetCharaterAliveIcon(Animals animal) const {
    return Icon(animal, "icon-live");
}

Image CharacterSpriteManager::GetCharaterDeadIcon(Animals animal) const {
    return Icon(animal, "icon-dead");
}

Color CharacterSpriteManager::GetZombieColour(Animals animal) const {
    const Entry* entry = FindEntry(animal, "portrait");
    // `NONE` also ends up here, without a log. The table must have at least one entry for
    // `front()`.
    return (entry ? *entry : entries.front()).zombieColor;
}

}  // namespace brambleton
