// The seat announcement "J": the seated players tell each other their names,
// seat 1 its first dealer and deck-scrambling key; the announcement that
// fills the last empty name completes the table and starts the first hand.
#include "engine/TableEngine.h"

#include "engine/GameFileName.h"
#include "engine/NumberText.h"
#include "platform/DataFolder.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"
#include "protocol/ReportCompression.h"

#include <QUrl>

namespace kv {

namespace {
// A player's name as it stands in a fixed field: left-aligned in 10.
QString name10(const QString& name) { return padRight(name, 10); }

bool allNamed(const std::array<QString, 4>& names)
{
    return !names[1].isEmpty() && !names[2].isEmpty() && !names[3].isEmpty();
}
}  // namespace

void TableEngine::HandleSeatAnnounceRelay(const QString& payload)
{
    if (g_.session.IsSpectating)
        return;
    const QChar code = QLatin1Char('J');
    const QString seatText = Left(payload, 1);
    const int seat = seatText.size() == 1 && seatText[0] >= QLatin1Char('1') && seatText[0] <= QLatin1Char('3')
                         ? seatText[0].unicode() - '0'
                         : 0;
    if (payload.size() < 3 || seat == 0 || seat == g_.session.MySeat) {
        RejectRelay(code, "seat");
        return;
    }
    auto& names = g_.table.PlayerNames;
    const bool wasComplete = allNamed(names);

    if (seat == 1) {
        const int dealer = DigitAt(payload, 2);
        const int key = Asc(payload[2]);
        if (dealer < 1 || dealer > 3 || key < 1 || key > 20) {
            RejectRelay(code, "key");
            return;
        }
        g_.table.ScrambleKey = QString(payload[2]);
        // A hand in progress keeps its dealer.
        if (SnapshotMark.isEmpty() && !wasComplete)
            DealerSeat = dealer;
    }
    names[seat] = payload.mid(3);
    if (!allNamed(names))
        return;
    CompleteTable(wasComplete);
}

void TableEngine::CompleteTable(bool again)
{
    auto& names = g_.table.PlayerNames;
    const int me = g_.session.MySeat;

    for (int i = 1; i <= 3; ++i) {
        Igrac1[i].Caption = names[i];
        Igrac3[i].Caption = names[i];
        Igrac4[i].Caption = names[i];
        port_.SetScoreHeading(i, names[i]);
        Igrac1[i].Visible = true;
        Igrac[i].Visible = true;
    }
    for (int i = 1; i <= 3; ++i) {
        if (i == me)
            continue;
        if (port_.LobbyPlayerLabelEmpty())
            port_.ShowLobbyPlayer(names[i]);
    }

    if (SnapshotMark.isEmpty()) {
        for (int i = 1; i <= 3; ++i)
            Igrac[i].Visible = true;
    } else {
        Status.Caption = GetStatusText(LastStatusCode);
        ReportText = ExpandReportText(ReportText, SeatNames{names[1], names[2], names[3]},
                                      g_.settings.CardSetOffset);
        const QStringList lines = ReportText.split(ListSeparator());
        for (int i = 0; i <= 6; ++i)
            Izvestaj[i].Caption = i < lines.size() ? lines[i] : QString();
    }

    // Characters 12 to 43 of the game file's name carry the three names.
    if (ReviewFileName.size() < 43)
        ReviewFileName = ReviewFileName.leftJustified(43, QLatin1Char(' '));
    ReviewFileName.replace(11, 32, name10(FileSafeName(names[1])) + QLatin1Char('-') + name10(FileSafeName(names[2]))
                                       + QLatin1Char('-') + name10(FileSafeName(names[3])));

    if (!g_.window.DataFolder.isEmpty())
        makePrivateFolder(GameFilesFolder(g_.window.DataFolder));

    if (g_.table.HandNumber > 0) {
        frmMenu.mnPrethodneRuke.Enabled = true;
        lblF[2].Enabled = true;
        lblF[2].FontBold = true;
        PicF[2].Enabled = true;
    }
    if (g_.session.MyStatus == 3 && !PlayerPicturesOff)
        LoadPhotoWindows();

    TimerV.Enabled = true;
    // The wait for a lost player is over: its panel Frame22 goes, with its
    // log and the list of awaited players.
    if (timerOdbrojava.Enabled) {
        timerOdbrojava.Enabled = false;
        Frame22.Visible = false;
        Text11.Text.clear();
        ListKon.clear();
    }
    // An announcement on a table that was complete already (a player back
    // after an interruption) neither reports a new table nor starts a game.
    if (!again && me == 1 && !g_.session.AwaitingReconnect)
        sink_->SaljiS(TableStartReport());
    EndGameAgreements = 0;
    EndConfirmSeats = 0;
    Text1.Enabled = true;
    Text2.Enabled = true;
    g_.session.AwaitingReconnect = false;
    JoiningTable = false;
    if (!again && SnapshotMark.isEmpty()) {
        Phase = 20;
        RunPhase();
    }
    if (g_.session.CommandLineText.startsWith(QLatin1Char('!')))
        PlaceTableWindowBySeat();
}

void TableEngine::LoadPhotoWindows()
{
    for (int s = 1; s <= 3; ++s) {
        if (s == g_.session.MySeat)
            continue;
        // The name is a path segment of the address: encoded, it can only
        // name a picture.
        PhotoUrl = WebSiteAddress + QStringLiteral("/mslikep/")
                   + QString::fromLatin1(QUrl::toPercentEncoding(g_.table.PlayerNames[s].toLower()))
                   + QStringLiteral("_m.jpg");
        port_.LoadPhotoWindow(s, PhotoUrl);
    }
}

void TableEngine::PlaceTableWindowBySeat()
{
    const double scale = g_.window.DpiScale;
    switch (g_.session.MySeat) {
    case 1: port_.PlaceTableWindow(0, 0); break;
    case 3: port_.PlaceTableWindow(int(bankersRound(13000 * scale)), 550); break;
    default:
        port_.PlaceTableWindow(int(bankersRound(15000 * scale)), int(bankersRound(4800 * scale)));
        break;
    }
}

QString TableEngine::TableStartReport() const
{
    const auto& t = g_.table;
    // Fixed-width fields: the game number is six digits, the bule four.
    QString game = g_.session.CurrentGameId.right(6);
    game = game.rightJustified(6, QLatin1Char('0'));
    const int left = qMin(9999, std::abs(t.SeatBule[1] + t.SeatBule[2] + t.SeatBule[3]));
    const QString kind = CompetitionKind.isEmpty() ? QStringLiteral("0") : Left(CompetitionKind, 1);
    const QString credit = CreditGame.isEmpty() ? QStringLiteral("0") : Left(CreditGame, 1);
    return QStringLiteral("N") + PackDigitPairs(game) + name10(t.PlayerNames[1]) + name10(t.PlayerNames[2])
           + name10(t.PlayerNames[3]) + PackDigitPairs(QString::number(left).rightJustified(4, QLatin1Char('0')))
           + kv::EncodeInt16(SeatResults[1]) + kv::EncodeInt16(SeatResults[2]) + kv::EncodeInt16(SeatResults[3])
           + PackDigitPairs(kind + credit);
}

}  // namespace kv
