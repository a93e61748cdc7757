#pragma once
// What the hand engine does that is not state: pauses with a repaint, sounds,
// bringing the window to the front, chat lines, pop-up menus. The table window
// implements it; tests replace it with a recorder so that they run at full
// speed.
#include <QString>

namespace kv {

// The pop-up menus of the seat name labels.
enum class SeatMenu { PrefJa, PrefOn };

class TableView {
public:
    virtual ~TableView() = default;
    // The window repaints what changed, then waits without handling events.
    virtual void Pause(int ms) = 0;
    // Repaint now (a label's Refresh) without waiting.
    virtual void Repaint() = 0;
    // Plays a sound file of the program folder ("s1.wav"); the window obeys
    // the sound setting.
    virtual void PlaySoundFile(const QString& fileName) = 0;
    // The table window to the front of the other windows (z-order).
    virtual void BringToFront() = 0;
    // One line into the table chat pane Text2.
    virtual void AddTableChatLine(const QString& text, bool bold) = 0;
    // Focus to the table chat input Text1.
    virtual void FocusChatInput() = 0;
    // Opens a pop-up menu at the pointer.
    virtual void ShowPopupMenu(SeatMenu menu) = 0;

    // The yes/no panel PKrajP: the model has put the question into Frame1
    // and made the panel visible; the window shows it in front. The answer
    // comes back as TableEngine::cmdDa_MouseUp / cmdNe_MouseUp.
    virtual void ShowQuestion(const QString& caption) = 0;
    // The panel was closed by the model (a refusal or a new state).
    virtual void HideQuestion() = 0;
    // Whether the table window is in view: visible, or minimised (in the
    // task bar or hidden in the notification area; not hidden because the
    // user went to the lobby).
    virtual bool IsTableWindowInView() const = 0;
    // One line into a lobby pane (colour code, italic, bold, size, pane).
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;

    // Animations of card play. The model has already put every picture where
    // it ends; the window may show the way there first.
    //
    // A hand card P(index) rises to its lifted place.
    virtual void AnimateCardLift(int index) = 0;
    // The card of `seat` flies to its trick picture P1(seat), which rests at
    // screen place `screenPos` (1 left, 2 bottom, 3 right); a bottom card
    // starts at the hand picture's place (fromLeft, fromTop).
    virtual void AnimateCardFlight(int seat, int screenPos, int fromLeft, int fromTop) = 0;
    // The trick pictures slide off the table, one after the other, towards
    // the winner's screen place; the model then hides them.
    virtual void AnimateTrickCollection(int winnerScreenPos) = 0;
};

// A view that does nothing: for benchmarks and headless runs, where there is
// no window to pause, draw, animate or ask in. A headless table counts as in
// view, so that what the engine does for a shown table still happens.
class NullTableView final : public TableView {
public:
    void Pause(int) override {}
    void Repaint() override {}
    void PlaySoundFile(const QString&) override {}
    void BringToFront() override {}
    void AddTableChatLine(const QString&, bool) override {}
    void FocusChatInput() override {}
    void ShowPopupMenu(SeatMenu) override {}
    void ShowQuestion(const QString&) override {}
    void HideQuestion() override {}
    bool IsTableWindowInView() const override { return true; }
    void AddLobbyChatLine(const QString&, int, bool, bool, int, int) override {}
    void AnimateCardLift(int) override {}
    void AnimateCardFlight(int, int, int, int) override {}
    void AnimateTrickCollection(int) override {}
};

}  // namespace kv
