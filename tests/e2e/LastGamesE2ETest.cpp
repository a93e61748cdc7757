// The member's last ten games, as the server's member service "X" sends
// them, in the lobby's info pane: the title in the pane's own font, the
// table in the fixed-width font its columns are laid out for.
#include "app/client/Client.h"
#include "app/client/ClientReports.h"
#include "PracticeClubFixture.h"
#include "platform/Text.h"
#include "platform/ui/FontFamilies.h"
#include "protocol/Codecs.h"
#include "reports/ui/ReportPanesView.h"

#include <QTextBlock>
#include <QTextEdit>
#include <string>

namespace {

class LastGamesE2ETest : public kvtest::PracticeClubFixture {
protected:
    void SetUp() override { startServer({"Ana"}); }
};

// The font family of the pane's first line that starts with `text`; empty
// when no line does.
std::string familyOfLine(const QTextEdit& pane, const QString& text)
{
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(text))
            return b.begin().fragment().charFormat().fontFamilies().toStringList().value(0).toStdString();
    return {};
}

TEST_F(LastGamesE2ETest, TheTableOfTheLastTenGamesIsInTheFixedWidthFont)
{
    kvtest::ScratchDir dir;
    auto ana = loginMember(QStringLiteral("Ana"), dir);
    ASSERT_TRUE(kvtest::waitUntil([&] { return ana->F9().Grid1.find(QStringLiteral("Ana")) >= 0; })) << trace();

    const QString record = kv::padRight(QStringLiteral("Ana"), 10) + kv::padRight(QStringLiteral("Bora"), 10)
                           + kv::padRight(QStringLiteral("Ceca"), 10) + kv::EncodeInt16(40) + kv::EncodeInt16(-20)
                           + kv::EncodeInt16(-20) + kv::PackDigitPairs(QStringLiteral("0100"));
    ASSERT_TRUE(server->sendTo(QStringLiteral("Ana"), QString(kv::Chr(204)) + QStringLiteral("X") + record));

    QTextEdit* info = ana->reports().panesView()->infoPane();
    ASSERT_TRUE(kvtest::waitUntil([&] { return info->isVisible() && info->toPlainText().contains(QStringLiteral("Ceca")); }))
        << trace();
    const std::string fixed = kv::DisplayFontFamily(QStringLiteral("Courier New")).toStdString();
    EXPECT_EQ(familyOfLine(*info, QStringLiteral("1. Igrač   2. Igrač")), fixed);
    EXPECT_EQ(familyOfLine(*info, QString(58, QLatin1Char('-'))), fixed);
    EXPECT_EQ(familyOfLine(*info, QStringLiteral("Ana        Bora       Ceca")), fixed);
    EXPECT_EQ(familyOfLine(*info, QStringLiteral("\t\tPoslednjih 10 završenih partija")),
              kv::DisplayFontFamily(QStringLiteral("Arial")).toStdString());
}

}  // namespace
