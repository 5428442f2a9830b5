#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/core/types/social_platform.h"

namespace brambleton {

class BoxCollider;
class GSData;
class Label;
class UiImage;
class UndergroundComputer;
struct FeaturedLevelData;

/// Names a player or the author of a shared level, or says "someone" for one who keeps their name to themselves. A tag
/// with a button opens the computer's pop-up about the player; its click area follows the text a few frames after a
/// change. Also reads which platform a back-end record names.
class UGCNameTag : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const std::string& username, const std::string& platformID, const std::string& GSID,
                    SocialPlatform platform, bool isAnonymous);

    /// Anonymous when there is no back-end id.
    void InitializeAsync(const std::string& username, const std::string& platformID, const std::string& GSID,
                         SocialPlatform platform);

    /// The author of a listed level.
    void Initialize(const FeaturedLevelData& featuredLevelData, bool isAnonymous);
    void InitializeAsync(const FeaturedLevelData& featuredLevelData);

    /// Shows the anonymous text, unless `neverAnonymous`.
    void Clear();
    void UpdateIcons();
    void SetColor(Color color);
    void OnClick(UndergroundComputer& undergroundComputer);

    const std::string& GSID() const { return gsid; }

    // What back-end records say of platforms: they map a platform's key to the player's id there.

    using PlatformIds = std::map<std::string, std::string>;

    static std::optional<std::string> GetPlatformIDFromGSData(const GSData* data);
    static SocialPlatform GetPlatformFromGSData(const GSData* data);
    static SocialPlatform GetPlatformFromString(const std::string& gameSparksPlatformString);
    static std::optional<std::string> GetGSPlatformStringFromPlatform(SocialPlatform platform);
    static SocialPlatform GetPlatformFromFeaturedLevelData(const FeaturedLevelData* featuredLevelData);

    Ref<UiImage> BRTNetIcon;
    Ref<UiImage> PSNVerifiedIcon;
    Ref<Label> usernameText;
    Ref<BoxCollider> boxCollider;
    bool isClickable = true;
    bool neverAnonymous = false;  ///< Always shows the name.

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void SwitchButton(bool on);
    void FitCollider();

    std::string playerNameUncensored;
    SocialPlatform platform = SocialPlatform::Undefined;
    std::string platformID;
    std::string gsid;
    std::string gsidOld;
    bool hasVerifiedAccount = false;
    bool waitingForVerifiedAccountResult = false;
    bool receivedVerifiedAccountResult = false;
    bool isAnonymous = false;
    int refreshColliderSizeIn = 3;  ///< Frames.
};

}  // namespace brambleton
