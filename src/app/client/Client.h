#pragma once
// One running client: its globals, its models and (created on first use) its
// windows. Nothing mutable lives outside it, so tests can run several.
#include "app/client/ClientServerHandlers.h"
#include "app/client/ClientSessionView.h"
#include "session/Globals.h"
#include "session/ServerSession.h"

#include <QObject>
#include <QStringList>

namespace kv {

class Client : public QObject {
    Q_OBJECT
public:
    explicit Client(QObject* parent = nullptr);
    ~Client() override;

    Globals g;

    // The server session: the other subsystems' message handlers, what the
    // session shows, and the connection with its dispatcher.
    ClientServerHandlers serverHandlers{*this};
    ClientSessionView sessionView{*this};
    ServerSession server;
    // Takes the server's address from the configuration (settings, or the
    // option --server=HOST[:PORT] among `arguments`) and starts the connect
    // loop; the table window's start-up calls it once when not reviewing.
    void connectToServer(const QStringList& arguments);
};

}  // namespace kv
