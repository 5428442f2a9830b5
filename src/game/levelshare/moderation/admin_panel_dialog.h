#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class AdminBatchManagementDialog;
class AdminUserReportsDialog;
class GenericButton;
class Label;
class PickCursor;
class TextField;
class UndergroundComputer;

/// The moderators' panel of the computer: featured batches, user reports and the log of their actions, with one
/// question prompt that all of its pages share. Its texts are plain English: only moderators see it.
class AdminPanelDialog : public Component {
public:
    enum class SubDialog { None = 0, IndexPage = 1, ListBatches = 2, Modal = 3, UserReports = 4, AdminActionLogs = 5 };

    struct CurrentState {
        SubDialog subDialog = SubDialog::None;
        CurrentState Clone() const { return *this; }
    };

    using Action = std::function<void()>;

    void Describe(Fields& fields) override;

    void Initialize(UndergroundComputer& undergroundComputer);
    void ResetDialog();
    void OnClose();
    void OnBack();
    void OnScrollPlus(PickCursor& cursor);
    void OnScrollMinus(PickCursor& cursor);

    void OnClickBatchManagement(PickCursor& cursor);
    void OnClickViewUserReports();
    void OnClickViewAdminActionLogs();

    /// Shows the question over the page; an absent action hides its button. Either button first brings the page
    /// under the prompt back, then runs its action, which may read the field's final text.
    void ShowModalDialog(int playerNumber, const std::string& promptText, bool showInputField, Action onClickOk,
                         Action onClickCancel);
    void PopupModalDialog_Input(int playerNumber, const std::string& promptMessage, const std::string& initialValue,
                                const std::string& placeholderText, Action onClickOk, Action onClickCancel);
    std::string ModalInputText() const;
    void OnClickModalOk();
    void OnClickModalCancel();
    void OnClickModalInputField(PickCursor& cursor);

    SubDialog Page() const { return currentState.subDialog; }
    UndergroundComputer* Computer() const;

    /// Ticks of 100 ns since 0001-01-01 00:00 as "yyyy/MM/dd HH:mm".
    static std::string DateToStr(int64_t ticks);
    /// Reads exactly "yyyy/MM/dd HH:mm"; anything else logs, gives tick 0 and false.
    static bool StrToDate(const std::string& str, int64_t& result);
    static std::string DurationToStringEnglish(int64_t totalSeconds);
    /// The present moment in UTC ticks.
    static int64_t NowTicks();

    CurrentState currentState;

private:
    void SetPage(SubDialog page);
    void UpdateVisibility();
    void ActivateModalInputField();
    void OnModalEditEnded();
    void PopStateAndExecute(const Action& action);

    Ref<UndergroundComputer> undergroundComputer;
    Ref<Object> mainContentRect;
    Ref<Object> indexPageRect;
    Ref<Object> listBatchesRect;
    Ref<Object> modalRect;
    Ref<Object> userReportsDialogRect;
    Ref<Object> adminActionLogsRect;
    Ref<Label> modalPrompt;
    Ref<TextField> modalInputField;
    Ref<GenericButton> modalInputButton;
    Ref<GenericButton> modalOkButton;
    Ref<GenericButton> modalCancelButton;
    Ref<AdminBatchManagementDialog> batchManagementDialog;
    Ref<AdminUserReportsDialog> userReportsDialog;
    std::vector<CurrentState> stateStack;
    Action okAction;
    Action cancelAction;
};

}  // namespace brambleton
