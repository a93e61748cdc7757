#pragma once
// The club dispatch on a lobby model, a table model and a view that records
// everything it is asked to do.
#include "engine/EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "engine/TableView.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyModel.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"
#include "support/ClubViewFake.h"

#include <QMap>
#include <QStringList>
#include <memory>

namespace kvtest {

// What the table model sends the server (its requests), recorded.
class TableRequests final : public kv::MessageSink {
public:
    void SaljiS(const QString& text) override { requests << text; }
    void Salji(const QString&) override {}
    void SaljiGresku(const QString&) override {}
    QStringList requests;
};

struct ClubRig {
    ClubRig()
    {
        table = std::make_unique<kv::TableEngine>(g, sink, tableView, tablePort, clock, random);
        club = std::make_unique<kv::ClubDispatch>(g, F9, frmMenu, frmMenu1, [this]() -> kv::TableEngine& { return *table; },
                                                  view);
        g.session.UserName = QStringLiteral("Pera");
    }
    void A(const QString& codeAndBody) { club->HandleClubMessage(codeAndBody); }
    void service(const QString& codeAndBody) { club->HandleMemberServiceMessage(codeAndBody); }
    // A member on line: "E" body with state, category, rating, flag.
    void online(const QString& name, const QString& fields = QStringLiteral("3-00"), bool quiet = false)
    {
        club->HandlePlayerOnline(fields + name, quiet);
    }
    // A block of four rows in the tables list for a running game or an open table.
    void addBlock(int gameNumber, const QStringList& seats, const QString& key = QString())
    {
        kv::TablesList& t = F9.Grid2;
        const int h = t.Rows();
        t.SetRows(h + 4);
        t.row(h).gameNumber = gameNumber;
        t.row(h).tableKey = key;
        t.row(h).game = key.isEmpty();
        t.SetTextMatrix(h, 0, QString::number(gameNumber) + QStringLiteral("-150"));
        t.SetTextMatrix(h, 1, QStringLiteral("0"));
        t.SetTextMatrix(h, 2, key);
        for (int i = 0; i < 3 && i < seats.size(); ++i)
            t.SetTextMatrix(h + 1 + i, 0, seats[i]);
    }

    kv::Globals g;
    kv::LobbyModel F9;
    kv::FrmMenuModel frmMenu;
    kv::FrmMenu1Model frmMenu1;
    TableRequests sink;
    kv::NullTableView tableView;
    RecordingEnginePort tablePort;
    kv::ManualClock clock;
    kv::SeededRandom random{3};
    std::unique_ptr<kv::TableEngine> table;
    RecordingClubView view;
    std::unique_ptr<kv::ClubDispatch> club;
};

}  // namespace kvtest
