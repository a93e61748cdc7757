// The lobby draws the screen, not every message: a burst of presence
// messages that arrives in one read changes the members list's model message
// by message, and the lobby's lists are drawn once, with the frame after the
// burst; what the list shows then is what the model holds.
#include "ClientE2EFixture.h"
#include "app/client/ClientLobby.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

namespace {

using kvtest::ClientE2ETest;
using kvtest::rowOf;

class LobbyFramesE2E : public ClientE2ETest {};

// The names the members list shows, in its order.
QStringList shownNames(QTableView* list)
{
    QStringList names;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        names << list->model()->index(r, 0).data(kv::LobbyListModel::kKeyRole).toString();
    return names;
}

TEST_F(LobbyFramesE2E, ABurstOfPresenceMessagesIsDrawnOnceAndShowsTheModel)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    auto client = startClient();
    // The session timer's ticks draw the lobby too: none during the test.
    client->lobby().timer1IntervalMs = 3600 * 1000;
    ASSERT_TRUE(kvtest::waitUntil([&] {
        const kv::F9* lobby = client->accountView.existingLobbyWindow();
        return lobby && lobby->isVisible() && rowOf(lobby->playersGrid(), QStringLiteral("Pera")) >= 0;
    })) << trace();
    kv::F9* lobby = client->accountView.existingLobbyWindow();
    QTableView* list = lobby->playersGrid();
    // The welcome's frames are drawn (however long a busy machine takes).
    ASSERT_TRUE(kvtest::waitUntil([&] { return !client->lobby().frame().pending(); }));
    kvtest::settleEvents();

    // Thirty arrive (loud and quiet), ten of them leave again: sent in one
    // go, so they reach the client in one read.
    // Every notification of the list's view counts: the list tells it what
    // changed once a frame.
    int drawn = 0;
    QAbstractItemModel* shown = list->model();
    const auto count = [&drawn] { ++drawn; };
    QObject::connect(shown, &QAbstractItemModel::modelReset, client.get(), count);
    QObject::connect(shown, &QAbstractItemModel::layoutChanged, client.get(), count);
    QObject::connect(shown, &QAbstractItemModel::dataChanged, client.get(), count);
    QObject::connect(shown, &QAbstractItemModel::rowsInserted, client.get(), count);
    QObject::connect(shown, &QAbstractItemModel::rowsRemoved, client.get(), count);
    QStringList expected{QStringLiteral("Pera")};
    for (int i = 0; i < 30; ++i) {
        const QString name = QStringLiteral("Gost%1").arg(i);
        server->sendTo(QStringLiteral("Pera"), (i % 2 ? QStringLiteral("E3-00") : QStringLiteral("K3-00")) + name);
        if (i % 3 == 0)
            server->sendTo(QStringLiteral("Pera"), QStringLiteral("F31") + name);
        else
            expected << name;
    }
    ASSERT_TRUE(kvtest::waitUntil([&] { return rowOf(list, QStringLiteral("Gost29")) >= 0; })) << trace();
    kvtest::spinEventsFor(100);  // a second frame would come now

    EXPECT_EQ(drawn, 1) << "the lobby's lists were drawn once per message, not once per frame";
    // What is drawn is the model: its rows, in its order, and the count.
    const kv::PlayersList& model = client->F9().Grid1;
    QStringList modelNames;
    for (int r = 0; r < model.Rows(); ++r)
        modelNames << model.cell(r, 0).Text;
    EXPECT_EQ(shownNames(list), modelNames);
    EXPECT_EQ(shownNames(list), expected);
    EXPECT_EQ(lobby->counter(2)->text(), QString::number(expected.size()));
}

}  // namespace
