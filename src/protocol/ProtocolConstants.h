#pragma once
// The fixed values of the club protocol that are our own choice, kept in one
// place. Values that every client must share are compile-time constants; the
// ones that act as keys, and those the club's server decides, are settings in
// [Pref] of Pref.ini with these values as defaults (see ProtocolKeys and its
// loader).
#include <QString>
#include <array>
#include <cstdint>

namespace kv {

// Deck scrambler: the shift is S = kDeckShift + (K * 7) mod 11, so S lies in
// kDeckShift..kDeckShift + 10; every scrambled card code (48..79, K 1..20,
// positions 1..32) must stay within 1..254, hence 0 <= kDeckShift <= 140.
// The three clients of a table must scramble alike, so it is no setting.
inline constexpr int kDeckShift = 5;
static_assert(kDeckShift >= 0 && kDeckShift <= 140);

// Defaults of the values the club's server decides (settings below).
inline constexpr int kDefaultCheckCharModulus = 90;
inline constexpr int kDefaultCheckCharAddend = 33;
// The record-sum addend of the pending game record file; the practice server
// checks with this default.
inline constexpr int kDefaultRecordSumAddend = 271828;
// The nine-digit sum field of the pending record file holds the addend and
// the codes of a record well beyond any real one's length.
inline constexpr int kMaxRecordSumAddend = 99999999;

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

// The keys of the client's own scramblers. Each must satisfy the condition in
// its comment; a setting that does not is ignored in favour of the default.
struct ProtocolKeys {
    // Stored password: group = code + PasswordOffset - PasswordStep * i. Every
    // group of a password of up to 10 characters with codes 0..255 must stay
    // within 000..999. Settings "PasswordOffset", "PasswordStep".
    int PasswordOffset = 137;
    int PasswordStep = 7;

    // Check character of the login and registration requests, as the club's
    // server checks it: the code appended is CheckCharAddend + (sum of codes
    // mod CheckCharModulus, 0 taken as 1). Every such code must stay within
    // 1..254 (never Chr(0), never the message end Chr(255)); 33 + 1..89 gives
    // the printable range 34..122. Settings "CheckCharModulus" and
    // "CheckCharAddend", taken or rejected as a pair.
    int CheckCharModulus = kDefaultCheckCharModulus;
    int CheckCharAddend = kDefaultCheckCharAddend;

    // Added to the sum of the character codes of the pending game record
    // (Part.dat), as the club's server adds it when it checks the sum;
    // 0..kMaxRecordSumAddend. Setting "RecordSumAddend".
    int RecordSumAddend = kDefaultRecordSumAddend;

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
inline constexpr char kKeyCheckCharModulus[] = "CheckCharModulus";
inline constexpr char kKeyCheckCharAddend[] = "CheckCharAddend";
inline constexpr char kKeyRecordSumAddend[] = "RecordSumAddend";
inline constexpr char kKeyMachineIdOffset[] = "MachineIdOffset";
inline constexpr char kKeyMachineIdOrder[] = "MachineIdOrder";

// Whether a pair of password keys keeps every group within 000..999.
bool ValidPasswordKeys(int offset, int step);
// Whether a check character pair keeps every appended code within 1..254.
bool ValidCheckCharKeys(long long modulus, long long addend);

// The keys as text values, as they read from the settings file (empty when
// missing).
struct ProtocolKeyTexts {
    QString PasswordOffset, PasswordStep;
    QString MachineIdOffset, MachineIdOrder;
    QString CheckCharModulus, CheckCharAddend;
    QString RecordSumAddend;
};

// A missing or malformed value (not a whole number, out of its range, not a
// permutation) takes its default. A pair (password keys, check character) is
// taken or rejected as a whole; one value of a pair alone pairs with the
// other's default. The settings file is read by LoadProtocolKeys
// (session/ProtocolSettings.h).
ProtocolKeys ProtocolKeysFromValues(const ProtocolKeyTexts& texts);

}  // namespace kv
