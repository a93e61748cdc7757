#pragma once
// The table session's share of the game table window Form1: its start-up
// (Form_Load), the card designs (PromeniKarte) and the state the start-up
// leaves for the rest of the table. The hand engine's controls live in
// TableEngine; this class adds what only the window's start-up and layout
// need. Everything that is not state (showing the window, the tray icon,
// message boxes, the start window, the connection) goes out through its
// port, which the Client implements and tests record.
#include "state/Controls.h"
#include "state/MenuHolder.h"
#include "engine/WordTables.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace kv {

class ControlList;
class Settings;
class TableEngine;
struct Globals;

// What the window's start-up asks of the window, the tray, the start window
// and the connection.
class TableSessionPort {
public:
    virtual ~TableSessionPort() = default;
    // Gives the window the outline made from the region data.
    virtual void ApplyRegion(const QByteArray& regionData) = 0;
    // Shows the window at its stored place (centred without one).
    virtual void ShowWindow() = 0;
    virtual void AddTrayIcon(const QString& iconFile, const QString& tip) = 0;
    // An information box with an OK button; it blocks every window of the
    // program until the member closes it.
    virtual void MessageBox(const QString& text, const QString& title) = 0;
    // The table's end command; before a connection it saves and ends the program.
    virtual void Meni3_Click() = 0;
    virtual void StartServerConnection() = 0;
    virtual void UnloadStartWindow() = 0;
    virtual void HideStartWindow() = 0;
    // The names of the saved games as the start window's file list holds
    // them (without a start window: savedGamesInFolder of the data folder).
    virtual QStringList SavedGameNames() const = 0;
};

class TableSession {
public:
    TableSession(Globals& g, TableEngine& table, Settings& settings, QString programFolder, TableSessionPort& port);


    enum class LoadResult { Connecting, Review, Quit };
    // Runs once, on the first use of the window.
    LoadResult Form_Load();

    // The deck choice of the options menu, and the redraw that follows it.
    void mnKarte1_Click(int index);
    void PromeniKarte();

    // The saved-games list GridPP from the names of their files: highest game
    // number first, each row's file name kept in GridPPFile.
    void FillReviewList(const QStringList& names);

    // The saved games of a data folder: the file names of its "Partije", sorted by name.
    static QStringList savedGamesInFolder(const QString& dataFolder);

    // The file of the program folder named by a relative path.
    QString programFile(const QString& relative) const;

    // The Windows-1250 code of each character of `text` in decimal, each
    // after a blank (" 97 98 99" for "abc"; a character the code page lacks
    // counts as "?", 63). A help for looking into received text; the
    // program itself never calls it.
    static QString DebugAsc(const QString& text);

    // ---------------------------------------------------------------
    // State set by the start-up.
    QString ConfiguredServerAddress = QStringLiteral("127.0.0.1");
    QString ServerAddress;
    int TrickPauseMs = 0;
    bool NotSeatOneAtLoad = false;
    int WindowLeft = 0;  // twips
    int WindowTop = 0;
    // Whether the settings held a place for the window (else it is centred).
    bool HasStoredPlace = false;
    int CardWidth = 1350;  // every hand card P(1..12) and trick card P1(1..3)
    QString CardStrip;     // the picture strip k (program-folder relative)
    QString SmallStrip;    // k1
    QString SmallerStrip;  // k2
    QString SmileyPalette; // Image2
    QString SoundPalette;  // Image10
    // [control 1..9][1 Left, 2 Top][seat 1..3]
    std::array<std::array<std::array<int, 4>, 3>, 10> SeatLayout{};
    SuitNameTable SuitNames{};
    GenderWordTable GenderWords{};
    QStringList SmileyCodes;
    // Stacking of the hand cards, bottom first: in order for sort order 0;
    // mirrored for 1, with the talon's two cards still on top.
    QList<int> HandCardStacking;
    static QList<int> handCardStacking(int sortOrder);

    // Controls of the table window that only the start-up and layout touch
    // (positions of the engine's own controls live in TableEngine), and
    // their one list.
    ControlList controls();
    using Box = BoxState;
    std::array<Box, 4> Faca1Box;  // 1..3
    std::array<Box, 4> Grid1Box;  // 1..3
    std::array<Box, 4> Grid2Box;  // 2..3
    std::array<LabelState, 4> Igrac2;  // score headings 1..3
    std::array<int, 3> Grid1ColWidth{};
    std::array<int, 3> GridR1ColWidth{};
    int Grid2RowHeight = 0;
    int OdnetoRowHeight = 0;
    std::array<GridModel, 4> Grid4;  // 1..3: hand review grids of Frame3
    GridModel Grid5;
    GridModel Grid6;
    GridModel GridPP;                // the saved games
    QStringList GridPPFile;          // per row of GridPP: its file's name (row 0 empty)
    LabelState lblUkPartija1;
    bool Frame4Visible = false;
    bool Frame4OnTop = false;

    // Items of the pop-up menu holder that the start-up sets.
    std::array<MenuItemState, 2> mnKarte1{MenuItemState{QStringLiteral("Standardne")},
                                          MenuItemState{QStringLiteral("Mađarice")}};
    MenuItemState mnRasKarte{QStringLiteral("Raširi karte")};
    MenuItemState Meni{QStringLiteral("Preferans")};
    MenuItemState Meni10{QStringLiteral("Pomoc")};

private:
    int scaled(double twips) const;
    void PlaceDesignControls();
    void ScaleControls();
    void ApplyDeckStyleAtStartup();
    void SetCardWidths();
    // False when the names could not be read: the program then ends.
    bool ReadMonthNames();

    Globals& g_;
    TableEngine& t_;
    Settings& settings_;
    QString programFolder_;
    TableSessionPort& port_;
};

}  // namespace kv
