/*
 * Looks up the menus' web addresses by kind in a data table, opens them and reports each opened
 * link to the platform services.
 */
#include "game/menus/outside_links.h"

#include "engine/assets/data_asset.h"
#include "game/core/platform/platform_services.h"
#include "game/core/util/open_url_wrapper.h"

namespace brambleton {
namespace {

struct Link {
    SocialLink kind{};
    std::string url;

    void Describe(Fields& fields) {
        fields.Optional("kind", kind);
        fields.Optional("url", url);
    }
};

struct LinkTable {
    std::vector<Link> links;

    void Describe(Fields& fields) { fields.Repeated("link", links); }
};

}  // namespace

std::string OutsideLinks::AddressOf(SocialLink link) {
    // Loaded on the first call and kept from then on, so later changes to the asset have no effect
    // while the game runs.
    static const LinkTable table = LoadData<LinkTable>("Links");
    // The first entry of a kind wins if there are several.
    const auto entry = std::ranges::find(table.links, link, &Link::kind);
    return entry == table.links.end() ? "" : entry->url;
}

bool OutsideLinks::LeadsSomewhere(SocialLink link) {
    return !AddressOf(link).empty();
}

void OutsideLinks::Open(SocialLink link) {
    Open(link, AddressOf(link));
}

void OutsideLinks::Open(SocialLink kind, const std::string& url) {
    // Nothing is opened or reported for an empty address, so callers need not ask LeadsSomewhere
    // first.
    if (url.empty()) return;
    OpenURLWrapper::Open(url);
    IPlatformServices::Get().LinkClicked(kind, url);
}

}  // namespace brambleton
