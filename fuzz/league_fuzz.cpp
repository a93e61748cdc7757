// Random league and cup traffic: the input is split at Chr(255) into
// messages; "Ah..." updates the competition periods and menu, "d..." runs
// the league dispatch on the report panes. No input may crash the client or
// read outside a message.
#include "NullEnds.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reports/LeagueCupMenus.h"
#include "reports/LeagueMessages.h"
#include "reports/ReportPanes.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

#include <cstddef>
#include <cstdint>

namespace {

class NullHost final : public kv::LeagueCupMenusHost {
public:
    bool TableShownOrMinimized() const override { return true; }
    void AddTableChatLine(const QString&, bool) override {}
    void AddLobbyChatLine(const QString&, int, bool, bool, int, int) override {}
    void ShowCompetitionsLabel(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kv::Globals g;
    for (int m = 1; m <= 12; ++m)
        g.window.MonthNames[size_t(m)] = QStringLiteral("M%1").arg(m);
    g.session.MyStatus = 2;
    kv::CompetitionGlobals competition;
    kv::FrmMenu1Model frmMenu1;
    kv::LeagueCupItems items;
    kvfuzz::NullPanesPort port;
    kv::ReportPanes panes(port);
    NullHost host;
    kv::LeagueCupMenus periods(g, competition, frmMenu1, items, host);
    kv::ManualClock clock;
    clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
    kv::LeagueMessages league(g, competition, panes, clock);

    const QString text = kv::decodeCp1250(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    for (const QString& message : text.split(kv::MsgEnd())) {
        if (message.startsWith(QLatin1String("Ah")))
            periods.UpdateLeagueCupMenus(message.mid(2));
        else if (message.startsWith(QLatin1Char('d')))
            league.HandleLeagueMessage(message.mid(1));
    }
    return 0;
}
