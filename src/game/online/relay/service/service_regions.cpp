/*
 * Fetches the list of relay regions and the dynamic configuration over HTTP, each from a main
 * source first and from the regions host when a download fails. The public `Service` methods hand
 * a shared answer to a coroutine, which awaits `Download` for the text and passes it to one of the
 * static parsers. Only `DownloadFailed` leads to the second source; text that arrives but does not
 * parse raises another exception, which goes on to the caller. The answer is filled after its text
 * has been read in full, so a failed request leaves it as it was.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <limits>

#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/online/http/http_client.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/relay/service/await_transfer.h"
#include "game/online/relay/service/region_records.h"
#include "game/online/relay/service/service.h"

namespace brambleton::BRTServices {
namespace {

/// Where the region files, the configuration file and the regions host's answers are fetched from: each setting
/// holds the start of a link, such as "https://regions.example.org", to which the path is added.
std::string Source(std::string_view setting, std::string_view fallback) {
    // Callers add a path that starts with a slash, so a setting that ends in "/" would otherwise
    // give "//". All trailing slashes go, not just one.
    std::string source = Preferences::GetText(setting, fallback);
    while (source.ends_with('/')) source.pop_back();
    return source;
}

std::string RegionFiles() {
    return Source("relayRegionFiles", "http://127.0.0.1:47741/region-files");
}
std::string ConfigFiles() {
    return Source("relayConfigFiles", "http://127.0.0.1:47741/config-files");
}
std::string RegionsHost() {
    return Source("relayRegionsHost", "http://127.0.0.1:47741");
}

/// A download that gave no answer, or an error status.
struct DownloadFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A routine hands back no value here, so the text comes out through `body`, which the caller
// shares. It is written only on success; after a throw it still holds what it held before.
Routine Download(std::string url, std::shared_ptr<std::string> body) {
    // Neither time-out nor second try: the caller's fallback is the second try.
    std::shared_ptr<HttpRequest> request = HttpClient::Instance().Get(url, {}, HttpClient::defaultMaxBytes, 0);
    co_await AwaitTransfer(request);
    if (!request->Error().empty()) throw DownloadFailed(fmt::format("{}: {}", url, request->Error()));
    // Status 0 stands for no HTTP answer at all and counts as a failure like 404 or 500, while
    // anything from 1 to 399 passes.
    if (request->Status() >= 400 || request->Status() == 0)
        throw DownloadFailed(fmt::format("{}: status {}", url, request->Status()));
    *body = request->Text();
}

/// Keys that a region does not have are ignored, and those it lacks keep the values of a new region.
std::shared_ptr<AvailableRegion> RegionFrom(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("A region is not a JSON object");
    auto region = std::make_shared<AvailableRegion>();
    // A key set to null counts as a missing one, so the default stays. A value of the wrong type,
    // such as text for a number, makes `get_to` throw.
    auto read = [&](const char* key, auto& field) {
        if (auto found = json.find(key); found != json.end() && !found->is_null()) found->get_to(field);
    };
    read("id", region->id);
    read("queryAddress", region->queryAddress);
    read("name", region->name);
    read("shortName", region->shortName);
    // Converted as it stands, a whole number past the field's range would wrap, and a fraction past it is undefined.
    if (auto ping = json.find("ping"); ping != json.end() && ping->is_number()) {
        // The comparison is made on a double, which holds both ends of a 32-bit int exactly. A
        // ping of 3000000000 is above 2147483647 and throws, while 12.7 passes and is then cut to
        // 12 by `read`.
        const double given = ping->get<double>();
        if (given < std::numeric_limits<int>::min() || given > std::numeric_limits<int>::max())
            throw std::runtime_error(fmt::format("A region's ping of {} ms is past the range of a ping", ping->dump()));
    }
    read("ping", region->ping);
    read("nameKey", region->nameKey);
    read("shortNameKey", region->shortNameKey);
    return region;
}

// Downloads the files one after another, so the regions stand in the order of the listing. A
// single file that fails ends the whole gathering, since its exception leaves the loop.
Routine RegionsFromBucket(std::shared_ptr<AvailableRegionsResponse> out) {
    auto listing = std::make_shared<std::string>();
    co_await Download(RegionFiles() + "/?list-type=2", listing);
    for (const std::string& name : Service::ParseAvailableRegionsFiles(*listing)) {
        Log::Info("Found region file {}", name);
        auto file = std::make_shared<std::string>();
        co_await Download(RegionFiles() + "/" + name, file);
        out->availableRegions.push_back(Service::ParseRegionFile(*file));
    }
}

Routine RegionsFromFallback(std::shared_ptr<AvailableRegionsResponse> out) {
    auto text = std::make_shared<std::string>();
    co_await Download(RegionsHost(), text);
    out->availableRegions = Service::ParseRegionList(*text).regions;
}

Routine AvailableRegions(std::shared_ptr<AvailableRegionsResponse> answer) {
    // Regions are gathered apart from `answer`: if the third of four files fails, the two already
    // read are dropped with this object instead of being mixed with the fallback's list.
    auto gathered = std::make_shared<AvailableRegionsResponse>();
    std::string failure;
    try {
        co_await RegionsFromBucket(gathered);
        *answer = std::move(*gathered);
        co_return;
    } catch (const DownloadFailed& failed) {
        // C++ allows no `co_await` inside a catch block, so the handler only keeps the text and
        // the fallback is awaited after it.
        failure = failed.what();
    }
    Log::Error("Error getting available regions {}. Request from fallback server.", failure);
    auto fallback = std::make_shared<AvailableRegionsResponse>();
    // A failure here is not caught, so the caller sees it when both sources fail.
    co_await RegionsFromFallback(fallback);
    *answer = std::move(*fallback);
}

Routine Config(std::shared_ptr<DynamicConfigResponse> answer) {
    auto text = std::make_shared<std::string>();
    try {
        co_await Download(ConfigFiles() + "/config.json", text);
        Log::Info("Received dynamic config from main server: {}", *text);
        // The parser's exceptions are not `DownloadFailed`, so a malformed main configuration ends
        // the request here and the regions host is not asked.
        answer->dynamicConfig = Service::ParseDynamicConfig(*text);
        co_return;
    } catch (const DownloadFailed& failed) {
        Log::Error("{}", failed.what());
    }
    // Reached only after a failed download, which leaves `text` empty, so it can be used again.
    co_await Download(RegionsHost() + "/configs", text);
    answer->dynamicConfig = Service::ParseDynamicConfig(*text);
}

}  // namespace

// The coroutine takes the pointer by value and so keeps it in its own frame; a reference to this
// parameter would dangle once this function has returned.
Routine Service::GetAvailableRegions(std::shared_ptr<AvailableRegionsResponse> answer) {
    return AvailableRegions(std::move(answer));
}

Routine Service::GetDynamicConfig(std::shared_ptr<DynamicConfigResponse> answer) {
    return Config(std::move(answer));
}

std::vector<std::string> Service::ParseAvailableRegionsFiles(const std::string& aXml) {
    pugi::xml_document document;
    if (!document.load_string(aXml.c_str())) throw std::runtime_error("The region files' listing is not XML");
    std::vector<std::string> names;
    // Matches at any depth. pugixml compares names as written, so a default namespace on the root
    // element does not hide the entries.
    for (const pugi::xpath_node& contents : document.select_nodes("//Contents")) {
        const pugi::xml_node key = contents.node().child("Key");
        if (!key) throw std::runtime_error("A listed region file has no key");
        // The text belongs to `document`, so it is copied into a string that outlives it.
        names.emplace_back(key.text().get());
    }
    return names;
}

std::shared_ptr<AvailableRegion> Service::ParseRegionFile(const std::string& aJson) {
    return RegionFrom(nlohmann::json::parse(aJson));
}

AvailableRegionList Service::ParseRegionList(const std::string& aJson) {
    const nlohmann::json json = nlohmann::json::parse(aJson);
    if (!json.is_object()) throw std::runtime_error("The region list is not a JSON object");
    AvailableRegionList list;
    // A missing or null "regions" gives an empty list rather than an error; any other value that
    // is not an array throws. One bad entry rejects the whole list.
    if (auto found = json.find("regions"); found != json.end() && !found->is_null()) {
        if (!found->is_array()) throw std::runtime_error("The region list's regions are not a list");
        for (const nlohmann::json& region : *found) list.regions.push_back(RegionFrom(region));
    }
    return list;
}

DynamicConfig Service::ParseDynamicConfig(const std::string& aJson) {
    const nlohmann::json json = nlohmann::json::parse(aJson);
    if (!json.is_object()) throw std::runtime_error("The configuration is not a JSON object");
    DynamicConfig config;
    // Without the key, or with null, the default of a new `DynamicConfig` stands.
    if (auto found = json.find("mobileCrossplayEnabled"); found != json.end() && !found->is_null())
        found->get_to(config.mobileCrossplayEnabled);
    return config;
}

}  // namespace brambleton::BRTServices
