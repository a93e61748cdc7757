#pragma once
// The models of the game table window that the Client owns.
#include "app/client/Client.h"
#include "engine/TableEngine.h"
#include "engine/TableView.h"
#include "protocol/MessageSink.h"
#include "table/TableEvents.h"
#include "table/TableSession.h"

#include <memory>

namespace kv {

// The table's way to the server: forwards to the connection once there is one.
class TableSink final : public MessageSink {
public:
    MessageSink* target = nullptr;
    void SaljiS(const QString& text) override
    {
        if (target)
            target->SaljiS(text);
    }
    void Salji(const QString& text) override
    {
        if (target)
            target->Salji(text);
    }
    void SaljiGresku(const QString& reason) override
    {
        if (target)
            target->SaljiGresku(reason);
    }
};

struct Client::TableModels {
    TableSink sink;
    NullTableView view;
    std::unique_ptr<TableEngine> engine;
    std::unique_ptr<TableSession> session;
    std::unique_ptr<TableEvents> events;
};

}  // namespace kv
