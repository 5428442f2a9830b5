#pragma once

#include <string>

#include "game/platform/analytic_event.h"

namespace brambleton {

/// The web pages that the menus lead to, from the data asset "Links". An empty address leads nowhere.
namespace OutsideLinks {

bool LeadsSomewhere(AnalyticEvent::SocialLink link);

/// Empty where the table has none.
std::string AddressOf(AnalyticEvent::SocialLink link);
void Open(AnalyticEvent::SocialLink link);
void Open(AnalyticEvent::SocialLink kind, const std::string& url);

}  // namespace OutsideLinks

}  // namespace brambleton
