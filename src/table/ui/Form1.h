#pragma once
// The game table window: a frameless window in the table's outline that
// renders the table model (TableEngine and TableSession) and forwards the
// user's clicks to it. It holds no game logic.
#include "chat/ChatInput.h"
#include "chat/ui/ChatPalette.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "engine/TableView.h"
#include "shell/ui/SkinPictures.h"
#include "table/ui/PicClip.h"

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QLineEdit;
class QMenu;
class QTimer;
class QTableWidget;
class QTextEdit;

namespace kv {

class GameEnd;
class PictureButton;
class QuestionPanel;
class TableEngine;
class TablePopupMenus;
class TableSession;
class TitleButton;
struct Globals;

// A label that reports its mouse events: a released left click inside it
// (onClick), and every press, release and move with the button.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    std::function<void(Qt::MouseButton)> onPress;
    std::function<void(Qt::MouseButton)> onRelease;
    std::function<void()> onMove;
    // A picture drawn under the caption (a button face); none when null.
    QPixmap face;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

class CardAnimator;

class Form1 : public QWidget, public TableView {
    Q_OBJECT
public:
    Form1(Globals& g, TableEngine& table, TableSession& session, QString programFolder, QWidget* parent = nullptr);
    ~Form1() override;

    // Runs the start-up. Returns what Form_Load returned.
    int load();
    // The start-up's outline from the region data, and its showing of the
    // window at its place (the client's side of the session's port).
    void applyRegion(const QByteArray& regionData);
    void showAtStartPlace();

    // Draws the model again.
    void render();

    // The card pictures Karta(0..65): 0..32 the standard deck (32 the back),
    // 33..65 the Hungarian deck.
    QPixmap karta(int n) const;

    // A pixel length of the window for a length in twips.
    int px(int twips) const;

    // What the window's close button asks for (the table's end command).
    std::function<void()> onKraj;
    // Where lobby chat lines go (the lobby's chat); dropped when unset.
    std::function<void(const QString& text, int colour, bool italic, bool bold, int size, int pane)> onLobbyChatLine;

    // The title buttons (minimise, close) and the chat pane and input.
    TitleButton* minimiseButton() const { return FMin_; }
    TitleButton* closeButton() const { return FKraj_; }
    QTextEdit* chatPane() const { return Text2_; }
    // Label7: the lobby's caption, taken on entering a table.
    QLabel* lobbyCaption() const { return Label7_; }
    QLineEdit* chatInput() const { return Text1_; }
    // Draws what other subsystems add to the window, after the window's own.
    std::function<void()> onRender;
    // The wait of Pause; default: the thread sleeps (the fuzzer waits for nothing).
    std::function<void(int)> sleep;
    // Ticks of the session's timers that live outside the engine: the
    // ready report after a hand and the spectator's waiting dots.
    std::function<void()> onTimerKibic;
    std::function<void()> onTimerKibic1;
    // The table's pop-up menus (the menu bar's, the seat menus); the window
    // pops them up, their items act through the menu holder. None: no menu.
    TablePopupMenus* popupMenus = nullptr;

    // The end of the game, the end command and the chrome's decisions; the
    // window's close, minimise, keys and panels reach it when it is set.
    GameEnd* gameEnd = nullptr;
    // The lobby beside the table is minimised with it, and follows a drag
    // (with the server-messages window).
    std::function<void()> onMinimiseLobby;
    std::function<void()> onDragged;
    // Whether the desktop has a notification area: without one a minimised
    // table window stays in the task bar, or it could never come back.
    std::function<bool()> trayAvailable;

    // The widgets a member's mouse reaches (for the end-to-end tests).
    QWidget* callButton(int index) const { return L_[index]; }
    QuestionPanel* questionPanel() const { return PKrajP_; }
    QLabel* menuBarLabel(int index) const { return Label5_[index]; }
    // The menu-bar menu i (0 " Preferans", 1 " Pomoć ", 2 " Opcije ") as it
    // was last popped up (null before); the seat menu last popped up.
    QMenu* menuBarMenu(int index) const { return menus_[index]; }
    QMenu* seatMenu() const { return seatMenu_; }
    PictureButton* sideButton(int index) const { return ImgF_[index]; }
    PictureButton* takeBackButton() const { return Image1_; }
    QTableWidget* tricksPanel() const { return Odneto_; }
    QFrame* reminderPanel() const { return Frame2_; }
    // The last drag of the top band started a system move.
    bool dragStarted() const { return dragStarted_; }
    QWidget* handCard(int index) const { return P_[index]; }
    QWidget* nameLabel(int seat) const { return Igrac1_[seat]; }

    // The model's pauses last this share of their time (tests shorten them).
    double pauseFactor = 1.0;
    // Opens a chat link in the browser (the client's URL opener).
    std::function<void(const QString&)> openUrl;
    // The table chat taken out of the pane by a double click (RTC), as plain
    // text; with `archiveTableChat` set, the text goes there instead.
    const QString& TableChatArchive() const { return chatArchive_; }
    std::function<void(const QString&)> archiveTableChat;
    // A right click on the chat pane or on the chat input (global position):
    // the chat pop-up menu and the canned replies.
    std::function<void(QPoint)> onChatPaneRightClick;
    std::function<void(QPoint)> onChatInputRightClick;
    // "Server: " lines go to the server-messages window while it is shown:
    // returns true when it took the line.
    std::function<bool(const QString&)> serverMessagesLine;
    // The client's sound layer (a bare file name of the program folder).
    std::function<void(const QString&)> playSound;
    // The smiley and sound palettes with their buttons.
    ChatPalette* smileyPalette() const { return Image2_; }
    ChatPalette* soundPalette() const { return Image10_; }
    QWidget* smileyButton() const { return Image6_; }
    QWidget* soundButton() const { return Image8_; }

    // TableView
    void Pause(int ms) override;
    void Repaint() override;
    void PlaySoundFile(const QString& fileName) override;
    void BringToFront() override;
    void AddTableChatLine(const QString& text, bool bold) override;
    void ShowQuestion(const QString& caption) override;
    void HideQuestion() override;
    void FocusChatInput() override;
    void ShowPopupMenu(SeatMenu menu) override;
    bool IsTableWindowInView() const override;
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override;
    void AnimateCardLift(int index) override;
    void AnimateCardFlight(int seat, int screenPos, int fromLeft, int fromTop) override;
    void AnimateTrickCollection(int winnerScreenPos) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void loadPictures();
    void placeLabel(QLabel* label, int left, int top, int width, int height);
    void buildTitleButtons();
    void buildChat();
    // The chrome: the yes/no panel, the menu bar, the tool and side buttons
    // and the side panels (Form1Chrome.cpp).
    void buildChrome();
    void renderChrome();
    void minimiseTable();
    void popUpMenu(int index);
    // A key of the table, whichever of its widgets has the focus; true
    // when it was taken.
    bool tableKey(QKeyEvent* e);
    // Where the window shows itself: its stored place, else the screen's centre.
    QPoint startPlace() const;
    // The talon flip: the model's TimerFlip stepped by a window timer, and a
    // talon place painted narrowed about its centre while it runs.
    void flipStep();
    QPixmap flipPicture(int place) const;
    // Keeps a window timer running while its model timer is enabled.
    void syncTimer(QTimer* timer, bool enabled, int interval);
    // Where a card comes from and goes to for a screen place (1 left,
    // 2 bottom, 3 right), in pixels.
    QPoint screenPlacePoint(int screenPos) const;
    // The table chat input: hints while typing, Enter sends the line.
    void Text1_Change();
    void Text1_Enter();
    // The palettes: the buttons toggle them, a click on a frame picks.
    void buildPalettes();
    void Image6_MouseUp();
    void Image8_MouseUp();
    void Image3_Click();
    void Image9_Click();

    Globals& g_;
    TableEngine& t_;
    TableSession& s_;
    QString programFolder_;

    SkinPictures skin_;
    SmileyPictures smileys_{programFolder_};
    ChatInputHistory inputHistory_;
    QString chatArchive_;
    PickerCell pickerCell_;
    ChatPalette* Image2_ = nullptr;
    ChatPalette* Image10_ = nullptr;
    PaletteButton* Image6_ = nullptr;
    PaletteButton* Image8_ = nullptr;
    QImage background_;
    std::array<PicClip, 2> decks_;
    std::array<PicClip, 2> smallDecks_;
    int loadedDeck_ = -1;

    std::array<ClickLabel*, 13> P_{};
    std::array<QLabel*, 4> P1_{};
    std::array<ClickLabel*, 4> Igrac_{};
    std::array<ClickLabel*, 4> Igrac1_{};
    std::array<QLabel*, 4> Igrac2_{};
    std::array<QLabel*, 4> Konrez_{};
    std::array<QLabel*, 4> Vreme_{};
    std::array<QLabel*, 4> Faca1_{};
    std::array<ClickLabel*, 6> L_{};
    std::array<QTableWidget*, 4> Grid1_{};
    std::array<QTableWidget*, 4> Grid2_{};
    ClickLabel* Status_ = nullptr;
    QLabel* Kraj_ = nullptr;
    QLabel* Label4_ = nullptr;  // the connect and the spectator's waiting dots
    QLabel* IgraSe_ = nullptr;
    QLabel* Label7_ = nullptr;
    TitleButton* FMin_ = nullptr;
    TitleButton* FKraj_ = nullptr;
    QTextEdit* Text2_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QPoint dragFrom_;
    bool dragStarted_ = false;
    bool followDrag_ = false;
    bool wasMinimised_ = false;
    QuestionPanel* PKrajP_ = nullptr;
    std::array<ClickLabel*, 3> Label5_{};
    std::array<QMenu*, 3> menus_{};
    QMenu* seatMenu_ = nullptr;
    std::array<PictureButton*, 2> ImgF_{};
    PictureButton* Image1_ = nullptr;
    QTableWidget* Odneto_ = nullptr;
    QFrame* Frame2_ = nullptr;
    std::array<QLabel*, 2> imgTalon_{};
    QTimer* flipTimer_ = nullptr;
    QTimer* timerKibic_ = nullptr;
    QTimer* timerKibic1_ = nullptr;
    CardAnimator* animator_ = nullptr;
    // A hand card to slide from its old place once the model has lifted it.
    int liftFrom_ = 0;
    QPoint liftFromPos_;
};

}  // namespace kv
