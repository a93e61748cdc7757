#pragma once
// The game table window: a frameless window in the table's outline that
// renders the table model (TableEngine and TableSession) and forwards the
// user's clicks to it. It holds no game logic.
#include "chat/ChatInput.h"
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
class QTimer;
class QTableWidget;
class QTextEdit;

namespace kv {

class TableEngine;
class TableSession;
struct Globals;

// A label that reports a released left click.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    // A picture drawn under the caption (a button face); none when null.
    QPixmap face;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

class Form1 : public QWidget, public TableView {
    Q_OBJECT
public:
    Form1(Globals& g, TableEngine& table, TableSession& session, QString programFolder, QWidget* parent = nullptr);
    ~Form1() override;

    // Wires the window's share of the start-up hooks (outline, showing,
    // message boxes) and runs the start-up. Returns what Form_Load returned.
    int load();

    // Draws the model again.
    void render();

    // The card pictures Karta(0..65): 0..32 the standard deck (32 the back),
    // 33..65 the Hungarian deck.
    QPixmap karta(int n) const;

    // A pixel length of the window for a length in twips.
    int px(int twips) const;

    // What the window's close button asks for (the table's end command).
    std::function<void()> onKraj;
    // Opens a chat link in the browser (the client's URL opener).
    std::function<void(const QString&)> openUrl;
    // The table chat taken out of the pane by a double click (RTC), as plain text.
    const QString& TableChatArchive() const { return chatArchive_; }

    // TableView
    void Pause(int ms) override;
    void Repaint() override;
    void PlaySoundFile(const QString& fileName) override;
    void BringToFront() override;
    void AddTableChatLine(const QString& text, bool bold) override;
    void FocusChatInput() override;
    void ShowPopupMenu(SeatMenu menu) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void build();
    void loadPictures();
    void placeLabel(QLabel* label, int left, int top, int width, int height);
    // The talon flip: the model's TimerFlip stepped by a window timer, and a
    // talon place painted narrowed about its centre while it runs.
    void flipStep();
    QPixmap flipPicture(int place) const;
    // The table chat input: hints while typing, Enter sends the line.
    void Text1_Change();
    void Text1_Enter();

    Globals& g_;
    TableEngine& t_;
    TableSession& s_;
    QString programFolder_;

    SkinPictures skin_;
    SmileyPictures smileys_{programFolder_};
    ChatInputHistory inputHistory_;
    QString chatArchive_;
    QImage background_;
    std::array<PicClip, 2> decks_;
    std::array<PicClip, 2> smallDecks_;
    int loadedDeck_ = -1;

    std::array<QLabel*, 13> P_{};
    std::array<QLabel*, 4> P1_{};
    std::array<QLabel*, 4> Igrac_{};
    std::array<QLabel*, 4> Igrac1_{};
    std::array<QLabel*, 4> Igrac2_{};
    std::array<QLabel*, 4> Konrez_{};
    std::array<QLabel*, 4> Vreme_{};
    std::array<QLabel*, 4> Faca1_{};
    std::array<ClickLabel*, 6> L_{};
    std::array<QTableWidget*, 4> Grid1_{};
    std::array<QTableWidget*, 4> Grid2_{};
    QLabel* Status_ = nullptr;
    QLabel* Kraj_ = nullptr;
    QLabel* IgraSe_ = nullptr;
    ClickLabel* FMin_ = nullptr;
    ClickLabel* FKraj_ = nullptr;
    QTextEdit* Text2_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QFrame* Frame3_ = nullptr;
    QTableWidget* Grid5_ = nullptr;
    QFrame* Frame4_ = nullptr;
    QTableWidget* GridPP_ = nullptr;
    QLabel* lblUkPartija1_ = nullptr;
    QPoint dragFrom_;
    QTimer* flipTimer_ = nullptr;
};

}  // namespace kv
