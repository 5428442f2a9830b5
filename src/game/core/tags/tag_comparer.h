#pragma once

#include <string_view>
#include <vector>

#include "game/core/tags/tag.h"

namespace brambleton {

/// Judges a contact by the other object's tags: some are looked for, some make it not count.
class TagComparer {
public:
    using Tag = brambleton::Tag;

    /// The mask of an object's tag text, such as "Solid_NoPlace". An empty text and unknown words give no bits.
    static Tag GetMaskFromTagString(std::string_view tagString);

    /// The same as single flags, lowest first.
    static std::vector<Tag> GetSplitTag(std::string_view tagString);

    /// The other side of a contact, given as a mask, a comparer or a tag text.
    struct Other {
        Other(Tag mask) : mask(mask) {}
        Other(const TagComparer& comparer) : mask(comparer.myTagsMask) {}
        template <std::convertible_to<std::string_view> Text>
        Other(const Text& tagString) : mask(GetMaskFromTagString(tagString)) {}

        Tag mask;
    };

    void Initialize(Tag mine, Tag check, Tag ignore) { *this = {mine, check, ignore}; }

    /// Returns whether to ignore the contact, and tells in `tagMatch` whether it is one that is looked for.
    /// Here an ignored tag wins over a looked-for one.
    bool DoTagMatch(Other other, bool& tagMatch) const {
        const bool ignored = HasAny(other.mask, ignoreTagsMask);
        tagMatch = !ignored && HasAny(other.mask, checkTagsMask);
        return ignored;
    }

    /// Here a looked-for tag wins over an ignored one.
    bool ShouldIgnoreCollision(Other other) const {
        return !HasAny(other.mask, checkTagsMask) && HasAny(other.mask, ignoreTagsMask);
    }

    Tag myTagsMask = Tag::None;
    Tag checkTagsMask = Tag::None;
    Tag ignoreTagsMask = Tag::None;
};

}  // namespace brambleton
