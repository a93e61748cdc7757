#pragma once
// A league message handler on a report panes model, with the chat lines
// recorded and fixed periods, month names and day.
#include "PanesPortFake.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reports/LeagueMessages.h"
#include "reports/ReportPanes.h"
#include "state/Globals.h"

#include <QLocale>
#include <QStringList>

namespace kvtest {

inline const QStringList& testMonths()
{
    static const QStringList names{"Januar", "Februar", "Mart", "April", "Maj", "Jun",
                                   "Jul", "Avgust", "Septembar", "Oktobar", "Novembar", "Decembar"};
    return names;
}

struct LeagueRig {
    kv::Globals g;
    kv::CompetitionGlobals c;
    RecordingPanesPort port;
    kv::ReportPanes panes{port};
    QList<ChatLine>& chat = port.chat;
    kv::ManualClock clock;
    kv::LeagueMessages league{g, c, panes, clock};

    LeagueRig()
    {
        QLocale::setDefault(QLocale::c());
        clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        for (int m = 1; m <= 12; ++m)
            g.window.MonthNames[size_t(m)] = testMonths()[m - 1];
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
