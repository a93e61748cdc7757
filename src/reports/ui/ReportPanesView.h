#pragma once
// The lobby's three report panes as widgets on the lobby window: the info
// pane with its "Izlaz" button, the report grid pane with its title and
// "Izlaz" button, and the chart pane with the year box, the statistics chart
// and its "Izlaz" button. It renders ReportPanes and the statistics' chart
// through one binding and forwards the close buttons and the year box to the
// panes.
#include "reports/ReportPanes.h"
#include "reports/ui/InfoPaneColumns.h"
#include "shell/ui/ControlBinding.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QTableWidget;
class QTextCharFormat;
class QTextCursor;
class QTextEdit;


namespace kv {

class PictureButton;

class ReportPanesView : public QObject {
    Q_OBJECT
public:
    // The panes become children of `window` (the lobby window), placed in
    // twips times `dpiScale`. `chart` is the statistics' chart, drawn on the
    // chart widget once there is one. `faces` are the normal and the pressed
    // button face (`frmMenu`'s Slika(0) and Slika(2)).
    ReportPanesView(ReportPanes& model, StatisticsChartState& chart, QWidget* window, double dpiScale,
                    std::array<QPixmap, 2> faces);
    ~ReportPanesView() override;

    // Draws the model's state; nothing once the window is gone.
    void render();
    // The panes' controls and the chart, each with what draws it.
    const ControlBinding& binding() const { return binding_; }
    // Moves the panes so that they keep their design places relative to the
    // upper chat pane `Rt1(0)` where the window has put it.
    void place(const QRect& chatPane0);
    // Puts the chart widget `XChart1` (made by the charts module) into the
    // chart pane and draws the statistics' chart on it; the pane owns it from
    // then on.
    void setChartWidget(QWidget* chart);

    QTextEdit* infoPane() const { return Rt1_2_; }
    QWidget* infoCloseFrame() const { return Picture10_; }
    PictureButton* infoCloseButton() const { return CmdSysInfo_; }
    QWidget* gridPane() const { return Picture2_; }
    QTableWidget* grid() const { return Grid3_; }
    QLabel* gridTitle() const { return GridT_; }
    PictureButton* gridCloseButton() const { return CmdOK_; }
    QWidget* chartPane() const { return Picture5_; }
    QWidget* chartWidget() const { return chart_; }
    QComboBox* yearBox() const { return Combo1_; }
    QLabel* yearLabel() const { return Label6_; }
    PictureButton* chartCloseButton() const { return CmdOK1_; }

private:
    int px(int twips) const;
    QRect rectTw(int left, int top, int width, int height) const;
    PictureButton* makeCloseButton(QWidget* parent, QRect frame, int captionTop, int pressedTop,
                                   std::function<void()> close);
    void renderInfo();
    QTextCharFormat charFormat(const ReportLine& line) const;
    // Whether two lines are drawn in one format.
    static bool sameLook(const ReportLine& a, const ReportLine& b);
    void insertWithLinks(QTextCursor& cursor, const QString& text, const QTextCharFormat& f);
    void renderGrid();
    void renderChart();
    void renderStatisticsChart();

    ReportPanes& model_;
    StatisticsChartState& statisticsChart_;
    ControlBinding binding_;
    QPointer<QWidget> window_;
    double scale_;
    std::array<QPixmap, 2> faces_;
    QTextEdit* Rt1_2_ = nullptr;
    QWidget* Picture10_ = nullptr;
    PictureButton* CmdSysInfo_ = nullptr;
    QWidget* Picture2_ = nullptr;
    QTableWidget* Grid3_ = nullptr;
    QLabel* GridT_ = nullptr;
    PictureButton* CmdOK_ = nullptr;
    QWidget* Picture5_ = nullptr;
    QPointer<QWidget> chart_;
    QComboBox* Combo1_ = nullptr;
    QLabel* Label6_ = nullptr;
    PictureButton* CmdOK1_ = nullptr;
    // The lines the info pane shows: new ones are added to it, and a change
    // of one already shown draws the pane again.
    QList<ReportLine> renderedLines_;
    // The info pane's columns, set by the lines drawn in it.
    InfoPaneColumns columns_{1.0, 0};
    // What the info pane's drawing followed of the model's cuts and emptyings.
    qint64 drawnCut_ = 0;
    qint64 drawnEmptied_ = -1;
    // The info pane's text and caret as they were when its caret was last set.
    int drawnRevision_ = -1;
    int drawnSelStart_ = -1;
    // The grid as last drawn: its columns, and each row (sharing its cells
    // with the model's row until the model writes to it).
    int drawnCols_ = -1;
    QList<ReportAlign> drawnAlign_;
    QList<int> drawnWidths_;
    QList<ReportCell> drawnHeader_;
    QList<QList<ReportCell>> drawnRows_;
    // The chart as last drawn: the chart is drawn again only when it changed.
    StatisticsChartState drawnChart_;
    bool chartDrawn_ = false;
    bool fillingYears_ = false;
};

}  // namespace kv
