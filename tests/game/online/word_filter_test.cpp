/*
 * Checks the word filter on a platform that has none of its own, where a text comes back unchanged
 * unless the cache holds a stored form of it. The tests go from single lookups to the cache's
 * limits, then to the batching of queries and the splitting of a joined answer, and last to the
 * component that guards a label. The cache and the list of batched queries are static and outlive
 * a test, so the fixture empties both when it goes.
 */
#include "game/online/backend/word_filter.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

class WordFilterTest : public SceneTest {
protected:
    ~WordFilterTest() override {
        WordFilter::cache.cachedEntries.clear();
        WordFilter::batchedQueryList().clear();
    }

    // The placeholder stays if the callback has not run by the time FilterText returns, so a match
    // with the expected text also shows that the answer came at once.
    static std::string Filtered(const std::string& text) {
        std::string answer = "(no answer)";
        WordFilter::FilterText(AnyRunner(), text, [&](const std::string& out) { answer = out; });
        return answer;
    }

    /// Any component may run the filter; this platform never uses it.
    static Component& AnyRunner() { return *Spawn(R"(<object name="Runner"><UiRect/></object>)")->Find<UiRect>(); }
};

TEST_F(WordFilterTest, TextsPassAsTheyAreUnlessTheCacheKnowsThem) {
    EXPECT_FALSE(WordFilter::PlatformHasWordFilter);
    EXPECT_EQ(Filtered(""), "");
    EXPECT_EQ(Filtered("Mossy Steps"), "Mossy Steps");

    WordFilter::cache.CacheWordFilterResult("rude", "****");
    EXPECT_EQ(Filtered("rude"), "****");
    WordFilter::CachePreFilteredText("Bramble Hill");
    EXPECT_EQ(Filtered("Bramble Hill"), "Bramble Hill");

    // The instance form answers before it returns, through the file worker's name.
    const Ref<Object> label = Spawn(R"(<object name="L"><UiRect/><Label/><WordFilter textComponent="."/></object>)");
    std::string answer;
    label->Find<WordFilter>()->FilterText("rude", [&](const std::string& out) { answer = out; });
    EXPECT_EQ(answer, "****");
}

TEST_F(WordFilterTest, CacheKeepsShortTextsAndDropsTheLeastRecentlyUsed) {
    WordFilterCache cache;
    // One character past the longest text that the cache keeps; 32 still fits below.
    const std::string longText(33, 'x');
    cache.CacheWordFilterResult(longText, "y");
    std::string out;
    EXPECT_FALSE(cache.TryGetCachedString(longText, out));
    EXPECT_TRUE(cache.cachedEntries.empty());
    cache.CacheWordFilterResult(std::string(32, 'x'), "fits");
    EXPECT_TRUE(cache.TryGetCachedString(std::string(32, 'x'), out));
    EXPECT_EQ(out, "fits");
    cache.cachedEntries.clear();

    for (int i = 0; i < WordFilterCache::MaxCachedEntries; ++i)
        cache.CacheWordFilterResult("t" + std::to_string(i), "");
    // The second round of uses must get a later time than the first. If all times were equal, the
    // first key in order, "t0", would be dropped below instead of "t7".
    RunFrames();
    // Everything but t7 is used again later, and caching a known text again keeps its stored form.
    for (int i = 0; i < WordFilterCache::MaxCachedEntries; ++i) {
        if (i != 7) cache.CacheWordFilterResult("t" + std::to_string(i), "changed");
    }
    EXPECT_EQ(cache.cachedEntries.size(), 256u);
    // The cache is full at 256, so a new key has to push one out and the size stays the same.
    cache.CacheWordFilterResult("new", "new");
    EXPECT_EQ(cache.cachedEntries.size(), 256u);
    EXPECT_FALSE(cache.cachedEntries.contains("t7"));
    EXPECT_TRUE(cache.TryGetCachedString("t8", out));
    EXPECT_EQ(out, "");

    // Among equal times the first in the map's order goes; an empty cache stays empty.
    WordFilterCache tied;
    tied.CacheWordFilterResult("b", "");
    tied.CacheWordFilterResult("a", "");
    tied.ClearOldestEntry();
    EXPECT_FALSE(tied.cachedEntries.contains("a"));
    // The first of these two calls removes "b", the last entry, and the second finds nothing to
    // remove.
    tied.ClearOldestEntry();
    tied.ClearOldestEntry();
    EXPECT_TRUE(tied.cachedEntries.empty());
}

TEST_F(WordFilterTest, BatchesStayWithinTheLengthLimit) {
    // The lengths of the queries in the order they are added, then how many batches are flushed
    // and how many queries are refused as too long.
    struct Case {
        std::vector<size_t> lengths;
        int batches;
        int skipped;
    };
    // In {1023, 2000, 1} the first text fills 1024 exactly with its line break, 2000 is skipped
    // and costs no batch, and the last needs a second batch: two batches, one skipped.
    const Case cases[] = {
        {{600, 300, 200}, 2, 0},  // 601 + 301 = 902, and 201 more would pass 1024
        {{1024}, 0, 1},           // 1025 with its line break
        {{1023}, 1, 0},          {{1023, 2000, 1}, 2, 1}, {{}, 0, 0},
    };
    for (const Case& test : cases) {
        // Some cases log neither line, so both are optional here and the counts below do the
        // checking.
        ExpectedLog flushed("This platform doesn't have word filter batching", ExpectedLog::Need::Maybe);
        ExpectedLog skipped("Skipped word filter query due to excessive length", ExpectedLog::Need::Maybe);
        int answers = 0;
        for (size_t length : test.lengths)
            WordFilter::AddBatchedWordFilterQuery(std::string(length, 'w'), [&](const std::string&) { ++answers; });
        WordFilter::ProcessBatchedWordFilterQueue();
        EXPECT_EQ(flushed.Count(), test.batches) << test.lengths.size();
        EXPECT_EQ(skipped.Count(), test.skipped) << test.lengths.size();
        // A flushed batch ends in a log line and calls nobody back, but it must still leave the
        // list, or the next case would begin with leftovers.
        EXPECT_EQ(answers, 0);
        EXPECT_TRUE(WordFilter::batchedQueryList().empty());
    }
}

TEST_F(WordFilterTest, BatchAnswerIsSplitBackIntoItsTexts) {
    WordFilter::WordFilterBatch batch;
    std::vector<std::string> answers;
    for (const char* text : {"ab", "", "cde"})
        batch.queries.push_back({text, [&](const std::string& out) { answers.push_back(out); }});
    // One line for each query, the second of them empty. A split that dropped empty lines would
    // hand "c*e" to the query for the empty text.
    WordFilter::ProcessBatchedWordFilterResponse(batch, "*b\n\nc*e\n");
    EXPECT_EQ(answers, (std::vector<std::string>{"*b", "", "c*e"}));

    // An answer cut short gives what there is, and nothing past its end.
    answers.clear();
    // One line for three queries: the other two are still called back, with an empty text.
    WordFilter::ProcessBatchedWordFilterResponse(batch, "*b\n");
    EXPECT_EQ(answers, (std::vector<std::string>{"*b", "", ""}));
}

TEST_F(WordFilterTest, GuardedLabelShowsTheFilteredText) {
    WordFilter::cache.CacheWordFilterResult("darn", "d**n");
    const Ref<Object> object = Spawn(
        R"(<object name="L"><UiRect/><Label color="#ffffff80"/><WordFilter textComponent="." Whitelist="Host"/></object>)");
    WordFilter& filter = *object->Find<WordFilter>();
    Label& label = *object->Find<Label>();

    label.SetText("darn");
    filter.GuardText();
    EXPECT_EQ(label.Text(), "d**n");
    EXPECT_EQ(filter.lastCensoredText, "d**n");
    // Hiding works through the alpha, so the label's own must be there once the text is shown: hex
    // 80 is 128 of 255.
    EXPECT_NEAR(label.color.a, 128 / 255.0f, 0.01f);
    EXPECT_FALSE(filter.waitingForCensor);

    // While an answer is outstanding the text stays hidden.
    filter.waitingForCensor = true;
    filter.GuardText();
    EXPECT_EQ(label.color.a, 0);
    filter.waitingForCensor = false;
    label.SetAlpha(1);

    // "Host" is on the whitelist, "Someone" is not in the cache, and the last is empty. None of
    // them is censored, so the "d**n" remembered from above must be forgotten at the first.
    for (const char* shown : {"Host", "Someone", ""}) {
        label.SetText(shown);
        filter.GuardText();
        EXPECT_EQ(filter.lastCensoredText, std::nullopt) << shown;
        EXPECT_EQ(label.Text(), shown);
    }

    // On this platform the component takes itself off once it starts.
    RunFrames();
    EXPECT_FALSE(object->Find<WordFilter>());
}

// The filters are part of the template, so both are found before a frame has run, and afterwards
// they have taken themselves off.
TEST_F(WordFilterTest, LoadingCoverNamesCarryTheFilter) {
    const Ref<Object> cover = Template<>("menus/loading_cover").Instantiate();
    EXPECT_EQ(cover->FindAllInChildren<WordFilter>(Inactive::Include).size(), 2u);
    RunFrames();
    EXPECT_TRUE(cover->FindAllInChildren<WordFilter>(Inactive::Include).empty());
}

TEST_F(WordFilterTest, FakeFilterStarsOutLowerCaseAAfterAFifthOfASecond) {
    const Ref<Object> holder = Spawn(R"(<object name="H"><UiRect/></object>)");
    std::string answer;
    // The fake filter is a routine and needs a component to run it; the UiRect is only its host.
    holder->Find<UiRect>()->StartRoutine(
        WordFilter::FakeWordFilter("Banana Bay A", [&](const std::string& out) { answer = out; }));
    // 0.15 s falls short of the 0.2 s delay, and 0.15 + 0.1 = 0.25 s is past it.
    RunSeconds(0.15);
    EXPECT_EQ(answer, "");
    RunSeconds(0.1);
    EXPECT_EQ(answer, "B*n*n* B*y A");
}

}  // namespace
}  // namespace brambleton
