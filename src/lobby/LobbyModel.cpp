/*
 * Holds the lobby window's control state and fills it. The constructor lays out the menu bar, the
 * question label and the chat input from design values. loadProposalSettings checks the stored
 * bule and refe before captioning the proposal labels. AskYesNo and the menu-bar switch write what
 * other handlers ask for. controls() hands the window its one list of what to draw and what is
 * only kept as state.
 */
#include "lobby/LobbyModel.h"

#include "platform/Text.h"
#include "session/Settings.h"

namespace kv {

namespace {

// A label of the design: caption, place (twips), colour and weight.
LabelState designLabel(const QString& caption, int left, int top, quint32 colour, bool bold, bool visible = true)
{
    // Fields not passed in keep the LabelState defaults, so each call sets only what differs from
    // them.
    LabelState l;
    l.Caption = caption;
    l.Left = left;
    l.Top = top;
    l.ForeColor = colour;
    l.FontBold = bold;
    l.Visible = visible;
    return l;
}

constexpr quint32 kBlack = 0x000000;

}  // namespace

LobbyModel::LobbyModel()
{
    // The array index is not the order on screen: by their Left values index 4 (870) is leftmost,
    // then 0, 1, 2 and 3, and menuOfLabel maps each index to its menu.
    Label5[4] = designLabel(QStringLiteral(" Alati "), 870, kMenuTop, kBlack, false);
    Label5[0] = designLabel(QStringLiteral(" Statistike "), 1740, kMenuTop, kBlack, false);
    Label5[1] = designLabel(QStringLiteral(" Takmičenja "), 3180, kMenuTop, kBlack, false);
    // Built hidden, so the judging label stays off the bar until something sets Visible.
    Label5[2] = designLabel(QStringLiteral("S"), 4830, kMenuTop, kBlack, false, false);
    Label5[3] = designLabel(QStringLiteral(" Pomoć "), 6630, kMenuTop, kBlack, false);
    // The question text inside the panel, and the selected player's name
    // beside the proposal sliders.
    Label7 = designLabel(QString(), 180, 120, kBlack, true);
    ImeIgraca = designLabel(QString(), 8400, 9960, kWhite, true, false);
    Picture4.Picture = 1;
    Text1.BackColor = 0xF6FDFF;  // the input's cream
}

QString LobbyModel::validBule(const QString& stored)
{
    // Above the slider's maximum of 300 a value is as unusable as any other
    // bad one.
    const double v = Val(stored);
    // Accepts values from 40 to 300 whose rounded value is a multiple of 10. "200" is kept, while
    // "155" (rounds to 155) and "310" (above 300) both fall back to "150".
    if (stored.isEmpty() || bankersRound(v) % 10 != 0 || v < 40 || v > 300)
        return QStringLiteral("150");
    return stored;
}

QString LobbyModel::validRefe(const QString& stored)
{
    const double v = Val(stored);
    // Fractions pass: "2.5" is kept as stored, while "7" or "-1" gives "3".
    if (stored.isEmpty() || v < 0 || v > 5)
        return QStringLiteral("3");
    return stored;
}

void LobbyModel::loadProposalSettings(const Settings& settings)
{
    Label9.Caption = validBule(settings.ReadIniValue(keys::BuleK));
    Label10.Caption = validRefe(settings.ReadIniValue(keys::RefeiK));
}

void LobbyModel::AskYesNo(const QString& text, const QString& key)
{
    Label7.Caption = text;
    // Reset to black so a colour left on the label by an earlier use does not carry over into the
    // new question.
    Label7.ForeColor = kBlack;
    Frame1.Caption = key;
    Picture8.Visible = true;
}

void LobbyModel::SetLobbyMenuLabelEnabled(int index, bool enabled)
{
    // An index outside 0 to 4 is ignored.
    if (index >= 0 && index < int(Label5.size()))
        Label5[size_t(index)].Enabled = enabled;
}

} // namespace kv

namespace kv {

ControlList LobbyModel::controls()
{
    ControlList l;
    // Label5 and its borders are drawn for indices 0 to 4; the three stateOnly entries are kept
    // with their reasons but not drawn.
    l.drawn(QStringLiteral("Label5"), Label5, 0, 4)
        .drawn(QStringLiteral("Label5Border"), Label5Border, 0, 4)
        .drawn(QStringLiteral("Label9"), Label9.Caption)
        .drawn(QStringLiteral("Label10"), Label10.Caption)
        .drawn(QStringLiteral("Text1"), Text1)
        .drawn(QStringLiteral("Picture4"), Picture4)
        .drawn(QStringLiteral("Picture9"), Picture9.Enabled)
        .drawn(QStringLiteral("Image10"), Image10.Visible)
        .drawn(QStringLiteral("Label4"), Label4.Caption)
        .drawn(QStringLiteral("Igrac23"), Igrac23.Caption)
        .drawn(QStringLiteral("ImeIgraca"), ImeIgraca)
        .drawn(QStringLiteral("Label1(2)"), Label1[2].Caption)
        .drawn(QStringLiteral("Label1(3)"), Label1[3].Caption)
        .drawn(QStringLiteral("Grid1"), Grid1)
        .drawn(QStringLiteral("Grid2"), Grid2)
        .drawn(QStringLiteral("ListsToolTip"), ListsToolTip)
        .drawn(QStringLiteral("TextP"), TextP)
        .drawn(QStringLiteral("Picture8"), Picture8.Visible)
        .drawn(QStringLiteral("Label7"), Label7)
        .drawn(QStringLiteral("Frame1"), Frame1.Caption)
        .drawn(QStringLiteral("Timer1"), Timer1Enabled)
        .stateOnly(QStringLiteral("Visible"), Visible,
                   QStringLiteral("the window's own showing, recorded from the window for the orderly exit"))
        .stateOnly(QStringLiteral("Top"), Top,
                   QStringLiteral("the window's own place, recorded from the window as it moves, for the settings"))
        .stateOnly(QStringLiteral("Left"), Left,
                   QStringLiteral("the window's own place, recorded from the window as it moves, for the settings"));
    return l;
}

} // namespace kv
