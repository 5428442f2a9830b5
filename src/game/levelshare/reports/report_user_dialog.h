#pragma once

#include <optional>

#include "engine/scene/objects/component.h"
#include "game/levelshare/reports/user_reports.h"

namespace brambleton {

class DropdownMenu;
class GenericButton;
class InventoryPage;
class Label;
class LobbyPlayer;
class OnlinePlayerUISystem;
class PickCursor;
class TextField;

/// The form of the book's players page by which one player reports another, with a reason, a comment and the chat
/// log as it stood when the form was opened.
class ReportUserDialog : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(LobbyPlayer& reporter, LobbyPlayer& reportedUser);
    void SetInventoryPage(InventoryPage* page);
    void OnDialogClosed();
    void OnClickSubmit();
    void OnClickCancel();
    void ActivateCommentInputField(PickCursor& cursor);

private:
    void OnCreate() override;

    /// The answer decides whether the player counts as reported.
    static void OnReportAnswered(const std::string& reportedGSID, bool failed);

    Ref<OnlinePlayerUISystem> onlinePlayerUISystem;
    Ref<GenericButton> submitButton;
    Ref<GenericButton> cancelButton;
    Ref<TextField> commentInputField;
    Ref<Label> reportedUserName;
    Ref<Object> BRTNetIcon;
    Ref<Object> PSNVerifiedIcon;
    Ref<DropdownMenu> reasonDropdown;
    Ref<InventoryPage> page;
    std::optional<UserReports::ReportInformation> reportInformation;
};

}  // namespace brambleton
