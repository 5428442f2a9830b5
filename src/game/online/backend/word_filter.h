#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;

/// Remembers what the platform's filter made of short texts, so that a text seen again needs no new call.
class WordFilterCache {
public:
    static constexpr int MaxCachedEntries = 256;
    static constexpr int MaxCharsToCache = 32;

    struct FilterCacheEntry {
        std::string textIn;
        std::string textOut;
        float lastUsed = 0;  ///< Game time, in seconds.
    };

    void CacheWordFilterResult(const std::string& textIn, const std::string& textOut);
    bool TryGetCachedString(const std::string& textIn, std::string& textOut);
    void ClearOldestEntry();

    std::map<std::string, FilterCacheEntry> cachedEntries;
};

/// Passes what players write through the platform's text filter before it is stored, sent or shown. On a text object
/// it hides the text until the filtered form has come back. This platform has no filter: every text passes as it is,
/// and the component takes itself off as soon as it starts.
class WordFilter : public Component {
public:
    using FilteredCallback = std::function<void(const std::string&)>;

    struct WordFilterQuery {
        std::string text;
        FilteredCallback OnFilteredTextReturned;
    };

    struct WordFilterBatch {
        WordFilterBatch() { queries.reserve(128); }
        std::vector<WordFilterQuery> queries;
    };

    /// What ends each text in a batch sent to the filter.
    static constexpr std::string_view LineBreak = "\n";
    static constexpr size_t MaxBatchLength = 1024;

    static constexpr bool PlatformHasWordFilter = false;

    void Describe(Fields& fields) override;

    /// Answers before it returns. `runner` would run the platform's filter call; this platform has none.
    static void FilterText(Component& runner, const std::string& text, const FilteredCallback& callback);
    void FilterText(const std::string& text, const FilteredCallback& callback);

    /// Remembers the text as already clean.
    static void CachePreFilteredText(const std::string& text);

    static void AddBatchedWordFilterQuery(std::string text, FilteredCallback callback);
    /// Sends the waiting texts to the filter, as few calls as the length limit allows.
    static void ProcessBatchedWordFilterQueue();
    static void FlushBatch(WordFilterBatch& batch, std::string& textBuffer);
    /// Hands each query its own stretch of the filter's answer, which keeps every text's length.
    static void ProcessBatchedWordFilterResponse(const WordFilterBatch& batch, const std::string& filteredText);

    bool StringInWhitelist(const std::string& text) const;

    /// Stars out every lower-case "a" after a fifth of a second, for trying the screens without a filter.
    static Routine FakeWordFilter(std::string text, FilteredCallback callback);

    static inline bool fakeWordFilterInEditor = false;
    static inline WordFilterCache cache;
    static std::vector<WordFilterQuery>& batchedQueryList();

    Ref<Label> textComponent;
    std::optional<std::string> lastCensoredText;
    bool waitingForCensor = false;
    float originalAlpha = 1;
    bool IgnoreInitialText = false;
    std::vector<std::string> Whitelist;

    /// The step that guards the text, run after the regular updates of each frame.
    void GuardText();

private:
    void OnStart() override;
    void OnLateUpdate() override { GuardText(); }
};

}  // namespace brambleton
