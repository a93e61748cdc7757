#pragma once
// Every key of the settings file, named once. The sections: "Pref" holds the
// user's settings, "PrefC" the window positions (in twips, written as a
// number's text with a leading blank when not negative).
#include <QString>

namespace kv {

struct SettingKey {
    const char* section;
    const char* key;
};

namespace keys {

inline constexpr const char* Pref = "Pref";
inline constexpr const char* PrefC = "PrefC";

// Window positions.
inline constexpr SettingKey Top1{PrefC, "Top1"};    // start window
inline constexpr SettingKey Left1{PrefC, "Left1"};
inline constexpr SettingKey Top2{PrefC, "Top2"};    // lobby window, written at the orderly exit
inline constexpr SettingKey Left2{PrefC, "Left2"};
inline constexpr SettingKey Top3{PrefC, "Top3"};    // lobby window, written on a return from the table
inline constexpr SettingKey Left3{PrefC, "Left3"};

// Account.
inline constexpr SettingKey KorIme{Pref, "KorIme"};    // user name
inline constexpr SettingKey Lozinka{Pref, "Lozinka"};  // remembered password, scrambled; "" none

// Lobby proposals.
inline constexpr SettingKey BuleK{Pref, "BuleK"};    // bule offered
inline constexpr SettingKey RefeiK{Pref, "RefeiK"};  // refe offered

// Table.
inline constexpr SettingKey VidiKarte{Pref, "VidiKarte"};  // "0" show cards when not following
inline constexpr SettingKey Uput{Pref, "Uput"};            // "1" tips hidden, "3" shown
inline constexpr SettingKey Karte{Pref, "Karte"};          // "0" standard deck, "1" Hungarian
inline constexpr SettingKey SortK{Pref, "SortK"};          // "0" low to high, "1" high to low
inline constexpr SettingKey RezultatiPartija{Pref, "RezultatiPartija"};  // "0" all, "1" leagues, "2" none
inline constexpr SettingKey Zvuk{Pref, "Zvuk"};            // "1" sound on, "3" off; missing = "1"
inline constexpr SettingKey Slike{Pref, "Slike"};          // "1" no player photos
inline constexpr SettingKey RasiriK{Pref, "RasiriK"};      // "0" compact hand, else spread
inline constexpr SettingKey Notifikacija{Pref, "Notifikacija"};  // two digits, else "00"
inline constexpr SettingKey IzborKredit1{Pref, "IzborKredit1"};
inline constexpr SettingKey Pol{Pref, "Pol"};
inline constexpr SettingKey IgramSa{Pref, "IgramSa"};
inline constexpr SettingKey Poruke{Pref, "Poruke"};        // "1" server lines in their own window
inline constexpr SettingKey Smiley{Pref, "Smiley"};        // "1" smileys forbidden

// League sign-ups: the key carries the user's name.
inline QString IgraLigaKey(const QString& userName) { return QStringLiteral("IgraLiga") + userName; }
inline QString IgraVLigaKey(const QString& userName) { return QStringLiteral("IgraVLiga") + userName; }

// Addresses of the club's web site: configuration, with the defaults below.
inline constexpr SettingKey WebSite{Pref, "WebSite"};
inline constexpr SettingKey ShareUrl{Pref, "ShareUrl"};  // "%1" stands for the site's address
inline constexpr const char* kDefaultWebSite = "https://www.kvirol.example";
inline constexpr const char* kDefaultShareUrl = "https://www.kvirol.example/podeli?adresa=%1";

}  // namespace keys
}  // namespace kv
