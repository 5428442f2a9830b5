#pragma once

namespace brambleton {

/// The numbers index the arrays in which worn outfits are stored and sent.
enum class OutfitType {
    Accessory,
    Body,
    Head,
    Skin,
    FollowOutfit,  ///< Worn along with the outfit that it follows.
    Zombie,
};

/// The types that a player chooses come first.
inline constexpr int NumOutfitTypes = 4;

/// The length of an array with a place for every type. Each holds an outfit's position in its animal's art.
inline constexpr int OutfitSlotCount = 6;
inline constexpr int NoOutfit = -1;

}  // namespace brambleton
