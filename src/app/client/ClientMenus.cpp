#include "app/client/ClientMenus.h"

#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "lobby/ui/AboutBox.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "lobby/ui/OptionsDialog.h"
#include "session/Settings.h"
#include "shell/OptionsDialogModel.h"

#include <QAction>
#include <QMenu>

namespace kv {

ClientMenus::ClientMenus(Client& client)
    : ownQuery([this] { return monotonic_.elapsed(); }),
      playerQuery([this] { return monotonic_.elapsed(); }),
      client_(client)
{
    monotonic_.start();
}

ClientMenus::~ClientMenus()
{
    delete options_.data();
    delete about_.data();
}

LobbyMenuActions& ClientMenus::lobbyActions()
{
    if (!lobbyActions_) {
        lobbyActions_ = std::make_unique<LobbyMenuActions>(client_.g, client_.clubView.club().s, client_.F9(),
                                                           client_.lobby().model(), client_.menus.frmMenu,
                                                           client_.settings(), client_.server.connection());
        lobbyActions_->hooks.ShowOptions = [this] { showOptions(); };
    }
    return *lobbyActions_;
}

void ClientMenus::wireLobby(F9& window)
{
    LobbyMenus& menus = window.menus();
    auto on = [&window](QAction* action, std::function<void()> f) {
        if (action)
            QObject::connect(action, &QAction::triggered, &window, std::move(f));
    };
    on(menus.mnZauzetost(), [this, &window] {
        lobbyActions().mnZauzetost_Click();
        window.render();
    });
    on(menus.mnUputstva(), [this, &window] {
        lobbyActions().mnUputstva_Click();
        window.render();
    });
    for (QAction* a : menus.menu(LobbyMenu::Zevak1)->actions())
        if (a->text() == QStringLiteral("Opcije..."))
            on(a, [this] { lobbyActions().mnIzborTabli_Click(); });
    for (QAction* a : menus.menu(LobbyMenu::Meni10)->actions())
        if (a->text() == QStringLiteral("O programu..."))
            on(a, [this, &window] { showAbout(&window); });
}

void ClientMenus::showOptions()
{
    if (options_)
        return;
    F9* lobby = client_.lobby().existingWindow();
    const SessionGlobals& s = client_.g.session;
    const ClubState& club = client_.clubView.club().s;
    optionsModel_ = std::make_unique<OptionsDialogModel>(
        OptionsValues{s.CreditChoice, s.MessageGender, club.SelfRating, client_.g.settings.Notifications,
                      s.PlayWithCategories},
        s.MyStatus, club.MyCategory,
        OptionsDialogModel::Effects{
            [this](const QString& key, const QString& value) {
                client_.settings().WriteIniValue(QStringLiteral("Pref"), key, value);
            },
            [this](const QString& request) { client_.server.connection().SaljiS(request); }});
    auto* dialog = new OptionsDialog(client_.g, client_.frmMenuPictures(), *optionsModel_);
    dialog->setOwner(lobby);
    dialog->applied = [this](const OptionsValues& v) {
        SessionGlobals& s = client_.g.session;
        s.CreditChoice = v.CreditChoice;
        s.MessageGender = v.MessageGender;
        s.PlayWithCategories = v.PlayWithCategories;
        client_.clubView.club().s.SelfRating = v.SelfRating;
        client_.g.settings.Notifications = v.Notifications;
    };
    dialog->closed = [this, lobby] {
        if (lobby)
            lobby->setEnabled(true);
        options_->deleteLater();
    };
    options_ = dialog;
    dialog->show();
    if (lobby)
        lobby->setEnabled(false);
}

void ClientMenus::showAbout(QWidget* owner)
{
    if (about_)
        return;
    auto* box = new AboutBox(client_.g, client_.frmMenuPictures(), client_.lobby().WebSiteAddress());
    box->setOwner(owner);
    box->openUrl = [this](const QString& url) { client_.lobby().OpenUrl(url); };
    box->closed = [this] { about_->deleteLater(); };
    about_ = box;
    box->show();
}

}  // namespace kv
