/*
 * Switches the panel between its pages, runs the prompt that they share, and converts between
 * ticks and date text. Page changes end in UpdateVisibility, which derives the active areas from
 * currentState. ShowModalDialog pushes the current page on stateStack and stores the two actions;
 * OK, Cancel or Enter lead to PopStateAndExecute, which restores the page and runs the chosen
 * action last. Initialize comes first, since it empties that stack and opens the index page.
 */
#include "game/levelshare/moderation/admin_panel_dialog.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/moderation/admin_batch_management_dialog.h"
#include "game/levelshare/moderation/admin_user_reports_dialog.h"
#include "game/menus/buttons/small_buttons.h"

namespace brambleton {
namespace {

constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr int64_t SecondsPerDay = 86'400;
constexpr int64_t TicksPerDay = SecondsPerDay * TicksPerSecond;
/// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t DaysToUnixEpoch = 719'162;

// Civil dates from and to a count of days since 1970-01-01, proleptic Gregorian, in whole numbers only.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so that the leap day falls at the end: January and February
    // belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division rounds towards zero, so negative years are shifted first to round down: year -1
    // gives era -1, and yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, through the same March-based year. Day 0 gives era 4, doe 135080, yoe
// 369, doy 306 and mp 10, which is January: d 1, m 1, and y 1969 raised to 1970.
void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

// The month must lie in 1 to 12, as it indexes the table unchecked. February 1900 has 28 days,
// February 2000 has 29.
int64_t DaysInMonth(int64_t y, int64_t m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

/// Exactly `digits` decimal digits at `at`.
bool ReadDigits(const std::string& text, size_t at, size_t digits, int64_t& value) {
    // Signs and blanks fail like any other non-digit. After a failure value may hold the digits
    // read so far, so it counts only with a true result.
    if (at + digits > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

/// Why the text is not a date, or empty when it is one.
std::string ParseDate(const std::string& text, int64_t& ticks) {
    if (text.size() != 16) return "the text is not 16 characters long";
    int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    const bool shaped = ReadDigits(text, 0, 4, year) && text[4] == '/' && ReadDigits(text, 5, 2, month) &&
                        text[7] == '/' && ReadDigits(text, 8, 2, day) && text[10] == ' ' &&
                        ReadDigits(text, 11, 2, hour) && text[13] == ':' && ReadDigits(text, 14, 2, minute);
    if (!shaped) return "the text is not in the form yyyy/MM/dd HH:mm";
    // The order matters: DaysInMonth is reached only with a month from 1 to 12. 2023/02/29 fails
    // here, 2024/02/29 passes.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59)
        return "the date does not exist";
    // Moves the count from 1970 to year 1, where tick 0 lies: 0001/01/01 00:01 has day 0 and
    // yields 600,000,000 ticks. The output is written on success only.
    const int64_t days = DaysFromCivil(year, month, day) + DaysToUnixEpoch;
    ticks = days * TicksPerDay + (hour * 60 + minute) * TicksPerMinute;
    return {};
}

}  // namespace

REGISTER_COMPONENT(AdminPanelDialog);

void AdminPanelDialog::Describe(Fields& fields) {
    fields.Required("mainContentRect", mainContentRect);
    fields.Required("indexPageRect", indexPageRect);
    fields.Required("listBatchesRect", listBatchesRect);
    fields.Required("modalRect", modalRect);
    fields.Required("userReportsDialogRect", userReportsDialogRect);
    fields.Required("adminActionLogsRect", adminActionLogsRect);
    fields.Required("modalPrompt", modalPrompt);
    fields.Required("modalInputField", modalInputField);
    fields.Required("modalInputButton", modalInputButton);
    fields.Required("modalOkButton", modalOkButton);
    fields.Required("modalCancelButton", modalCancelButton);
    fields.Required("batchManagementDialog", batchManagementDialog);
    fields.Required("userReportsDialog", userReportsDialog);
    fields.Operation<&AdminPanelDialog::OnClickBatchManagement>("OnClickBatchManagement");
    fields.Operation<&AdminPanelDialog::OnClickViewUserReports>("OnClickViewUserReports");
    fields.Operation<&AdminPanelDialog::OnClickViewAdminActionLogs>("OnClickViewAdminActionLogs");
    fields.Operation<&AdminPanelDialog::OnClickModalOk>("OnClickModalOk");
    fields.Operation<&AdminPanelDialog::OnClickModalCancel>("OnClickModalCancel");
    fields.Operation<&AdminPanelDialog::OnClickModalInputField>("OnClickModalInputField");
}

void AdminPanelDialog::Initialize(UndergroundComputer& computer) {
    ResetDialog();
    undergroundComputer = &computer;
    // Pages saved by prompts of an earlier session must not come back in this one.
    stateStack.clear();
    SetPage(SubDialog::IndexPage);
}

UndergroundComputer* AdminPanelDialog::Computer() const {
    return undergroundComputer.Get();
}

void AdminPanelDialog::ResetDialog() {
    currentState = CurrentState{};
    UpdateVisibility();
}

void AdminPanelDialog::OnClose() {
    SetPage(SubDialog::None);
}

void AdminPanelDialog::SetPage(SubDialog page) {
    currentState.subDialog = page;
    UpdateVisibility();
}

void AdminPanelDialog::UpdateVisibility() {
    if (currentState.subDialog == SubDialog::None) {
        mainContentRect->SetActive(false);
        return;
    }
    mainContentRect->SetActive(true);
    const std::pair<SubDialog, Ref<Object>> pages[] = {
        {SubDialog::IndexPage, indexPageRect},
        {SubDialog::ListBatches, listBatchesRect},
        {SubDialog::Modal, modalRect},
        {SubDialog::UserReports, userReportsDialogRect},
        {SubDialog::AdminActionLogs, adminActionLogsRect},
    };
    // All areas are switched off before one is switched on, so the old and the new page are not
    // active together, whichever stands first in the list.
    for (const auto& [page, area] : pages) area->SetActive(false);
    for (const auto& [page, area] : pages) {
        if (page == currentState.subDialog) area->SetActive(true);
    }
}

void AdminPanelDialog::OnClickBatchManagement(PickCursor&) {
    SetPage(SubDialog::ListBatches);
    batchManagementDialog->Initialize();
}

void AdminPanelDialog::OnClickViewUserReports() {
    SetPage(SubDialog::UserReports);
    userReportsDialog->Initialize(*this);
}

void AdminPanelDialog::OnClickViewAdminActionLogs() {
    SetPage(SubDialog::AdminActionLogs);
}

void AdminPanelDialog::OnBack() {
    if (currentState.subDialog == SubDialog::UserReports && userReportsDialog->OnBack()) return;
    // A prompt left this way runs neither of its actions, and frees the buttons that it held.
    if (currentState.subDialog == SubDialog::Modal) {
        // Another field may hold the lock; only the prompt's own is released.
        if (Controller::LockedInputField() == modalInputField.Get()) Controller::UnlockInputField();
        PickableButton::ResetMasks();
    }
    SetPage(SubDialog::IndexPage);
}

void AdminPanelDialog::OnScrollPlus(PickCursor& cursor) {
    if (currentState.subDialog == SubDialog::UserReports) userReportsDialog->OnScrollPlus(cursor);
    if (currentState.subDialog == SubDialog::ListBatches) batchManagementDialog->OnScrollPlus(cursor);
}

void AdminPanelDialog::OnScrollMinus(PickCursor& cursor) {
    if (currentState.subDialog == SubDialog::UserReports) userReportsDialog->OnScrollMinus(cursor);
    if (currentState.subDialog == SubDialog::ListBatches) batchManagementDialog->OnScrollMinus(cursor);
}

void AdminPanelDialog::ShowModalDialog(int /*playerNumber*/, const std::string& promptText, bool showInputField,
                                       Action onClickOk, Action onClickCancel) {
    // Has to precede SetPage, or the saved page would be the prompt itself and the answer would
    // lead back to it.
    stateStack.push_back(currentState.Clone());
    SetPage(SubDialog::Modal);
    modalPrompt->SetText(promptText);
    modalInputButton->GetObject().SetActive(showInputField);
    okAction = std::move(onClickOk);
    cancelAction = std::move(onClickCancel);
    modalOkButton->GetObject().SetActive(static_cast<bool>(okAction));
    modalCancelButton->GetObject().SetActive(static_cast<bool>(cancelAction));
    // A prompt without a field takes neither the input lock nor the button mask.
    if (showInputField) ActivateModalInputField();
}

void AdminPanelDialog::PopupModalDialog_Input(int playerNumber, const std::string& promptMessage,
                                              const std::string& initialValue, const std::string& placeholderText,
                                              Action onClickOk, Action onClickCancel) {
    modalInputField->SetText(initialValue);
    if (const Ref<Graphic> placeholder = modalInputField->Placeholder()) {
        if (Label* label = placeholder->GetObject().Find<Label>()) label->SetText(placeholderText);
    }
    ShowModalDialog(playerNumber, promptMessage, true, std::move(onClickOk), std::move(onClickCancel));
}

std::string AdminPanelDialog::ModalInputText() const {
    return modalInputField->Text();
}

// Runs when a prompt with a field opens, and again when its input button is picked, as typing may
// have ended meanwhile. The callback tests its Ref, because the edit may end after the panel is
// gone. Picking stays limited to the prompt's three buttons until ResetMasks.
void AdminPanelDialog::ActivateModalInputField() {
    Controller::LockInputField(
        *modalInputField,
        [self = Ref<AdminPanelDialog>(this)](const std::string&) {
            if (self) self->OnModalEditEnded();
        },
        true);
    PickableButton::AllowOnlyButtons({modalOkButton.Get(), modalCancelButton.Get(), modalInputButton.Get()});
}

void AdminPanelDialog::OnClickModalInputField(PickCursor&) {
    ActivateModalInputField();
}

void AdminPanelDialog::OnModalEditEnded() {
    // Enter in the field answers the prompt as OK would; leaving the field any other way only stops the typing.
    const bool entered = modalInputField->LastEnding() == TextField::Ending::Submitted;
    // A prompt without an OK action hides that button, and Enter must not close it either. The
    // page test drops an edit that ends after the prompt has gone.
    if (entered && currentState.subDialog == SubDialog::Modal && modalOkButton->GetObject().IsActive())
        OnClickModalOk();
}

void AdminPanelDialog::OnClickModalOk() {
    if (currentState.subDialog != SubDialog::Modal) return;
    PopStateAndExecute(okAction);
}

void AdminPanelDialog::OnClickModalCancel() {
    if (currentState.subDialog != SubDialog::Modal) return;
    PopStateAndExecute(cancelAction);
}

void AdminPanelDialog::PopStateAndExecute(const Action& action) {
    // The action may open the next prompt, which replaces these.
    const Action run = action;
    // The parameter refers to okAction or cancelAction itself, so these resets empty it as well;
    // only the copy in run is left to call.
    okAction = nullptr;
    cancelAction = nullptr;
    if (Controller::LockedInputField() == modalInputField.Get()) Controller::UnlockInputField();
    PickableButton::ResetMasks();
    if (!stateStack.empty()) {
        currentState = stateStack.back();
        stateStack.pop_back();
    }
    UpdateVisibility();
    // Runs last, with the page below restored and the masks lifted: a prompt opened by the action
    // then saves that page, say ListBatches, and keeps its own mask.
    if (run) run();
}

std::string AdminPanelDialog::DateToStr(int64_t ticks) {
    int64_t days = ticks / TicksPerDay;
    int64_t rest = ticks % TicksPerDay;
    // Remainders of negative ticks are negative, so a day is borrowed: tick -1 becomes day -1 with
    // 863,999,999,999 left, shown as 0000/12/31 23:59.
    if (rest < 0) {
        rest += TicksPerDay;
        --days;
    }
    int64_t year = 0, month = 0, day = 0;
    CivilFromDays(days - DaysToUnixEpoch, year, month, day);
    // Seconds are cut off, so text read back through StrToDate gives the start of that minute.
    const int64_t minutes = rest / TicksPerMinute;
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}", year, month, day, minutes / 60, minutes % 60);
}

bool AdminPanelDialog::StrToDate(const std::string& str, int64_t& result) {
    int64_t ticks = 0;
    if (const std::string why = ParseDate(str, ticks); !why.empty()) {
        Log::Info("Date parse error: \"{}\": {}", str, why);
        result = 0;
        return false;
    }
    result = ticks;
    return true;
}

// Gives at most two neighbouring units, cuts off the rest and drops a second unit of zero: 3,700 s
// is "1 h, 1 min", 7,200 s is "2 h", 90,000 s is "1 d, 1 h". Negative spans stay in seconds.
std::string AdminPanelDialog::DurationToStringEnglish(int64_t totalSeconds) {
    if (totalSeconds < 60) return fmt::format("{} s", totalSeconds);
    const auto twoUnits = [](int64_t first, const char* firstUnit, int64_t second, const char* secondUnit) {
        return second != 0 ? fmt::format("{} {}, {} {}", first, firstUnit, second, secondUnit)
                           : fmt::format("{} {}", first, firstUnit);
    };
    if (totalSeconds < 3600) return twoUnits(totalSeconds / 60, "min", totalSeconds % 60, "s");
    if (totalSeconds < SecondsPerDay) return twoUnits(totalSeconds / 3600, "h", totalSeconds % 3600 / 60, "min");
    return twoUnits(totalSeconds / SecondsPerDay, "d", totalSeconds % SecondsPerDay / 3600, "h");
}

int64_t AdminPanelDialog::NowTicks() {
    const auto sinceEpoch = Time::WallClock().time_since_epoch();
    // The clock counts from 1970, so the days since year 1 are added below; at the epoch itself
    // the sum is 621,355,968,000,000,000 ticks. Nanoseconds in 64 bits last until the year 2262.
    const int64_t unixTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DaysToUnixEpoch * TicksPerDay + unixTicks;
}

}  // namespace brambleton
