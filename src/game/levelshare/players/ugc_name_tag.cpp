/*
 * Shows a player's name on a UI tag and keeps the ids that a click passes on to the computer's
 * name popup. The Initialize variants funnel into the one taking separate strings, which stores
 * the identity, picks the label text and calls UpdateIcons; that in turn switches the button and
 * starts a countdown. The per-frame updates then finish the work: OnUpdate removes the click area
 * from tags that must not be clicked, and OnLateUpdate fits the collider once the countdown ends.
 * The static helpers translate between back-end platform keys and SocialPlatform, sharing one
 * ordered key table.
 */
#include "game/levelshare/players/ugc_name_tag.h"

#include <array>

#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/online/backend/records/featured_level_data.h"

namespace brambleton {
namespace {

struct PlatformKey {
    const char* key;
    SocialPlatform platform;
};

/// In the order in which a record is searched. "PS" is only ever named alone.
constexpr std::array SearchedKeys{
    PlatformKey{"ST", SocialPlatform::Steam},        PlatformKey{"XB", SocialPlatform::XboxLive},
    PlatformKey{"PSN", SocialPlatform::PSN},         PlatformKey{"PSID", SocialPlatform::PSN},
    PlatformKey{"SWITCH", SocialPlatform::Nintendo}, PlatformKey{"NX", SocialPlatform::Nintendo},
    PlatformKey{"EA", SocialPlatform::Origin},
};
// Kept out of the table so that FirstKeyIn never matches it in a record and
// GetGSPlatformStringFromPlatform never returns it.
constexpr PlatformKey OnlyByName{"PS", SocialPlatform::PSN};

// The first match in table order wins: a record holding both "XB" and "PSN" yields the "XB" entry.
// The pointer refers to the static table, so it stays valid; null means that no key was present.
const PlatformKey* FirstKeyIn(const GSData& data) {
    for (const PlatformKey& entry : SearchedKeys) {
        if (data.ContainsKey(entry.key)) return &entry;
    }
    return nullptr;
}

constexpr int FramesToFitCollider = 3;

}  // namespace

REGISTER_COMPONENT(UGCNameTag);

// The optional references may be null and are tested before use, while usernameText is
// dereferenced unchecked and so has to be set.
void UGCNameTag::Describe(Fields& fields) {
    fields.Optional("BRTNetIcon", BRTNetIcon);
    fields.Optional("PSNVerifiedIcon", PSNVerifiedIcon);
    fields.Required("usernameText", usernameText);
    fields.Optional("boxCollider", boxCollider);
    fields.Optional("isClickable", isClickable);
    fields.Optional("neverAnonymous", neverAnonymous);
}

void UGCNameTag::Initialize(const std::string& username, const std::string& newPlatformID, const std::string& GSID,
                            SocialPlatform newPlatform, bool anonymous) {
    hasVerifiedAccount = waitingForVerifiedAccountResult = receivedVerifiedAccountResult = false;
    isAnonymous = anonymous;
    playerNameUncensored = username;
    platformID = newPlatformID;
    gsid = GSID;
    // Tags are reused, so the previous player's old id must not linger. A caller that has one sets
    // it after this call.
    gsidOld.clear();
    platform = newPlatform;

    // An empty gsid hides the name even when anonymous is false. neverAnonymous overrides both
    // conditions, but for the label alone: isAnonymous still governs the click area.
    const bool showName = neverAnonymous || (!gsid.empty() && !isAnonymous);
    usernameText->SetText(showName ? username : Localization::Translate("UndergroundComputer/Stats/Anonymous"));
    UpdateIcons();
    // A tag without a back-end id names no one that could be looked up, so its button stays off.
    if (PickableButton* button = Find<PickableButton>(); button && !gsid.empty()) button->Enable(true);
}

void UGCNameTag::InitializeAsync(const std::string& username, const std::string& newPlatformID, const std::string& GSID,
                                 SocialPlatform newPlatform) {
    Initialize(username, newPlatformID, GSID, newPlatform, GSID.empty());
}

void UGCNameTag::Initialize(const FeaturedLevelData& data, bool anonymous) {
    Initialize(data.authorName.value_or(""), "", data.authorId.value_or(""), GetPlatformFromFeaturedLevelData(&data),
               anonymous);
    // Has to follow Initialize, which clears gsidOld.
    gsidOld = data.authorId_old.value_or("");
}

void UGCNameTag::InitializeAsync(const FeaturedLevelData& data) {
    Initialize(data, data.authorId.value_or("").empty());
}

// With an empty gsid the label falls back to the translated "Anonymous" text, or to an empty
// string if neverAnonymous is set, and the button goes off.
void UGCNameTag::Clear() {
    Initialize("", "", "", SocialPlatform::Undefined, false);
}

void UGCNameTag::UpdateIcons() {
    // Only a console's own network vouches for its accounts; this machine never asks, so no tag shows an icon.
    if (BRTNetIcon) BRTNetIcon->GetObject().SetActive(false);
    if (PSNVerifiedIcon) PSNVerifiedIcon->GetObject().SetActive(false);
    hasVerifiedAccount = false;
    waitingForVerifiedAccountResult = false;
    receivedVerifiedAccountResult = true;

    // Restarts the countdown on every call, so a second Initialize within the wait delays the fit.
    // From 3, the third OnLateUpdate reaches 0 and fits the collider to the tag's rectangle.
    refreshColliderSizeIn = FramesToFitCollider;
    SwitchButton(!gsid.empty());
}

void UGCNameTag::SwitchButton(bool on) {
    if (PickableButton* button = Find<PickableButton>()) {
        // The emptiness test keeps repeated calls from adding the same collider twice.
        button->SetEnabled(on);
        // An anonymous player's tag took its click area away; the next player it names gets it back.
        if (on && boxCollider && button->PickColliders.empty()) button->PickColliders.emplace_back(boxCollider.Get());
    }
    if (boxCollider) boxCollider->SetEnabled(on);
}

void UGCNameTag::SetColor(Color color) {
    usernameText->color = color;
    if (BRTNetIcon) BRTNetIcon->color = color;
}

void UGCNameTag::OnClick(UndergroundComputer& undergroundComputer) {
    // Passes on the real name even when the label reads "Anonymous"; shouldBeAnonymous carries
    // that state to the popup.
    undergroundComputer.PopupNameOptions({UserInfoPopup::UserInfo{.username = playerNameUncensored,
                                                                  .GSID = gsid,
                                                                  .GSID_old = gsidOld,
                                                                  .platformID = platformID,
                                                                  .platform = platform,
                                                                  .shouldBeAnonymous = isAnonymous}});
}

void UGCNameTag::OnUpdate() {
    // SwitchButton looks at the gsid alone, so it can enable the collider of an anonymous or
    // unclickable tag. This undoes it on the next update, then returns early while the collider
    // stays disabled.
    if ((isClickable && !isAnonymous) || !boxCollider || !boxCollider->IsEnabled()) return;
    boxCollider->SetEnabled(false);
    if (PickableButton* button = Find<PickableButton>()) button->PickColliders.clear();
}

void UGCNameTag::OnLateUpdate() {
    if (refreshColliderSizeIn <= 0) return;
    if (--refreshColliderSizeIn == 0) FitCollider();
}

void UGCNameTag::FitCollider() {
    if (boxCollider) boxCollider->SetSize(UiRect::Of(GetObject()).Size());
}

// Uses the same search as GetPlatformFromGSData, so for one record the id and the platform come
// from the same key.
std::optional<std::string> UGCNameTag::GetPlatformIDFromGSData(const GSData* data) {
    if (!data) return std::nullopt;
    const PlatformKey* found = FirstKeyIn(*data);
    return found ? data->GetString(found->key) : std::nullopt;
}

SocialPlatform UGCNameTag::GetPlatformFromGSData(const GSData* data) {
    if (!data) return SocialPlatform::Undefined;
    const PlatformKey* found = FirstKeyIn(*data);
    return found ? found->platform : SocialPlatform::Undefined;
}

// The match is exact and case-sensitive; an unlisted string gives Undefined.
SocialPlatform UGCNameTag::GetPlatformFromString(const std::string& gameSparksPlatformString) {
    if (gameSparksPlatformString == OnlyByName.key) return OnlyByName.platform;
    for (const PlatformKey& entry : SearchedKeys) {
        if (gameSparksPlatformString == entry.key) return entry.platform;
    }
    return SocialPlatform::Undefined;
}

// PSN gives "PSN" rather than "PSID", and Nintendo gives "SWITCH" rather than "NX", so reordering
// the table changes these results. Undefined has no entry and gives nullopt.
std::optional<std::string> UGCNameTag::GetGSPlatformStringFromPlatform(SocialPlatform platform) {
    // The key written for a platform is the first that is searched for it.
    const auto found = std::ranges::find(SearchedKeys, platform, &PlatformKey::platform);
    return found == SearchedKeys.end() ? std::nullopt : std::optional<std::string>(found->key);
}

SocialPlatform UGCNameTag::GetPlatformFromFeaturedLevelData(const FeaturedLevelData* data) {
    if (!data || !data->authorPlatformIds) return SocialPlatform::Undefined;
    // The first recognised key in iteration order decides, and the ids themselves are ignored.
    // Unknown keys are logged and skipped, so one of them does not hide a known platform after it.
    for (const auto& [key, id] : *data->authorPlatformIds) {
        const SocialPlatform known = GetPlatformFromString(key);
        if (known != SocialPlatform::Undefined) return known;
        Log::Error("Unknown backend platform: {}", key);
    }
    return SocialPlatform::Undefined;
}

}  // namespace brambleton
