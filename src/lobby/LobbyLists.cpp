/*
 * Holds the state colour rules and the key lookups shared by both lobby lists. find scans the
 * players list row by row. findGame and findTable step through the tables list four rows at a
 * time, visiting only header rows, while findSeat skips every fourth row. Formatting stores a
 * row's state only when its state has a known colour.
 */
#include "lobby/LobbyLists.h"

#include "platform/Text.h"

#include <QStringList>
#include <limits>

namespace kv {

// States 3 and 6 share a colour. Any state outside 0..7 gives kNoColour, which callers read as
// "leave colour and state unchanged".
unsigned PlayersListColour(int state)
{
    switch (state) {
    case 0: return 0x0000C0;
    case 1: return 0x008000;
    case 2: return 0x583000;
    case 3:
    case 6: return 0x000000;
    case 4: return kSystemWorkspace;
    case 5: return 0x800080;
    case 7: return 0x0080FF;
    default: return kNoColour;
    }
}

bool PlayersListStrikes(int state) { return state == 1 || state == 2 || state == 4; }

// The tables list treats 7 as "no change" and adds 8, otherwise following the players list.
unsigned TablesListColour(int state)
{
    if (state == 7)
        return kNoColour;
    if (state == 8)
        return 0x808080;
    return PlayersListColour(state);
}

QString CategoryText(const QString& category)
{
    if (category == QLatin1String("A"))
        return QStringLiteral("10");
    if (category == QLatin1String("-"))
        return QStringLiteral(" ");
    return category;
}

int fnIzdvojBrp(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return 0;
    // For example, "12-1.234-N" gives 12 and "2.5-x" gives 2, because halves round to even. A
    // number outside the int range gives 0.
    const long long n = bankersRound(Val(text.left(dash).trimmed()));
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return 0;
    return int(n);
}


// --- PlayersList ------------------------------------------------------------

int PlayersList::find(const QString& name) const
{
    // Compared in place: a copy of each name costs more than the comparison.
    for (int r = 0; r < Rows(); ++r)
        if (row(r).cells[0].Text == name)
            return r;
    return -1;
}

void PlayersList::FormatPlayerRow(int r, int state, const QString& rating, const QString& flag)
{
    ListCell& name = cell(r, 0);
    name.LeftCentred = true;
    // With an unknown state the previous colour, strike-through and stored state all stay.
    if (const unsigned colour = PlayersListColour(state); colour != kNoColour) {
        name.ForeColor = colour;
        name.Strikethrough = PlayersListStrikes(state);
        row(r).state = state;
    }
    // A rating that is not a digit shows picture 0.
    const double v = Val(rating);
    cell(r, 2).Picture = v >= 0 && v <= 9 ? int(v) : 0;
    if (flag == QLatin1String("1"))
        cell(r, 3).Picture = kMarkPicture;
}

void PlayersList::SetPlayerMark(const QString& name, const QString& mark)
{
    const int r = find(name);
    if (r >= 0)
        SetTextMatrix(r, 4, mark);
}

// --- TablesList -------------------------------------------------------------

int TablesList::findGame(int gameNumber) const
{
    // Only rows 0, 4, 8… are tested, so seat rows can never match.
    for (int r = 0; r <= Rows() - 3; r += 4)
        if (row(r).game && row(r).gameNumber == gameNumber)
            return r;
    return -1;
}

int TablesList::findTable(const QString& key) const
{
    for (int r = 0; r <= Rows() - 3; r += 4)
        if (row(r).tableKey == key)
            return r;
    return -1;
}

int TablesList::findSeat(const QString& name) const
{
    for (int r = 1; r < Rows(); ++r)
        if (r % 4 != 0 && TextMatrix(r, 0) == name)
            return r;
    return -1;
}

void TablesList::removeBlock(int header)
{
    if (header < 0 || header >= Rows())
        return;
    // With a single block left, the list is emptied instead of removing its rows one by one.
    if (Rows() > 4) {
        for (int i = 0; i < 4; ++i)
            RemoveItem(header);
    } else {
        SetRows(0);
    }
}

void TablesList::ColourTablePlayer(int r, int c, int state)
{
    ListCell& cl = cell(r, c);
    cl.LeftCentred = true;
    if (const unsigned colour = TablesListColour(state); colour != kNoColour) {
        cl.ForeColor = colour;
        // Only the name column records the state on the row.
        if (c == 0)
            row(r).state = state;
    }
}

}  // namespace kv
