#pragma once
// The logic of the three password dialogs: Form19 asks for the password of a
// stored name at start-up, Form16 remembers or forgets the password, Form10
// changes it through the server. The windows forward their events here and
// render PasswordDialogState.
#include "session/AccountView.h"

#include <QString>

namespace kv {

struct AccountContext;
struct PasswordDialogState;

class PasswordDialogLogic {
public:
    explicit PasswordDialogLogic(AccountContext& ctx) : ctx_(ctx) {}

    PasswordDialogState& state(PasswordDialogKind kind);

    // Shared by the three dialogs.
    void Text1_KeyPress(PasswordDialogKind kind, int index, int& KeyAscii);
    void SetFieldText(PasswordDialogKind kind, int index, const QString& text);
    void Text1_Change(PasswordDialogKind kind, int index);
    void CmdOK_MouseUp(PasswordDialogKind kind);
    void CmdSysInfo_MouseUp(PasswordDialogKind kind);

    // Opening: the connection start asks for the password (Form19); the menu
    // items BrisiSifru and PromenaSifre open Form16 and Form10.
    void ShowPasswordPrompt();
    void BrisiSifru_Click();
    void PromenaSifre_Click();
    // The menu items' captions as what is stored says.
    void UpdatePasswordMenu();

    // The server's answer "c" to the change.
    void HandlePasswordChangeReply(const QString& payload);

private:
    void load(PasswordDialogKind kind);
    void okForm19();
    void okForm16();
    void okForm10();
    void refuse(PasswordDialogKind kind, const QString& text);
    void changed(PasswordDialogKind kind);
    void unload(PasswordDialogKind kind);

    AccountContext& ctx_;
};

// [Pref] "Lozinka" := the scrambled password, or "" for an empty one; the
// club menu's password items follow what is now stored.
void StorePassword(AccountContext& ctx, const QString& password);

}  // namespace kv
