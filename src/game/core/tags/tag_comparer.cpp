/*
 * Turns the tag texts of content into bit masks, and masks back into lists of single flags. Each
 * distinct text is parsed once and then served from a cache that lasts for the program.
 * GetSplitTag goes through the same lookup, so both give the same reading of a text.
 */
#include "game/core/tags/tag_comparer.h"

#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

/// The tag texts that content may use.
constexpr std::string_view PossibleTags[] = {"Untagged",
                                             "Respawn",
                                             "Finish",
                                             "EditorOnly",
                                             "MainCamera",
                                             "Player",
                                             "GameController",
                                             "Solid",
                                             "Hazard",
                                             "Goal",
                                             "Solid_NoPlace",
                                             "Solid_NotWall",
                                             "Solid_Player",
                                             "CameraBoundary",
                                             "SolidNotWall",
                                             "PlacementIndicator",
                                             "Attachment",
                                             "Player_Body",
                                             "AttachedPiece",
                                             "NoAttach",
                                             "Deathpit",
                                             "Solid_NoAttach",
                                             "OneWay",
                                             "Solid_NoPlace_NoAttach",
                                             "Solid_NotWall_NoPlace",
                                             "Attachable",
                                             "Start",
                                             "Hazard_NoAttach",
                                             "Solid_Hazard_NoAttach_NoPlace",
                                             "Solid_Hazard_NoAttach",
                                             "NoPhysicModifier",
                                             "StartProtection"};

// These enumerators have names that EnumFromName could match, so ParseCompound clears their bits
// after parsing. A text that contains "Impulse" therefore never sets that flag.
constexpr Tag ComponentOnlyTags = Tag::BlockProjectiles | Tag::SpecialButton | Tag::Impulse;

// Joins the flags of the words between underscores. "Solid_NoPlace" gives 128 | 1024 = 1152. The
// underscore matters: "Solid_NotWall" sets two flags, 128 | 2048, while "SolidNotWall" is one flag
// of its own, 8192.
Tag ParseCompound(std::string_view tagString) {
    Tag mask = Tag::None;
    for (std::string_view word : Split(tagString, '_')) mask |= EnumFromName<Tag>(word).value_or(Tag::None);
    return mask & ~ComponentOnlyTags;
}

}  // namespace

Tag TagComparer::GetMaskFromTagString(std::string_view tagString) {
    static StringMap<Tag> compoundTags;
    if (tagString.empty()) return Tag::None;
    // Looking in the cache before checking the list means that an unlisted text is reported once,
    // not at every contact.
    if (auto known = compoundTags.find(tagString); known != compoundTags.end()) return known->second;

    // An unlisted text is logged but still parsed: "Goal_Hazard" gives 512 | 256 = 768.
    if (!Contains(PossibleTags, tagString)) {
        Log::Error("Warning! Compound tag {} was not in PossibleTags -- rectifying", tagString);
    }
    // The key is copied into a string, because the view may refer to text that does not outlive
    // the call.
    return compoundTags[std::string(tagString)] = ParseCompound(tagString);
}

std::vector<Tag> TagComparer::GetSplitTag(std::string_view tagString) {
    const Tag mask = GetMaskFromTagString(tagString);
    std::vector<Tag> flags = EnumValues<Tag>();
    // Starts from all the declared flags and drops those without a bit in the mask. None has no
    // bits and so is not kept, and an empty tag text gives an empty list.
    std::erase_if(flags, [&](Tag flag) { return !HasAny(mask, flag); });
    return flags;
}

}  // namespace brambleton
