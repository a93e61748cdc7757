#pragma once
// The disconnection panel Frame22 of the table window: while the table waits
// for players who lost the connection it shows its log (Text11), the
// countdown (lblOdbrojava) and the awaited players (ListKon). It renders the
// table model and forwards the log box's clicks and double clicks to it.
#include <QFrame>

class QLabel;
class QListWidget;
class QTextEdit;

namespace kv {

class ControlBinding;
class TableEngine;
class TableEvents;

class DisconnectionPanel final : public QFrame {
    Q_OBJECT
public:
    DisconnectionPanel(TableEngine& table, TableEvents& events, QWidget* parent);
    void render();
    // Binds the panel's controls (Frame22, Text11, lblOdbrojava, ListKon) to
    // the window's binding.
    void bind(ControlBinding& binding);

    QTextEdit* log() const { return Text11_; }
    QLabel* countdown() const { return lblOdbrojava_; }
    QListWidget* awaited() const { return ListKon_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TableEngine& t_;
    TableEvents& ev_;
    QTextEdit* Text11_;
    QWidget* logViewport_;  // kept: the box may be gone while its viewport still sends events
    QLabel* lblOdbrojava_;
    QListWidget* ListKon_;
};

}  // namespace kv
