#pragma once

#include <string>

#include "game/core/types/social_link.h"

namespace brambleton {

/// The web pages that the menus lead to, from the data asset "Links". An empty address leads nowhere.
namespace OutsideLinks {

bool LeadsSomewhere(SocialLink link);

/// Empty where the table has none.
std::string AddressOf(SocialLink link);
void Open(SocialLink link);
void Open(SocialLink kind, const std::string& url);

}  // namespace OutsideLinks

}  // namespace brambleton
