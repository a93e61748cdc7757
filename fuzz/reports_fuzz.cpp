// Random bytes as the bodies of the statistics and report answers ("q", ":",
// "k", "AM", "AN", "AO", "AP", Chr(19), "l", Chr(204) "2", "D", "w"), written
// into real report panes. The first byte chooses the handler; a few inputs
// run twice on the same panes, as answers that follow each other. No input
// may crash the client or read outside a text.
#include "NullEnds.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "reports/ReportPanes.h"
#include "reports/ReportPanesTarget.h"
#include "reports/StatisticsReports.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    const QString body = kv::decodeCp1250(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));

    kvfuzz::NullPanesPort port;
    kv::ReportPanes panes(port);
    kvfuzz::NullSink sink;
    kv::ReportPanesTarget target(panes, sink);
    kv::Globals g;
    g.session.UserName = QStringLiteral("Ana");
    kv::ManualClock clock;
    clock.setNow(QDateTime(QDate(2016, 2, 29), QTime(12, 0)));
    kv::StatisticsReports r(target, g, clock);
    const int runs = control & 0x80 ? 2 : 1;
    for (int run = 0; run < runs; ++run) {
        switch (control % 14) {
        case 0: r.ShowGameStatistics(body); break;
        case 1: r.ShowBulaStatistics(body); break;
        case 2: r.HandleLastLoggedOut(body); break;
        case 3: r.ShowPlayerStatistics(body); break;
        case 4: r.ShowInterruptedAndComplainedGames(body); break;
        case 5: r.ShowDuelScore(body); break;
        case 6: r.ShowClubStatistics(body); break;
        case 7: r.ShowServerInfoAfterGame(kv::Left(body, 1), kv::Mid(body, 2)); break;
        case 8: r.ShowCreditDebts(body); break;
        case 9: r.ShowCreditGifts(body); break;
        case 10: r.ShowFriendsTable(body); break;
        case 11: r.ShowFriendsGames(body); break;
        case 12: r.Combo1_Click(body); break;
        default:
            // A chart, then the year picked from whatever the answer left.
            r.ShowGameStatistics(body);
            r.Combo1_Click(panes.chart().years.value(0));
            break;
        }
    }
    return 0;
}
