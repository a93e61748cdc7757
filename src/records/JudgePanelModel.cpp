/*
 * Runs the judge panel as plain state. A complaint text from the server fills the panel with the
 * seats shown as A, B and C, and the hand part goes to the replay model for drawing. The option,
 * tick and amount handlers keep the verdict inputs consistent, and CmdOK_Click packs them into an
 * "X" message sent through the port. The review path asks for the judged hands of a game and fills
 * List1 from the answer. It then redraws a chosen judged hand, with the real names and its stored
 * verdict, through the same handlers. The entries that take over the table view check Busy first
 * and send the refusal line to the lobby instead.
 */
#include "records/JudgePanelModel.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "records/ComplaintTexts.h"
#include "records/ReplayCells.h"
#include "records/ReplayModel.h"
#include "state/ControlList.h"
#include "state/Globals.h"

namespace kv {

namespace {

QString trimRight(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Positions are 1-based as for Mid. A position past the end of the text gives 0, which the callers
// read as no seat.
int seatAt(const QString& text, int pos)
{
    const QString c = Mid(text, pos, 1);
    return c.isEmpty() ? 0 : seatDigit(c[0]);
}

// An amount of the review answer: six digits, the first "0" for a positive
// amount, anything else for a negative one.
QString reviewAmount(const QString& packed)
{
    // The first unpacked digit carries the sign and the next five the size: "012345" gives 12345
    // and "112345" gives -12345.
    const QString digits = UnpackDigitPairs(packed);
    const qint64 v = qint64(Val(digits.mid(1, 5)));
    return QString::number(Left(digits, 1) == QLatin1String("0") ? v : -v);
}

}  // namespace

JudgePanelModel::JudgePanelModel(Globals& g, TableEngine& table, ReplayModel& replay, JudgingPort& port)
    : g_(g), t_(table), replay_(replay), port_(port)
{
    // Captions repeat per group: indexes 0..8 get A, B, C, A, B, C, A, B, C, matching the index %
    // 3 that selectOption turns into a verdict letter.
    for (int i = 0; i < 9; ++i)
        Option1[size_t(i)].Caption = QString(QChar(u'A' + i % 3));
}

ControlList JudgePanelModel::controls()
{
    ControlList l;
    // VerdictChoices is listed from 1 because the handlers only ever use its slots 1..3.
    l.drawn(QStringLiteral("FrameSudija"), Visible)
        .drawn(QStringLiteral("lblSudjenje"), lblSudjenje, 0, 4)
        .drawn(QStringLiteral("lblStatusZ"), lblStatusZ)
        .drawn(QStringLiteral("Check1"), Check1)
        .drawn(QStringLiteral("Option1"), Option1, 0, 8)
        .drawn(QStringLiteral("Frame5"), Frame5, 0, 2)
        .drawn(QStringLiteral("TextZ"), TextZ, 0, 3)
        .drawn(QStringLiteral("cmdIgracABC"), cmdIgracABC, 0, 2)
        .drawn(QStringLiteral("CmdOK"), CmdOK)
        .drawn(QStringLiteral("ReviewControls"), ReviewControlsVisible)
        .drawn(QStringLiteral("Text3"), Text3)
        .drawn(QStringLiteral("List1"), List1)
        .drawn(QStringLiteral("List1.ListIndex"), List1Index)
        .drawn(QStringLiteral("Command3"), Command3)
        .stateOnly(QStringLiteral("VerdictChoices"), VerdictChoices, 1, 3,
                   QStringLiteral("the letters of the three groups that the verdict carries; the options show "
                                  "them"))
        .stateOnly(QStringLiteral("JudgedComplaintId"), JudgedComplaintId,
                   QStringLiteral("the id of the complaint shown, which the verdict names; not for the judge's "
                                  "eyes"));
    return l;
}

bool JudgePanelModel::Busy() const { return g_.session.IsAtTable || g_.session.IsSpectating; }

QString JudgePanelModel::RefusalText()
{
    return QStringLiteral("Suđenje nije moguće dok sedite za stolom ili pratite partiju!");
}

void JudgePanelModel::send(const QString& text)
{
    port_.SaljiS(text);
}

void JudgePanelModel::lobbyLine(const QString& text, int pane)
{
    port_.LobbyLine(text, pane);
}

void JudgePanelModel::showPanel()
{
    port_.PrepareTableView();
    port_.DockLobbyPanel();
    t_.Frame3.Visible = true;
    Visible = true;
}

void JudgePanelModel::ShowComplaintForJudging(const QString& t)
{
    // A text of fewer than three characters is taken as no complaint to judge; the panel is left
    // as it was.
    if (t.size() < 3) {
        lobbyLine(QStringLiteral("Server: nema partija za suđenje!"), 0);
        return;
    }
    if (Busy()) {
        // The complaint goes back to the server undecided.
        send(QStringLiteral("X") + Left(t, 6) + QStringLiteral("2"));
        lobbyLine(RefusalText(), 0);
        return;
    }
    showPanel();
    auto& names = g_.table.PlayerNames;
    const QString letters[3] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // The table's name list, the seat captions and the buttons all get the letters, so the drawn
    // hand shows no real name. The review path writes the real names into the same three places.
    for (int s = 1; s <= 3; ++s) {
        names[s] = letters[s - 1];
        t_.Igrac3[s].Caption = letters[s - 1];
        cmdIgracABC[s - 1] = QStringLiteral("Igrac") + letters[s - 1];
    }
    // Kept for CmdOK_Click and CmdIzlaz_Click, which both send it at the head of their "X"
    // message.
    JudgedComplaintId = Left(t, 6);
    // After the id, position 7 holds the complainant's seat, 8 the accused's and 9 the reason
    // code. A seat of 0 leaves its label empty.
    const int complainant = seatAt(t, 7);
    const int accused = seatAt(t, 8);
    lblSudjenje[0] = complainant ? names[complainant] : QString();
    lblSudjenje[1] = accused ? names[accused] : QString();
    lblSudjenje[2] = ComplaintReasonText(Mid(t, 9, 1));
    // The verdict inputs start empty.
    Check1.Value = false;
    // Each group starts enabled with no option chosen. Its amount is "0" and stays disabled until
    // an option in the group is picked, and its choice is "X".
    for (int i = 0; i < 3; ++i)
        Frame5[i] = true;
    for (ControlState& o : Option1)
        o.Value = false;
    // Goes through SetText rather than a plain assignment so that CmdOK follows the now empty
    // description and switches off.
    SetText(0, QString());
    for (int i = 1; i <= 3; ++i) {
        TextZ[i] = {QStringLiteral("0"), false};
        VerdictChoices[i] = QStringLiteral("X");
    }
    lblStatusZ = QStringLiteral("Status");
    PrikaziRuku(t);
}

void JudgePanelModel::PrikaziRuku(const QString& t)
{
    // The value sits at positions 107..109. The nine-character header, dealer (1), deal (32),
    // discard (2), call digits (6), result digits (6) and tricks (50) fill positions 1..106, the
    // same layout DrawJudgeHand reads.
    lblSudjenje[3] = QString::number(qint64(Val(Mid(t, 107, 3))));
    replay_.DrawJudgeHand(t);
}

void JudgePanelModel::selectOption(int index)
{
    // The options form three groups of three, one per verdict slot. For index 5: group 1, so
    // options 3 and 4 go off and 5 on, VerdictChoices[2] becomes "C", and amount box 2 is enabled.
    const int group = index / 3;
    for (int i = 0; i < 3; ++i)
        Option1[group * 3 + i].Value = group * 3 + i == index;
    VerdictChoices[group + 1] = QString(QChar(u'A' + index % 3));
    TextZ[group + 1].Enabled = true;
}

void JudgePanelModel::Option1_Click(int index)
{
    if (index >= 0 && index <= 8)
        selectOption(index);
}

void JudgePanelModel::Check1_Click(bool ticked)
{
    Check1.Value = ticked;
    // Ticking disables all three groups. Over i = 0..2 it clears all nine options and resets every
    // amount and choice. Unticking only enables the groups again; what was reset stays reset.
    for (int i = 0; i < 3; ++i) {
        Frame5[i] = !ticked;
        if (!ticked)
            continue;
        TextZ[i + 1] = {QStringLiteral("0"), false};
        Option1[i].Value = Option1[i + 3].Value = Option1[i + 6].Value = false;
        // The letters go with the options, so a verdict stored after the
        // tick is taken off again names only what the panel shows.
        VerdictChoices[i + 1] = QStringLiteral("X");
    }
}

void JudgePanelModel::cmdIgracABC_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    // Appends through SetText so that CmdOK follows. In the review the buttons show real names,
    // but the text appended is still the "Igrac" letter form.
    SetText(0, TextZ[0].Text + QStringLiteral("Igrac") + QChar(u'A' + index) + QLatin1Char(' '));
    port_.FocusDescription();
}

void JudgePanelModel::SetText(int index, const QString& text)
{
    if (index < 0 || index > 3)
        return;
    TextZ[index].Text = text;
    if (index == 0)
        CmdOK = !text.isEmpty();
}

bool JudgePanelModel::TextZ_KeyPress(int index, int keyAscii)
{
    if (index < 1 || index > 3)
        return true;
    // Only amount boxes 1..3 are filtered, letting digits, minus and 8 (backspace) through. Where
    // a minus goes is not checked here.
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-' || keyAscii == 8;
}

void JudgePanelModel::CmdOK_Click()
{
    if (TextZ[0].Text.isEmpty()) {
        lblStatusZ = QStringLiteral("Nedostaje opis!");
        return;
    }
    const QString description = CleanJudgeText(TextZ[0].Text);
    QString body;
    // A ticked Check1 sends "1" and the description alone. Otherwise it sends "0", then for each
    // group its letter ("X" when none) and its amount as EncodeInt16 packs it, then the
    // description. Example: choices A, X, C with 100, 0, -50 give "0" + "A"+EncodeInt16(100) +
    // "X"+EncodeInt16(0) + "C"+EncodeInt16(-50) + description.
    if (Check1.Value) {
        body = QStringLiteral("1") + description;
    } else {
        body = QStringLiteral("0");
        for (int i = 1; i <= 3; ++i) {
            const double amount = Val(TextZ[i].Text);
            // Checked before the truncation to int, so one out-of-range amount stops the whole
            // verdict with nothing sent. 32768 fails; -32767 passes.
            if (amount < -kAmountLimit || amount > kAmountLimit) {
                lblStatusZ = QStringLiteral("Iznos mora biti između -32767 i 32767!");
                return;
            }
            body += VerdictChoices[i] + EncodeInt16(int(amount));
        }
        body += description;
    }
    send(QStringLiteral("X") + JudgedComplaintId + body);
    // "OK" marks the verdict as stored, so CmdIzlaz_Click then sends no undecided mark. CmdOK goes
    // off so the button cannot send the same verdict twice.
    lblStatusZ = QStringLiteral("OK");
    CmdOK = false;
}

void JudgePanelModel::CmdIzlaz_Click()
{
    // Only a complaint actually shown can be left undecided.
    if (lblStatusZ != QLatin1String("OK") && !JudgedComplaintId.isEmpty()) {
        // Any status other than "OK" means no verdict was sent, so the complaint goes back with
        // "2" and a notice goes to lobby pane 1.
        send(QStringLiteral("X") + JudgedComplaintId + QStringLiteral("2"));
        lobbyLine(QStringLiteral("Server: podaci o suđenju nisu zapamćeni!"), 1);
    }
    t_.Frame3.Visible = false;
    Visible = false;
    port_.Form1uF9Igrac();
}

// "." with the judge level asks how many hands wait; "," with it, in mnSUcitajPartiju_Click, asks
// for the next complaint.
void JudgePanelModel::mnSBrojPartija_Click() { send(QStringLiteral(".") + g_.session.JudgeLevel); }

void JudgePanelModel::mnSUcitajPartiju_Click()
{
    if (Busy()) {
        lobbyLine(RefusalText(), 0);
        return;
    }
    send(QStringLiteral(",") + g_.session.JudgeLevel);
}

// The statistics come back as Chr(7) into HandleJudgeStatistics.
void JudgePanelModel::mnSStatistika_Click() { send(QString(Chr(2))); }

void JudgePanelModel::PregledSudjenja()
{
    if (Busy()) {
        lobbyLine(RefusalText(), 0);
        return;
    }
    ReviewControlsVisible = true;
    showPanel();
    port_.FocusText3();
}

// Chr(220), "0" and the game number in Text3 ask for the judged hands of that game. The answer
// arrives in HandleJudgeReviewMessage as kind "0".
void JudgePanelModel::Command2_Click() { send(QString(Chr(220)) + QStringLiteral("0") + Text3); }

void JudgePanelModel::List1_Click(int index)
{
    if (index < 0 || index >= List1.size())
        return;
    List1Index = index;
    // Command3 is enabled only once a valid row has been chosen.
    Command3 = true;
}

void JudgePanelModel::Command3_Click()
{
    if (List1Index < 0 || List1Index >= List1.size())
        return;
    QString entry = List1[List1Index];
    bool number = false;
    const qint64 n = entry.trimmed().toLongLong(&number);
    // A numeric entry is zero-padded to three digits: " 7" gives "007" and 1234 stays "1234".
    // Anything else is sent as listed.
    if (number && n >= 0)
        entry = QString::number(n).rightJustified(3, QLatin1Char('0'));
    send(QString(Chr(220)) + QStringLiteral("1") + entry + Text3);
}

void JudgePanelModel::HandleJudgeReviewMessage(const QString& body)
{
    const QString kind = Left(body, 1);
    if (kind == QLatin1String("0")) {
        if (body.size() == 1) {
            lblStatusZ = QStringLiteral("Nema presuđenih ruku");
            return;
        }
        // Each entry ends with a line feed, so the piece after the last one is dropped: "0a\nb\n"
        // adds "a" and "b". Rows are appended to what List1 already holds.
        const QStringList pieces = body.mid(1).split(QChar(10));
        for (int i = 0; i + 1 < pieces.size(); ++i)
            List1 << pieces[i];
        return;
    }
    if (kind != QLatin1String("1"))
        return;
    if (Busy()) {
        lobbyLine(RefusalText(), 0);
        return;
    }
    // Layout, 1-based: id 2..7, complainant 8, accused 9, reason 10, then three ten-character
    // names at 11, 21 and 31 and the judge at 41..50. The tick is at 51, followed by groups of
    // four at 52, 56 and 60 (a choice digit and three packed amount characters). The description
    // runs from 64 up to the separator, and the hand text follows it.
    JudgedComplaintId = Mid(body, 2, 6);
    auto& names = g_.table.PlayerNames;
    for (int s = 1; s <= 3; ++s) {
        names[s] = trimRight(Mid(body, 11 + 10 * (s - 1), 10));
        t_.Igrac3[s].Caption = names[s];
        cmdIgracABC[s - 1] = names[s];
    }
    const int complainant = seatAt(body, 8);
    const int accused = seatAt(body, 9);
    // cmdIgracABC now holds the real names, so these labels show them rather than letters.
    lblSudjenje[0] = complainant ? cmdIgracABC[complainant - 1] : QString();
    lblSudjenje[1] = accused ? cmdIgracABC[accused - 1] : QString();
    lblSudjenje[2] = ComplaintReasonText(Mid(body, 10, 1));
    lblSudjenje[4] = trimRight(Mid(body, 41, 10));
    if (Mid(body, 51, 1) == QLatin1String("1"))
        Check1_Click(true);
    for (int group = 0; group < 3; ++group) {
        const int at = 52 + 4 * group;
        // A choice outside 1..3 selects nothing in its group.
        const int choice = seatAt(body, at);
        if (choice)
            selectOption(3 * group + choice - 1);
        TextZ[group + 1].Text = reviewAmount(Mid(body, at + 1, 3));
    }
    const qsizetype p = body.indexOf(ListSeparator());
    if (p >= 0)
        SetText(0, body.mid(63, qMax<qsizetype>(0, p - 63)));
    // Nine blanks take the place of the complaint header so that the hand lands at the positions
    // PrikaziRuku and DrawJudgeHand read. Without a separator the whole body is drawn as the hand.
    PrikaziRuku(QString(9, QLatin1Char(' ')) + (p >= 0 ? body.mid(p + 1) : body));
}

void JudgePanelModel::HandleJudgeStatistics(const QString& body)
{
    // Each statistics line becomes its own line in lobby pane 0.
    for (const QString& line : JudgeStatisticsLines(body))
        lobbyLine(line, 0);
}

}  // namespace kv
