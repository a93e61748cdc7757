// Whom a member's lobby line goes to, chosen the way a member chooses it:
// two members picked by clicks on the players list read one line, and the
// one who stays reads the next when the other leaves; the partner who gives
// up his place leaves the line to the other; a click on a seat of a running
// game makes a delayed line that names that player. The game-start lines
// of the lobby name the competition's period.
#include "LobbyListInput.h"
#include "TableE2E.h"
#include "app/client/ClientReports.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"
#include "practice-server/lib/PracticeProtocol.h"
#include "protocol/Codecs.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {

using namespace kvtest::e2e;

// Types a line into the member's lobby chat input and presses Enter.
void enter(const Member& m, const QString& text)
{
    QLineEdit* input = lobbyOf(m)->chatInput();
    kvtest::type(input, text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(input, &enter);
}

// "AD" of a game that starts (its number, players and competition digit), as
// the server announces it in every lobby.
QString gameStart(int number, const QStringList& names, const QString& kind)
{
    QString ad = kv::PackDigitPairs(QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')));
    for (const QString& n : names)
        ad += kv::padRight(n, 10);
    ad += kv::PackDigitPairs(QStringLiteral("0300"));
    for (int s = 0; s < 3; ++s)
        ad += kv::EncodeInt16(0);
    ad += kv::PackDigitPairs(kind + QStringLiteral("0"));
    return QStringLiteral("AD") + ad + QStringLiteral("3A3-35") + QStringLiteral("0");
}

class LobbyChatTargetsE2E : public TableE2EBase {
protected:
    // The three members in their lobbies, each seeing the other two.
    void joinThree()
    {
        ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 5101));
        ASSERT_NO_FATAL_FAILURE(join(bora, QStringLiteral("Bora"), 5102));
        ASSERT_NO_FATAL_FAILURE(join(ceca, QStringLiteral("Ceca"), 5103));
        for (Member* m : {&ana, &bora, &ceca})
            ASSERT_TRUE(kvtest::waitUntil([&] { return lobbyOf(*m)->playersGrid()->model()->rowCount() == 3; }))
                << m->name.toStdString() << "\n" << trace();
    }
    // Ana chooses Bora as second player (the right-click menu), then clicks
    // Ceca: her lines go to both.
    void anaChoosesBoraAndCeca()
    {
        QTableView* list = lobbyOf(ana)->playersGrid();
        kvtest::clickListRow(list, kvtest::listRowOf(list, QStringLiteral("Bora")), Qt::RightButton);
        ASSERT_EQ(lobbyOf(ana)->listPopups().MPredPart()->text(), QStringLiteral("Izbor 2. igrača"));
        ASSERT_NO_FATAL_FAILURE(kvtest::chooseListItem(lobbyOf(ana)->listPopups().MPredPart()));
        kvtest::clickListRow(list, kvtest::listRowOf(list, QStringLiteral("Ceca")));
        ASSERT_EQ(lobbyOf(ana)->chatTargetCaption()->text(), QStringLiteral("Slanje poruke igračima:   Ceca, Bora"));
    }
    bool reads(const Member& m, const QString& text)
    {
        return kvtest::waitUntil([&] { return m.lobbyText().contains(text); });
    }

    Member ana, bora, ceca;
};

TEST_F(LobbyChatTargetsE2E, TwoMembersChosenByClicksReadALineAndTheOneWhoStaysReadsTheNext)
{
    ASSERT_NO_FATAL_FAILURE(joinThree());
    ASSERT_NO_FATAL_FAILURE(anaChoosesBoraAndCeca());

    enter(ana, QStringLiteral("za vas dvoje"));
    EXPECT_TRUE(ana.lobbyText().contains(QStringLiteral("Ana->Ceca, Bora: za vas dvoje")));
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return server->received().contains(
            kv::practice::Readable(kv::Chr(127) + QStringLiteral("#Ceca      Bora      za vas dvoje")));
    })) << trace();
    EXPECT_TRUE(reads(ceca, QStringLiteral("Ana->Ceca: za vas dvoje"))) << trace();
    EXPECT_TRUE(reads(bora, QStringLiteral("Ana->Bora: za vas dvoje"))) << trace();

    // Ceca leaves the club: Ana's lines go to Bora alone.
    kvtest::click(lobbyOf(ceca)->closeButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return lobbyOf(ana)->chatTargetCaption()->text() == QStringLiteral("Slanje poruke igraču:   Bora");
    })) << trace();
    enter(ana, QStringLiteral("ostali smo sami"));
    EXPECT_TRUE(ana.lobbyText().contains(QStringLiteral("Ana->Bora: ostali smo sami")));
    EXPECT_TRUE(reads(bora, QStringLiteral("Ana->Bora: ostali smo sami"))) << trace();
}

TEST_F(LobbyChatTargetsE2E, ThePartnerWhoGivesUpHisPlaceLeavesTheLineToTheOther)
{
    ASSERT_NO_FATAL_FAILURE(joinThree());
    ASSERT_NO_FATAL_FAILURE(anaChoosesBoraAndCeca());

    // The server tells Ana that her partner is no longer hers ("(").
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), QStringLiteral("(")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !lobbyOf(ana)->partnerName()->isVisible(); })) << trace();
    EXPECT_EQ(lobbyOf(ana)->chatTargetCaption()->text(), QStringLiteral("Slanje poruke igraču:   Ceca"));
    enter(ana, QStringLiteral("samo tebi"));
    EXPECT_TRUE(reads(ceca, QStringLiteral("Ana->Ceca: samo tebi"))) << trace();
    EXPECT_TRUE(server->received().contains(
        kv::practice::Readable(QString(kv::Chr(127)) + kv::Chr(34) + QStringLiteral("Ceca      samo tebi"))));
    EXPECT_FALSE(bora.lobbyText().contains(QStringLiteral("samo tebi")));
}

TEST_F(LobbyChatTargetsE2E, ADelayedLineNamesThePlayerClickedInAGamesBlock)
{
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 5111));
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), gameStart(812, {"Mika", "Zika", "Laza"}, QStringLiteral("0"))));
    QTableView* tables = lobbyOf(ana)->tablesGrid();
    ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::listRowOf(tables, 812) >= 0; })) << trace();
    kvtest::clickListRow(tables, kvtest::listRowOf(tables, 812) + 2);
    ASSERT_EQ(lobbyOf(ana)->chatTargetCaption()->text(), QStringLiteral("Slanje odložene poruke igraču:   Zika"));

    enter(ana, QStringLiteral("posle partije"));
    static const QRegularExpression echo(QStringLiteral("Ana->Zika: \\(\\d\\d:\\d\\d\\) posle partije"));
    EXPECT_TRUE(echo.match(ana.lobbyText()).hasMatch()) << ana.lobbyText().toStdString();
    EXPECT_TRUE(kvtest::waitUntil([&] {
        return server->received().contains(kv::practice::Readable(kv::Chr(127) + QStringLiteral("*Zika      posle partije")));
    })) << trace();
}

TEST_F(LobbyChatTargetsE2E, AGameStartInTheLobbyNamesTheCompetitionsPeriod)
{
    ASSERT_NO_FATAL_FAILURE(join(ana, QStringLiteral("Ana"), 5121));
    // The practice club's season: the cup of December 2026, weekly league 11.
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), server->season().periodsMessage()));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !ana.client->reports().competition.LeagueCupPeriods.isEmpty(); }))
        << trace();
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), gameStart(901, {"Mika", "Zika", "Laza"}, QStringLiteral("1"))));
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), gameStart(902, {"Dule", "Eva", "Fica"}, QStringLiteral("2"))));
    EXPECT_TRUE(reads(ana, QStringLiteral("! Počinje partija: Mika - Zika - Laza - Kup 'Decembar 2026'"))) << trace();
    EXPECT_TRUE(reads(ana, QStringLiteral("! Počinje partija: Dule - Eva - Fica - Nedeljna liga 11"))) << trace();
}

}  // namespace
