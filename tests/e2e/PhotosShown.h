#pragma once
// The players' photo windows the member sees on the screen (a game's end
// closes them, hence the guarded pointers).
#include "table/ui/PhotoWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace kvtest::e2e {

using Photos = std::vector<QPointer<kv::PhotoWindow>>;

inline Photos photosShown()
{
    Photos out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<kv::PhotoWindow*>(w); p && p->isVisible())
            out.push_back(p);
    return out;
}

}  // namespace kvtest::e2e
