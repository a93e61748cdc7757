#pragma once
// The disconnection panel Frame22 of the table window: while the table waits
// for players who lost the connection it shows its log (Text11), the
// countdown (lblOdbrojava) and the awaited players (ListKon). It renders the
// table model; it takes no input.
#include <QFrame>

class QLabel;
class QListWidget;
class QTextEdit;

namespace kv {

class TableEngine;
class TableEvents;

class DisconnectionPanel final : public QFrame {
    Q_OBJECT
public:
    DisconnectionPanel(TableEngine& table, TableEvents& events, QWidget* parent);
    void render();

    QTextEdit* log() const { return Text11_; }
    QLabel* countdown() const { return lblOdbrojava_; }
    QListWidget* awaited() const { return ListKon_; }

private:
    TableEngine& t_;
    TableEvents& ev_;
    QTextEdit* Text11_;
    QLabel* lblOdbrojava_;
    QListWidget* ListKon_;
};

}  // namespace kv
