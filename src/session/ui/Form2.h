#pragma once
// The start window: a shaped picture window that renders StartWindowModel
// and forwards the user's actions to it.
#include "platform/ui/SystemMove.h"
#include "session/StartWindow.h"
#include "shell/ui/ControlBinding.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kv {

class PictureButton;
class Settings;
class SkinPictures;

// The scrolling welcome line: a picture that the marquee steps draw into.
class MarqueeBox : public QWidget {
public:
    explicit MarqueeBox(QWidget* parent);
    void step(QChar c, const StartWindowView::Rect& cell, const StartWindowView::Rect& scroll);
    void clear();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPixmap canvas_;
};

class Form2 : public QWidget, public StartWindowView {
    Q_OBJECT
public:
    // `folder` is the program folder (pictures and the settings template).
    Form2(Globals& g, Settings& settings, StartWindowHost& host, const SkinPictures& frmMenuPictures, QString folder,
        QWidget* parent = nullptr);
    ~Form2() override;

    // Loads the window (which shows it) and, with a start argument, confirms
    // the start at once.
    void load(const QString& commandLine);

    StartWindowModel& model() { return model_; }
    // Every control of the model with the widgets it shows on; render()
    // draws through it.
    const ControlBinding& binding() const { return binding_; }

    // StartWindowView
    void applyStartOutline() override;
    void scaleControls(double DpiScale) override;
    void moveWindow(int topTwips, int leftTwips) override;
    void showAndRepaint() override;
    int windowTop() const override;
    int windowLeft() const override;
    void startDrag() override;
    int marqueeWidth() const override;
    int marqueeHeight() const override;
    int marqueeCharWidth(QChar c) const override;
    void marqueeStep(QChar c, const Rect& cell, const Rect& scroll) override;
    void render() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void bindControls();

    Globals& g_;
    const SkinPictures& pictures_;
    QString folder_;
    StartWindowModel model_;
    ControlBinding binding_;
    QPixmap background_;
    QPixmap likePictures_[2];
    bool rendering_ = false;
    bool iconRequested_ = false;
    // The window system's move while the button is held.
    SystemMove systemMove_{*this};
    // A drag that the window moves itself, where the window manager cannot.
    bool dragging_ = false;
    QPoint dragOffset_;

    QGroupBox* Frame2;
    QRadioButton* Option4_1;
    QRadioButton* Option4_2;
    QCheckBox* Check1;
    QLineEdit* Text6;
    PictureButton* PicL[2];
    MarqueeBox* iScroll;
    QLabel* Label1;
    QLabel* Label9;
    QLabel* FLike;
    QTimer Timer1;
};

} // namespace kv
