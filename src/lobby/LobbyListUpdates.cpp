/*
 * Fills the lobby's players list and tables list from server payloads cut into fixed-width
 * records, and keeps them current as games start, score and open or close to spectators. The
 * players list is rebuilt whole. The tables list grows by blocks of four rows (a header, then
 * three seats) appended at the end: AddTableToGrid builds open tables, and addGameBlock followed
 * by fillSeat for each seat builds running games. Later updates find a block by the game number
 * stored in its header row, never by its title text. HandleLobbySnapshot clears both lists and
 * resets the block count before refilling them.
 */
#include "lobby/LobbyListUpdates.h"

#include "lobby/ClubDispatch.h"
#include "lobby/ClubText.h"
#include "lobby/LobbyModel.h"
#include "protocol/Codecs.h"
#include "state/Globals.h"

#include <QStringList>

namespace kv {

namespace {
// Same text as captions::kToAll; Label4 shows it after a refill that leaves more than one member
// in the players list.
const QString kToAll = QStringLiteral("Slanje poruke svim igračima");
// Written into the empty seat row of each open table.
const QString kFree = QStringLiteral("SLOBODNO");
constexpr unsigned kHeaderText = 0x583000;
constexpr unsigned kOpenTableBack = 0xFFC0FF;

// The number of whole records in a list; the lengths are 32-bit.
int wholeRecords(const QString& list, int width) { return int(list.size() / width); }
}  // namespace

LobbyListUpdates::LobbyListUpdates(Globals& g, LobbyModel& lobby, ClubState& club, ClubView& view,
                                   LobbyListUpdatesPort& port)
    : g_(g), F9_(lobby), club_(club), view_(view), port_(port)
{
}

// Only kinds "1", "2", "3" and "6" get a suffix and their own colour; any other kind, empty
// included, gets no suffix and the default colour. For example, game 17 of kind "2" gets a title
// ending in "-N".
LobbyListUpdates::Competition LobbyListUpdates::CompetitionColours(const QString& kind)
{
    if (kind == QLatin1String("1"))
        return {QStringLiteral("-K"), 0xC0FFC0};
    if (kind == QLatin1String("2"))
        return {QStringLiteral("-N"), 0xFFC0C0};
    if (kind == QLatin1String("3"))
        return {QStringLiteral("-L"), 0xC0C0FF};
    if (kind == QLatin1String("6"))
        return {QStringLiteral("-P"), 0xFFC0FF};
    return {QString(), 0x71A43C};
}

// Both leagues and the cup read characters 9..12 of the port's strings. The month and year come
// from the league and cup periods, and the weekly number from its own string. Kind "6" ends with a
// blank; unknown kinds give an empty text, so the chat line ends with the names.
QString LobbyListUpdates::CompetitionText(const QString& kind) const
{
    const auto read = [](const QString& digits) { return Mid(digits, 9, 4); };
    const auto monthYear = [&] {
        QStringList names;
        // MonthNames is indexed from 1, so entry 0 is never used.
        for (int m = 1; m <= 12; ++m)
            names << g_.window.MonthNames[std::size_t(m)];
        return FormatMonthYear(read(port_.LeagueCupPeriods()), names);
    };
    if (kind == QLatin1String("1"))
        return QStringLiteral(" - Kup ") + monthYear();
    if (kind == QLatin1String("2"))
        return QStringLiteral(" - Nedeljna liga ") + FormatNumber(read(port_.WeeklyLeagueNumber()));
    if (kind == QLatin1String("3"))
        return QStringLiteral(" - Mesečna liga ") + monthYear();
    if (kind == QLatin1String("6"))
        return QStringLiteral(" - Prijatelji ");
    return {};
}

// --- players list -----------------------------------------------------------

void LobbyListUpdates::FillOnlinePlayersGrid(const QString& list)
{
    PlayersList& grid = F9_.Grid1;
    // Emptying first drops the old cells, so no formatting from the previous list carries over to
    // the new rows.
    grid.SetRows(0);
    // Characters beyond the last whole record are ignored: a 47-character list gives 3 records.
    const int n = wholeRecords(list, kPlayerRecord);
    grid.SetRows(n);
    F9_.Label1[2].Caption = QString::number(n);
    auto& session = g_.session;
    for (int r = 0; r < n; ++r) {
        // Record layout: 1 state digit, 2 category, 3..12 name, 13 mark letter, 14 rating, 15 mark
        // flag.
        const QString rec = list.mid(qsizetype(r) * kPlayerRecord, kPlayerRecord);
        const QString name = Mid(rec, 3, 10).trimmed();
        grid.SetTextMatrix(r, 0, name);
        grid.SetTextMatrix(r, 4, Mid(rec, 13, 1));
        grid.SetTextMatrix(r, 1, CategoryText(Mid(rec, 2, 1)));
        grid.FormatPlayerRow(r, digitAt(rec, 1), Mid(rec, 14, 1), Mid(rec, 15, 1));
        // The user's own row is matched case-insensitively and sets his status and rating. Status
        // 0 also sets the right-button hint, which this method never clears.
        if (name.toUpper() == session.UserName.toUpper()) {
            session.MyStatus = digitAt(rec, 1) & 0xFF;
            club_.SelfRating = Mid(rec, 14, 1);
            if (session.MyStatus == 0)
                F9_.ListsToolTip = kRightButtonHint;
        }
    }
    // The chat target is always cleared, but the caption is reset only when more than one row
    // remains. With one row or none, Label4 keeps whatever it showed before.
    g_.lobby.ChatTarget.clear();
    if (grid.Rows() > 1)
        F9_.Label4.Caption = kToAll;
}

// An unknown name is ignored. A Val result outside 0..9 shows picture 0.
void LobbyListUpdates::SetLobbyPlayerIcon(const QString& ratingDigit, const QString& name)
{
    PlayersList& grid = F9_.Grid1;
    const int r = grid.find(name);
    if (r < 0)
        return;
    const double v = Val(ratingDigit);
    grid.cell(r, 2).Picture = v >= 0 && v <= 9 ? int(v) : 0;
}

// --- tables list ------------------------------------------------------------

void LobbyListUpdates::showBlockCount()
{
    // A leading blank stands where a sign would be.
    F9_.Label1[3].Caption = QLatin1Char(' ') + QString::number(F9_.Grid2.blockCount());
}

// Label1[3] first gets the plain count. Each AddTableToGrid then overwrites it with the block
// count and a leading blank, so only an empty list leaves "0" without the blank.
void LobbyListUpdates::FillOpenTablesGrid(const QString& list)
{
    // The welcome starts the list afresh.
    F9_.Grid2.SetRows(0);
    const int n = wholeRecords(list, kTableRecord);
    F9_.Label1[3].Caption = QString::number(n);
    for (int i = 0; i < n; ++i)
        AddTableToGrid(list.mid(qsizetype(i) * kTableRecord, kTableRecord));
}

// Record layout: 1..10 and 11..20 the two names, 21/22 their states, 23/24 their categories, 25
// credit flag, 26 the second player's seat, 27..29 table number, 30 the character in parentheses,
// 31..33 the key.
void LobbyListUpdates::AddTableToGrid(const QString& record)
{
    if (record.size() < kTableRecord)
        return;
    TablesList& grid = F9_.Grid2;
    const int h = grid.Rows();
    // The four rows are added before the count is shown, so the count already includes this block.
    grid.SetRows(h + 4);
    showBlockCount();

    const bool credit = Mid(record, 25, 1) == QLatin1String("1");
    ListRow& header = grid.row(h);
    header.tableKey = Mid(record, 31, 3);
    ListCell& title = header.cells[0];
    // For example, table 12 with "B" at 30 and credit flag "1" is titled "12(B)-Kr".
    title.Text = QString::number(numberAt(record, 27, 3)) + QLatin1Char('(') + Mid(record, 30, 1) + QLatin1Char(')')
                 + (credit ? QStringLiteral("-Kr") : QString());
    title.ForeColor = kHeaderText;
    title.BackColor = kOpenTableBack;
    title.FontSize = 10;
    title.LeftCentred = true;
    for (int c = 1; c <= 3; ++c)
        header.cells[std::size_t(c)].BackColor = kOpenTableBack;
    // The key is written in the background colour, so it stays invisible. Lookups use
    // header.tableKey, not this text.
    header.cells[2].Text = header.tableKey;
    header.cells[2].ForeColor = kOpenTableBack;

    const QString first = Mid(record, 1, 10).trimmed();
    const QString second = Mid(record, 11, 10).trimmed();
    grid.SetTextMatrix(h + 1, 0, first);
    grid.ColourTablePlayer(h + 1, 0, digitAt(record, 21));
    grid.SetTextMatrix(h + 1, 2, CategoryText(Mid(record, 23, 1)));
    // The second player sits in seat 3 only when the record says so; any
    // other seat character puts him in seat 2.
    const bool third = Mid(record, 26, 1) == QLatin1String("3");
    const int secondRow = h + (third ? 3 : 2);
    const int freeRow = h + (third ? 2 : 3);
    grid.SetTextMatrix(secondRow, 0, second);
    grid.ColourTablePlayer(secondRow, 0, digitAt(record, 22));
    grid.SetTextMatrix(secondRow, 2, CategoryText(Mid(record, 24, 1)));
    grid.SetTextMatrix(freeRow, 0, kFree);
    grid.ColourTablePlayer(freeRow, 0, 3);
    // State -1 marks the row as the free seat; colour state 3 only sets its text colour.
    grid.row(freeRow).state = -1;

    // Seated players leave the players list through the presence handler's "02" body.
    port_.RemoveMember(QStringLiteral("02") + first);
    port_.RemoveMember(QStringLiteral("02") + second);
}

void LobbyListUpdates::fillSeat(int row, const QString& name, int state, const QString& score, const QString& category)
{
    TablesList& grid = F9_.Grid2;
    grid.SetTextMatrix(row, 0, name);
    grid.ColourTablePlayer(row, 0, state);
    grid.SetTextMatrix(row, 1, score);
    grid.SetTextMatrix(row, 2, CategoryText(category));
}

// Marking the header as a game with its number is what lets findGame match it. All four header
// cells take the kind's colour. A closed game shows a blank text and no picture in cell 2 instead
// of the eye.
void LobbyListUpdates::addGameBlock(int number, const QString& bule, const QString& kind, const QString& spectators,
                                    bool open)
{
    TablesList& grid = F9_.Grid2;
    const int h = grid.Rows();
    grid.SetRows(h + 4);
    const Competition k = CompetitionColours(kind);
    ListRow& header = grid.row(h);
    header.game = true;
    header.gameNumber = number;
    ListCell& title = header.cells[0];
    title.Text = QString::number(number) + QLatin1Char('-') + FormatNumber(bule) + k.suffix;
    title.ForeColor = kHeaderText;
    title.FontSize = 10;
    title.LeftCentred = true;
    header.cells[1].Text = spectators;
    header.cells[1].ForeColor = kHeaderText;
    for (int c = 0; c <= 3; ++c)
        header.cells[std::size_t(c)].BackColor = k.colour;
    ListCell& eye = header.cells[2];
    eye.Text = open ? QString() : QStringLiteral(" ");
    eye.Picture = open ? kEyePicture : -1;
}

void LobbyListUpdates::FillRunningGamesGrid(const QString& list)
{
    // Record layout: 1..30 three names, 31..39 three 3-character scores, 40..42 categories, 43
    // spectators ("z" means closed), 44..50 packed digits.
    const int n = wholeRecords(list, kGameRecord);
    // Adds to whatever number Label1[3] already shows, so a caller must set it first, as
    // HandleLobbySnapshot does with "0".
    F9_.Label1[3].Caption = QString::number(numberAt(F9_.Label1[3].Caption, 1, 10) + n);
    for (int i = 0; i < n; ++i) {
        const QString rec = list.mid(qsizetype(i) * kGameRecord, kGameRecord);
        // From the unpacked digits: 1..6 game number, 7..10 bule, 11..13 seat states, 14 kind.
        const QString d = UnpackDigitPairs(Mid(rec, 44, 7));
        const QString spectators = Mid(rec, 43, 1);
        const bool closed = spectators == QLatin1String("z");
        addGameBlock(numberAt(d, 1, 6), Mid(d, 7, 4), Mid(d, 14, 1), closed ? QStringLiteral("0") : spectators, !closed);
        // addGameBlock has just appended four rows, so the new header is four rows from the end.
        const int h = F9_.Grid2.Rows() - 4;
        for (int s = 0; s < 3; ++s)
            fillSeat(h + 1 + s, rtrim(Mid(rec, 1 + 10 * s, 10)).trimmed(), digitAt(d, 11 + s),
                     DecodeInt16(Mid(rec, 31 + 3 * s, 3)), Mid(rec, 40 + s, 1));
    }
}

void LobbyListUpdates::AddLobbyGame(const QString& p)
{
    constexpr int kLength = 52;
    // The open flag at character 52 is the last one read, so shorter payloads are dropped.
    if (p.size() < kLength)
        return;
    const QString kind = Left(UnpackDigitPairs(Mid(p, 45, 1)), 1);
    addGameBlock(numberAt(UnpackDigitPairs(Mid(p, 1, 3)), 1, 6), UnpackDigitPairs(Mid(p, 34, 2)), kind,
                 QStringLiteral("0"), Mid(p, 52, 1) == QLatin1String("0"));
    showBlockCount();
    const int h = F9_.Grid2.Rows() - 4;
    QStringList names;
    for (int s = 0; s < 3; ++s) {
        names << Mid(p, 4 + 10 * s, 10).trimmed();
        fillSeat(h + 1 + s, names.last(), digitAt(p, 46 + 2 * s), DecodeInt16(Mid(p, 36 + 3 * s, 3)),
                 Mid(p, 47 + 2 * s, 1));
    }
    // While the table window is visible, no chat line is added and the chosen partner is kept.
    if (view_.TableVisible())
        return;
    // A chosen partner now seated in this game is cleared. The empty-caption check stops an empty
    // seat name from matching an empty caption.
    if (names.contains(F9_.ImeIgraca.Caption) && !F9_.ImeIgraca.Caption.isEmpty()) {
        F9_.Igrac23.Caption.clear();
        F9_.ImeIgraca.Caption.clear();
        F9_.ImeIgraca.Visible = false;
    }
    // Characters 36..44 are the packed scores: exactly 18 zero digits means every score is zero,
    // so the line says the game starts rather than continues.
    const bool fresh = UnpackDigitPairs(Mid(p, 36, 9)).count(QLatin1Char('0')) == 18;
    view_.AddLobbyChatLine((fresh ? QStringLiteral("! Počinje partija: ") : QStringLiteral("! Nastavlja se partija: "))
                               + names.join(QStringLiteral(" - ")) + CompetitionText(kind),
                           3, false, true, 10, 0);
}

// --- snapshot and updates -----------------------------------------------------

void LobbyListUpdates::HandleLobbySnapshot(const QString& payload)
{
    // Players come before the first separator, games between the first and second. A payload with
    // no separator is all players and no games.
    const qsizetype sep = payload.indexOf(ListSeparator());
    const QString players = sep < 0 ? payload : payload.left(sep);
    const QString games = sep < 0 ? QString() : payload.mid(sep + 1).section(ListSeparator(), 0, 0);
    F9_.Grid1.SetRows(0);
    F9_.Grid2.SetRows(0);
    FillOnlinePlayersGrid(players);
    // The count is that of the blocks now in the list.
    F9_.Label1[3].Caption = QStringLiteral("0");
    FillRunningGamesGrid(games);
}

void LobbyListUpdates::HandleTableScoreUpdate(const QString& p)
{
    // Layout: 1..5 packed game number and bule, 6..14 three scores, 15 spectators.
    if (p.size() < 15)
        return;
    TablesList& grid = F9_.Grid2;
    const QString d = UnpackDigitPairs(Mid(p, 1, 5));
    // Fewer than four rows cannot hold a whole block.
    if (grid.Rows() <= 3)
        return;
    const int h = grid.findGame(numberAt(d, 1, 6));
    if (h < 0)
        return;
    const QString t = grid.TextMatrix(h, 0);
    // Only the part between the first and second "-" is replaced. For example, "17-old-N" becomes
    // "17-" followed by the new bule and "-N". With no second "-" the suffix is lost; with no "-"
    // at all the title is left as it is.
    const qsizetype p1 = t.indexOf(QLatin1Char('-'));
    if (p1 >= 0) {
        const qsizetype p2 = t.indexOf(QLatin1Char('-'), p1 + 1);
        grid.SetTextMatrix(h, 0, t.left(p1 + 1) + FormatNumber(Mid(d, 7, 4)) + (p2 < 0 ? QString() : t.mid(p2)));
    }
    grid.SetTextMatrix(h, 1, Mid(p, 15, 1));
    for (int s = 0; s < 3; ++s)
        grid.SetTextMatrix(h + 1 + s, 1, DecodeInt16(Mid(p, 6 + 3 * s, 3)));
}

void LobbyListUpdates::MarkLobbyGame(const QString& gameNumber, bool closed)
{
    TablesList& grid = F9_.Grid2;
    if (grid.Rows() <= 2)
        return;
    // The whole string is read as the number.
    const int h = grid.findGame(numberAt(gameNumber, 1, int(gameNumber.size())));
    if (h < 0)
        return;
    ListCell& eye = grid.cell(h, 2);
    eye.Text = closed ? QStringLiteral(" ") : QString();
    eye.Picture = closed ? -1 : kEyePicture;
    // Closing also zeroes the spectator count. Opening restores the eye but leaves the count for
    // the next score update.
    if (closed)
        grid.SetTextMatrix(h, 1, QStringLiteral("0"));
}

}  // namespace kv
