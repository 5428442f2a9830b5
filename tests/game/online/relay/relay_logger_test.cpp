/*
 * Checks how a log line is put together with and without a tag, and that empty lines and lines
 * logged while the switch is off are not written.
 */
#include "game/online/relay/relay_logger.h"

#include <gtest/gtest.h>

#include "support/expected_log.h"

namespace brambleton {
namespace {

TEST(RelayLoggerTest, ALineCarriesItsTagWhenItHasOneAndNothingIsWrittenEmptyOrSwitchedOff) {
    EXPECT_TRUE(Logger::Line("hello", "Tag").ends_with("] [Tag] hello"));
    EXPECT_TRUE(Logger::Line("hello", "").ends_with("] hello"));
    EXPECT_EQ(Logger::Line("hello", "").find("[]"), std::string::npos);

    ExpectedLog tagged("[Tag] written");
    Logger::Log("written", "Tag", Logger::ConsoleColor::Yellow);
    ExpectedLog empty("[Tag] ", ExpectedLog::Need::Maybe);
    Logger::Log("", "Tag", Logger::ConsoleColor::Yellow);
    // The switch is static, so it must go back on, or later tests in this process would log
    // nothing.
    Logger::isLogsEnabled = false;
    Logger::Log("silent", "Tag", Logger::ConsoleColor::Yellow);
    Logger::isLogsEnabled = true;
    EXPECT_EQ(tagged.Count(), 1);
    EXPECT_EQ(empty.Count(), 0) << "neither the empty line nor the one while switched off";
}

}  // namespace
}  // namespace brambleton
