#pragma once
// A text field whose typed keys pass a filter first: the filter gets the
// key's Windows-1250 code (8 for backspace) and returns 0 to drop it. Keys
// with Ctrl or Alt (paste, copy) and keys without a character pass as they
// are; what they bring in is checked on change.
#include <QLineEdit>

#include <functional>

namespace kv {

class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FilteredLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    std::function<int(int keyCode)> keyFilter;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace kv
