// The binding check itself: on a small model and window it passes a complete
// binding and names each way a control can fail to reach the member.
#include "shell/ui/ControlBinding.h"
#include "support/ControlBindingCheck.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A toy model with one control of each kind the check handles. Each Window builds its binding from
// its own model's controls().
struct Model {
    kv::LabelState Status;
    kv::LabelState CallRecord;
    kv::MenuItemState Item{QStringLiteral("Stavka")};
    kv::TimerState Timer;

    // Status, Item and Timer are listed as drawn, so the check wants a widget for each. CallRecord
    // is listed only as state, with its reason, which is why binding a widget to it is a fault.
    kv::ControlList controls()
    {
        kv::ControlList l;
        l.drawn(QStringLiteral("Status"), Status)
            .stateOnly(QStringLiteral("CallRecord"), CallRecord, QStringLiteral("the record of a call"))
            .drawn(QStringLiteral("Item"), Item)
            .drawn(QStringLiteral("Timer"), Timer);
        return l;
    }
};

// How the toy window draws its label; each fault the check must name.
enum class Fault { None, NoBold, ShowsButNeverHides, ForgetsItem, DrawsUnlisted };

struct Window {
    // Declared before binding, which is initialised from m.controls(). Members are built in
    // declaration order, so moving m below binding would hand the list a model not yet
    // constructed.
    Model m;
    QWidget top;
    QLabel* label = new QLabel(&top);
    QAction* action = new QAction(&top);
    QTimer* timer = new QTimer(&top);
    kv::ControlBinding binding{m.controls()};

    explicit Window(Fault fault)
    {
        top.resize(400, 200);
        binding.bind(QStringLiteral("Status"), {label}, [this, fault] {
            const kv::LabelState& s = m.Status;
            label->setText(s.Caption);
            // Left and Top are in twips, 15 to a pixel: Left 1500 lands at x 100.
            label->setGeometry(s.Left / 15, s.Top / 15, 120, 20);
            // Under ShowsButNeverHides the label is only ever shown. When the check turns Visible
            // off, nothing on screen changes, and the check names Status.Visible.
            if (s.Visible || fault != Fault::ShowsButNeverHides)
                label->setVisible(s.Visible);
            label->setEnabled(s.Enabled);
            QFont f = label->font();
            f.setBold(fault != Fault::NoBold && s.FontBold);
            f.setUnderline(s.FontUnderline);
            label->setFont(f);
            // ForeColor becomes six hex digits padded with zeros, so 255 gives #0000ff.
            label->setStyleSheet(QStringLiteral("color: #%1; %2")
                                     .arg(s.ForeColor, 6, 16, QLatin1Char('0'))
                                     .arg(s.BackStyle ? QStringLiteral("background: white;") : QString()));
        });
        if (fault != Fault::ForgetsItem)
            binding.bind(QStringLiteral("Item"), {action}, [this] {
                action->setText(m.Item.Caption);
                action->setEnabled(m.Item.Enabled);
                action->setVisible(m.Item.Visible);
                // A QAction must be checkable before setChecked has any effect.
                action->setCheckable(true);
                action->setChecked(m.Item.Checked);
            });
        binding.bind(QStringLiteral("Timer"), {timer}, [this] {
            timer->setInterval(m.Timer.Interval);
            // Started or stopped only when the state differs, since QTimer::start on a running
            // timer would restart its count on every render.
            if (m.Timer.Enabled != timer->isActive())
                m.Timer.Enabled ? timer->start() : timer->stop();
        });
        if (fault == Fault::DrawsUnlisted)
            binding.bind(QStringLiteral("CallRecord"), {label}, [] {});
    }
};

TEST(ControlBinding, TheCheckPassesACompleteBindingAndNamesEachFault)
{
    const struct {
        Fault fault;
        QStringList expected;
    } cases[] = {
        {Fault::None, {}},
        {Fault::NoBold, {QStringLiteral("Status.FontBold: nothing a member sees changed")}},
        {Fault::ShowsButNeverHides, {QStringLiteral("Status.Visible: nothing a member sees changed")}},
        {Fault::ForgetsItem, {QStringLiteral("Item: no widget draws it")}},
        {Fault::DrawsUnlisted,
         {QStringLiteral("CallRecord: drawn by the window but not a control of the model's list")}},
    };
    // Each fault yields exactly its one message. A fresh Window per case keeps one case's binding
    // out of the next.
    for (const auto& c : cases) {
        Window w(c.fault);
        EXPECT_EQ(kvtest::CheckEveryControlDrawn(w.binding, [&] { w.binding.render(); }), c.expected)
            << int(c.fault);
    }
}

TEST(ControlBinding, AFieldTheWindowDoesNotDrawIsPassedOnlyWithItsReason)
{
    Window w(Fault::NoBold);
    // Declaring the field ignored, with its reason, is what turns the NoBold failure into a pass.
    w.binding.ignores(QStringLiteral("Status"), QStringLiteral("FontBold"), QStringLiteral("the design's font"));
    EXPECT_TRUE(kvtest::CheckEveryControlDrawn(w.binding, [&] { w.binding.render(); }).isEmpty());
    // The check leaves the model as it found it.
    EXPECT_TRUE(w.m.Status.Caption.isEmpty());
    EXPECT_FALSE(w.m.Timer.Enabled);
}

}  // namespace

// A drawer that draws several controls together (a frame with its labels)
// runs once a render, and each of its controls is shown on its widgets.
TEST(ControlBinding, OneDrawerOfSeveralControlsRunsOnceARenderAndServesEach)
{
    Model m;
    QWidget top;
    auto* label = new QLabel(&top);
    kv::ControlBinding binding{m.controls()};
    int draws = 0;
    // One drawer is bound under two names. render() runs it once, not once per name, and shownBy()
    // answers for either name.
    binding.bind(QStringList{QStringLiteral("Status"), QStringLiteral("Item")}, {label}, [&] {
        ++draws;
        label->setText(m.Status.Caption + m.Item.Caption);
    });
    binding.render();
    EXPECT_EQ(draws, 1);
    ASSERT_NE(binding.shownBy(QStringLiteral("Item")), nullptr);
    EXPECT_EQ(*binding.shownBy(QStringLiteral("Item")), std::vector<QObject*>{label});
    // Only Timer is left: Status and Item are bound here, and CallRecord, being state only, is not
    // reported as unbound.
    EXPECT_EQ(binding.unbound(), QStringList{QStringLiteral("Timer")});
}
