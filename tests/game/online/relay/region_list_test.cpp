/*
 * Runs the downloads of the region list and the configuration against an HTTP server in the test
 * itself, which plays the object storage, with our own region service behind it as the fallback. A
 * test puts its files in place, runs a service routine to the end, then compares the parsed result
 * and, for the list, the exact requests made. The server's handler and the tests share the files
 * and the request log. RelayConstants keeps what it loads in static state, so a test that reads it
 * must know what was there before. The last tests need no storage: they cover number ranges, the
 * fallback domain and a change of connector.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "engine/input/key_code.h"
#include "engine/scene/objects/object.h"
#include "engine/system/files/preferences.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/region_records.h"
#include "game/online/relay/service/service.h"
#include "server/relay_roles.h"
#include "service_test_support.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

// The keys go in unescaped and in the order given, so the caller decides the order of the listing.
// Without keys the result is still well-formed XML, only with no Contents in it, which is how an
// empty listing differs from a missing or a broken one.
std::string Listing(const std::vector<std::string>& keys) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      R"(<ListBucketResult xmlns="http://s3.amazonaws.com/doc/2006-03-01/"><Name>regions</Name>)";
    for (const std::string& key : keys) xml += "<Contents><Key>" + key + "</Key><Size>1</Size></Contents>";
    return xml + "</ListBucketResult>";
}

// For the id "a" the name becomes "Region a", and the id also starts the query address. There is a
// key that the game does not know, which the parser has to pass over, and no ping, so that the
// value of an unmeasured region shows.
std::string RegionFile(const std::string& id) {
    return R"({"id": ")" + id + R"(", "queryAddress": ")" + id + R"(.regions.example", "name": "Region )" + id +
           R"(", "shortName": ")" + id + R"(", "unknownKey": 3})";
}

/// The region list from object storage, which is outside our deployment and stands in here, with our own region
/// service as its fallback.
class RegionListTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The pattern takes every path, so a request that no case foresaw is logged as well and
        // spoils the comparison, instead of going unnoticed.
        bucket.server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // The HTTP server calls this on a thread of its own, while the test's thread changes
            // the same members in Serve.
            std::lock_guard guard(lock);
            // Logged before the file is looked up, so that a request answered with 404 counts too.
            // Of the query only the presence of list-type is kept; other parameters do not show in
            // the log.
            fetched.push_back(request.path + (request.has_param("list-type") ? "?list-type=2" : ""));
            auto found = files.find(request.path);
            if (found == files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/json");
        });
        Preferences::SetText("relayRegionFiles", bucket.Origin() + "/bucket");
        Preferences::SetText("relayConfigFiles", bucket.Origin() + "/configs");
        Preferences::SetText("relayRegionsHost", "http://127.0.0.1:" + std::to_string(roles.RegionsPort()));
        roles.WaitForRelay();
    }

    // Replaces all files at once and forgets the earlier requests under the same lock, so no
    // request can be answered from the new files and then vanish from the log. Serve({}) makes
    // every download a 404.
    void Serve(std::map<std::string, std::string> served) {
        std::lock_guard guard(lock);
        files = std::move(served);
        fetched.clear();
    }

    // Keeps the order of the response, so that comparing with a list of ids checks the order too.
    static std::vector<std::string> Ids(const AvailableRegionsResponse& response) {
        std::vector<std::string> ids;
        for (const auto& region : response.availableRegions) ids.push_back(region->id);
        return ids;
    }

    // Mobile crossplay is on here and absent from the bucket's configuration file, and by that the
    // configuration test tells which of the two sources has answered.
    RolesProcess roles{Store::SQLite, {"--mobile-crossplay"}};
    TestHttpServer bucket;
    std::mutex lock;
    std::map<std::string, std::string> files;
    std::vector<std::string> fetched;
};

// A missing listing or file leads to the region service, whose list replaces everything: with
// b.json missing, a.json is already downloaded but dropped, c.json is never asked for, and only
// "local" remains. An empty listing is a valid answer and gives an empty list. Content that cannot
// be parsed fails the routine and does not lead to the fallback.
TEST_F(RegionListTest, TheBucketsFilesGiveTheListAndAFailedDownloadTakesTheRegionServicesWholeList) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::vector<std::string> ids;  ///< "local" is what the region service answers.
        std::vector<std::string> fetched;
        // When set, the routine must end with a failure, and the ids of the case are not compared.
        bool fails = false;
    };
    const Case cases[] = {
        {"two files, in listing order",
         {{"/bucket/", Listing({"b.json", "a.json"})},
          {"/bucket/a.json", RegionFile("a")},
          {"/bucket/b.json", RegionFile("b")}},
         {"b", "a"},
         {"/bucket/?list-type=2", "/bucket/b.json", "/bucket/a.json"}},
        {"the second of three missing",
         {{"/bucket/", Listing({"a.json", "b.json", "c.json"})},
          {"/bucket/a.json", RegionFile("a")},
          {"/bucket/c.json", RegionFile("c")}},
         {"local"},
         {"/bucket/?list-type=2", "/bucket/a.json", "/bucket/b.json"}},
        {"an empty listing", {{"/bucket/", Listing({})}}, {}, {"/bucket/?list-type=2"}},
        {"no listing", {}, {"local"}, {"/bucket/?list-type=2"}},
        {"a listing that is not XML", {{"/bucket/", "<ListBucketResult"}}, {}, {"/bucket/?list-type=2"}, true},
        {"a file that is not JSON",
         {{"/bucket/", Listing({"a.json"})}, {"/bucket/a.json", "{"}},
         {},
         {"/bucket/?list-type=2", "/bucket/a.json"},
         true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Serve(testCase.files);
        std::optional<ExpectedLog> fellBack;
        // Made anew for each case and only where the fallback is due, so one case's expectation
        // does not carry over to the next.
        if (Contains(testCase.ids, std::string("local"))) fellBack.emplace("Request from fallback server.");
        auto response = std::make_shared<AvailableRegionsResponse>();
        const Outcome outcome = Run(BRTOnlineConnector::Service().GetAvailableRegions(response));
        EXPECT_EQ(!outcome.failure.empty(), testCase.fails) << outcome.failure;
        if (!testCase.fails) {
            EXPECT_EQ(Ids(*response), testCase.ids);
        }
        EXPECT_EQ(fetched, testCase.fetched);
    }
}

TEST_F(RegionListTest, ARegionReadsItsKnownKeysAndAnUnmeasuredOneHasNoPing) {
    Serve({{"/bucket/", Listing({"a.json"})}, {"/bucket/a.json", RegionFile("a")}});
    ASSERT_EQ(Run(RelayConstants::PopulateAvailableRegions()).failure, "");
    ASSERT_EQ(RelayConstants::AVAILABLE_REGIONS().size(), 1u);
    // Refers to a region that the static list holds, so it must not be used after the list is
    // cleared at the end.
    const AvailableRegion& region = *RelayConstants::FindRegionById("a");
    EXPECT_EQ(region.queryAddress, "a.regions.example");
    EXPECT_EQ(region.name, "Region a");
    EXPECT_EQ(region.ping, -1);
    EXPECT_FALSE(RelayConstants::FindRegionById("A"));

    // An empty term is made of the name, and kept; a term of the region's own is used as it is.
    AvailableRegion local;
    local.name = "Local";
    local.shortNameKey = "Network/LO";
    EXPECT_EQ(local.LocalizedName(), "This computer");
    // The key is filled in by the call to LocalizedName above, from "Network/" and the name, so
    // this check has to come after it.
    EXPECT_EQ(local.nameKey, "Network/Local");
    EXPECT_EQ(local.LocalizedShortName(), "Here");

    // A filled list is kept; the next call asks nothing.
    Serve({});
    ASSERT_EQ(Run(RelayConstants::PopulateAvailableRegions()).failure, "");
    EXPECT_TRUE(fetched.empty());
    EXPECT_EQ(RelayConstants::AVAILABLE_REGIONS().size(), 1u);
    // The list would otherwise count as filled for whatever runs next in this process, and nothing
    // would be downloaded.
    RelayConstants::availableRegions.clear();
}

TEST_F(RegionListTest, TheConfigurationComesFromItsBucketOrElseFromTheRegionService) {
    Serve({{"/configs/config.json", R"({"somethingElse": true})"}});
    auto config = std::make_shared<DynamicConfigResponse>();
    ASSERT_EQ(Run(BRTOnlineConnector::Service().GetDynamicConfig(config)).failure, "");
    // The region service would have said true, so false shows that the bucket's file was used,
    // though it holds only a key that the game does not know.
    EXPECT_FALSE(config->dynamicConfig.mobileCrossplayEnabled);

    // Without the bucket's file the region service, which this server runs with mobile crossplay, answers.
    Serve({});
    ExpectedLog failed("config.json: status 404");
    ASSERT_EQ(Run(RelayConstants::LoadDynamicConfigs()).failure, "");
    ASSERT_TRUE(RelayConstants::DYNAMIC_CONFIG());
    EXPECT_TRUE(RelayConstants::DYNAMIC_CONFIG()->mobileCrossplayEnabled);
    // Emptied so that the last check can tell a failed load from a configuration left over from
    // this one.
    RelayConstants::dynamicConfig.reset();

    // A file that is there but cannot be parsed is an error, unlike a missing one: the region
    // service is not asked and no configuration is set.
    Serve({{"/configs/config.json", "not json"}});
    EXPECT_NE(Run(RelayConstants::LoadDynamicConfigs()).failure, "");
    EXPECT_FALSE(RelayConstants::DYNAMIC_CONFIG());
}

TEST_F(RegionListTest, TheDevelopersSceneAsksForTheRegionsWhenRIsPressed) {
    Serve({{"/bucket/", Listing({"a.json"})}, {"/bucket/a.json", RegionFile("a")}});
    ExpectedLog found("Found region file a.json");
    StartIn("Service Tests");
    Tap(KeyCode::R);
    // The two requests are the listing and then a.json.
    ASSERT_TRUE(WaitForBackground([&] { return fetched.size() == 2; }));
    EXPECT_EQ(found.Count(), 1);
}

TEST(RegionFileTest, APingPastTheRangeOfMillisecondsRefusesTheFileInsteadOfWrapping) {
    // The first two lie one past either end of a 32-bit int. The last is 2^64 - 1, which would
    // wrap to -1 and so pass for a region not yet measured.
    for (const std::string ping : {"2147483648", "-2147483649", "1e300", "18446744073709551615"}) {
        SCOPED_TRACE(ping);
        EXPECT_THROW(BRTServices::Service::ParseRegionFile(R"({"id": "a", "ping": )" + ping + "}"), std::runtime_error);
    }
    // Both ends of the range are still accepted, and a fraction is cut off: 12.5 reads as 12.
    for (const auto& [ping, read] : {std::pair{"2147483647", 2147483647}, {"-2147483648", -2147483648}, {"12.5", 12}}) {
        SCOPED_TRACE(ping);
        EXPECT_EQ(BRTServices::Service::ParseRegionFile(R"({"id": "a", "ping": )" + std::string(ping) + "}")->ping,
                  read);
    }
}

TEST_F(ServiceTest, WhenTheRegionsMainHostsDoNotAnswerTheyMoveToTheFallbackDomainOnPort444) {
    Preferences::SetText("relayRegionDomain", ".main.invalid");
    Preferences::SetText("relayRegionFallbackDomain", ".fallback.invalid");
    std::vector<std::shared_ptr<AvailableRegion>> regions;
    // Names under .invalid never resolve, so neither domain can answer. The first two hosts end in
    // the main domain and have only that ending exchanged, keeping "eu" and "us"; the third
    // belongs to another domain and must stay as it is. The move to the fallback holds even though
    // the fallback does not answer either.
    for (const char* host : {"eu.main.invalid", "us.main.invalid", "elsewhere.example.invalid"}) {
        regions.push_back(std::make_shared<AvailableRegion>());
        regions.back()->queryAddress = host;
    }
    ExpectedLog changing("Error calling test DNS changing to fallback DNS");
    ExpectedLog neither("Fallback DNS not working either");
    ExpectedLog tried("Testing fallback DNS availability eu.fallback.invalid");
    ASSERT_EQ(Run(RelayConstants::TestForDNSAvailability(regions)).failure, "");
    EXPECT_EQ(regions[0]->queryAddress, "eu.fallback.invalid");
    EXPECT_EQ(regions[1]->queryAddress, "us.fallback.invalid");
    EXPECT_EQ(regions[2]->queryAddress, "elsewhere.example.invalid");
    EXPECT_EQ(BRTOnlineConnector::Service().Settings().connectionPort, 444);
}

TEST_F(ServiceTest, ALaterConnectorTakesOverWithAClientOfItsOwn) {
    BRTServices::Service* first = &BRTOnlineConnector::Service();
    const Ref<Object> again = Object::Create("Online Connector");
    BRTOnlineConnector* second = again->Add<BRTOnlineConnector>().Get();
    EXPECT_EQ(BRTOnlineConnector::Instance(), second);
    EXPECT_NE(&BRTOnlineConnector::Service(), first);
    EXPECT_EQ(BRTOnlineConnector::Service().ServerId().size(), 36u);
    ExpectedLog gone("BRTOnlineConnector OnDestroy");
    // The first connector goes after the second has taken over, and its end must not clear the
    // instance that now belongs to the second.
    connector->GetObject().Destroy();
    RunFrames();
    EXPECT_EQ(BRTOnlineConnector::Instance(), second);
}

}  // namespace
}  // namespace brambleton
