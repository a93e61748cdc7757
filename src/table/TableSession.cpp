/*
 * Loads the table window and keeps its card designs. Form_Load puts the controls at their design
 * places, scales them by DpiScale, and records each seat's places in SeatLayout, which
 * PrepareTable copies back for each table. It then applies the Pref and PrefC ini values, and
 * either opens the saved-games review or reads the month names and starts the server connection.
 * FillReviewList turns saved-game file names into grid rows. mnKarte1_Click and PromeniKarte
 * switch between the two deck styles, redrawing the hand, trick places and suit captions.
 */
#include "table/TableSession.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "shell/Outlines.h"
#include "table/DeckStyle.h"
#include "table/TableLayout.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace kv {

TableSession::TableSession(Globals& g, TableEngine& table, Settings& settings, QString programFolder,
                           TableSessionPort& port)
    : g_(g), t_(table), settings_(settings), programFolder_(std::move(programFolder)), port_(port)
{
}

QString TableSession::programFile(const QString& relative) const
{
    return QDir(programFolder_).filePath(relative);
}

// Rounds to even on halves: 510 twips at 1.25 gives 637.5, which becomes 638.
int TableSession::scaled(double twips) const
{
    return int(bankersRound(twips * g_.window.DpiScale));
}

// The controls at their design places (seat-1 view, 96 dpi), with the design
// checks of the pop-up menu holder's items.
void TableSession::PlaceDesignControls()
{
    using namespace layout;
    // ScaleControls multiplies these values in place, so it must run once, after this reset; a
    // second run would scale them twice.
    WindowLeft = kWindow.Left;
    WindowTop = kWindow.Top;
    t_.P[1].Left = kHandCard1.Left;
    t_.P[1].Top = kHandCard1.Top;
    t_.P[1].Visible = false;
    for (int i = 1; i <= 3; ++i) {
        t_.P1[i].Left = kTrickCard[i].Left;
        t_.P1[i].Top = kTrickCard[i].Top;
        t_.Igrac[i].Left = kIgrac[i].Left;
        t_.Igrac[i].Top = kIgrac[i].Top;
        t_.Igrac1[i].Left = kIgrac1[i].Left;
        t_.Igrac1[i].Top = kIgrac1[i].Top;
        Igrac2[i].Left = kIgrac2[i].Left;
        Igrac2[i].Top = kIgrac2[i].Top;
        t_.Konrez[i].Left = kKonrez[i].Left;
        t_.Konrez[i].Top = kKonrez[i].Top;
        t_.Vreme[i].Left = kVreme[i].Left;
        t_.Vreme[i].Top = kVreme[i].Top;
        Faca1Box[i] = {kFaca1[i].Left, kFaca1[i].Top, kFaca1[i].Width, kFaca1[i].Height};
        Grid1Box[i] = {kGrid1[i].Left, kGrid1[i].Top, kGrid1[i].Width, kGrid1[i].Height};
        if (i >= 2)
            Grid2Box[i] = {kGrid2[i].Left, kGrid2[i].Top, kGrid2[i].Width, kGrid2[i].Height};
    }
    t_.Status.Left = kStatus.Left;
    t_.Status.Top = kStatus.Top;
    t_.Label4[2].Left = kLabel4.Left;
    t_.Label4[2].Top = kLabel4.Top;
    t_.Kraj.Left = kKraj.Left;
    t_.Kraj.Top = kKraj.Top;
    t_.Igra_se.Left = kIgraSe.Left;
    t_.Igra_se.Top = kIgraSe.Top;
    t_.Label7.Left = kLabel7.Left;
    t_.Label7.Top = kLabel7.Top;

    // Design checks only: Form_Load may clear dm2 from "VidiKarte" and both sound items from
    // "Zvuk".
    t_.frmMenu.dm2.Checked = true;
    t_.frmMenu.Zvuk1.Checked = true;
    t_.frmMenu.mnZvuk.Checked = true;
}

// ScaleFormForDpi: every control's place and size times the screen factor.
void TableSession::ScaleControls()
{
    // Only P[1] among the hand cards is scaled; step 6 of Form_Load builds P[2] to P[12] from the
    // scaled P[1] and the scale factor.
    const auto sc = [this](int& v) { v = scaled(v); };
    sc(t_.P[1].Left);
    sc(t_.P[1].Top);
    for (int i = 1; i <= 3; ++i) {
        sc(t_.P1[i].Left);
        sc(t_.P1[i].Top);
        for (LabelState* l : {&t_.Igrac[i], &t_.Igrac1[i], &Igrac2[i], &t_.Konrez[i], &t_.Vreme[i]}) {
            sc(l->Left);
            sc(l->Top);
        }
        for (Box* b : {&Faca1Box[i], &Grid1Box[i], &Grid2Box[i]}) {
            sc(b->Left);
            sc(b->Top);
            sc(b->Width);
            sc(b->Height);
        }
    }
    for (LabelState* l : {&t_.Status, &t_.Kraj, &t_.Igra_se, &t_.Label7}) {
        sc(l->Left);
        sc(l->Top);
    }
    for (int i = 0; i <= 5; ++i) {
        sc(t_.PicL[i].Left);
        sc(t_.PicL[i].Top);
        sc(t_.L[i].Left);
        sc(t_.L[i].Top);
    }
}

void TableSession::SetCardWidths()
{
    // Reads CardSetOffset, so at load it runs after ApplyDeckStyleAtStartup has set it.
    CardWidth = g_.settings.CardSetOffset != 0 ? 1110 : 1350;
}

void TableSession::ApplyDeckStyleAtStartup()
{
    // The stored "Karte" value picks the deck; exactly one of the two mnKarte1 items ends up
    // checked.
    const int d = deckOfSetting(settings_.ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Karte")));
    const DeckStyle& style = deckStyle(d);
    t_.P1[1].Left = style.ownTrickLeft;
    t_.P1[3].Left = style.beforeTrickLeft;
    CardStrip = style.stripFile;
    SmallStrip = style.smallStripFile;
    SmallerStrip = style.smallerStripFile;
    g_.settings.CardSetOffset = style.cardSetOffset;
    mnKarte1[0].Checked = d == 0;
    mnKarte1[1].Checked = d == 1;
}

TableSession::LoadResult TableSession::Form_Load()
{
    const auto pref = [this](const char* key) { return settings_.ReadIniValue(QStringLiteral("Pref"), QLatin1String(key)); };
    const double s = g_.window.DpiScale;

    // 1-3: address, outline, scaling.
    ServerAddress = ConfiguredServerAddress;
    PlaceDesignControls();
    // A zero-filled buffer of kTableRegionSize bytes, filled by BuildTableRegion and then handed
    // to the port.
    g_.window.RegionData = QByteArray(kTableRegionSize, '\0');
    g_.window.RegionDataSize = kTableRegionSize;
    BuildTableRegion(g_.window.RegionData);
    port_.ApplyRegion(g_.window.RegionData);
    // At a factor of exactly 1.0 the design values are already right.
    if (s != 1.0)
        ScaleControls();
    // 4: the shuffle draws from the random source of the engine; nothing to seed.

    // 5
    t_.Phase = 0;
    for (int i = 1; i <= 3; ++i)
        t_.SeatCallText[i].clear();
    TrickPauseMs = 500;
    t_.TableMinimized = false;
    NotSeatOneAtLoad = g_.session.MySeat != 1;

    // 6: the twelve hand-card places.
    HandCardStacking = {1};
    // Each card copies P[1], then Left = bankersRound((i-1)*340*s + 1470*s): at s = 1, P[2] is
    // 1810 and P[12] is 5210. Step 38 later replaces this provisional stacking list.
    for (int i = 2; i <= 12; ++i) {
        t_.P[i] = t_.P[1];
        t_.P[i].Visible = false;
        t_.P[i].Top = t_.P[1].Top;
        t_.P[i].Left = int(bankersRound((i - 1) * 340 * s + 1470 * s));
        HandCardStacking.append(i);  // each new card to the front
    }

    // 8: the window's stored place.
    const QString top2 = settings_.ReadIniValue(QStringLiteral("PrefC"), QStringLiteral("Top2"));
    // A stored place counts only when Top2 is positive; Left2 is read only then.
    if (Val(top2) > 0) {
        HasStoredPlace = true;
        WindowTop = ValInt(top2);
        WindowLeft = ValInt(settings_.ReadIniValue(QStringLiteral("PrefC"), QStringLiteral("Left2")));
    }
    // 9, 10
    // "Slike" "1": the other players' photos are not loaded.
    if (pref("Slike") == QLatin1String("1"))
        t_.PlayerPicturesOff = true;
    if (pref("VidiKarte") == QLatin1String("1"))
        t_.frmMenu.dm2.Checked = false;
    // 11, 12: deck style and card widths.
    ApplyDeckStyleAtStartup();
    SetCardWidths();
    // 13
    SuitNames = defaultSuitNames();
    // 14, 15, 16
    port_.ShowWindow();
    port_.AddTrayIcon(programFile(QStringLiteral("icon16.png")), QStringLiteral("Kvirol"));
    Meni.Enabled = false;
    Meni10.Enabled = false;
    // 17: resting places of the trick cards and the hand row.
    for (int i = 1; i <= 3; ++i) {
        t_.TrickCardTop[i] = t_.P1[i].Top;
        t_.TrickCardLeft[i] = t_.P1[i].Left;
    }
    t_.HandCardTop = t_.P[1].Top;
    // 18: sound.
    g_.settings.SoundSetting = pref("Zvuk");
    if (g_.settings.SoundSetting.isEmpty())
        g_.settings.SoundSetting = QStringLiteral("1");
    // An empty "Zvuk" becomes "1"; only "3" clears both sound items, and ANDing with the design
    // check keeps an item off if it was already off.
    const bool soundChecked = g_.settings.SoundSetting != QLatin1String("3");
    t_.frmMenu.Zvuk1.Checked = t_.frmMenu.Zvuk1.Checked && soundChecked;
    t_.frmMenu.mnZvuk.Checked = t_.frmMenu.mnZvuk.Checked && soundChecked;
    // 19
    if (pref("Uput") == QLatin1String("1"))
        t_.frmMenu.mnUputstva.Checked = true;
    // 20, 21: button faces.
    for (int i = 0; i <= 5; ++i) {
        t_.PicL[i].Face = ButtonFace::Normal;
        t_.PicL[i].Visible = true;
    }
    for (int i = 0; i <= 3; ++i)
        t_.PicF[i].Picture = 0;
    t_.Image1.Picture = 0;
    // 22, 23: score grids and the seat layout table.
    const int w1 = int(bankersRound(scaled(layout::kGridR1Width) / 3.0));
    const int w2 = int(bankersRound(Grid1Box[1].Width / 3.0));
    for (int i = 1; i <= 3; ++i) {
        Grid1ColWidth[i - 1] = w2;
        GridR1ColWidth[i - 1] = w1;
        for (int k = 1; k <= 3; ++k)
            t_.Grid1[k].ColAlignment[i - 1] = 4;
        // Slot [control][1][seat] holds the left and [control][2][seat] the top. PrepareTable
        // reads controls 1 to 9 by these same indexes, and control 9 exists only for seats 2 and
        // 3.
        const auto store = [&](int control, int left, int top) {
            SeatLayout[control][1][i] = left;
            SeatLayout[control][2][i] = top;
        };
        store(1, t_.P1[i].Left, t_.P1[i].Top);
        store(2, t_.Igrac[i].Left, t_.Igrac[i].Top);
        store(3, t_.Igrac1[i].Left, t_.Igrac1[i].Top);
        store(4, Faca1Box[i].Left, Faca1Box[i].Top);
        store(5, Igrac2[i].Left, Igrac2[i].Top);
        store(6, t_.Konrez[i].Left, t_.Konrez[i].Top);
        store(7, Grid1Box[i].Left, Grid1Box[i].Top);
        store(8, t_.Vreme[i].Left, t_.Vreme[i].Top);
        if (i >= 2)
            store(9, Grid2Box[i].Left, Grid2Box[i].Top);
    }
    // 24-28: the grids of the hand review frame.
    for (int k = 1; k <= 3; ++k) {
        Grid4[k].Resize(1, 10);
        Grid4[k].Row = 0;
    }
    Grid6.Resize(2, 2);
    Grid6.RowHeight[0] = Grid6.RowHeight[1] = scaled(610);
    Grid5.Resize(11, 5);
    const int grid5Widths[5] = {410, 1250, 1250, 1250, 1300};
    for (int c = 0; c < 5; ++c)
        Grid5.ColWidth[c] = scaled(grid5Widths[c]);
    Grid5.ColAlignment[0] = 7;
    for (int j = 1; j <= 10; ++j) {
        // Row labels run " 1." to " 10." in column 0.
        Grid5.setCell(j, 0, QStringLiteral(" %1.").arg(j));
        Grid5.RowHeight[j] = 300;
        for (int c = 1; c <= 3; ++c)
            Grid5.ColAlignment[c] = 4;
        for (int k = 1; k <= 3; ++k) {
            Grid4[k].Col = j - 1;
            Grid4[k].ColWidth[j - 1] = scaled(510);
        }
        if (j < 3) {
            Grid6.Col = j - 1;
            Grid6.ColWidth[j - 1] = scaled(510);
        }
    }
    for (int k = 1; k <= 3; ++k)
        Grid4[k].RowHeight[0] = scaled(610);
    // 29: Qt text is Unicode; there is no font character set to choose.
    // 30: sort order.
    if (pref("SortK") == QLatin1String("1")) {
        g_.settings.CardSortOrder = 1;
        t_.frmMenu.mnSortKart1[1].Checked = true;
        t_.frmMenu.mnSortKart1[0].Checked = false;
    } else {
        g_.settings.CardSortOrder = 0;
        t_.frmMenu.mnSortKart1[0].Checked = true;
        t_.frmMenu.mnSortKart1[1].Checked = false;
    }

    // 31: review of saved games.
    if (g_.session.ReviewMode == 1) {
        FillReviewList(port_.SavedGameNames());
        Frame4Visible = true;
        Frame4OnTop = true;
        t_.Frame3.Visible = true;
        port_.HideStartWindow();
        return LoadResult::Review;
    }

    // 32-38
    port_.UnloadStartWindow();
    Grid2RowHeight = scaled(360);
    OdnetoRowHeight = scaled(360);
    SmileyCodes = defaultSmileyCodes();
    GenderWords = defaultGenderWords();
    t_.Status.Caption = t_.GetStatusText(0);
    t_.ReadyReportsReceived = 0;
    HandCardStacking = handCardStacking(g_.settings.CardSortOrder);
    // 39, 40: the smiley palettes (their frames are drawn by the window).
    SmileyPalette = QStringLiteral("smiley/s.gif");
    SoundPalette = QStringLiteral("smiley/sn.gif");
    // 41: hand layout, spread unless "RasiriK" is "0".
    if (pref("RasiriK") != QLatin1String("0")) {
        t_.P[1].Left = scaled(300);
        mnRasKarte.Checked = true;
    } else {
        t_.P[1].Left = scaled(1470);
    }
    // 42
    const QString notifications = pref("Notifikacija");
    // Any value not exactly two characters long falls back to "00".
    g_.settings.Notifications = notifications.size() == 2 ? notifications : QStringLiteral("00");
    // 43
    if (!ReadMonthNames())
        return LoadResult::Quit;
    // 44, 45
    g_.session.IsConnected = false;
    port_.StartServerConnection();
    return LoadResult::Connecting;
}

// On failure a message box is shown and Meni3_Click runs, and Form_Load returns Quit. Lines past
// the twelfth are ignored.
bool TableSession::ReadMonthNames()
{
    QFile file(programFile(QStringLiteral("Meseci.txt")));
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Fajl 'Meseci.txt' ne postoji!");
    } else {
        // A line ends with CR LF, LF or CR: the file may come from any editor.
        const QString text = decodeCp1250(file.readAll());
        file.close();
        QStringList lines;
        int start = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
                lines.append(text.mid(start, i - start));
                // CR LF counts as one break: in "a\r\nb" the LF is skipped, start moves past it,
                // and "b" is appended after the loop.
                if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                    ++i;
                start = i + 1;
            }
        }
        // A trailing break leaves start at the text's end, so it adds no empty last line.
        if (start < text.size())
            lines.append(text.mid(start));
        // Empty lines count as lines, so "\n\n" yields two empty names.
        if (lines.size() < 12)
            error = QStringLiteral("Fajl 'Meseci.txt' nije dobar!");
        else
            for (int i = 1; i <= 12; ++i)
                g_.window.MonthNames[i] = lines[i - 1];
    }
    if (error.isEmpty())
        return true;
    port_.MessageBox(error, QStringLiteral("Kvirol"));
    port_.Meni3_Click();
    return false;
}

// Each character's Asc code follows a space, so a two-character text gives two space-led numbers.
QString TableSession::DebugAsc(const QString& text)
{
    QString codes;
    for (const QChar c : text)
        codes += QLatin1Char(' ') + QString::number(Asc(c));
    return codes;
}

QStringList TableSession::savedGamesInFolder(const QString& dataFolder)
{
    // Only file names, sorted by name, from the Partije subfolder of dataFolder.
    return QDir(dataFolder + QStringLiteral("/Partije")).entryList(QDir::Files, QDir::Name);
}

namespace {

// The grid's generic sort key: numbers by value before other texts, which
// compare as text. Descending order reverses it.
bool genericLess(const QString& a, const QString& b)
{
    bool aNum = false, bNum = false;
    const double av = a.trimmed().toDouble(&aNum);
    const double bv = b.trimmed().toDouble(&bNum);
    // Text is trimmed before parsing, so " 12" counts as a number: "9" sorts before "10", and "7"
    // before "ab".
    if (aNum && bNum)
        return av < bv;
    if (aNum != bNum)
        return aNum;
    return a < b;
}

}  // namespace

void TableSession::FillReviewList(const QStringList& names)
{
    GridPP.Resize(1, 5);
    const QString headers[5] = {QStringLiteral("Br.part."), QStringLiteral("1. Igrač"), QStringLiteral("2. Igrač"),
                                QStringLiteral("3. Igrač"), QStringLiteral("Bula")};
    const int widths[5] = {850, 1550, 1550, 1550, 700};
    for (int c = 0; c < 5; ++c) {
        GridPP.setCell(0, c, headers[c]);
        GridPP.ColWidth[c] = scaled(widths[c]);
        GridPP.ColAlignment[c] = 2;
    }
    // The rows in the grid's order, each with the name of its file.
    QStringList sorted = names;
    // The comparator passes b before a, giving a descending game-number order (12 before 9). The
    // stable sort keeps equal numbers in name order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return genericLess(Mid(b, 5, 6), Mid(a, 5, 6)); });
    GridPP.Resize(int(sorted.size()) + 1, 5);
    // Index 0 is empty to line up with the header row, so row k's file is GridPPFile[k].
    GridPPFile = QStringList{QString()} + sorted;
    for (int k = 1; k <= sorted.size(); ++k) {
        const QString& n = sorted[k - 1];
        // The cells come from fixed character positions of the file name: game number, three
        // player names, and bule.
        GridPP.setCell(k, 0, Mid(n, 5, 6));
        GridPP.setCell(k, 1, Mid(n, 12, 10));
        GridPP.setCell(k, 2, Mid(n, 23, 10));
        GridPP.setCell(k, 3, Mid(n, 34, 10));
        GridPP.setCell(k, 4, Mid(n, 45, 3));
    }
    // The row count minus the header row.
    lblUkPartija1.Caption = QString::number(GridPP.Rows() - 1);
}

// ---------------------------------------------------------------------------
// Card designs

QList<int> TableSession::handCardStacking(int sortOrder)
{
    QList<int> stack;
    // Order 0 stacks 1 to 12; any other order stacks 10 down to 1, then 11 and 12.
    if (sortOrder == 0) {
        for (int i = 1; i <= 12; ++i)
            stack.append(i);
    } else {
        for (int i = 10; i >= 1; --i)
            stack.append(i);
        stack << 11 << 12;
    }
    return stack;
}

void TableSession::mnKarte1_Click(int index)
{
    // Any index other than 1 is treated as 0. The offset, 0 or 33, is what PromeniKarte and
    // SetCardWidths read to tell the deck.
    index = index == 1 ? 1 : 0;
    mnKarte1[index].Checked = true;
    mnKarte1[1 - index].Checked = false;
    g_.settings.CardSetOffset = index * 33;
    settings_.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Karte"), QString::number(index));
    const DeckStyle& style = deckStyle(index);
    CardStrip = style.stripFile;
    SmallStrip = style.smallStripFile;
    SmallerStrip = style.smallerStripFile;
    PromeniKarte();
}

void TableSession::PromeniKarte()
{
    const int mySeat = g_.session.MySeat;
    // 1: the hand again in the new pictures; without a seat there is no hand.
    const int handSeat = mySeat < 4 ? mySeat : ValInt(g_.lobby.SpectatorViewSeat);
    if (handSeat >= 1 && handSeat <= 3)
        t_.Prikazi(g_.table.Hands[handSeat], t_.P[11].Visible ? 12 : 10);

    // 2: a seated player's card widths and trick places.
    const DeckStyle& style = deckStyle(g_.settings.CardSetOffset != 0 ? 1 : 0);
    if (mySeat < 4) {
        SetCardWidths();
        // Own trick card and the one of seatBefore take the style's lefts; the resting lefts of
        // places 1 and 3 are set for any seat below 4.
        if (mySeat >= 1 && mySeat <= 3) {
            t_.P1[mySeat].Left = style.ownTrickLeft;
            t_.P1[seatBefore(mySeat)].Left = style.beforeTrickLeft;
        }
        t_.TrickCardLeft[1] = style.ownTrickLeft;
        t_.TrickCardLeft[3] = style.beforeTrickLeft;
    }

    // 3: suit names on the call buttons (L(5) is never a suit button).
    const int d = deckOfOffset(g_.settings.CardSetOffset);
    const SuitNameTable names = defaultSuitNames();
    for (int i = 0; i <= 4; ++i) {
        for (int suit = 0; suit < 4; ++suit) {
            // A caption matching either deck's name of a suit is replaced by the current deck's
            // name; captions that are not suit names stay.
            if (t_.L[i].Caption == names[0][suit] || t_.L[i].Caption == names[1][suit]) {
                t_.L[i].Caption = names[d][suit];
                break;
            }
        }
    }
}

}  // namespace kv
