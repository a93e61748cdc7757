#pragma once
// A league message handler on a report panes model, with the chat lines
// recorded and fixed periods and month names.
#include "platform/Text.h"
#include "reports/LeagueMessages.h"
#include "reports/ReportPanes.h"
#include "state/Globals.h"

#include <QLocale>
#include <QStringList>

namespace kvtest {

struct ChatLine {
    QString text;
    int colour = 0;
    bool bold = false;
    int size = 0;
    int pane = 0;
};

inline const QStringList& testMonths()
{
    static const QStringList names{"Januar", "Februar", "Mart", "April", "Maj", "Jun",
                                   "Jul", "Avgust", "Septembar", "Oktobar", "Novembar", "Decembar"};
    return names;
}

struct LeagueRig {
    kv::Globals g;
    kv::CompetitionGlobals c;
    kv::ReportPanes panes;
    QList<ChatLine> chat;
    kv::LeagueMessages league{g, c, panes, [] { return QDate(2026, 12, 14); }};

    LeagueRig()
    {
        QLocale::setDefault(QLocale::c());
        for (int m = 1; m <= 12; ++m)
            g.window.MonthNames[size_t(m)] = testMonths()[m - 1];
        panes.chatLine = [this](const QString& t, int colour, bool, bool bold, int size, int pane) {
            chat.append({t, colour, bold, size, pane});
        };
        // Offered 01/27, previous 11/26, current 12/26, 10 rounds; weekly
        // leagues 12, 10, 11 with 7 rounds; cup round 3 until the 15th.
        c.LeagueCupPeriods = QStringLiteral("01271126122610");
        c.WeeklyLeagueNumber = QStringLiteral("00120010001170");
        c.CupRound = QStringLiteral("3152");
        g.session.UserName = QStringLiteral("ana");
    }
    void d(const QString& body) { league.HandleLeagueMessage(body); }
    QStringList chatTexts() const
    {
        QStringList t;
        for (const ChatLine& l : chat)
            t.append(l.text);
        return t;
    }
    QStringList infoTexts() const
    {
        QStringList t;
        for (const kv::ReportLine& l : panes.info().lines)
            t.append(l.text);
        return t;
    }
};

inline QString sep() { return QString(kv::ListSeparator()); }

}  // namespace kvtest
