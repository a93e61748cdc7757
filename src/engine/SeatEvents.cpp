// Seat events (pause, return, chat line, break-off), smileys and sound
// smileys relayed from the other players of the table.
#include "engine/TableEngine.h"

#include "engine/WordTables.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {
constexpr int kBreakOffPauseMs = 1000;
constexpr int kFlashMs = 100;
constexpr int kSoundSmileys = 12;

// A sound-smiley number exactly as the picker writes it: 1..12, no leading
// zero. Anything else never reaches a file name.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int soundSmileyNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 2 || text[0] == QLatin1Char('0'))
        return 0;
    for (QChar c : text) {
        if (!isDigit(c))
            return 0;
    }
    const int n = text.toInt();
    return (n >= 1 && n <= kSoundSmileys) ? n : 0;
}
}  // namespace

void TableEngine::HandleSeatEventRelay(const QString& payload)
{
    if (payload.isEmpty())
        return;
    const int packed = Asc(payload[0]);
    if (packed > 99)
        return;  // not two packed digits
    const int seat = packed / 10;
    const int event = packed % 10;
    if (seat < 1 || seat > 3)
        return;
    const QString name = g_.table.PlayerNames[seat];

    switch (event) {
    case 0:
        view_->AddTableChatLine(name + QStringLiteral(" pauzira..."), false);
        view_->PlaySoundFile(QStringLiteral("s3.wav"));
        // A player who minimises in the last hand confirms its end with his
        // own Chr(21); the game ends only at the third confirmation, so that
        // seat 1 is still there to report it.
        break;
    case 1:
        view_->AddTableChatLine(name + QStringLiteral(" se vratio sa pauze!"), false);
        view_->PlaySoundFile(QStringLiteral("s2.wav"));
        break;
    case 2:
        view_->AddTableChatLine(Igrac1[seat].Caption + QStringLiteral(": ") + payload.mid(1), false);
        g_.table.PauseCurrent[seat] = 0;
        view_->PlaySoundFile(QStringLiteral("s3.wav"));
        break;
    case 3:
        g_.session.IsAtTable = false;  // nothing more goes to the table from here
        timerOdbrojava.Enabled = false;
        Frame22.Visible = false;
        Text11.Text.clear();
        ListKon.clear();
        g_.session.AwaitingReconnect = false;
        view_->AddTableChatLine(name + QStringLiteral(" prekida partiju!!!"), true);
        view_->PlaySoundFile(QStringLiteral("s3.wav"));
        view_->Pause(kBreakOffPauseMs);
        view_->Repaint();
        view_->Pause(kBreakOffPauseMs);
        if (view_->IsTableWindowInView() && !g_.session.IsSpectating) {
            sink_->SaljiS(QStringLiteral("A"));
            Form1uF9Igrac();
        }
        break;
    default:
        break;
    }

    // Every seat event flashes the chat pane.
    Text2.BackColor = kWhite;
    view_->Repaint();
    view_->Pause(kFlashMs);
    Text2.BackColor = kChatBack;
}

void TableEngine::HandleSmileyRelay(const QString& payload)
{
    const int seat = SeatOf(Mid(payload, 1, 1));
    const QString digits = Mid(payload, 2, 2);
    if (seat == 0 || digits.size() != 2 || !isDigit(digits[0]) || !isDigit(digits[1]))
        return;
    const int number = digits.toInt();
    if (number >= defaultSmileyCodes().size())
        return;  // only pictures of the smiley table
    Faca1[seat].Visible = true;
    Faca1[seat].Picture = number;  // the window shows "\smiley\s" & number & ".gif"
    FaceShownAt[seat] = bankersRound(clock_->Timer());
    view_->PlaySoundFile(QStringLiteral("s5.wav"));
}

void TableEngine::HandleSoundRelay(const QString& payload)
{
    if (g_.session.IsSpectating)
        return;
    const int seat = SeatOf(Mid(payload, 1, 1));
    const QString n = payload.mid(1);
    if (seat == 0 || soundSmileyNumber(n) == 0)
        return;
    view_->PlaySoundFile(QStringLiteral("Sn") + n + QStringLiteral(".wav"));
    view_->AddTableChatLine(g_.table.PlayerNames[seat] + QStringLiteral(": zs ") + n, false);
}

}  // namespace kv
