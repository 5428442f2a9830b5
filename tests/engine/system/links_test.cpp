/*
 * Checks that only http and https addresses with a host are opened, and that none with stray
 * characters around them is.
 */
#include "engine/system/os/links.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace brambleton {
namespace {

using LinksTest = EngineTest;

TEST_F(LinksTest, OnlyWebAddressesReachTheBrowser) {
    for (const char* address : {"", "file:///etc/passwd", "javascript:go()", "--help", "example.org", "https://",
                                "http:///x", " http://example.org", "x?http://example.org", "http://example.org/\n"}) {
        EXPECT_FALSE(Links::Open(address)) << address;
    }
    EXPECT_TRUE(Links::Open("HTTPS://example.org/?text=my level"));
    // The scheme counts in either case, and the space goes out escaped.
    EXPECT_THAT(openedLinks, testing::ElementsAre("HTTPS://example.org/?text=my%20level"));
}

}  // namespace
}  // namespace brambleton
