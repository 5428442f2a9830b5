/*
 * Holds back the review dialog until enough separate days and waiting time have passed. Builder
 * writes the requirements into the file-wide setup, and Build counts the launch, so Build comes
 * last. Dates and counts live in the preferences and outlast setup, which Shutdown resets.
 * RequestInAppReview checks the requirements, asks the store for a review flow and launches it
 * with the ticket it gets; the prompt date is stored only once that launch answers without an
 * error.
 */
#include "game/platform/store/parsley_reviews.h"

#include <fmt/chrono.h>

#include <ctime>

#include "engine/scene/frame/time.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/core/util/open_url_wrapper.h"
#include "game/platform/store/store.h"

namespace brambleton {
namespace {

using Date = std::chrono::sys_seconds;
using TimeSpan = ParsleyReviews::TimeSpan;

// Progress is found again by these keys, so renaming one drops what players have stored under it.
constexpr std::string_view LaunchCountKey = "appReviewManager_launchCount";
constexpr std::string_view SeparateDaysKey = "appReviewManager_separateDaysPlayed";
constexpr std::string_view FirstLaunchKey = "appReviewManager_firstLaunchDateTime";
constexpr std::string_view LastLaunchKey = "appReviewManager_lastLaunchDateTime";
constexpr std::string_view LastPromptKey = "appReviewManager_lastPromptDateTime";

/// The long date and the long time, by the local clock.
constexpr char CustomDateFormat[] = "%A, %d %B %Y %H:%M:%S";
// Used when no prompt date is stored. It lies about two thousand years back, so a player who was
// never asked passes any ordinary pause between prompts.
constexpr Date Never = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

// Shared by the static methods and every Builder. A count of 0 asks for nothing because the tests
// use "less than": 0 days played is not less than 0.
struct {
    bool initialized = false;
    std::string storePageUrl;
    TimeSpan beforeFirstPrompt{};
    TimeSpan beforeFirstSessionPrompt{};
    TimeSpan betweenPrompts{};
    int launchCount = 0;
    int separateDaysPlayed = 0;
} setup;

Date Now() {
    // Whole seconds, which is as fine as the stored text gets.
    return std::chrono::floor<TimeSpan>(Time::WallClock());
}

std::tm LocalTime(Date date) {
    return fmt::localtime(static_cast<std::time_t>(date.time_since_epoch().count()));
}

std::string ToText(Date date) {
    const std::tm time = LocalTime(date);
    char text[80];
    // strftime returns the length it wrote, which becomes the length of the string; it is 0 if the
    // text does not fit.
    return {text, std::strftime(text, sizeof text, CustomDateFormat, &time)};
}

/// "[-][days.]hh:mm:ss".
std::string ToText(TimeSpan span) {
    // The sign is taken off first, since rounding down a negative span would give a day too many.
    // Minus 90 seconds becomes "-00:01:30".
    if (span.count() < 0) return "-" + ToText(-span);
    const auto days = std::chrono::floor<std::chrono::days>(span);
    // 93,784 seconds are one day and 7,384 seconds, which gives "1.02:03:04". Below a full day the
    // day part is left out.
    return fmt::format("{}{:%T}", days.count() > 0 ? fmt::format("{}.", days.count()) : "", span - days);
}

/// A text that cannot be read counts as missing.
std::optional<Date> StoredDate(std::string_view key) {
    const std::string text = Preferences::GetText(key);
    std::tm time{};
    // The text does not say whether daylight saving time applied; -1 lets mktime work it out for
    // that date.
    time.tm_isdst = -1;
    const char* rest = strptime(text.c_str(), CustomDateFormat, &time);
    // Null means that the text does not fit the format, as an empty one does not. Anything left
    // over after the seconds is refused too.
    if (!rest || *rest) return std::nullopt;
    return Date(TimeSpan(std::mktime(&time)));
}

void StoreNow(std::string_view key) {
    Preferences::SetText(key, ToText(Now()));
}

// This getter can write: a missing date is stored as now, so that later calls measure from the
// same moment.
Date FirstLaunchDateTime() {
    if (const auto stored = StoredDate(FirstLaunchKey)) return *stored;
    Log::Debug("[ParsleyReviews] Could not find first launch, setting to {}", ToText(Now()));
    StoreNow(FirstLaunchKey);
    return Now();
}

// Before Initialize stores the new date this is the previous launch, afterwards the current one. A
// missing date reads as now, so a very first launch adds no separate day.
Date LastLaunchDateTime() {
    return StoredDate(LastLaunchKey).value_or(Now());
}

Date LastPromptDateTime() {
    return StoredDate(LastPromptKey).value_or(Never);
}

void CountUp(std::string_view key) {
    Preferences::SetInt(key, Preferences::GetInt(key) + 1);
}

// Logs the error itself, but the caller still has to stop on false.
bool RequireInitialized() {
    if (!setup.initialized) Log::Error("[ParsleyReviews] Review manager has not been initialized yet!");
    return setup.initialized;
}

// With openStore set, the store page stands in for a dialog that failed, though not where there is
// no store at all.
void ReportFailure(ReviewService::Error error, bool openStore) {
    // Having no store is the usual case here, and no fault.
    if (error == ReviewService::Error::StoreNotFound) return Log::Info("[ParsleyReviews] There is no store to ask");
    Log::Error("[ParsleyReviews] The review dialog failed: {}", EnumName(error));
    if (!openStore) return;
    Log::Debug("[ParsleyReviews] Opening store page");
    ParsleyReviews::OpenStorePage();
}

}  // namespace

ParsleyReviews::Builder::Builder(std::string storePageUrl, bool logMetricsAfterInitialization)
    : logMetricsAfterInitialization(logMetricsAfterInitialization) {
    Log::Debug("[ParsleyReviews] Initializing ParsleyReviews...");
    Log::Debug("[ParsleyReviews] Store page: {}", storePageUrl);
    Log::Debug("[ParsleyReviews] Validation requirements:");
    // Moved only after the log line above has read it.
    setup.storePageUrl = std::move(storePageUrl);
}

// Compared with a count of launches that fell on another day than the launch before, not with the
// days gone by.
ParsleyReviews::Builder& ParsleyReviews::Builder::WithSeparateDaysPlayedRequirement(int days) {
    setup.separateDaysPlayed = days;
    Log::Debug("[ParsleyReviews] * Play on {} separate days", days);
    return *this;
}

ParsleyReviews::Builder& ParsleyReviews::Builder::WithTimeBetweenPromptsRequirement(TimeSpan time) {
    setup.betweenPrompts = time;
    Log::Debug("[ParsleyReviews] * {} between prompts", ToText(time));
    return *this;
}

ParsleyReviews::Builder& ParsleyReviews::Builder::WithTimeBeforeFirstPromptRequirement(TimeSpan time) {
    setup.beforeFirstPrompt = time;
    Log::Debug("[ParsleyReviews] * Min. time of {} passed since first play", ToText(time));
    return *this;
}

// Measured from the stored last launch, which Build sets to the current time.
ParsleyReviews::Builder& ParsleyReviews::Builder::WithTimeBeforeFirstSessionPromptRequirement(TimeSpan time) {
    setup.beforeFirstSessionPrompt = time;
    Log::Debug("[ParsleyReviews] * Min. time of {} passed since session launched", ToText(time));
    return *this;
}

void ParsleyReviews::Builder::Build() const {
    Log::Debug("[ParsleyReviews] Initialization complete!");
    Initialize();
    // Comes after Initialize, because the metrics are refused before it and should include this
    // launch.
    if (logMetricsAfterInitialization) LogDateTimeMetrics("[ParsleyReviews] [Metrics]");
}

void ParsleyReviews::Initialize() {
    // Sets the flag and tests its old value in one step, so a second Build in the same run does
    // not count the launch twice. Shutdown clears the flag again.
    if (std::exchange(setup.initialized, true)) {
        return Log::Warning("[ParsleyReviews] Review manager has already been initialized!");
    }
    if (!StoredDate(FirstLaunchKey)) StoreNow(FirstLaunchKey);
    // Must be read before the next line overwrites it; otherwise the day comparison below would
    // see the current launch twice and no day would count.
    const Date previousLaunch = LastLaunchDateTime();
    StoreNow(LastLaunchKey);
    CountUp(LaunchCountKey);
    // Compares the local day of the year. In a common year 3 March is 61 and 4 March is 62, so a
    // launch on each adds a day, while a second launch on 4 March does not.
    if (LocalTime(previousLaunch).tm_yday != LocalTime(Now()).tm_yday) CountUp(SeparateDaysKey);
}

void ParsleyReviews::Shutdown() {
    setup = {};
}

// The first requirement that is not met gives the reason, and later ones are not tested. With 2
// days played and 3 required the answer is "days 2 !< 3".
std::string ParsleyReviews::CanPromptReview() {
    if (const int days = Preferences::GetInt(SeparateDaysKey); days < setup.separateDaysPlayed) {
        return fmt::format("days {} !< {}", days, setup.separateDaysPlayed);
    }
    if (const int launches = Preferences::GetInt(LaunchCountKey); launches < setup.launchCount) {
        return fmt::format("count {} !< {}", launches, setup.launchCount);
    }
    if (Now() - FirstLaunchDateTime() < setup.beforeFirstPrompt) return "first";
    // By now the last launch is the current one, so this is the time since Build.
    if (Now() - LastLaunchDateTime() < setup.beforeFirstSessionPrompt) return "session";
    if (const TimeSpan since = Now() - LastPromptDateTime(); since < setup.betweenPrompts) {
        return fmt::format("time {} !< {}", ToText(since), ToText(setup.betweenPrompts));
    }
    return {};
}

std::string ParsleyReviews::RequestInAppReview() {
    Log::Debug("[ParsleyReviews] In-app review requested");
    if (!RequireInitialized()) return "not init";
    if (std::string reason = CanPromptReview(); !reason.empty()) {
        Log::Debug("[ParsleyReviews] Suppressed prompt for reason: {}", reason);
        return reason;
    }
    // A failure is only logged; the store page does not open in place of the dialog.
    RequestAndroidReviewRoutine(false);
    return "shown";
}

void ParsleyReviews::RequestAndroidReviewRoutine(bool openStoreOnFailure) {
    Log::Debug("[ParsleyReviews] Starting Android review request flow");
    // The flag is captured by copy, since the answer may come after this method has returned.
    Store::Get().reviews->RequestReviewFlow([=](ReviewService::Error error, const std::string& reviewInfo) {
        if (error != ReviewService::Error::NoError) return ReportFailure(error, openStoreOnFailure);
        Log::Debug("[ParsleyReviews] Successfully finished review request flow");
        LaunchAndroidReviewRoutine(reviewInfo, openStoreOnFailure);
    });
}

void ParsleyReviews::LaunchAndroidReviewRoutine(const std::string& reviewInfo, bool openStoreOnFailure) {
    Log::Debug("[ParsleyReviews] Starting Android launch in-app review flow");
    Store::Get().reviews->LaunchReviewFlow(reviewInfo, [=](ReviewService::Error error) {
        if (error != ReviewService::Error::NoError) return ReportFailure(error, openStoreOnFailure);
        Log::Debug("[ParsleyReviews] Android in-app review flow successfully finished!");
        // Stored here and not when the request is made, so that a failed attempt does not start
        // the pause between prompts.
        StoreNow(LastPromptKey);
    });
}

void ParsleyReviews::OpenStorePage() {
    Log::Debug("[ParsleyReviews] Opening store page...");
    // The address is held in setup, so there is none to open before a Builder has set it or after
    // Shutdown.
    if (RequireInitialized()) OpenURLWrapper::Open(setup.storePageUrl);
}

void ParsleyReviews::LogDateTimeMetrics(std::string_view prefix) {
    if (!setup.initialized) return Log::Warning("{} Review manager has not been initialized yet.", prefix);
    // Each line shows the current value and, after the slash, the requirement it is measured
    // against.
    Log::Info("{} First launch datetime: {}", prefix, ToText(FirstLaunchDateTime()));
    Log::Info("{} Last launch datetime: {}", prefix, ToText(LastLaunchDateTime()));
    Log::Info("{} Last prompt datetime: {}", prefix, ToText(LastPromptDateTime()));
    Log::Info("{} Launch count: {} / {}", prefix, Preferences::GetInt(LaunchCountKey), setup.launchCount);
    Log::Info("{} Time since last prompt: {} / {}", prefix, ToText(Now() - LastPromptDateTime()),
              ToText(setup.betweenPrompts));
    Log::Info("{} Time since first launch: {} / {}", prefix, ToText(Now() - FirstLaunchDateTime()),
              ToText(setup.beforeFirstPrompt));
    Log::Info("{} Separate days launched: {} / {}", prefix, Preferences::GetInt(SeparateDaysKey),
              setup.separateDaysPlayed);
}

}  // namespace brambleton
