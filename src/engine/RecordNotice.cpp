#include "engine/RecordNotice.h"

#include "state/ControlList.h"

#include <QStringList>

namespace kv {

void RecordNotice::SetLine(Line line, const QString& text)
{
    QString& held = Lines[std::size_t(line)];
    // Another text tells the member something he has not read (another
    // hand kept): a notice he put away stands again. The same text told
    // again (a kept hand rewritten) leaves it where he put it.
    const bool changed = !text.isEmpty() && text != held;
    held = text;
    QStringList shown;
    for (const QString& l : Lines)
        if (!l.isEmpty())
            shown.append(l);
    Label.Caption = shown.join(QLatin1Char('\n'));
    if (shown.isEmpty())
        Label.Visible = false;
    else if (changed)
        Label.Visible = true;
}

void RecordNotice::Click() { Label.Visible = false; }

void RecordNotice::Clear()
{
    for (int i = 0; i < kLines; ++i)
        SetLine(Line(i), QString());
}

void RecordNotice::addControls(ControlList& l)
{
    l.drawn(QStringLiteral("RecordNotice"), Label)
        .stateOnly(QStringLiteral("RecordNotice.Lines"), Lines, 0, kLines - 1,
                   QStringLiteral("the lines the notice's caption joins, each kept by its own cause"));
}

}  // namespace kv
