#pragma once
// The table's yes/no panel PKrajP: the question (Frame1) and the buttons
// "Da" and "Ne". It shows the model's question and hands the answers back
// to the model; pressing lowers the caption, releasing raises it and
// answers, whatever the mouse button.
#include <QFrame>

#include <functional>

class QLabel;

namespace kv {

class ControlBinding;
class PictureButton;
class SkinPictures;
class TableEngine;

class QuestionPanel : public QFrame {
    Q_OBJECT
public:
    QuestionPanel(TableEngine& table, const SkinPictures& skin, QWidget* parent);

    // Shown, with the model's question, while the model's panel is visible.
    void render();
    // Binds the panel PKrajP and its question Frame1 to the window's binding.
    void bind(ControlBinding& binding);

    PictureButton* yesButton() const { return da_; }
    PictureButton* noButton() const { return ne_; }
    QLabel* question() const { return Frame1_; }

    // After an answer: the window draws the model again.
    std::function<void()> onAnswered;

private:
    void wire(PictureButton* button, bool yes);

    TableEngine& t_;
    const SkinPictures& skin_;
    QLabel* Frame1_;
    PictureButton* da_;
    PictureButton* ne_;
};

}  // namespace kv
