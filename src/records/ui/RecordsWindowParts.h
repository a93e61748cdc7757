#pragma once
// What the records subsystem adds to the game table window: the
// previous-hands frame, the saved-games frame and the side keys "F8"
// (previous hands) and "R" (the complaint key).
#include <QObject>
#include <functional>

namespace kv {

class ControlBinding;
class Form1;
class PictureButton;
class ReplayFrame;
class ReplayModel;
class ReviewFrame;
class ReviewModel;
class TableEngine;
class TableSession;
struct Globals;

// What the records' parts of the table window ask of the client.
class RecordsWindowPort {
public:
    virtual ~RecordsWindowPort() = default;
    // The complaint key was pressed: the complaint dialog opens.
    virtual void OpenComplaintDialog() = 0;
};

class RecordsWindowParts : public QObject {
    Q_OBJECT
public:
    RecordsWindowParts(Form1& tableWindow, Globals& g, TableEngine& table, TableSession& session,
                       ReplayModel& replay, ReviewModel& review, const QString& programFolder, RecordsWindowPort& port);

    // Draws the records' parts from their models.
    void render();
    // Binds the table's controls these parts draw (the previous-hands frame
    // Frame3 with its seat names Igrac3, the side keys PicF/lblF 2 and 3, the
    // saved-games frame of the session) to the table window's binding.
    void bind(ControlBinding& binding);

    ReplayFrame* replayFrame() const { return replayFrame_; }
    ReviewFrame* reviewFrame() const { return reviewFrame_; }
    PictureButton* previousHandsKey() const { return ImgF2_; }
    PictureButton* complaintKey() const { return ImgF3_; }

signals:
    // Whatever a part changed: the whole table window redraws.
    void changed();

private:
    void drawKeys();

    TableEngine& t_;
    ReplayModel& replay_;
    RecordsWindowPort& port_;
    ReplayFrame* replayFrame_ = nullptr;
    ReviewFrame* reviewFrame_ = nullptr;
    PictureButton* ImgF2_ = nullptr;
    PictureButton* ImgF3_ = nullptr;
};

}  // namespace kv

namespace kv {

class Form1;

// Has `render` run at the end of each of the table window's renders.
void RenderWithWindow(Form1& window, std::function<void()> render);

// Adds the records' parts to a table window: they are drawn with it and a
// change they make redraws it.
RecordsWindowParts* AttachRecordsWindowParts(Form1& window, Globals& g, TableEngine& table, TableSession& session,
                                             ReplayModel& replay, ReviewModel& review, const QString& programFolder,
                                             RecordsWindowPort& port);

}  // namespace kv
