#pragma once
// The game table window: a frameless window in the table's outline that
// renders the table's models (TableEngine, TableSession, TableStart,
// TableEvents and the menu holder's table items) through one binding of
// their controls, and forwards the user's clicks to them. It holds no game
// logic; what it asks of the rest of the client goes through its port.
#include "chat/ChatInput.h"
#include "chat/ui/ChatPalette.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "chat/ui/ChatPaneView.h"
#include "engine/TableView.h"
#include "shell/ui/BandDrag.h"
#include "shell/ui/ControlBinding.h"
#include "shell/ui/SkinPictures.h"
#include "table/ui/PicClip.h"
#include "table/ui/TableWindowPort.h"

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QLineEdit;
class QMenu;
class QTimer;
class QTableWidget;

namespace kv {

class DisconnectionPanel;
class GameEnd;
class PictureButton;
class QuestionPanel;
class TableEngine;
class TableEvents;
class TablePopupMenus;
class TableSession;
class TableStart;
class TableTimerDriver;
class TitleButton;
struct Globals;

// A label that reports its mouse events: a released left click inside it
// (onClick; such a label keeps its presses), and every press, release and
// move with the button.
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

// A picture box that frames the buttons inside it: it shows a face picture
// (frmMenu.Slika) under them, and disabled it passes no mouse event on.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setFace(const QPixmap& face);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap face_;
};

class CardAnimator;

// The models the table window draws and hands the member's events to.
struct TableWindowModels {
    TableEngine& engine;
    TableSession& session;
    TableStart& start;
    TableEvents& events;
    GameEnd& gameEnd;
};

class Form1 : public QWidget, public TableView, private ChatPaneMouse, private PaletteMouse {
    Q_OBJECT
public:
    Form1(Globals& g, TableWindowModels models, TableWindowPort& port, QString programFolder,
          QWidget* parent = nullptr);
    ~Form1() override;

    // Runs the start-up. Returns what Form_Load returned.
    int load();
    // The start-up's outline from the region data, and its showing of the
    // window at its place (the client's side of the session's port).
    void applyRegion(const QByteArray& regionData);
    void showAtStartPlace();
    // Whether the window stands at the place the program computed for it
    // at the start (no place was stored): not moved since, or back on that
    // very pixel.
    bool standsAtFirstPlace() const;

    // Draws the models again.
    void render();

    // The binding of every control of the models to the widgets it shows
    // on. Parts of the window that other subsystems add (the records'
    // frames and keys) bind the controls they draw here.
    const ControlBinding& binding() const { return binding_; }
    ControlBinding& binding() { return binding_; }
    // A part another subsystem adds to the window, drawn from its own model
    // after the window's controls (the judge panel).
    void addPart(std::function<void()> render) { parts_.push_back(std::move(render)); }
    // Adds the side key `index` (0..3) at `place` with its caption and
    // tooltip: every side key looks and acts the same, whichever subsystem
    // adds it (F4 and F5 the window itself, F8 and R the records'). Its
    // hover face shows once per visit, a left press shows the pressed face
    // and lowers the caption, and the release raises it, runs the key's
    // command (F4 and F5 the window's own; F8 and R through
    // sideKeyReleased) and puts the focus into the chat input; another
    // button, or any while the interruption countdown runs, changes and runs
    // nothing.
    PictureButton* addSideButton(int index, const QString& caption, const QString& tip, QRect place);

    // The card pictures Karta(0..65): 0..32 the standard deck (32 the back),
    // 33..65 the Hungarian deck.
    QPixmap karta(int n) const;

    // A pixel length of the window for a length in twips.
    int px(int twips) const;

    // The table's "_": into the notification area where the desktop has
    // one, else to the task bar, minimised (also the way back to the task
    // bar of a table whose notification area went away).
    void minimiseTable();
    // Back from minimised (the task bar or the notification area) to
    // normal, and left hidden: nothing of it reaches the screen on the way
    // (ShowNormalWithdrawn). Out of the notification area, as a show takes
    // it.
    void showNormalWithdrawn();

    // The model's pauses last this share of their time (tests shorten them;
    // 0 skips the wait).
    double pauseFactor = 1.0;

    // The widgets a member's mouse reaches and sees (for the tests).
    TitleButton* minimiseButton() const { return FMin_; }
    TitleButton* closeButton() const { return FKraj_; }
    QLabel* recordNotice() const { return RecordNotice_; }
    ChatPaneView* chatPane() const { return Text2_; }
    // Label7: the lobby's caption, taken on entering a table.
    QLabel* lobbyCaption() const { return Label7_; }
    QLineEdit* chatInput() const { return Text1_; }
    QWidget* callButton(int index) const { return L_[index]; }
    QuestionPanel* questionPanel() const { return PKrajP_; }
    QLabel* menuBarLabel(int index) const { return Label5_[index]; }
    // The menu-bar menu i (0 " Preferans", 1 " Pomoć ", 2 " Opcije ") as it
    // was last popped up (null before); the seat menu last popped up.
    QMenu* menuBarMenu(int index) const { return menus_[index]; }
    QMenu* seatMenu() const { return seatMenu_; }
    // The side key `index` (0 "F4", 1 "F5", 2 "F8", 3 "R"); null until it is
    // added.
    PictureButton* sideButton(int index) const { return ImgF_[index]; }
    PictureButton* takeBackButton() const { return Image1_; }
    QTableWidget* tricksPanel() const { return Odneto_; }
    QFrame* reminderPanel() const { return Frame2_; }
    QLabel* finalCallLabel(int seat) const { return LicDo1_[seat]; }
    QLabel* reportLine(int index) const { return Izvestaj_[index]; }
    QTableWidget* scoreGrid(int seat) const { return Grid1_[seat]; }
    QWidget* gameKindLamp(int index) const { return LkKr_[index]; }
    QLabel* turnLight() const { return Moze_; }
    DisconnectionPanel* disconnectionPanel() const { return disconnection_; }
    // The last press on the top band turned into a drag of the window.
    bool dragStarted() const { return bandDrag_.started(); }
    QWidget* handCard(int index) const { return P_[index]; }
    QWidget* nameLabel(int seat) const { return Igrac1_[seat]; }
    // The smiley and sound palettes with their buttons, and the picture
    // boxes Picture4 and Picture5 the buttons stand in.
    ChatPalette* smileyPalette() const { return Image2_; }
    ChatPalette* soundPalette() const { return Image10_; }
    QWidget* smileyButton() const { return Image6_; }
    QWidget* soundButton() const { return Image8_; }
    QWidget* smileyBox() const { return Picture4_; }
    QWidget* soundBox() const { return Picture5_; }
    // The faces the picture buttons show: frmMenu.Slika(index).
    const SkinPictures& skin() const { return skin_; }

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

signals:
    // A side key the window does not command itself (F8 2, R 3) was
    // released for its command; the part that added it runs it.
    void sideKeyReleased(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void loadPictures();
    void buildTitleButtons();
    void buildChat();
    // ChatPaneMouse (the chat pane).
    void OpenLink(const QWidget& pane, const QString& address) override;
    void PaneTouched(const QWidget& pane) override;
    void PaneRightClicked(const QWidget& pane, QPoint global) override;
    bool PaneDoubleClicked(const QWidget& pane) override;
    // PaletteMouse (the smiley and sound palettes and their buttons).
    bool PaletteButtonAccepts(const PaletteButton& button) override;
    void PaletteButtonPressed(const PaletteButton& button) override;
    void PaletteButtonMoved(const PaletteButton& button) override;
    void PaletteButtonReleased(const PaletteButton& button) override;
    void PalettePicked(const ChatPalette& palette) override;
    // The chrome: the yes/no panel, the menu bar, the tool and side buttons
    // and the side panels (Form1Chrome.cpp).
    void buildChrome();
    // What the table reports beside the cards: the report lines, the
    // game-kind lamps, the turn light and the early-end banner
    // (Form1Report.cpp).
    void buildReport();

    // The binding: every control of the models with its drawer and the
    // widgets it shows on, and the fields the window does not draw.
    void bindControls();
    void bindTable();
    void bindChrome();
    void bindReport();
    void bindChat();
    void bindPalettes();

    void popUpMenu(int index);
    // The record notice's place in the stack of the table's controls.
    void stackRecordNotice();
    // A key of the table, whichever of its widgets has the focus; true
    // when it was taken.
    bool tableKey(QKeyEvent* e);
    // Where the window shows itself: its stored place, else the screen's centre.
    QPoint startPlace() const;
    // The talon flip: the model's TimerFlip stepped by a window timer, and a
    // talon place painted narrowed about its centre while it runs.
    void flipStep();
    QPixmap flipPicture(int place) const;
    // Keeps a window timer running while its model timer is enabled, at its
    // interval (`fallbackMs` for none).
    static void syncTimer(QTimer* timer, bool enabled, int interval, int fallbackMs);
    // Where a card comes from and goes to for a screen place (1 left,
    // 2 bottom, 3 right), in pixels.
    QPoint screenPlacePoint(int screenPos) const;
    // The small card picture `index` of the loaded deck; none for −1.
    QPixmap smallCard(int index) const;
    // The table chat input: hints while typing, Enter sends the line.
    void Text1_Change();
    void Text1_Enter();
    // The palettes: the buttons toggle them, a click on a frame picks.
    void buildPalettes();
    void Image6_MouseUp();
    void Image8_MouseUp();
    void Image3_Click();
    void Image9_Click();
    bool seated() const;
    // The call buttons' face `face` (0 normal, 1 hover, 2 pressed) as a
    // disabled button shows it, made once.
    const QPixmap& disabledCallFace(int face);
    // A move over the background: the picture buttons' hover faces go back
    // to normal (the call buttons' are the engine's).
    void resetButtonHover();
    // The take-back button's number among the picture buttons; the side
    // keys are 0..3.
    static constexpr int kTakeBackKey = -1;
    // Makes `b` act as the picture button `key`: its face follows the
    // pointer (the hover face once per visit), a left press the key takes
    // (keyActs) shows the pressed face with the caption lowered, the release
    // the normal face with the caption raised, then the key's command
    // (runKey) and a render.
    void wirePictureButton(PictureButton* b, int key);
    // Whether the picture button `key` takes a press now: none while the
    // interruption countdown runs, the take-back button neither while the
    // yes/no panel is open.
    bool keyActs(int key) const;
    // The command of the picture button `key`; a side key's puts the focus
    // into the chat input after it.
    void runKey(int key);

    Globals& g_;
    TableEngine& t_;
    TableSession& s_;
    TableStart& start_;
    TableEvents& ev_;
    GameEnd& gameEnd_;
    TableWindowPort& port_;
    QString programFolder_;
    // The place the start-up computed for the window; none where it took a
    // stored place.
    std::optional<QPoint> firstPlace_;
    ControlBinding binding_;
    std::vector<std::function<void()>> parts_;

    SkinPictures skin_;
    SmileyPictures smileys_{programFolder_};
    ChatInputHistory inputHistory_;
    PickerCell pickerCell_;
    ChatPalette* Image2_ = nullptr;
    ChatPalette* Image10_ = nullptr;
    PictureBox* Picture4_ = nullptr;
    PictureBox* Picture5_ = nullptr;
    PaletteButton* Image6_ = nullptr;
    PaletteButton* Image8_ = nullptr;
    QImage background_;
    std::array<PicClip, 2> decks_;
    std::array<PicClip, 2> smallDecks_;
    PicClip refes_;                 // the refe marks "a".."j"
    std::array<QPixmap, 2> ledz_;   // the lamp lit, unlit
    int loadedDeck_ = 0;

    std::array<ClickLabel*, 13> P_{};
    std::array<QLabel*, 4> P1_{};
    std::array<ClickLabel*, 4> Igrac_{};
    std::array<ClickLabel*, 4> Igrac1_{};
    std::array<QLabel*, 4> Igrac2_{};
    std::array<QLabel*, 4> Konrez_{};
    std::array<QLabel*, 4> Vreme_{};
    std::array<QLabel*, 4> Faca1_{};
    std::array<int, 4> shownSmiley_{-1, -1, -1, -1};
    std::array<ClickLabel*, 6> L_{};
    std::array<QPixmap, 3> disabledCallFaces_;
    std::array<QTableWidget*, 4> Grid1_{};
    std::array<QTableWidget*, 4> Grid2_{};
    ClickLabel* Status_ = nullptr;
    QLabel* Kraj_ = nullptr;
    ClickLabel* RecordNotice_ = nullptr;  // what of the game's records the disk refused
    QLabel* Label4_ = nullptr;  // the connect and the spectator's waiting dots
    QLabel* IgraSe_ = nullptr;
    QLabel* Label7_ = nullptr;
    std::array<QLabel*, 6> Izvestaj_{};
    std::array<QWidget*, 4> LkKr_{};
    std::array<QLabel*, 4> LkKrPicture_{};
    QLabel* Moze_ = nullptr;
    QFrame* picFilm_ = nullptr;
    QLabel* lblFilm_ = nullptr;
    TitleButton* FMin_ = nullptr;
    TitleButton* FKraj_ = nullptr;
    ChatPaneView* Text2_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    // The top band's drag: a left press there arms it, the first move of
    // the held button starts it.
    BandDrag bandDrag_{*this};
    bool wasMinimised_ = false;
    // The window's resize handler, run when the window becomes minimised or
    // comes back; a window hidden into the notification area stays minimised.
    void minimisedStateChanged();
    QuestionPanel* PKrajP_ = nullptr;
    std::array<ClickLabel*, 3> Label5_{};
    std::array<QMenu*, 3> menus_{};
    QMenu* seatMenu_ = nullptr;
    TablePopupMenus* popupMenus_ = nullptr;
    std::array<PictureButton*, 4> ImgF_{};
    PictureButton* Image1_ = nullptr;
    // The hover flags of the take-back button (0) and the side keys (1 + the
    // key's index), and of the smiley and sound buttons, whose box shows the
    // face the mouse left on it (`paletteFace_`, a picture of the skin; −1
    // the model's face).
    std::array<bool, 5> buttonHover_{};
    std::array<bool, 2> paletteHover_{};
    std::array<int, 2> paletteFace_{-1, -1};
    QTableWidget* Odneto_ = nullptr;
    QFrame* Frame2_ = nullptr;
    std::array<QLabel*, 2> imgTalon_{};
    std::array<QLabel*, 4> Igrac4_{};
    std::array<QLabel*, 4> LicDo1_{};
    DisconnectionPanel* disconnection_ = nullptr;
    TableTimerDriver* timers_ = nullptr;
    QTimer* flipTimer_ = nullptr;
    QTimer* timerKibic_ = nullptr;
    QTimer* timerKibic1_ = nullptr;
    CardAnimator* animator_ = nullptr;
    // A hand card to slide from its old place once the model has lifted it.
    int liftFrom_ = 0;
    QPoint liftFromPos_;
};

}  // namespace kv
