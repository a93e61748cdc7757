// Random lines through the chat tokenizer and both command dispatchers. No
// line may crash or hang the client, and every address found is http(s).
#include "chat/ChatText.h"
#include "chat/ChatTokenizer.h"
#include "chat/TableCommands.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Static, so it is created once and lives for the whole fuzzing process.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input is skipped because the first byte is always taken as the control byte.
    if (size == 0)
        return 0;
    // Its bits choose the options below: bits 0 and 1 for the table tokenizer, bits 2–4 and
    // control % 9 for the lobby tokenizer, and the top three bits pick a caption, (control >> 5) %
    // 5, so 7 gives index 2.
    const std::uint8_t control = data[0];
    const QString line = kv::decodeCp1250(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));

    const std::array<QString, 4> players = {QString(), QStringLiteral("Pera"), QStringLiteral("Mika"), QString()};
    // Calling abort makes libFuzzer record the input as a crash.
    for (const kv::ChatRun& r : kv::TokenizeTableLine(line, control & 1, QStringLiteral("Pera"), players, 1.0, control & 2))
        if (r.kind == kv::ChatRun::Kind::Link && !r.url.startsWith(QStringLiteral("http")))
            std::abort();
    // The result is discarded; only a crash or a hang counts.
    kv::TokenizeLobbyLine(line, control % 9, control & 4, control & 8, 12, control & 16);

    kv::LobbyChatContext lobby;
    lobby.userName = QStringLiteral("Pera");
    const char* captions[] = {"Slanje poruke svim igračima", "Slanje poruke igraču:   Mika",
                              "Slanje poruke igračima:   Mika, Zika", "Slanje odložene poruke igraču:   Mika", ""};
    const QString caption = QString::fromUtf8(captions[(control >> 5) % 5]);
    const QString mika = QStringLiteral("Mika"), zika = QStringLiteral("Zika");
    lobby.tableWindowVisible = control & 32;
    lobby.tableInputText = line;
    lobby.now = QTime(12, 0);
    const QString cleaned = kv::CleanTypedText(line.trimmed());
    // Every line that the lobby dispatcher would send is checked for the character Chr(255).
    for (const QString& sent : kv::DispatchLobbyLine(line, cleaned, lobby, {caption, mika, zika, mika}).saljiS)
        if (sent.contains(kv::Chr(255)))
            std::abort();

    kv::TableChatContext table;
    table.lobby = lobby;
    // Always 1, 2 or 3.
    table.mySeat = 1 + control % 3;
    table.isSpectating = control & 64;
    table.currentGameId = QStringLiteral("000001");
    table.seatBule = {0, int(control), -int(control), 7};
    table.scoreSheet = line.left(9);
    QString text = line;
    kv::TableInputChanged(text, table);
    const kv::ChatOutcome out = kv::DispatchTableLine(line, table);
    for (const QString& sent : out.saljiS + out.salji)
        if (sent.contains(kv::Chr(255)))
            std::abort();
    return 0;
}
