#pragma once
// What the lobby's small dialogs (options, payment report, about box) tell
// the client that opened them. The client implements it; tests record it.
#include "shell/OptionsDialogModel.h"

#include <QString>

namespace kv {

class LobbyDialogClient {
public:
    virtual ~LobbyDialogClient() = default;
    // The options dialog's OK: the values it stored and sent.
    virtual void OptionsApplied(const OptionsValues& values) = 0;
    // "Izlaz" of the options dialog, of the payment report (after its model
    // cleared the busy mark) and of the about box: the opener enables its
    // window again and drops the dialog.
    virtual void OptionsClosed() = 0;
    virtual void PaymentClosed() = 0;
    virtual void AboutClosed() = 0;
    // A click on the about box's web address.
    virtual void OpenWebSite(const QString& url) = 0;
};

}  // namespace kv
