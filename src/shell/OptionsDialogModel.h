#pragma once
// The options dialog (`Form6`) without its window: the member's options code
// of six characters (credit choice, message gender, self rating, the two
// notice switches, the player categories), the controls that change it, the
// OK rule and what applying it writes and sends.
//
// The code is normalised when the dialog opens: each setting is brought to
// its range (an unknown or missing value takes "0"), so a short or damaged
// stored code cannot light OK up by itself; OK is usable exactly when the
// working code differs from the loaded one.
#include "state/ControlList.h"

#include <QString>
#include <array>
#include <functional>

namespace kv {

// The five settings the dialog edits, as the client keeps them.
struct OptionsValues {
    QString CreditChoice;        // "0".."5" (3..5: only with friends)
    QString MessageGender;       // "0" male, "1" female
    QString SelfRating;          // "0".."4"
    QString Notifications;       // two digits, each "0" or "1"
    QString PlayWithCategories;  // "0".."2"
};

class OptionsDialogModel {
public:
    struct Effects {
        std::function<void(const QString& key, const QString& value)> WriteIniValue;  // section "Pref"
        std::function<void(const QString& request)> SaljiS;
    };

    OptionsDialogModel(const OptionsValues& stored, int myStatus, const QString& myCategory, Effects effects);

    // The code each setting brought to its range: six characters always.
    static QString normalisedCode(const OptionsValues& v);

    QString loadedCode() const { return text(loaded_); }
    QString workingCode() const { return text(working_); }

    // What the dialog shows: the working code's digits, the loaded code's
    // (OK follows their difference), the status line and the locks.
    ControlList controls();

    // The controls' values, read from the working code.
    int creditIndex() const;   // Option1: 0 "Sve jedno mi je", 1 "Bez kredita", 2 "Samo u kredit"
    bool friendsOnly() const;  // Check1
    int gender() const;        // Option2
    int rating() const;        // Ocena
    bool notice(int i) const;  // Check2(0) arrivals, Check2(1) results
    int category() const;      // Kateg

    // Which controls can be used.
    bool creditEnabled() const { return !applied_ && creditUnlocked_; }
    bool choicesEnabled() const { return !applied_; }
    bool categoryEnabled(int i) const { return !applied_ && (i == 0 || categoriesUnlocked_); }
    bool okEnabled() const { return !applied_ && working_ != loaded_; }
    bool applied() const { return applied_; }
    const QString& status() const { return status_; }

    // The click handlers; a locked control ignores the click.
    void setCreditIndex(int i);
    void setFriendsOnly(bool on);
    void setGender(int i);
    void setRating(int i);
    void setNotice(int i, bool on);
    void setCategory(int i);

    // OK: writes the settings and, when the server's part changed, sends
    // "p" + credit + gender + rating + categories. Returns the applied values,
    // which the caller copies into its globals; nothing when OK is not usable.
    bool ok(OptionsValues* applied);
    // The server's confirmation "Aq".
    void optionsStored();

    static QString storedText() { return QStringLiteral("Vaš izbor je zapamćen! Pritisnite 'Izlaz'"); }

private:
    // The six digits of an options code.
    using Code = std::array<int, 6>;
    static Code digits(const QString& code);
    static QString text(const Code& code);
    void setDigit(int index, int value);

    Effects fx_;
    Code loaded_;
    Code working_;
    bool creditUnlocked_;
    bool categoriesUnlocked_;
    bool applied_ = false;
    QString status_ = QStringLiteral("Posle izbora pritisnite 'OK'");
};

}  // namespace kv
