/*
 * Keeps a shared list of the texts that living objects expect, which `Covers` searches for a log
 * line, while each object counts its own matches through a listener.
 */
#include "support/expected_log.h"

#include <gtest/gtest.h>

#include <mutex>

namespace brambleton {
namespace {

std::mutex mutex;
std::vector<const std::string*> expectedTexts;

}  // namespace

ExpectedLog::ExpectedLog(std::string text, Need need)
    : text(std::move(text)), need(need), listener([this](Log::Level, std::string_view line) {
          if (line.find(this->text) != line.npos) ++count;
      }) {
    std::scoped_lock lock(mutex);
    expectedTexts.push_back(&this->text);
}

ExpectedLog::~ExpectedLog() {
    EXPECT_TRUE(count > 0 || need == Need::Maybe) << "No line in the log contains: " << text;
    std::scoped_lock lock(mutex);
    // Erased by address, not by content, so another object that expects the same text stays
    // listed.
    std::erase(expectedTexts, &text);
}

bool ExpectedLog::Covers(std::string_view line) {
    std::scoped_lock lock(mutex);
    return std::ranges::any_of(expectedTexts,
                               [line](const std::string* text) { return line.find(*text) != line.npos; });
}

}  // namespace brambleton
