// What the table session shows in the lobby and beside the table, over
// loopback with real clients: a game broken off while the member is in the
// lobby names the awaited player there; an own game finished while the lobby
// is minimised shows a balloon; the countdown that charges a lost player
// clears him from the lobby's partner label; a league or cup game names its
// period at the start and at the end; every way into a table docks the lobby
// beside it; and a judge who closes the table while judging hands the
// complaint back. Messages the practice server does not send by itself come
// from it over the member's own connection.
#include "ClientE2EFixture.h"
#include "TableE2E.h"
#include "lobby/LobbyModel.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"
#include "lobby/ui/LobbyListPopups.h"
#include "protocol/Codecs.h"
#include "records/ui/JudgePanel.h"
#include "records/ui/JudgingMenu.h"
#include "records/ui/RecordsWindowParts.h"
#include "records/ui/Form4.h"
#include "shell/ui/WindowOutline.h"
#include "table/TableEvents.h"
#include "table/ui/QuestionPanel.h"
#include "support/TestSettings.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>

namespace {

using kv::Chr;
using namespace kvtest::e2e;

// The shape a window wears under an outline.
QRegion outlineRegion(kv::Outline outline)
{
    QByteArray data(kv::outlineSize(outline), '\0');
    kv::buildOutline(outline, data);
    return kv::regionFromData(data);
}

// Whether the lobby draws the skin `file` (P2.png or p4.png): compared on
// the panel's left frame, which p4 draws in gold where P2 has the felt.
bool drawsSkin(kv::F9* lobby, const QString& file)
{
    const QPoint at(753, 400);
    const QImage skin(QDir(kvtest::assetsDir()).filePath(file));
    return lobby->childAt(at) == nullptr && !skin.isNull()
        && lobby->grab().toImage().pixelColor(at).rgb() == skin.pixelColor(at).rgb();
}

// The lobby's label that reads `text`, when one shows it.
QLabel* lobbyLabelReading(const Member& m, const QString& text)
{
    for (QLabel* l : lobbyOf(m)->findChildren<QLabel*>())
        if (l->text() == text && l->isVisible())
            return l;
    return nullptr;
}

// The summary of "H", "J" and "O": the game number, the three players, their
// results, then `tail`.
QString summary(const QString& game, const QStringList& names, const QString& tail)
{
    QString s = kv::PackDigitPairs(game);
    for (const QString& n : names)
        s += kv::padRight(n, 10);
    for (int i = 0; i < 3; ++i)
        s += kv::EncodeInt16(0);
    return s + tail;
}

int rowOf(QTableView* view, const QVariant& key)
{
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data(kv::LobbyListModel::kKeyRole) == key)
            return r;
    return -1;
}

QPoint rowCentre(QTableView* view, int row)
{
    view->scrollTo(view->model()->index(row, 0));
    return view->visualRect(view->model()->index(row, 0)).center();
}

// A press and release near the left edge (a check or option's mark).
void clickMark(QWidget* w)
{
    const QPointF at(7, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

const QStringList kNames{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};

class TableLobbyE2E : public TableE2EBase {
public:
    void joinThree(std::uint64_t seed)
    {
        for (int s = 1; s <= 3; ++s)
            ASSERT_NO_FATAL_FAILURE(join(players[s], kNames[s - 1], seed + s));
    }
    // Seated at a game of `terms`; true once the first hand is dealt.
    bool seatThree(kv::practice::GameTerms terms = {})
    {
        return server->seatTable(kNames, 30, 0, terms) > 0 && kvtest::waitUntil([&] { return firstHandDealt(); }, 15000);
    }
    static bool inLobby(const Member& m)
    {
        return !m.g().session.IsAtTable && lobbyOf(m) && lobbyOf(m)->isVisible() && !m.table()->isVisible();
    }
    // Once a hand has ended (the three pass), the three agree to end the
    // game and are back in the lobby.
    bool endByAgreement()
    {
        if (!passToTheHandsEnd() || !chooseFromTableMenu(players[2], QStringLiteral("Predloži ZAVRŠETAK partije")))
            return false;
        if (!answer(players[3], QStringLiteral("Prihvatate završetak:"), true)
            || !answer(players[1], QStringLiteral("Prihvatate završetak:"), true))
            return false;
        // Back in the lobby, and the server has let the three seats go.
        return kvtest::waitUntil([&] {
            for (int s = 1; s <= 3; ++s)
                if (!inLobby(players[s]) || server->tables().tableOf(kNames[s - 1]) != 0)
                    return false;
            return true;
        }, 10000);
    }
    QString tableChat(const Member& m) const { return m.table()->chatPane()->toPlainText(); }
};

}  // namespace

// "O" for the member's own game while he is in the lobby: the lobby waits for
// the player who broke the connection.
TEST_F(TableLobbyE2E, AGameBrokenOffWhileInTheLobbyNamesTheAwaitedPlayer)
{
    ASSERT_NO_FATAL_FAILURE(join(players[1], QStringLiteral("Ana"), 3101));
    ASSERT_NO_FATAL_FAILURE(join(players[3], QStringLiteral("Ceca"), 3103));
    Member& ana = players[1];
    kv::F9* lobby = lobbyOf(ana);
    QTableView* members = lobby->playersGrid();
    ASSERT_TRUE(kvtest::waitUntil([&] { return rowOf(members, QStringLiteral("Ceca")) >= 0; })) << trace();
    // Ana writes to Ceca: a left click on her row.
    kvtest::clickAt(members->viewport(), rowCentre(members, rowOf(members, QStringLiteral("Ceca"))));
    ASSERT_EQ(lobby->chatTargetCaption()->text(), QStringLiteral("Slanje poruke igraču:   Ceca"));
    EXPECT_TRUE(ana.client->menus.frmMenu.PromIgraca.Enabled);

    const QString body = summary(QStringLiteral("000777"), kNames, kv::padRight(QStringLiteral("Ceca"), 10) + "0");
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), QStringLiteral("O") + body));
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana.lobbyText().contains(QStringLiteral("* Konekcija: Ceca")); }))
        << trace();
    EXPECT_TRUE(lobbyLabelReading(ana, QStringLiteral("Čekate igrača:")) != nullptr);
    EXPECT_TRUE(lobby->partnerName()->isVisible());
    EXPECT_EQ(lobby->partnerName()->text(), QStringLiteral("Ceca"));
    EXPECT_EQ(lobby->chatTargetCaption()->text(), QStringLiteral("Slanje poruke svim igračima"));
    const kv::FrmMenuModel& menu = ana.client->menus.frmMenu;
    EXPECT_FALSE(menu.PromIgraca.Enabled);
    EXPECT_FALSE(menu.MPredPart.Enabled);
    EXPECT_FALSE(menu.MPredPartKredit.Enabled);
}

// "H" for the member's own game while his lobby is minimised and the table
// window is hidden: a balloon, when the member asked for it.
TEST_F(TableLobbyE2E, AnOwnGameFinishedWhileTheLobbyIsMinimisedShowsABalloon)
{
    Member& ana = players[1];
    const QString folder = ana.dir.file(QStringLiteral("Kvirol"));
    kv::prepareDataFolder(folder, kvtest::assetsDir());
    kvtest::TestSettings(folder).WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Notifikacija"), QStringLiteral("01"));
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 3201));
    kv::F9* lobby = lobbyOf(ana);
    QLabel* minimise = lobby->minimizeButton();
    kvtest::clickAt(minimise, QPointF(7, 9));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !lobby->isVisible() && ana.client->lobbyWindowMinimised(); }));

    const QString figures = kv::PackDigitPairs(QStringLiteral("000000"));
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), QStringLiteral("H") + summary(QStringLiteral("000321"), kNames, figures + "0")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !ana.balloons.isEmpty(); })) << trace();
    EXPECT_EQ(ana.balloons, QStringList{QStringLiteral("Završena partija: Ana-Bora-Ceca 0:0:0")});
}

// At the table the lobby's partner label names another player; when the
// countdown for that player runs out and charges him the break, the label
// is emptied.
TEST_F(TableLobbyE2E, TheCountdownThatChargesAPlayerClearsHimFromThePartnerLabel)
{
    ASSERT_NO_FATAL_FAILURE(joinThree(3300));
    ASSERT_TRUE(seatThree()) << trace();
    // The lower other seat fills the label: Bora's and Ceca's name Ana.
    for (int s : {2, 3}) {
        EXPECT_EQ(lobbyOf(players[s])->partnerName()->text(), QStringLiteral("Ana")) << s;
        EXPECT_EQ(players[s].client->F9().Igrac23.Caption, QStringLiteral("2. igrač:")) << s;
    }
    EXPECT_EQ(lobbyOf(players[1])->partnerName()->text(), QStringLiteral("Bora"));
    // Bora's countdown runs out first and charges Ana; Ceca's, at its full
    // length, is ended by the server's answer.
    Member& bora = players[2];
    bora.client->tableEvents().CountdownStart = 3;

    players[1].client.reset();
    ASSERT_TRUE(kvtest::waitUntil([&] { return bora.lobbyText().contains(QStringLiteral("! Prekid se vodi na: Ana")); },
                                  15000))
        << trace();
    kv::F9* lobby = lobbyOf(bora);
    EXPECT_FALSE(lobby->partnerName()->isVisible());
    EXPECT_TRUE(lobby->partnerName()->text().isEmpty());
    EXPECT_TRUE(bora.client->F9().Igrac23.Caption.isEmpty());
}

// A cup game and a weekly league game name the current period at the start,
// and the lobby's line of the finished game names it too.
TEST_F(TableLobbyE2E, ACupAndALeagueGameNameTheirPeriod)
{
    server->options().season = true;
    ASSERT_NO_FATAL_FAILURE(joinThree(3400));
    kv::practice::GameTerms cup;
    cup.competition = QStringLiteral("1");
    ASSERT_TRUE(seatThree(cup)) << trace();
    const QString cupGame = QString::number(players[1].g().session.CurrentGameId.toInt());
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(tableChat(players[s]).contains(QStringLiteral("Igrate Kup 'Decembar 2026' !!")))
            << tableChat(players[s]).toStdString();
    ASSERT_TRUE(endByAgreement()) << trace();
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(kvtest::waitUntil([&] {
            return players[s].lobbyText().contains(QStringLiteral("! Završena je partija ") + cupGame
                                                   + QStringLiteral(" - Kup 'Decembar 2026':"));
        }, 5000)) << s << players[s].lobbyText().toStdString();

    // The weekly league's number; its finished game (the server's "H" for
    // it, while the three still play) names the number too.
    kv::practice::GameTerms weekly;
    weekly.competition = QStringLiteral("2");
    ASSERT_TRUE(seatThree(weekly)) << trace();
    const QString weeklyId = players[1].g().session.CurrentGameId;
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(tableChat(players[s]).contains(QStringLiteral("Igrate Nedeljnu ligu '11' !!")))
            << tableChat(players[s]).toStdString();
    const QString figures = kv::PackDigitPairs(QStringLiteral("010203"));
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), QStringLiteral("H") + summary(weeklyId, kNames, figures + "2")));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return players[1].lobbyText().contains(QStringLiteral("! Završena je partija ")
                                               + QString::number(weeklyId.toInt()) + QStringLiteral(" - N.liga 11:"));
    }, 5000)) << players[1].lobbyText().toStdString();
}

// Every way into a table but the game start docks the lobby beside it as its
// narrow panel: the spectator's entry and a return to a game that waits.
TEST_F(TableLobbyE2E, EveryEntryButTheGameStartDocksTheLobby)
{
    ASSERT_NO_FATAL_FAILURE(joinThree(3500));
    Member dule, eva;
    ASSERT_NO_FATAL_FAILURE(join(dule, QStringLiteral("Dule"), 3504));
    ASSERT_NO_FATAL_FAILURE(join(eva, QStringLiteral("Eva"), 3505));
    ASSERT_TRUE(seatThree()) << trace();
    const int game = server->tables().tableOf(QStringLiteral("Ana"));

    // Dule watches Bora through his tables list's menu; his full lobby wears
    // its skin P2.
    kv::F9* duleLobby = lobbyOf(dule);
    EXPECT_TRUE(drawsSkin(duleLobby, QStringLiteral("P2.png")));
    ASSERT_NO_FATAL_FAILURE(watchFromTablesList(dule, game, 2, QStringLiteral("Bora")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return dule.g().session.IsSpectating && dule.table()->isVisible(); }))
        << trace();
    EXPECT_TRUE(duleLobby->isVisible());
    EXPECT_EQ(duleLobby->mask(), outlineRegion(kv::Outline::LobbyPanel));
    // The panel wears its own skin p4, framed along its left edge.
    EXPECT_TRUE(drawsSkin(duleLobby, QStringLiteral("p4.png")));
    EXPECT_FALSE(drawsSkin(duleLobby, QStringLiteral("P2.png")));

    // Eva is told she is back at a game of hers that waits (the long "y").
    ASSERT_TRUE(server->sendTo(QStringLiteral("Eva"), QStringLiteral("y2abcd654321")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return eva.table()->isVisible(); })) << trace();
    EXPECT_EQ(eva.g().session.CurrentGameId, QStringLiteral("654321"));
    EXPECT_TRUE(lobbyOf(eva)->isVisible());
    EXPECT_EQ(lobbyOf(eva)->mask(), outlineRegion(kv::Outline::LobbyPanel));
}

// A judge who closes the table window while judging is asked whether to stop
// judging; "Da" hands the complaint back undecided.
TEST_F(TableLobbyE2E, AJudgeWhoClosesTheTableHandsTheComplaintBack)
{
    ASSERT_NO_FATAL_FAILURE(joinThree(3600));
    server->accounts().add({QStringLiteral("Sudija"), kPassword, QStringLiteral("5"), QString()});
    Member judge;
    judge.name = QStringLiteral("Sudija");
    {
        const QString folder = judge.dir.file(QStringLiteral("Kvirol"));
        QDir().mkpath(folder);
        kvtest::TestSettings s(folder);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), judge.name);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(kPassword));
    }
    ASSERT_NO_FATAL_FAILURE(launch(judge, 3609));
    ASSERT_TRUE(kvtest::waitUntil([&] { return judge.lobbyText().contains(QStringLiteral("Dobrodošli")); })) << trace();
    ASSERT_TRUE(server->seatTable(kNames, 100, 3) > 0);
    ASSERT_TRUE(kvtest::waitUntil([&] { return firstHandDealt(); }, 15000)) << trace();

    // A hand is played; Bora complains about Ana's card play.
    std::mt19937 rng(11);
    HandLog h;
    QElapsedTimer clock;
    clock.start();
    while (!(offersHandEnd(players[1]) && offersHandEnd(players[2]) && offersHandEnd(players[3]))) {
        ASSERT_LT(clock.elapsed(), playLimitMs()) << "the hand did not end\n" << trace();
        if (!act(rng, h))
            kvtest::spinEventsFor(20);
    }
    Member& bora = players[2];
    kv::Form4* dialog = openComplaintDialog(bora);
    ASSERT_NE(dialog, nullptr);
    clickMark(dialog->option(1));
    clickMark(dialog->option(3));
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !server->judging().complaints().isEmpty(); })) << trace();
    const QString id = server->judging().complaints().first().id;

    // The judge loads it: the table window with the judge panel, the lobby
    // docked beside it.
    kv::JudgingMenu* judging = judge.client->judgingMenu();
    ASSERT_NE(judging, nullptr);
    judging->mnSUcitajPartiju()->trigger();
    kv::JudgePanel* panel = nullptr;
    ASSERT_TRUE(kvtest::waitUntil([&] {
        panel = judge.table() ? judge.table()->findChild<kv::JudgePanel*>() : nullptr;
        return panel && panel->isVisible();
    })) << trace();
    EXPECT_EQ(lobbyOf(judge)->mask(), outlineRegion(kv::Outline::LobbyPanel));

    // The close button asks; "Da" hands the complaint back and leaves.
    judge.press(judge.table()->closeButton());
    ASSERT_TRUE(answer(judge, QStringLiteral("Prekid suđenja:"), true))
        << judge.table()->questionPanel()->question()->text().toStdString();
    const QString handedBack = QStringLiteral("X") + id + QStringLiteral("2");
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->received().contains(handedBack); })) << trace();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(judge.table()->isVisible());
}

namespace {

class TableCaptionE2E : public kvtest::ClientE2ETest {};

}  // namespace

// The table window takes the lobby's caption (the start argument) when the
// member enters a table.
TEST_F(TableCaptionE2E, TheTableShowsTheLobbysCaption)
{
    storeCredentials(QStringLiteral("Pera"), QStringLiteral("tajna12"));
    auto client = startClient(QStringLiteral("Pera"));
    ASSERT_TRUE(kvtest::waitUntil([&] { return welcomed(*client); })) << trace();
    auto* table = qobject_cast<kv::Form1*>(client->existingTableWindow());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(server->sendTo(QStringLiteral("Pera"), QStringLiteral("y1abcd654321")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible(); })) << trace();
    EXPECT_TRUE(table->lobbyCaption()->isVisible());
    EXPECT_EQ(table->lobbyCaption()->text(), QStringLiteral("Pera"));
}
