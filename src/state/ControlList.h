#pragma once
// The one list of a window model's controls. C++ cannot enumerate a struct's
// members, so each model names its controls here once; the window draws
// through this list (ControlBinding), and a test changes every control on it
// and checks that the window followed. A control that only keeps state (a
// seat label's caption as the record of a call) stays on the list, marked
// as not drawn with the reason.
#include "state/Controls.h"
#include "state/ListGrid.h"
#include "state/MenuHolder.h"
#include "state/ReportPaneControls.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <variant>
#include <vector>

namespace kv {

// The kinds of control state a model can hold. A model with a control of
// another kind adds the kind here (with its variations in the binding check).
using ControlPtr = std::variant<LabelState*, PictureBoxState*, CardPictureState*, PictureState*, TurnLight*,
                                ScoreGridState*, HandGridState*, TricksGridState*, TimerState*, TextBoxState*,
                                MenuItemState*, LampState*, BoxState*, GridModel*, bool*, int*, QString*,
                                QStringList*, LobbyGrid*, ControlState*, FieldState*,
                                ReplayGrid*, QVector<quint32>*,
                                // the lobby's report panes and the statistics chart
                                InfoPaneState*, ReportGridState*, ChartPaneState*, StatisticsChartState*>;

struct ControlRef {
    QString name;       // as the window's design names it: "Status", "P(3)"
    ControlPtr control;
    QString stateOnly;  // why no widget draws it; empty for a drawn control
    bool drawn() const { return stateOnly.isEmpty(); }
};

class ControlList {
public:
    // A control the window draws.
    template <class T>
    ControlList& drawn(const QString& name, T& control)
    {
        entries_.push_back(ControlRef{name, ControlPtr(&control), QString()});
        return *this;
    }
    // The elements first..last of a control array, named "name(i)".
    template <class T, std::size_t N>
    ControlList& drawn(const QString& name, std::array<T, N>& controls, int first, int last)
    {
        for (int i = first; i <= last; ++i)
            drawn(indexed(name, i), controls[std::size_t(i)]);
        return *this;
    }
    // A control that only keeps state; `why` says why no widget draws it.
    template <class T>
    ControlList& stateOnly(const QString& name, T& control, const QString& why)
    {
        entries_.push_back(ControlRef{name, ControlPtr(&control), why.isEmpty() ? QStringLiteral("?") : why});
        return *this;
    }
    template <class T, std::size_t N>
    ControlList& stateOnly(const QString& name, std::array<T, N>& controls, int first, int last, const QString& why)
    {
        for (int i = first; i <= last; ++i)
            stateOnly(indexed(name, i), controls[std::size_t(i)], why);
        return *this;
    }

    const std::vector<ControlRef>& entries() const { return entries_; }
    const ControlRef* find(const QString& name) const
    {
        for (const ControlRef& e : entries_)
            if (e.name == name)
                return &e;
        return nullptr;
    }

    static QString indexed(const QString& name, int i)
    {
        return name + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
    }

private:
    std::vector<ControlRef> entries_;
};

}  // namespace kv
