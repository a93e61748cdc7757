// The table in a clean state for one table session, seated or watching.
#include "table/TableStart.h"

#include "engine/TableEngine.h"
#include "platform/RandomSource.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"

namespace kv {

TableStart::TableStart(Globals& g, TableEngine& table, TableSession& session, Settings& settings, MessageSink& sink,
                       RandomSource& random, TableStartPort& port)
    : g_(g), t_(table), s_(session), settings_(settings), sink_(sink), random_(random), port_(port)
{
    PlaceFrameControlsAtDesign();
}

void TableStart::PlaceFrameControlsAtDesign()
{
    using namespace layout;
    for (int s = 1; s <= 3; ++s) {
        GridR1[s] = {kGridR1[s].Left, kGridR1[s].Top};
        Grid4[s] = {kGrid4[s].Left, kGrid4[s].Top};
        LicDo[s] = {kLicDo[s].Left, kLicDo[s].Top};
        OdnRuke[s] = {kOdnRuke[s].Left, kOdnRuke[s].Top};
        t_.Igrac3[s].Left = kIgrac3[s].Left;
        t_.Igrac3[s].Top = kIgrac3[s].Top;
    }
}

void TableStart::PrepareTable(bool playing)
{
    SessionGlobals& s = g_.session;
    TableGlobals& tg = g_.table;
    FrmMenuModel& m = t_.frmMenu;

    // 1. A table that completes late must not report a break: the return
    // countdown stops here (the reconnect flag stays for the later steps).
    tg.PendingSortOrder = 2;
    t_.Frame22.Visible = false;
    t_.Text11.Text.clear();
    t_.ListKon.clear();
    port_.ResetDisconnectSeq();
    t_.timerOdbrojava.Enabled = false;

    // 2. Seated or watching.
    if (playing) {
        s.IsSpectating = false;
        if (s.MyStatus == 3) {
            m.mnSlikaIgraca2.Caption = QStringLiteral("Veća slika");
            m.mnSlikaIgraca3.Caption = QStringLiteral("Veća slika");
            menu.mnMojaSlika.Caption = QStringLiteral("Moja slika");
            m.mnSlikaIgraca2.Enabled = false;
            m.mnSlikaIgraca3.Enabled = false;
            menu.mnMojaSlika.Enabled = true;
            m.mnVratiPotez.Visible = true;
            m.mnVratiPotez.Enabled = false;
            menu.mnCVratiPotez.Visible = true;
            t_.Picture1.Visible = true;
            t_.Image4.Picture = 1;
            for (int i = 0; i <= 2; ++i)
                t_.PicF[i].Visible = true;
        }
        s.IsAtTable = true;
        m.mnIstorija.Enabled = false;
        t_.PicF[0].Enabled = false;
        t_.lblF[0].Enabled = false;
        t_.lblF[0].FontBold = false;
        m.Meni3.Caption = QStringLiteral("Prekid partije");
        m.mnZavPart.Visible = true;
        m.mnBrisanjePartije.Visible = true;
        m.mnBrisanjePartije.Enabled = true;
        menu.mnCrtaBris.Visible = true;
        m.mnPrethodneRuke.Enabled = false;
        t_.PicF[2].Enabled = false;
        t_.lblF[2].Enabled = false;
        t_.lblF[2].FontBold = false;
    } else {
        m.Meni3.Caption = QStringLiteral("Prekid kibicovanja");
        // A spectator proposes nothing and has no move to take back, even
        // when an earlier game of his offered these items.
        m.mnZavPart.Visible = false;
        m.mnBrisanjePartije.Visible = false;
        menu.mnCrtaBris.Visible = false;
        m.mnVratiPotez.Visible = false;
        menu.mnCVratiPotez.Visible = false;
        // The take-back button stays on the table, drawn disabled, and takes
        // no click (his client never enables it).
        t_.Image1.Enabled = false;
        t_.Image4.Enabled = false;
        t_.Image4.Picture = 1;
    }

    // 3. Every seat's controls emptied and back at their design places.
    const auto& lay = s_.SeatLayout;
    for (int i = 1; i <= 3; ++i) {
        t_.Igrac1[i].ForeColor = kYellow;
        t_.Faca1[i].Picture = -1;
        t_.FaceShownAt[i] = 0;
        t_.Igrac1[i].Visible = false;
        tg.PlayerNames[i].clear();
        t_.Vreme[i].Caption.clear();
        t_.Vreme[i].Visible = false;
        t_.Igrac[i].Caption.clear();
        t_.Igrac1[i].Caption.clear();
        t_.Konrez[i].Caption.clear();
        t_.TrickCards[i].clear();
        tg.PausePermitted[i] = false;
        t_.PendingSpectators[i].clear();
        t_.P1[i].Left = lay[1][1][i];
        t_.P1[i].Top = lay[1][2][i];
        t_.Igrac[i].Left = lay[2][1][i];
        t_.Igrac[i].Top = lay[2][2][i];
        t_.Igrac1[i].Left = lay[3][1][i];
        t_.Igrac1[i].Top = lay[3][2][i];
        s_.Faca1Box[i].Left = lay[4][1][i];
        s_.Faca1Box[i].Top = lay[4][2][i];
        s_.Igrac2[i].Left = lay[5][1][i];
        s_.Igrac2[i].Top = lay[5][2][i];
        t_.Konrez[i].Left = lay[6][1][i];
        t_.Konrez[i].Top = lay[6][2][i];
        s_.Grid1Box[i].Left = lay[7][1][i];
        s_.Grid1Box[i].Top = lay[7][2][i];
        t_.Grid1[i].Clear();
        t_.Vreme[i].Left = lay[8][1][i];
        t_.Vreme[i].Top = lay[8][2][i];
        if (i >= 2) {
            s_.Grid2Box[i].Left = lay[9][1][i];
            s_.Grid2Box[i].Top = lay[9][2][i];
            t_.Grid2[i].Clear();
        }
        t_.P1[i].Visible = false;
        t_.P1[i].Face = -1;
    }
    // The frame's controls, which the layout table does not record, start
    // from their design places too, so every preparation gives one layout.
    PlaceFrameControlsAtDesign();

    // 4. The viewer's seat at the bottom.
    if (s.MySeat == 2 || s.MySeat == 5)
        RotateSeatsForward();
    else if (s.MySeat == 3 || s.MySeat == 6)
        RotateSeatsBackward();

    // 5. Status line and panels.
    t_.Status.Caption = t_.GetStatusText(38);
    t_.Frame3.Visible = false;
    t_.PendingSpectators[0].clear();
    t_.PendingSpectators[4].clear();
    t_.PKrajP.Visible = false;
    t_.PendingQuestions.clear();
    t_.ForgetBuleProposals();
    t_.UnsureOfTheDealer = false;
    t_.frmMenu.IgraciPartije.Visible = true;
    m.mnPreuzmiPad.Enabled = false;
    t_.Text1.Enabled = false;
    DisSmajli();
    t_.FallTakenOver = QStringLiteral("0");
    ResumingGame = false;
    g_.lobby.InvitedPlayers = {};
    if (!s.AwaitingReconnect) {
        t_.Text1.Text.clear();
        t_.Text2.Text.clear();
    }
    t_.SnapshotText.clear();

    // 6. Table options.
    menu.mnZabKibic.Visible = true;
    menu.mnZabKibic.Checked = false;
    menu.mnZabSmajli.Visible = true;
    if (settings_.ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Smiley")) == QLatin1String("1"))
        menu.mnZabSmajli.Checked = true;
    menu.mnRezZavPart.Visible = true;
    const int filter = s.FinishedGamesFilter;
    if (filter >= 0 && filter <= 2)
        menu.mnRezZavPart1[filter].Checked = true;
    menu.mnMojOdziv.Visible = true;
    menu.mnZabKibic.Enabled = playing && s.MyStatus == 3;

    // 7. Counters.
    t_.MoveCounter = 0;
    tg.HandNumber = 0;
    t_.picFilm.Visible = false;
    t_.HandState = {};
    ClearPreparedState(playing);

    // 8. Hand card pictures.
    for (int i = 1; i <= 12; ++i) {
        t_.P[i].Top = t_.HandCardTop;
        t_.P[i].Visible = false;
        t_.P[i].Active = true;
        t_.P[i].Face = -1;
    }
    for (int i = 1; i <= 3; ++i) {
        t_.SeatCallText[i].clear();
        t_.FinalCalls[i].clear();
        t_.ScoreRowSeatFlags[i] = false;
    }

    // 9. Report and trick panels.
    for (int i = 0; i <= 5; ++i)
        t_.Izvestaj[i].Caption.clear();
    t_.Izvestaj[6].Caption = QStringLiteral("0");
    for (int r = 0; r <= 9; ++r) {
        t_.Odneto.cell(r, 0).Text.clear();
        for (int c = 1; c <= 3; ++c)
            t_.Odneto.cell(r, c).Picture = -1;
    }
    t_.TrickRecords = TableEngine::EmptyTrickRecords();
    t_.Kraj.Visible = false;
    t_.Odneto.Visible = false;
    m.Meni1.Checked = false;
    t_.Igra_se.Caption.clear();

    // 10. Proposals and questions.
    tg.EndGameProposed = false;
    tg.DeleteGameProposed = false;
    g_.lobby.ProposalFrom.clear();
    g_.lobby.ProposalPartner.clear();
    g_.lobby.ProposalAccepted = false;
    tg.EndGameAccepts = 0;
    tg.DeleteGameAccepts = 0;
    t_.Frame2.Visible = false;
    ResponseQueryTime = 0;
    t_.UndoRequestSeat = 0;
    t_.DefenderOrder.clear();
    t_.FollowState = {};

    // 11.
    t_.EnableUndoControls(false);
    t_.TricksPlayed = 0;
    t_.CallButtonState[1] = 0;
    t_.CallButtonState[2] = 0;
    t_.CallButtonFlags[1] = false;

    // 12. Action buttons.
    for (int k = 0; k <= 5; ++k) {
        t_.L[k].Caption.clear();
        t_.L[k].Enabled = false;
        t_.PicL[k].Enabled = false;
    }
}

void TableStart::ClearPreparedState(bool playing)
{
    // What the hands and the end of an earlier game left in the table: the
    // next game's first hand reads some of it before it writes it (a discard
    // still on record refuses the next one), so the table starts from what a
    // client that has just started holds.
    //
    // Four of the values reset here the rest of the preparation leaves as
    // they are: the phase (`Phase`), the dealer (`DealerSeat`), the hands
    // (`Hands`) and the score sheet (`ScoreSheet`). The game start, the
    // table's announcements, the first deal and a resume's restore set them
    // again before a hand reads them; until then the table holds a fresh
    // client's values rather than the last game's.
    TableEngine& t = t_;
    TableGlobals& tg = g_.table;
    FrmMenuModel& m = t.frmMenu;

    // What the notice told of the last game's records. A resumed game's
    // hands still kept are told again at its next write.
    t.Notice.Clear();

    // The deal and the bidding.
    t.Phase = 0;
    t.DealerSeat = 1;
    t.PlayOrder.clear();
    t.SeatToAct = 0;
    t.CallButtonFlags = {};
    t.ReadyReportsReceived = 0;
    t.ReadySeats = 0;
    t.DealtDeck.clear();
    t.Talon.clear();
    t.DealRecord.clear();
    t.SeatBidLevel = {};
    t.BiddingLap = 0;
    t.GameCallValue = {};
    t.ConfirmCode.clear();
    t.Moze = TurnLight::None;
    for (int i = 1; i <= 3; ++i) {
        tg.Hands[i].clear();
        tg.PauseCurrent[i] = 0;
        t.Igrac1[i].FontUnderline = false;
        t.LicDo1[i].Caption.clear();
        t.Igrac3[i].Caption.clear();
        t.Igrac4[i].Caption.clear();
    }
    // The buttons and cards as the user left them.
    t.CardSent = false;
    t.HoverFlags = {};
    t.ButtonPressed = false;
    t.ButtonPressTime = 0;
    // The hand's cards keep their Left: the first card's place carries the
    // member's spread or compact layout of the hand.
    for (int i = 1; i <= 12; ++i) {
        t.P[i].SecondDisplay = false;
        t.P[i].ZOrder = 0;
        t.P[i].OwnerDraw = false;
    }
    t.CardLifted = 0;
    t.Picture1.Visible = true;
    // The talon, its flip and the discard.
    t.DiscardedCards.clear();
    t.TalonShowMode = 0;
    t.HoldIncoming = false;
    t.TimerFlip.Enabled = false;
    t.TimerFlip.Tag.clear();
    t.FlipPointsA = {};
    t.imgTalon[0].Picture = -1;
    t.imgTalon[1].Picture = -1;
    // A flip stopped half way (the preparation stops it) leaves its two
    // places painted by it.
    for (int i = 1; i <= 3; ++i)
        t.P1[i].OwnerDraw = false;
    // The tricks and the claims.
    t.TrickCardBySeat = {};
    t.TrickSuits = {};
    t.TrickWinnerPos = 0;
    t.CardSuitCaller = 0;
    t.PlayedCard.clear();
    t.PlayedCardPos = 0;
    t.ClaimHand.clear();
    t.lblFilm.Caption.clear();
    // The hand a claim (or the view of the players' cards) laid open.
    t.Grid2[2].Visible = false;
    t.Grid2[3].Visible = false;
    // The score of the last hand and of the game; a spectator's comes with
    // the table's summary, a player's with the game start.
    t.HandScored = false;
    t.HandValue = 0;
    t.ScoreRowCount = 0;
    t.ScoreRowsWritten = 0;
    t.ScoreRowDefenderValues = {};
    t.SeatHandMark = {0, 1, 1, 1};
    t.SeatResults = {};
    t.PackedSeatResults.clear();
    t.SeatHandResults = {};
    t.DefenderBule = {};
    t.UnderRefe = false;
    t.LastScoreReport.clear();
    t.ReportText.clear();
    t.SavedGameRecord.clear();
    t.CompetitionKind.clear();
    t.CreditGame.clear();
    // The bule and refe of an accepted invitation (SeatBule(1), RefeLeft)
    // stay: the game start takes them from there.
    tg.ScoreSheet.clear();
    tg.RefeMarks.clear();
    // The answers counted, the question and the take-back store.
    t.EndGameAgreements = 0;
    t.EndAcceptSeats = 0;
    t.DeleteAcceptSeats = 0;
    t.EndConfirmSeats = 0;
    t.UndoAgreements = 0;
    t.UndoAllowSeats = 0;
    t.SelfPenaltyProposed = false;
    t.BuleLineJustWritten = 0;
    t.Frame1.Caption.clear();
    t.UndoRequestData.clear();
    t.UndoWasEnabled = false;
    t.UndoTexts = {};
    t.UndoNumbers = {};
    t.UndoMoveCounter = {};
    t.UndoSeatTexts = {};
    t.UndoStrings1 = {};
    t.UndoStrings2 = {};
    t.UndoIntegers = {};
    t.UndoBooleans = {};
    // The clocks and the spectators' wait.
    t.TimerV.Enabled = false;
    t.TimerKibic.Enabled = false;
    t.SpectatorWaitTicks = 0;
    menu.mnZabSmajli.Enabled = true;
    // The complaint key shows only when a drawn hand offers it. Off for a
    // spectator too, though his preparation otherwise leaves the tool
    // buttons as they were: a key left up by a hand of his own earlier game
    // would stand on the table he now only watches, and open a complaint
    // that names that table's players, in a game he does not play.
    t.PicF[3].Visible = false;
    // A spectator's table leaves the seated player's items and the other
    // tool buttons as they were: his waiting hides the keys F4, F5 and F8,
    // and "Moji štihovi" left on from an earlier game finds the emptied list
    // and opens nothing until the watched game's tricks fill it.
    if (!playing)
        return;
    // The items and tool buttons a hand switches, as before any hand: the
    // taken tricks (F5) off until the first trick, the proposals open and
    // nothing to give up or take over (step 2 has put the reminder F4 off).
    m.Meni1.Enabled = false;
    t.PicF[1].Enabled = false;
    t.lblF[1].Enabled = false;
    t.lblF[1].FontBold = false;
    // The end is proposed between a hand's end, which offers it, and the
    // member's own "OK": never in the middle of a hand, the first one
    // included, whose cards an agreed end would drop.
    m.mnZavPart.Enabled = false;
    m.mnBrisanjePartije.Enabled = true;
    m.Meni3.Enabled = true;
    m.mnPredajRuku.Enabled = false;
    m.mnPreuzmiPad.Caption = QStringLiteral("Preuzmi pad");
}

}  // namespace kv
