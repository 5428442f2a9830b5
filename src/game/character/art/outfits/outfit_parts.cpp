/*
 * Turns an animal and a part's name into a single bit, by the name's place in the animal's row of
 * a table. Outfit uses it both to validate its part and to test the saved unlocks.
 */
#include "game/character/art/outfits/outfit_parts.h"

#include "engine/system/containers.h"
#include "engine/system/text/enum_names.h"

namespace brambleton {
namespace {

/// By animal, from the lowest bit up. Saves hold the bits, so a row only ever grows at its end.
constexpr std::string_view Parts[AnimalSlotCount][6] = {
    {},
    {"Mohawk", "Suspenders", "FootballHelmet", "Arara", "Zombie"},
    {"TopHat", "Bowtie", "Zebra", "RaceDay", "Zombie"},
    {"PartyHat", "Sash", "Sunglasses", "BlackSheep", "Zombie"},
    {"Crown", "Necktie", "Hoodie", "RedPanda", "Zombie"},
    {"Goggles", "Cape", "Shirt", "Axolotl", "Zombie"},
    {"Headphones", "RainBoots", "WingSuit", "Skunk", "Zombie"},
    {"Propeller", "Tutu", "Umbrella", "RegularBunny", "Zombie"},
    {"Quillmore_Body", "Quillmore_Head", "Oxpecker", "Mammoth", "Zombie"},
    {"Letterman", "ChefHat", "Backpack", "RobotMonkey", "Zombie"},
    {"Scarf", "Cap", "Hoverboard", "Cobra", "Zombie"},
    {"Boots", "Floater", "Balloon", "Triceratops", "Zombie"},
    {"NinjaMask", "TrojanHelmet", "PirateSuit", "Armadillo", "Zombie"},
    {"MailHat", "MailBag", "VikingHat", "Bear", "Zombie", "VikingBody"},
    {"Headband", "Scarf", "FireTail", "DireWolf", "Zombie"},
    {"Pan", "Hood", "JesterBoots", "Toucan", "Zombie"},
};

}  // namespace

int OutfitPartFlag(Animals animal, std::string_view part) {
    // Rows with fewer than six names are padded with empty ones, so an empty part would otherwise
    // match the padding and get a bit.
    if (part.empty() || !IsValidIndex(Parts, ToInt(animal))) return 0;
    const int bit = IndexOf(Parts[ToInt(animal)], part);
    // In the row that starts with "TopHat", "Zebra" has index 2 and gives 1 << 2, which is 4.
    return bit < 0 ? 0 : 1 << bit;
}

}  // namespace brambleton
