#pragma once
// The lobby window: a frameless window in the lobby's outline over its skin
// picture, with the title buttons, the menu bar, the chat panes and input,
// the places of the members and tables lists, the proposal sliders, the
// yes/no panel, the new-version panel and the fireworks picture. It renders
// LobbyWindowModel and forwards the mouse, keys and timers to it.
#include "chat/LobbyChat.h"
#include "chat/ui/ChatPalette.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "chat/ui/ChatPaneView.h"
#include "lobby/LobbyGridClicks.h"
#include "lobby/LobbyWindowModel.h"
#include "lobby/ui/DibSurface.h"
#include "lobby/ui/LobbyListView.h"
#include "shell/ui/BandDrag.h"
#include "shell/ui/ControlBinding.h"

#include <QPixmap>
#include <QFrame>
#include <QPoint>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QTableView;
class QTextEdit;
class QTimer;

namespace kv {

class LobbyListModel;
class LobbyListPopups;
class LobbyMenus;
class LobbyProposals;
class PictureButton;
class SkinPictures;
class WindowManagerState;

// What the lobby window tells the client: the lines and clicks of its chat
// panes and the sound picked for one member.
class LobbyWindowClient {
public:
    virtual ~LobbyWindowClient() = default;
    // A line was given to a chat pane (0 or 1): it is written with the
    // window's next render, which the client schedules.
    virtual void LobbyLineWritten(int pane) = 0;
    // The right button on chat pane 0 or 1, at a global position.
    virtual void LobbyPaneRightClick(int pane, QPoint global) = 0;
    // What a sound picked for one member sends and writes.
    virtual void ApplyPaletteOutcome(const ChatOutcome& outcome) = 0;
};

// Everything the window is made from.
struct F9Parts {
    Globals& g;
    LobbyModel& lobby;
    FrmMenuModel& frmMenu;
    Settings& settings;
    LobbyWindowHost& host;
    LobbyWindowClient& client;
    const SkinPictures& pictures;
    QString programFolder;
    RandomSource& random;
    // The fireworks' frames are timed on its monotonic milliseconds.
    const Clock& clock;
    // Whether the member sees the window minimised.
    const WindowManagerState& windowManager;
    // What the lists do with the mouse and the user's own proposals; without
    // them the lists only show.
    LobbyGridClicks* clicks = nullptr;
    LobbyProposals* proposals = nullptr;
};

class F9 final : public QWidget,
                 public LobbyWindowView,
                 public LobbyChatPane,
                 private ChatPaneMouse,
                 private PaletteMouse {
    Q_OBJECT
public:
    static constexpr int kWidth = 1159;
    static constexpr int kHeight = 735;

    explicit F9(F9Parts parts, QWidget* parent = nullptr);
    ~F9() override;

    LobbyWindowModel& model() { return model_; }
    // Runs the start-up and places the window (not shown yet).
    void load();
    // What the window's first paint would set up, done while it is hidden
    // (the member waits for the server): its widgets' styles applied, and
    // its paint buffer made and written once, since a fresh buffer of the
    // window's size costs the paint that first writes it the memory's first
    // use (page faults), more than all the rest of the paint.
    void prepareFirstPaint();
    // Shows the window at the model's position; the first showing is the
    // window's first resize.
    void showLobby();
    // Draws the models' state again: every control on the binding.
    void render();
    // The one binding of the window's controls (the lobby's model, the
    // window's own, and the menu holder's items its menus show); the client
    // adds the items of menus it puts into the window.
    ControlBinding& binding() { return binding_; }

    // The session timer's interval (5 s; tests make it short).
    void setTimer1Interval(int ms);
    // Empties the members and tables lists.
    void clearLobbyLists();
    // The pop-up menus of the menu bar.
    LobbyMenus& menus() { return *menus_; }
    void popupMenu(LobbyMenu menu, int xTwips, int yTwips);
    // Clears and hides the info pane.
    void closeInfoPanel();
    // The info pane (the report panes' `Rt1(2)`) gets the chat panes' links:
    // the hand and the address over a link, a click opens it.
    void takeInfoPaneLinks(QTextEdit& infoPane);
    // The full lobby (skin P2 under the lobby's outline) or the narrow panel
    // beside a table (skin p4 under the panel's outline).
    void setPanelShape(bool panel);
    // Whether the panel's skin p4 is the one drawn.
    bool showsPanelSkin() const { return panelSkin_; }
    // The yes/no panel hidden, its question left unanswered.
    void hideQuestionPanel();
    void setChatInputEnabled(bool enabled);
    // The chat input, when shown, enabled and focused.
    void focusChatInputIfVisible();
    // The sound palette closed and its button disabled (back from a table).
    void resetSoundPicker();

    // LobbyChatPane: pane 0 the club chat, 1 the personal lines, 2 the info
    // pane. The line is written into its pane by the window's next render,
    // with the other lines of that frame (one layout of the pane for a burst
    // of messages); whoever reads or changes the pane through
    // chatPane() finds every line given before.
    void appendLobbyChatLine(const LobbyChatLine& line) override;

    // Controls that tests and the lists' issue reach.
    ChatPaneView* chatPane(int index = 0) const
    {
        writePendingLines();
        return Rt1_[size_t(index == 1 ? 1 : 0)];
    }
    QLineEdit* chatInput() const { return Text1_; }
    QLabel* menuLabel(int index) const { return Label5_[size_t(index)]; }
    QLabel* minimizeButton() const { return FMin_; }
    QLabel* closeButton() const { return FKraj_; }
    PictureButton* yesButton() const { return cmdDa_; }
    PictureButton* noButton() const { return cmdNe_; }
    QWidget* yesNoPanel() const { return Picture8_; }
    QWidget* fireworksPicture() const { return Picture7_; }
    QTableView* playersGrid() const { return Grid1_; }
    QTableView* tablesGrid() const { return Grid2_; }
    LobbyListPopups& listPopups() { return *listPopups_; }
    QLabel* chatTargetCaption() const { return Label4_; }
    // The smiley and sound palettes with their buttons.
    ChatPalette* smileyPalette() const { return Image2_; }
    ChatPalette* soundPalette() const { return Image10_; }
    PaletteButton* smileyButton() const { return Image6_; }
    PaletteButton* soundButton() const { return Image8_; }
    QLabel* partnerName() const { return ImeIgraca_; }
    QLabel* startArgument() const { return Label2_; }
    QLabel* awaitedSlot() const { return Igrac23_; }
    QLabel* flashPicture() const { return TextP_; }
    QLabel* questionText() const { return Label7_; }
    QLabel* questionKey() const { return Frame1_; }
    QLabel* counter(int index) const { return Label1_[size_t(index == 3 ? 3 : 2)]; }
    QScrollBar* buleSlider() const { return HScroll1_; }
    QScrollBar* refeSlider() const { return HScroll2_; }
    QLabel* downloadPageLink() const { return Label11_; }
    QLabel* installerLink() const { return Label3_; }
    QTimer* timer1() const { return Timer1_; }
    const GSDIB_lite& fireworksSurface() const { return FireworksDib_; }

    // LobbyWindowView
    void ApplyLobbyOutline() override;
    void ScaleForDpi() override;
    void LoadLobbySkinPictures() override;
    void HideWindow() override;
    void MinimizeWindow() override;
    void FocusChatInput() override;
    void StartWindowDrag() override;
    // FireworksView
    int Picture7Width() const override;
    int Picture7Height() const override;
    int CreateSurface(int width, int height) override;
    void DestroySurface() override;
    quint32* MapPixels() override;
    void UnmapPixels() override {}
    void PaintSurface() override;
    void ShowFireworks() override;
    bool IsLobbyMinimized() const override;

    // Pixels for twips at the design resolution.
    static int px(int twips) { return (twips + 7) / 15; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    // The binding of every control to its widgets (F9Binding.cpp).
    void bindControls();
    void buildYesNoPanel();
    void buildNoticePanel();
    void buildLists();
    void buildListPopups();
    // A mouse-down on one of the lists; true when it was handled.
    bool listMouseDown(bool players, QMouseEvent* e);
    void openListPopup(LobbyPopup popup);
    // The palettes: the buttons toggle them, a click on a frame picks.
    void buildPalettes();
    // PaletteMouse (the smiley and sound palettes and their buttons).
    bool PaletteButtonAccepts(const PaletteButton& button) override;
    void PaletteButtonPressed(const PaletteButton& button) override;
    void PaletteButtonMoved(const PaletteButton& button) override;
    void PaletteButtonReleased(const PaletteButton& button) override;
    void PalettePicked(const ChatPalette& palette) override;
    void Image6_MouseUp();
    void Image8_MouseUp();
    void Image3_Click();
    void Image9_Click();
    void frameTick();
    void resized();
    void storePosition();

    Globals& g_;
    LobbyModel& lobby_;
    FrmMenuModel& frmMenu_;
    LobbyWindowHost& host_;
    const WindowManagerState& wm_;
    const SkinPictures& pictures_;
    QString programFolder_;
    SmileyPictures smileys_{programFolder_};
    LobbyWindowClient& client_;
    LobbyWindowModel model_;
    ControlBinding binding_;
    // The two skins, P2 and p4, each read on first use; `background_` is the
    // one drawn.
    const QPixmap& skin(bool panel);
    std::array<QPixmap, 2> skins_;
    std::array<bool, 2> skinsLoaded_{};
    bool panelSkin_ = false;
    QPixmap background_;
    GSDIB_lite FireworksDib_;
    LobbyMenus* menus_ = nullptr;

    QLabel* FMin_ = nullptr;
    QLabel* FKraj_ = nullptr;
    std::array<QLabel*, 5> Label5_{};
    QLabel* Label2_ = nullptr;
    QLabel* Label4_ = nullptr;
    std::array<QLabel*, 4> Label1_{};
    QLabel* Label9_ = nullptr;
    QLabel* Label10_ = nullptr;
    QScrollBar* HScroll1_ = nullptr;
    QScrollBar* HScroll2_ = nullptr;
    std::array<ChatPaneView*, 2> Rt1_{};
    // ChatPaneMouse (both chat panes).
    void OpenLink(const QWidget& pane, const QString& address) override;
    void PaneTouched(const QWidget& pane) override;
    void PaneRightClicked(const QWidget& pane, QPoint global) override;
    bool PaneDoubleClicked(const QWidget& pane) override;
    // The lines given to each chat pane and not yet written, and the turn
    // that writes them.
    mutable std::array<QList<LobbyChatLine>, 2> pendingLines_;
    void writePendingLines() const;
    QLineEdit* Text1_ = nullptr;
    LobbyListView* Grid1_ = nullptr;
    LobbyListView* Grid2_ = nullptr;
    LobbyListModel* players_ = nullptr;
    LobbyListModel* tables_ = nullptr;
    LobbyListPopups* listPopups_ = nullptr;
    LobbyGridClicks* clicks_ = nullptr;
    LobbyProposals* proposals_ = nullptr;
    QLabel* Igrac23_ = nullptr;
    QLabel* ImeIgraca_ = nullptr;
    QFrame* Picture8_ = nullptr;
    QLabel* Label7_ = nullptr;
    QLabel* Frame1_ = nullptr;
    QLabel* TextP_ = nullptr;
    std::array<QPixmap, 2> lamps_;  // the flash picture's two lamps, drawn once
    PictureButton* cmdDa_ = nullptr;
    PictureButton* cmdNe_ = nullptr;
    QFrame* Picture1_ = nullptr;
    QLabel* Label11_ = nullptr;
    QLabel* Label3_ = nullptr;
    QWidget* Picture7_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    PickerCell pickerCell_;
    ChatPalette* Image2_ = nullptr;
    ChatPalette* Image10_ = nullptr;
    PaletteButton* Image6_ = nullptr;
    PaletteButton* Image8_ = nullptr;
    // The top band's drag: armed by the model's StartWindowDrag at a left
    // press there, started by the first move of the held button.
    BandDrag bandDrag_{*this};
    bool shownOnce_ = false;
    bool closing_ = false;
};

} // namespace kv
