#pragma once
// The about box `frmAbout`: the product's name and version, the club's web
// address (a click opens it and leaves the box open), the Android version's
// picture and "Izlaz", as plain push buttons on the dialog frame. The design's system-information button
// has no counterpart on this platform and stays hidden.
#include "lobby/ui/LobbyDialogClient.h"
#include "session/ui/SmallDialog.h"

#include <array>

class QPushButton;

namespace kv {

class AboutBox : public SmallDialog {
    Q_OBJECT
public:
    static constexpr int kVersion = 59;

    // "Izlaz" tells `client` the box closed; a click on the web address
    // asks it to open the address.
    AboutBox(Globals& g, const SkinPictures& pictures, const QString& webSite, LobbyDialogClient& client,
             QWidget* parent = nullptr);

    void render() override {}

    QLabel* lblVer() const { return lblVer_; }
    // The years, the author's name and address, the Android line and the
    // warning against misuse.
    QLabel* Label3() const { return label3_; }
    QLabel* Label4(int i) const { return label4_[size_t(i - 1)]; }
    QLabel* Label5() const { return label5_; }
    QLabel* lblDisclaimer() const { return lblDisclaimer_; }
    QLabel* Label1() const { return label1_; }
    // The picture beside "Verzija za Android:" (Android.png, 200 × 200).
    QLabel* Image1() const { return image1_; }
    QPushButton* CmdOK() const { return cmdOK_; }
    QPushButton* CmdSysInfo() const { return cmdSysInfo_; }

protected:
    void okReleased() override {}
    void exitReleased() override {}
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString webSite_;
    LobbyDialogClient& client_;
    QLabel* lblVer_;
    QLabel* label3_;
    std::array<QLabel*, 2> label4_{};
    QLabel* label5_;
    QLabel* lblDisclaimer_;
    QLabel* label1_;
    QLabel* image1_;
    QPushButton* cmdOK_;
    QPushButton* cmdSysInfo_;
};

}  // namespace kv
