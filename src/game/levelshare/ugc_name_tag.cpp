#include "game/levelshare/ugc_name_tag.h"

#include "engine/system/pending.h"
#include "engine/ui/label.h"

namespace brambleton {

REGISTER_COMPONENT(UGCNameTag);

void UGCNameTag::Describe(Fields& fields) {
    fields.Required("usernameText", usernameText);
}

void UGCNameTag::Initialize(const std::string& username, const std::string& /*platformID*/, const std::string& /*GSID*/,
                            SocialPlatform, bool /*isAnonymous*/) {
    Pending();  // The platform icons and the click come with the level browser.
    usernameText->SetText(username);
    isClickable = true;
}

void UGCNameTag::SetColor(Color color) {
    usernameText->color = color;
}

void UGCNameTag::InitializeAsync(const std::string& username, const std::string& /*platformID*/,
                                 const std::string& /*GSID*/, SocialPlatform) {
    Pending();
    usernameText->SetText(username);
}

}  // namespace brambleton
