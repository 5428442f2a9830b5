/*
 * Puts an author's name on a label and remembers whether the tag takes clicks. Describe ties the
 * label to its field first; the two initialise methods and SetColor then write straight through
 * it.
 */
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/color.h"
#include "game/core/types/social_platform.h"

namespace brambleton {

class Label;

/// Names the author of a shared level.
class UGCNameTag : public Component {
public:
    // The label is bound here as a required field, which is why the other methods use it without
    // testing for null.
    void Describe(Fields& fields) override;

    // Writes the name to the label and turns isClickable on. The two ids, the platform and the
    // anonymous flag leave the tag unchanged, so an anonymous author's name is shown exactly as
    // passed in.
    void Initialize(const std::string& username, const std::string& platformID, const std::string& GSID,
                    SocialPlatform platform, bool isAnonymous);
    // Tints the label alone and keeps no copy of the colour, so swapping usernameText for another
    // label loses the tint.
    void SetColor(Color color);

    // Sets the text before it returns, like Initialize, but leaves isClickable as it was: a fresh
    // tag filled this way stays at false.
    void InitializeAsync(const std::string& username, const std::string& platformID, const std::string& GSID,
                         SocialPlatform platform);

    // Must be bound before the first call to Initialize, InitializeAsync or SetColor, since each
    // dereferences it at once.
    Ref<Label> usernameText;
    // Goes from false to true in Initialize, and no method of this class sets it back.
    bool isClickable = false;
};

}  // namespace brambleton
