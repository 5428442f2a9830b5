/*
 * Gives out the filtered form of texts through callbacks, which here means a cached result if
 * there is one and the unchanged text otherwise. A component in the scene uses the same path from
 * `GuardText`, which hides a label, asks for its text and shows it again from the callback.
 * Separately, queries can be queued and packed into batches of limited length, whose answer is cut
 * up again by position. The cache and the queue are static, so all components share them.
 */
#include "game/online/backend/word_filter.h"

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/core/worker/worker_thread_manager.h"

namespace brambleton {

REGISTER_COMPONENT(WordFilter);

void WordFilterCache::CacheWordFilterResult(const std::string& textIn, const std::string& textOut) {
    if (textIn.size() > MaxCharsToCache) return;
    const float now = Time::Now();
    // A known text only has its time renewed; the result stored first stays, even if `textOut`
    // differs.
    if (auto found = cachedEntries.find(textIn); found != cachedEntries.end()) {
        found->second.lastUsed = now;
        return;
    }
    cachedEntries.emplace(textIn, FilterCacheEntry{textIn, textOut, now});
    // Insertion comes first, so the 257th entry makes one leave and the cache settles at 256
    // again.
    if (cachedEntries.size() > MaxCachedEntries) ClearOldestEntry();
}

bool WordFilterCache::TryGetCachedString(const std::string& textIn, std::string& textOut) {
    if (textIn.size() > MaxCharsToCache) return false;
    const auto found = cachedEntries.find(textIn);
    if (found == cachedEntries.end()) return false;
    // A hit counts as use, so eviction takes the text that has gone unasked for longest, not the
    // one stored first. On a miss `textOut` is left untouched.
    found->second.lastUsed = Time::Now();
    textOut = found->second.textOut;
    return true;
}

void WordFilterCache::ClearOldestEntry() {
    // min_element keeps the first of equal times, in the map's order.
    const auto oldest =
        std::ranges::min_element(cachedEntries, {}, [](const auto& entry) { return entry.second.lastUsed; });
    // An empty map yields `end()`, which must not be passed to `erase`.
    if (oldest != cachedEntries.end()) cachedEntries.erase(oldest);
}

std::vector<WordFilter::WordFilterQuery>& WordFilter::batchedQueryList() {
    static std::vector<WordFilterQuery> list = [] {
        std::vector<WordFilterQuery> queries;
        queries.reserve(128);
        return queries;
    }();
    return list;
}

void WordFilter::Describe(Fields& fields) {
    fields.Optional("textComponent", textComponent);
    fields.Optional("IgnoreInitialText", IgnoreInitialText);
    fields.Optional("Whitelist", Whitelist);
}

void WordFilter::OnStart() {
    // Nothing here to wait for: what the player sees is what was typed.
    if (!PlatformHasWordFilter) DestroyComponent();
}

// The callback is called without a check, so it must hold a function. A text missing from the
// cache is passed on but not stored.
void WordFilter::FilterText(Component& /*runner*/, const std::string& text, const FilteredCallback& callback) {
    std::string filtered;
    if (!text.empty() && cache.TryGetCachedString(text, filtered)) return callback(filtered);
    callback(text);
}

void WordFilter::FilterText(const std::string& text, const FilteredCallback& callback) {
    FilterText(WorkerThreadManager::Instance(), text, callback);
}

// Stores the text as its own result, so a later `FilterText` finds it in the cache. Texts over 32
// bytes are not kept.
void WordFilter::CachePreFilteredText(const std::string& text) {
    cache.CacheWordFilterResult(text, text);
}

void WordFilter::AddBatchedWordFilterQuery(std::string text, FilteredCallback callback) {
    batchedQueryList().push_back({std::move(text), std::move(callback)});
}

void WordFilter::ProcessBatchedWordFilterQueue() {
    std::vector<WordFilterQuery>& waiting = batchedQueryList();
    if (waiting.empty()) return;

    std::vector<WordFilterBatch> batches(1);
    std::string textBuffer;
    size_t length = 0;
    for (WordFilterQuery& query : waiting) {
        // The line break counts towards the limit: a text of 1023 bytes just fits a batch of 1024,
        // and one of 1024 is skipped.
        const size_t queryLength = query.text.size() + LineBreak.size();
        if (queryLength > MaxBatchLength) {
            Log::Error("Skipped word filter query due to excessive length");
            continue;
        }
        length += queryLength;
        // Texts of 600 and 500 bytes count as 601 and 501, together 1102, so the first is flushed
        // alone and the second opens a new batch with `length` at 501. `FlushBatch` has to leave
        // the buffer empty, since the next text is appended to it.
        if (length > MaxBatchLength) {
            FlushBatch(batches.back(), textBuffer);
            batches.emplace_back();
            length = queryLength;
        }
        textBuffer += query.text;
        textBuffer += LineBreak;
        batches.back().queries.push_back(std::move(query));
    }
    if (!textBuffer.empty()) FlushBatch(batches.back(), textBuffer);
    waiting.clear();
}

void WordFilter::FlushBatch(WordFilterBatch& /*batch*/, std::string& textBuffer) {
    Log::Error("ERROR! This platform doesn't have word filter batching.");
    textBuffer.clear();
}

void WordFilter::ProcessBatchedWordFilterResponse(const WordFilterBatch& batch, const std::string& filteredText) {
    size_t position = 0;
    for (const WordFilterQuery& query : batch.queries) {
        // A filter that broke its promise to keep lengths gives what is left, never past the end.
        const std::string part = position < filteredText.size() ? filteredText.substr(position, query.text.size()) : "";
        if (query.OnFilteredTextReturned) query.OnFilteredTextReturned(part);
        // Steps over the text and its line break: after "ab" at 0, the next text starts at 3. This
        // works by the original lengths, so line breaks inside a text do no harm.
        position += query.text.size() + LineBreak.size();
    }
}

bool WordFilter::StringInWhitelist(const std::string& text) const {
    return std::ranges::find(Whitelist, text) != Whitelist.end() ||
           text == Localization::Translate("UndergroundComputer/Stats/Anonymous");
}

// The text is taken by value because the routine goes on after the call has returned, when a
// reference might no longer be valid.
Routine WordFilter::FakeWordFilter(std::string text, FilteredCallback callback) {
    const float start = Time::Real();
    while (Time::Real() - start < 0.2f) co_await NextFrame();
    std::ranges::replace(text, 'a', '*');
    if (callback) callback(text);
}

void WordFilter::GuardText() {
    if (waitingForCensor) {
        if (textComponent && textComponent->color.a != 0) textComponent->SetAlpha(0);
        return;
    }
    if (!textComponent) return;
    const std::string& text = textComponent->Text();
    // Forgetting the last result means that the same text is filtered anew if it returns after an
    // empty or whitelisted one.
    if (text.empty() || StringInWhitelist(text)) {
        lastCensoredText.reset();
        return;
    }
    // Compared with the filtered form, which the callback wrote into the label; comparing with the
    // unfiltered input would start a new round whenever the filter had changed something.
    if (lastCensoredText && *lastCensoredText == text) return;

    originalAlpha = textComponent->color.a;
    textComponent->SetAlpha(0);
    // Must be set before the call: `FilterText` can run the callback before it returns, and
    // setting the flag afterwards would leave the label hidden for good.
    waitingForCensor = true;
    // The callback holds a `Ref` and tests it, since the component may be gone when an answer
    // arrives.
    FilterText(text, [self = Ref<WordFilter>(this)](const std::string& filtered) {
        if (!self) return;
        self->lastCensoredText = filtered;
        if (self->textComponent) {
            self->textComponent->SetText(filtered);
            self->textComponent->SetAlpha(self->originalAlpha);
        }
        self->waitingForCensor = false;
    });
}

}  // namespace brambleton
