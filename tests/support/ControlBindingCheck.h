#pragma once
// The binding check: walks every control a window model lists, changes each
// field of it in turn, lets the window render, and checks that the widgets
// the control is shown on changed with it and went back with it. One check
// serves every window; a window's test calls it with the window's binding
// and its render.
#include "shell/ui/ControlBinding.h"

#include <QStringList>
#include <functional>

namespace kvtest {

// The failures, one line each ("Izvestaj(2).Caption: nothing a member sees changed").
QStringList CheckEveryControlDrawn(const kv::ControlBinding& binding, const std::function<void()>& render);

// What a member sees of a widget, an action or a timer, as one text: its
// visibility, enabled state, place, stacking, a hash of its picture, its
// tool tip and whether it has its window's keyboard focus.
QString Snapshot(const QObject* shown);

}  // namespace kvtest
