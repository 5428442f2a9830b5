/*
 * Runs IPMan against the machine that the test is on: the plain and the detailed list of IPv4
 * addresses must be equally long and both hold the loopback, then one name must resolve and
 * another must not.
 */
#include "game/online/relay/side_channel/ip_man.h"

#include <gtest/gtest.h>

#include "support/expected_log.h"

namespace brambleton {
namespace {

TEST(IPManTest, ListsThisMachinesAddressesAndLooksUpNames) {
    const std::optional<std::vector<std::string>> all = IPMan::GetAllIPs(IPMan::ADDRESSFAM::IPv4, false);
    ASSERT_TRUE(all);
    ASSERT_FALSE(all->empty());
    EXPECT_NE(std::find(all->begin(), all->end(), "127.0.0.1"), all->end());
    EXPECT_EQ(IPMan::GetIP(IPMan::ADDRESSFAM::IPv4), all->back());

    const std::vector<std::string> detailed = *IPMan::GetAllIPs(IPMan::ADDRESSFAM::IPv4, true);
    ASSERT_EQ(detailed.size(), all->size());
    const auto loopback = std::find_if(detailed.begin(), detailed.end(),
                                       [](const std::string& line) { return line.starts_with("127.0.0.1  "); });
    ASSERT_NE(loopback, detailed.end());
    EXPECT_EQ(*loopback, "127.0.0.1      lo  Loopback");

    ExpectedLog resolved("[IPMan] Domain resolved: localhost -> ");
    const std::optional<std::string> local = IPMan::GetIP("localhost");
    ASSERT_TRUE(local);
    // Which family localhost resolves to depends on the machine, so either loopback address will
    // do.
    EXPECT_TRUE(*local == "127.0.0.1" || *local == "::1") << *local;
    // Without a name server at hand the look-up fails rather than finding nothing.
    ExpectedLog failed("[IPMan] Failed to resolve domain: nowhere.invalid in ", ExpectedLog::Need::Maybe);
    ExpectedLog caught("[IPMan] Caught exception: ", ExpectedLog::Need::Maybe);
    EXPECT_FALSE(IPMan::GetIP(std::string("nowhere.invalid")));
    // Exactly one of the two lines must be logged: 1 + 0 or 0 + 1 passes, while silence or both
    // fails.
    EXPECT_EQ(failed.Count() + caught.Count(), 1);
}

}  // namespace
}  // namespace brambleton
