#pragma once
// How a window draws its model: for each control on the model's one list
// (ControlList), the code that puts the control's state on the widgets and
// the widgets (or menu actions, or timers) a member sees it on. The window's
// render draws through it, and the binding check of the tests walks it: a
// drawn control without a drawer, or a drawer that leaves its widgets as they
// were when the control changes, is a control no member sees.
#include "state/ControlList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace kv {

class ControlBinding {
public:
    ControlBinding() = default;
    explicit ControlBinding(ControlList controls) { setControls(std::move(controls)); }
    void setControls(ControlList controls);
    // Adds more controls to the list (a window that draws several models).
    void addControls(const ControlList& controls);

    // `name` is drawn by `draw` onto `shownBy`.
    void bind(const QString& name, std::vector<QObject*> shownBy, std::function<void()> draw);
    // Several controls that one drawer draws together (a frame with its grid
    // and labels): it runs once in a render.
    void bind(const QStringList& names, std::vector<QObject*> shownBy, std::function<void()> draw);
    // The elements first..last of an array "name(i)": `shownBy(i)` and `draw(i)`.
    void bind(const QString& name, int first, int last, const std::function<std::vector<QObject*>(int)>& shownBy,
              const std::function<void(int)>& draw);
    // A field of the control's kind that this window does not draw, and why
    // (a name label's colour fixed by the window's design, say). A field
    // ignored for "name" holds for every element "name(i)" of the array.
    void ignores(const QString& name, const QString& field, const QString& why);

    // Draws every bound control, in the order of the model's list.
    void render() const;
    // Draws one control.
    void render(const QString& name) const;
    // Draws only the controls shown by a timer: what must follow the model
    // while the window is not shown.
    void renderTimers() const;

    const ControlList& controls() const { return controls_; }
    // The widgets a control is shown on; nullptr when it has no drawer.
    const std::vector<QObject*>* shownBy(const QString& name) const;
    // Why a field of a control is not drawn; empty when it is.
    QString ignoredWhy(const QString& name, const QString& field) const;
    // Drawn controls with no drawer, and drawers that name no control.
    QStringList unbound() const;
    QStringList unknown() const;

private:
    struct Drawer {
        std::vector<QObject*> shownBy;
        std::function<void()> draw;
    };
    ControlList controls_;
    // Shared by the controls of one drawer.
    std::map<QString, std::shared_ptr<const Drawer>> drawers_;
    std::map<QString, QString> ignored_;  // "name.field" -> why
    // The drawers render() runs, in order, and those of them that drive a
    // timer; made again after any change.
    struct Order {
        std::vector<const Drawer*> all;
        std::vector<const Drawer*> timers;
    };
    mutable std::optional<Order> order_;
    const std::vector<const Drawer*>& order() const;
};

}  // namespace kv
