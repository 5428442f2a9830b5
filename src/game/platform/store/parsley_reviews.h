#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace brambleton {

/// Decides whether the player may be asked for a review, from launches and prompts remembered in the preferences.
class ParsleyReviews {
public:
    using TimeSpan = std::chrono::seconds;

    /// Each requirement takes effect at once; one that is not given asks for nothing.
    class Builder {
    public:
        Builder(std::string storePageUrl, bool logMetricsAfterInitialization);

        Builder& WithSeparateDaysPlayedRequirement(int days);
        Builder& WithTimeBetweenPromptsRequirement(TimeSpan time);
        Builder& WithTimeBeforeFirstPromptRequirement(TimeSpan time);
        Builder& WithTimeBeforeFirstSessionPromptRequirement(TimeSpan time);

        /// Counts this launch, the first time.
        void Build() const;

    private:
        bool logMetricsAfterInitialization;
    };

    /// "shown" if the store was asked for its dialog, "not init" before `Build`, or the reason for holding back.
    static std::string RequestInAppReview();

    /// The reason for holding back; empty if there is none.
    static std::string CanPromptReview();

    static void OpenStorePage();
    static void LogDateTimeMetrics(std::string_view prefix);

    /// Forgets all but the preferences, as the end of the program does.
    static void Shutdown();

private:
    static void Initialize();
    static void RequestAndroidReviewRoutine(bool openStoreOnFailure);
    static void LaunchAndroidReviewRoutine(const std::string& reviewInfo, bool openStoreOnFailure);
};

}  // namespace brambleton
