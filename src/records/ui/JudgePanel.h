#pragma once
// The judge panel FrameSudija of the game table window ("Podaci za
// suđenje:"): the case (who complained about whom, why, the game's value),
// the three groups of the verdict with their amounts, "Žalba nije
// usvojena", the description with its name keys, "Zapamti" and "Izlaz", and
// the judged-hands review's look-up controls. It draws JudgePanelModel and
// forwards the member's clicks and keys; no judging logic lives here.
#include "shell/ui/ControlBinding.h"

#include <QFrame>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class FilteredLineEdit;
class JudgePanelModel;

class JudgePanel final : public QFrame {
    Q_OBJECT
public:
    JudgePanel(JudgePanelModel& model, QWidget* parent);

    // Draws the model through the binding.
    void render();
    // Every control of the panel's model with the widgets it shows on.
    const ControlBinding& binding() const { return binding_; }

    QRadioButton* option(int i) const { return Option1_[i]; }
    QCheckBox* notAccepted() const { return Check1_; }
    QPlainTextEdit* description() const { return TextZ0_; }
    FilteredLineEdit* amount(int i) const { return TextZ_[i]; }
    QPushButton* nameKey(int i) const { return cmdIgracABC_[i]; }
    QPushButton* okButton() const { return CmdOK_; }
    QPushButton* exitButton() const { return CmdIzlaz_; }
    QLabel* status() const { return lblStatusZ_; }
    QLabel* caseLabel(int i) const { return lblSudjenje_[i]; }
    QLineEdit* gameNumberBox() const { return Text3_; }
    QPushButton* listButton() const { return Command2_; }
    QListWidget* list() const { return List1_; }
    QPushButton* loadButton() const { return Command3_; }

    void focusDescription();
    void focusGameNumber();

signals:
    // A click or key changed the model (the table window redraws).
    void changed();

private:
    void bindControls();

    JudgePanelModel& m_;
    ControlBinding binding_;
    bool rendering_ = false;
    std::array<QLabel*, 5> lblSudjenje_{};
    std::array<QGroupBox*, 3> Frame5_{};
    std::array<QRadioButton*, 9> Option1_{};
    std::array<FilteredLineEdit*, 4> TextZ_{};  // 1..3
    QPlainTextEdit* TextZ0_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    std::array<QPushButton*, 3> cmdIgracABC_{};
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdIzlaz_ = nullptr;
    QLabel* lblStatusZ_ = nullptr;
    // The review's controls.
    QLabel* Label2_8_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QListWidget* List1_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QLabel* Label2_9_ = nullptr;
};

}  // namespace kv

namespace kv {

class Form1;

// Adds the judge panel to a table window: drawn with it, and a change it
// makes redraws it.
JudgePanel* AttachJudgePanel(Form1& window, JudgePanelModel& model);

}  // namespace kv
