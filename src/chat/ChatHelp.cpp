// The command help of the chat: short at the table, the full list in the
// lobby's info pane.
#include "chat/LobbyCommands.h"

namespace kv {

namespace {

// Appends one line for the lobby's info pane, which is the last field, 2. The caller picks colour,
// bold and point size, and italic is always off.
void helpLine(ChatOutcome& out, const QString& text, int colour, bool bold, int size)
{
    out.lines << ChatEchoLine{text, colour, false, bold, size, 2};
}

}  // namespace

// Builds the help as a ChatOutcome and writes nothing itself; the caller's view carries the lines
// out, so the same result serves both chats.
ChatOutcome PisiUputstvo(bool fromTableChat)
{
    ChatOutcome out;
    // From the table chat the help is ten plain, unbolded table lines, with the notes repeated at
    // the end instead of in a separate section.
    if (fromTableChat) {
        for (const char* line : {
                 "/KorisIme/tekst... - slanje OffLine poruke igraču",
                 "!KorisIme!tekst... - slanje OnLine poruke igraču",
                 "/Admin/tekst... - slanje poruke Adminu (koristite F7)",
                 "KI/KorisničkoIme/tekst ocene... - komentarisanje igrača",
                 "BR/broj_ruke/ - brisanje reklamirane ruke ",
                 "DB/broj/ - dodavanje bula svim igračima, SB/broj/ - skidanje bula ",
                 "Napomene:",
                 "Kucajte '   ' (dva blanka) za ispis '/'",
                 "Kucajte 'a.' za ispis teksta '/Admin/'",
                 "Komande možete kucati i velikim i malim slovima",
             })
            out.tableLine(QString::fromUtf8(line), false);
        // Returning here leaves openInfoPanel false, so asking for help at the table never opens
        // or clears the lobby's info pane.
        return out;
    }
    // When spacer is true, a small 6-point blank line follows the entry's descriptions, which
    // splits the commands into groups.
    struct Entry {
        const char* command;
        QList<const char*> description;
        bool spacer;
    };
    // Being static, the list is built once, on the first lobby help request. The entries print in
    // the order they are listed here, and an entry may have more than one description line.
    static const QList<Entry> entries = {
        {"/Admin/tekst...        - slanje poruke Adminu",
         {"Admin (domaćin Kluba) će Vam odgovoriti u što kraćem roku. Koristite F7 za ispis teksta /Admin/"}, false},
        {"/KorisničkoIme/tekst... - slanje poruke OffLine igraču.",
         {"Poruka će biti poslata igraču kada ovaj dođe u Klub."}, false},
        {"ST/KorisničkoIme/", {"Statisitka igrača"}, false},
        {"MD/KorisničkoIme1/KorisničkoIme2/", {"Međusobni dueli dva igrača"}, false},
        {"PP/KorisničkoIme/", {"Datum i vreme poslednje prijave igrača", "Drugi nik igrača"}, false},
        {"SP/KorisničkoIme/", {"Status sledeće partije. Da li bi partija sa igračem bila za Ligu ili Kup"}, true},
        {"ML/KorisničkoIme/", {"Partije igrača u Mesečnoj ligi"}, false},
        {"NL/KorisničkoIme/", {"Partije igrača u Nedeljnoj ligi"}, false},
        {"KU/KorisničkoIme/", {"Partije igrača u Kupu"}, false},
        {"TM/mmgg/", {"Konačna tabela Mesečne lige za mm(mesec) i gg(godinu)"}, false},
        {"TN/rbl/", {"Konačna tabela Nedeljne lige za rbl(redni broj lige)"}, false},
        {"TK/mmgg/", {"Konačna tabela Kupa za mm(mesec) i gg(godinu)"}, true},
        {"KI/KorisničkoIme/tekst ocene...", {"Komentar o igraču. Vidite ga kada gledate Statistiku igrača"}, false},
        {"PI/KorisničkoIme/", {"Postavljanje igrača na 'Ignore' listu"}, false},
        {"SI/KorisničkoIme/", {"Skidanje igrača iz 'Ignore' liste"}, false},
        {"VI//", {"Vidi svoju 'Ignore' listu"}, true},
        {"BP/KorisničkoIme/", {"Brisanje igrača sa liste prijatelja"}, false},
        {"VP/KorisničkoIme/", {"Vidi prijatelje drugih igrača"}, true},
        {"PRP/KorisničkoIme/", {"Prekinute partije igrača"}, false},
        {"RPR/BrojPartije/", {"Reklamiranje prekinute partije"}, true},
    };
    // The view opens and clears the info pane before writing, so each request replaces the earlier
    // help instead of appending to it.
    out.openInfoPanel = true;
    // A bold 12-point heading in colour 3, then a 6-point blank line.
    helpLine(out, QStringLiteral("Komande:"), 3, true, 12);
    helpLine(out, QStringLiteral(" "), 2, false, 6);
    for (const Entry& e : entries) {
        // Each command is bold, 10-point, colour 3, and its description lines below it are plain
        // colour 2, so the commands stand out from the text that explains them.
        helpLine(out, QString::fromUtf8(e.command), 3, true, 10);
        for (const char* d : e.description)
            helpLine(out, QString::fromUtf8(d), 2, false, 10);
        if (e.spacer)
            helpLine(out, QStringLiteral(" "), 2, false, 6);
    }
    // The closing line and the notes heading are bold colour 3, like the commands.
    helpLine(out, QStringLiteral("U ostalim slučajevima šaljite poruku OnLine igraču ili svim igračima..."), 3, true, 10);
    helpLine(out, QStringLiteral("Napomene:"), 3, true, 10);
    // These notes are bold colour 2, while the same three notes at the table are plain table
    // lines.
    for (const char* note : {"Kucajte '   ' (dva blanka) za ispis '/'", "Kucajte 'a.' za ispis teksta '/Admin/'",
                             "Komande možete kucati i velikim i malim slovima"})
        helpLine(out, QString::fromUtf8(note), 2, true, 10);
    return out;
}

}  // namespace kv
