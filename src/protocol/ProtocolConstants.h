#pragma once
// The fixed values of the club protocol that are our own choice, kept in one
// place. Values shared with the game server are compile-time constants; the
// ones that act as keys are settings in [Pref] of Pref.ini with these values
// as defaults (see ProtocolKeys and its loader).
#include <QString>
#include <array>
#include <cstdint>

namespace kv {

// Check character of the login and registration requests. The code appended
// is addend + (sum of codes mod modulus, 0 taken as 1); it must stay within
// 1..254 (never the message end Chr(255), never Chr(0)). 33 + 1..89 gives the
// printable ASCII range 34..122. Shared with the game server.
inline constexpr int kCheckCharModulus = 90;
inline constexpr int kCheckCharAddend = 33;
static_assert(kCheckCharAddend + 1 >= 1 && kCheckCharAddend + kCheckCharModulus - 1 <= 254);

// The client's version as the login and registration requests carry it.
inline constexpr char kClientVersion[] = "59";

// The 8-digit field at the end of the login's packed block: exactly eight
// decimal digits; the server reads nothing from it.
inline constexpr char kLoginReservedDigits[] = "00000000";

// Zero-run packing: a run character carries 1..47 zeros, so it always stays
// below the code of "0" (48) and is told apart from the text.
inline constexpr int kZeroRunMax = 47;

// The deck scrambler's key ScrambleKey has a code K of 1..20.
inline constexpr int kScrambleKeyMin = 1;
inline constexpr int kScrambleKeyMax = 20;

// Added to the byte sum of a game record kept in Part.dat; the club's server
// adds the same when it checks the sum. Shared with the practice server.
inline constexpr int kPartDatSumAddend = 7193;

// The keys of the client's own scramblers. Each must satisfy the condition in
// its comment; a setting that does not is ignored in favour of the default.
struct ProtocolKeys {
    // Stored password: group = code + PasswordOffset - PasswordStep * i. Every
    // group of a password of up to 10 characters with codes 0..255 must stay
    // within 000..999. Settings "PasswordOffset", "PasswordStep".
    int PasswordOffset = 137;
    int PasswordStep = 7;

    // Deck scrambler: the shift is S = DeckShift + (K * 7) mod 11, so S lies in
    // DeckShift..DeckShift + 10; every scrambled card code (48..79, K 1..20,
    // positions 1..32) must stay within 1..254, hence 0 <= DeckShift <= 140.
    // Setting "DeckShift". All clients of a table must use the same value.
    int DeckShift = 5;

    // Machine identifier: added to the absolute volume serial (at most 2^31);
    // the sum must stay within ten digits, hence 0..7852516351.
    // Setting "MachineIdOffset".
    std::int64_t MachineIdOffset = 1357924680;

    // Machine identifier: final digit k is digit MachineIdOrder[k] (0-based)
    // of the ten-digit value; a permutation of 0..9, written in the setting
    // as ten digits ("MachineIdOrder").
    std::array<int, 10> MachineIdOrder = {7, 2, 9, 4, 0, 5, 8, 1, 6, 3};
};

// Setting names, all in section [Pref].
inline constexpr char kKeyPasswordOffset[] = "PasswordOffset";
inline constexpr char kKeyPasswordStep[] = "PasswordStep";
inline constexpr char kKeyDeckShift[] = "DeckShift";
inline constexpr char kKeyMachineIdOffset[] = "MachineIdOffset";
inline constexpr char kKeyMachineIdOrder[] = "MachineIdOrder";

// Whether a pair of password keys keeps every group within 000..999.
bool ValidPasswordKeys(int offset, int step);

// The keys given as text values, as they read from the settings file; a
// missing or malformed value (not a whole number, out of its range, not a
// permutation) takes its default. The password pair is taken or rejected as a
// whole. The settings file is read by LoadProtocolKeys (session/ProtocolSettings.h).
ProtocolKeys ProtocolKeysFromValues(const QString& passwordOffset, const QString& passwordStep,
                                    const QString& deckShift, const QString& machineIdOffset,
                                    const QString& machineIdOrder);

}  // namespace kv
