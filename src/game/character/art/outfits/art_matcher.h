#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/character/art/outfits/outfit_type.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Character;
class Outfit;
class Sprite;

/// One animal's wardrobe. It keeps the worn outfits in step with the body's frame, on the character or on the
/// spectator that stands for it.
class ArtMatcher : public Component {
public:
    /// After the character has tinted its body.
    static constexpr int HookPriority = 10;

    void Describe(Fields& fields) override;

    void AttachArtMatcher(Character& wearer);
    void SwitchToSpectator();
    void SwitchToCharacter();

    /// What the animal wears when nothing of that type is chosen; usually nothing.
    Ref<Outfit> GetDefaultForcedOutfit(OutfitType type) const;

    /// Nothing for an image that is no pose of this animal.
    std::optional<int> FrameOf(const Image& bodyImage) const;

    Animals CharacterSprite = Animals::NONE;
    Ref<Character> character;

    /// In the order of the hierarchy. Positions in it are stored and sent.
    std::vector<Ref<Outfit>> outfits;
    std::vector<Ref<Outfit>> defaultOutfits;

private:
    /// All that the outfits' sprites depend on.
    struct Look {
        Image image;
        Color color;
        float opacity = 1;
        bool mirrored = false;
        bool visible = false;
        uint64_t worn = 0;  ///< A bit for each outfit.

        bool operator==(const Look&) const = default;
    };

    void OnCreate() override;
    void OnLateUpdate() override;

    void Follow(Sprite& body);
    Look CurrentLook() const;
    void WearDefaultIfBare(Outfit& outfit);
    bool IsShown(const Outfit& outfit) const;
    void Draw(Outfit& outfit, int frame, float opacity);

    std::string art;  ///< The animal's puppet.
    std::unordered_map<Image, int> spriteInt;
    Ref<Sprite> followTarget;
    bool SpectatorMode = false;
    Look lastLook;
};

}  // namespace brambleton
