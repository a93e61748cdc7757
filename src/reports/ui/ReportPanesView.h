#pragma once
// The lobby's three report panes as widgets on the lobby window: the info
// pane with its "Izlaz" button, the report grid pane with its title and
// "Izlaz" button, and the chart pane with the year box, a place for the
// chart and its "Izlaz" button. It renders ReportPanes and forwards the
// close buttons and the year box to it.
#include "reports/ReportPanes.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QTableWidget;
class QTextEdit;


namespace kv {

class PictureButton;

class ReportPanesView : public QObject {
    Q_OBJECT
public:
    // The panes become children of `window` (the lobby window), placed in
    // twips times `dpiScale`. `faces` are the normal and the pressed button
    // face (`frmMenu`'s Slika(0) and Slika(2)).
    ReportPanesView(ReportPanes& model, QWidget* window, double dpiScale, std::array<QPixmap, 2> faces);
    ~ReportPanesView() override;

    // Draws the model's state.
    void render();
    // Puts the chart (made by the statistics) into the chart pane in place of
    // `XChart1`; the pane owns it from then on.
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
    PictureButton* makeCloseButton(QWidget* parent, QRect frame, int captionTop);
    void renderInfo();
    void renderGrid();
    void renderChart();

    ReportPanes& model_;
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
    int renderedGeneration_ = -1;
    int renderedLines_ = 0;
    bool fillingYears_ = false;
};

}  // namespace kv
