/*
 * Connects the lobby window's menus and list popups to a `LobbyMenuActions` built on first use,
 * and owns the options, payment and about dialogs that those actions open. The dialogs are held
 * through `QPointer`, so a dialog deleted elsewhere (for example by `deleteLater` after it closes)
 * reads as null, while the models they draw are kept in `unique_ptr`s that are replaced each time
 * a dialog is loaded. The options and payment dialogs disable the lobby window while they are
 * open, and their close callbacks enable it again. A response-time query is sent to the server
 * only when its query object allows it.
 */
#include "app/client/ClientMenus.h"

#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "engine/TableEngine.h"
#include "lobby/ui/AboutBox.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListPopups.h"
#include "lobby/ui/LobbyMenus.h"
#include "lobby/ui/OptionsDialog.h"
#include "platform/Text.h"
#include "session/Settings.h"
#include "shell/OptionsDialogModel.h"
#include "table/TableMenus.h"

#include <QAction>
#include <QMenu>

namespace kv {

ClientMenus::ClientMenus(Client& client)
    : ownQuery(client.clubView.club().OwnQuery), playerQuery(client.clubView.club().PlayerQuery), client_(client)
{
}

ClientMenus::~ClientMenus()
{
    // Deletes only the dialogs that are still alive: `data()` is null for any dialog already
    // destroyed, and deleting null does nothing.
    delete options_.data();
    delete payment_.data();
    delete about_.data();
}

void ClientMenus::askResponseTime(ResponseTimeQuery& query, const QString& request)
{
    // When `ask` refuses, nothing is sent, and the table chat shows a line asking the user to
    // wait.
    if (query.ask(client_.tableWindowInView()))
        client_.server.connection().SaljiS(request);
    else
        client_.tableEngine().view().AddTableChatLine(QStringLiteral("Sačekajte odgovor!"), false);
}

LobbyMenuActions& ClientMenus::lobbyActions()
{
    // Built on first use. `LobbyMenuPort` is a private base, so the upcast to it can only be
    // written inside this class.
    if (!lobbyActions_)
        lobbyActions_ = std::make_unique<LobbyMenuActions>(client_.g, client_.clubView.club().s, client_.F9(),
                                                           client_.lobby().model(), client_.menus.frmMenu,
                                                           client_.settings(), client_.server.connection(),
                                                           static_cast<LobbyMenuPort&>(*this));
    return *lobbyActions_;
}

// The own query is `Chr(3)` followed by '0'. The player query below uses '1' followed by the
// selected player's name.
void ClientMenus::OwnResponseQuery() { askResponseTime(ownQuery, QString(Chr(3)) + QLatin1Char('0')); }

void ClientMenus::PlayerResponseQuery()
{
    askResponseTime(playerQuery, QString(Chr(3)) + QLatin1Char('1') + client_.g.lobby.SelectedPlayer);
}

void ClientMenus::PregledPartijaIzIgre() { client_.PregledPartijaIzIgre(); }
bool ClientMenus::OpenUrl(const QString& url) { return client_.lobby().OpenUrl(url); }
QString ClientMenus::WebSite() const { return client_.lobby().WebSiteAddress(); }

void ClientMenus::wireLobby(F9& window)
{
    LobbyMenus& menus = window.menus();
    // A null action is skipped, so an item missing from the menus simply stays unwired. Using the
    // window as the context object ends each connection when the window is destroyed.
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
    // "Opcije..." is found by its caption in the `Zevak1` menu. If that caption changes, the item
    // stays unwired. Unlike the other items, it does not redraw the window after firing.
    for (QAction* a : menus.menu(LobbyMenu::Zevak1)->actions())
        if (a->text() == QStringLiteral("Opcije..."))
            on(a, [this] { lobbyActions().mnIzborTabli_Click(); });
    on(menus.mnZvuk(), [this, &window] {
        lobbyActions().mnZvuk_Click();
        window.render();
    });
    on(menus.mnPregledPartija(), [this] { lobbyActions().mnPregledPartija_Click(); });
    wireHelp(window);
    wireListPopups(window);
}

void ClientMenus::wireHelp(F9& window)
{
    // The help pages of the club's web site, each opened in the browser.
    for (QAction* a : window.menus().menu(LobbyMenu::Meni10)->actions()) {
        // The about item is matched by caption. Each item that has a submenu has its entries
        // matched against `kHelpPages` by caption, and every matching page opens its path.
        if (a->text() == QStringLiteral("O programu..."))
            QObject::connect(a, &QAction::triggered, &window, [this, &window] { showAbout(&window); });
        if (!a->menu())
            continue;
        for (QAction* page : a->menu()->actions())
            for (const HelpPage& help : kHelpPages)
                if (page->text() == QString::fromUtf8(help.caption))
                    QObject::connect(page, &QAction::triggered, &window, [this, p = QLatin1String(help.path)] {
                        lobbyActions().openHelpPage(p);
                    });
    }
}

void ClientMenus::wireListPopups(F9& window)
{
    LobbyListPopups& popups = window.listPopups();
    const FrmMenuModel& m = client_.menus.frmMenu;
    using Click = void (LobbyMenuActions::*)();
    // Pairs each popup item's state with the action method it triggers. An item for which the
    // popups have no action is left unconnected.
    const std::pair<const MenuItemState*, Click> items[] = {
        {&m.MStat, &LobbyMenuActions::MStat_Click},
        {&m.MVrOdziva, &LobbyMenuActions::MVrOdziva_Click},
        {&m.MPrekPart, &LobbyMenuActions::MPrekPart_Click},
        {&m.MPreosKred, &LobbyMenuActions::MPreosKred_Click},
        {&m.MIzvUplata, &LobbyMenuActions::MIzvUplata_Click},
        {&m.mnPozajmljeniK, &LobbyMenuActions::mnPozajmljeniK_Click},
        {&m.mnPoklonjeniKrediti, &LobbyMenuActions::mnPoklonjeniKrediti_Click},
        {&m.mnImaLigaKup, &LobbyMenuActions::mnImaLigaKup_Click},
        {&m.MMedjDueli, &LobbyMenuActions::MMedjDueli_Click},
        {&m.MStatIgraca, &LobbyMenuActions::MStatIgraca_Click},
        {&m.mnDrugiNik, &LobbyMenuActions::mnDrugiNik_Click},
        {&m.MOdzivIgraca, &LobbyMenuActions::MOdzivIgraca_Click},
        {&m.mnPozajmica, &LobbyMenuActions::mnPozajmica_Click},
        {&m.mnPrijatelj, &LobbyMenuActions::mnPrijatelj_Click},
        {&m.mnStatusSledeceP, &LobbyMenuActions::mnStatusSledeceP_Click},
        {&m.Grid2_odigrane, &LobbyMenuActions::Grid2_odigrane_Click},
        {&m.Grid2_igraci, &LobbyMenuActions::Grid2_igraci_Click},
        {&m.mnDrNik, &LobbyMenuActions::mnDrNik_Click},
    };
    for (const auto& [item, click] : items)
        if (QAction* a = popups.action(*item))
            QObject::connect(a, &QAction::triggered, &window, [this, &window, click = click] {
                (lobbyActions().*click)();
                window.render();
            });
    // The gift items map by index: `mnPoklon[0]` gives 1 credit, `[1]` gives 5 and `[2]` gives 10.
    // `mnPoklon` must therefore hold no more than three items, or `amounts[i]` runs past the end
    // of the array.
    const int amounts[] = {1, 5, 10};
    for (std::size_t i = 0; i < m.mnPoklon.size(); ++i)
        if (QAction* a = popups.action(m.mnPoklon[i]))
            QObject::connect(a, &QAction::triggered, &window, [this, &window, credits = amounts[i]] {
                lobbyActions().mnPoklon_Click(credits);
                window.render();
            });
}

void ClientMenus::showOptions()
{
    // An options dialog that is already visible is left as it is, and no second one is opened.
    if (options_ && options_->isVisible())
        return;
    // Each opening loads the dialog afresh from the choices in force: a
    // hidden one that a late answer left (its choices locked, its status
    // line asking for "Izlaz") is dropped, before the model it draws goes.
    delete options_.data();
    F9* lobby = client_.lobby().existingWindow();
    OptionsDialog* dialog = loadOptions(lobby);
    dialog->show();
    // The lobby is enabled again in `OptionsClosed`.
    if (lobby)
        lobby->setEnabled(false);
}

OptionsDialog* ClientMenus::loadOptions(QWidget* owner)
{
    const SessionGlobals& s = client_.g.session;
    const ClubState& club = client_.clubView.club().s;
    // Assigning a new model destroys the previous one, so any dialog still drawing the old model
    // must already be gone, as `showOptions` ensures. The values are taken from the session, the
    // club and the settings currently in force.
    optionsModel_ = std::make_unique<OptionsDialogModel>(
        OptionsValues{s.CreditChoice, s.MessageGender, club.SelfRating, client_.g.settings.Notifications,
                      s.PlayWithCategories},
        s.MyStatus, club.MyCategory, static_cast<OptionsEffectsPort&>(*this));
    auto* dialog = new OptionsDialog(client_.g, client_.frmMenuPictures(), *optionsModel_, *this);
    dialog->setOwner(owner);
    options_ = dialog;
    return dialog;
}

void ClientMenus::WriteIniValue(const QString& key, const QString& value)
{
    // Every option key is written under the "Pref" section.
    client_.settings().WriteIniValue(QStringLiteral("Pref"), key, value);
}

void ClientMenus::SaljiS(const QString& request) { client_.server.connection().SaljiS(request); }

// Copies the applied choices back into the globals. `MyStatus` and `MyCategory`, which were given
// to the model, are not written back here.
void ClientMenus::OptionsApplied(const OptionsValues& v)
{
    SessionGlobals& s = client_.g.session;
    s.CreditChoice = v.CreditChoice;
    s.MessageGender = v.MessageGender;
    s.PlayWithCategories = v.PlayWithCategories;
    client_.clubView.club().s.SelfRating = v.SelfRating;
    client_.g.settings.Notifications = v.Notifications;
}

void ClientMenus::OptionsClosed()
{
    if (F9* lobby = client_.lobby().existingWindow())
        lobby->setEnabled(true);
    // Gone at once for the server's answers too, which may still come.
    if (options_) {
        options_->hide();
        options_->deleteLater();
        // Clearing the pointer makes `showOptionsStored` see no dialog and load a fresh hidden
        // one.
        options_.clear();
    }
}

void ClientMenus::PaymentClosed()
{
    // Same as `OptionsClosed`, but the lobby is also redrawn, because `showPayment` redrew it when
    // disabling it.
    if (F9* lobby = client_.lobby().existingWindow()) {
        lobby->setEnabled(true);
        lobby->render();
    }
    if (payment_) {
        payment_->hide();
        payment_->deleteLater();
        payment_.clear();
    }
}

void ClientMenus::AboutClosed()
{
    // `about_` is not cleared here. It reads null only once `deleteLater` has run, and until then
    // `showAbout` still returns early.
    if (about_)
        about_->deleteLater();
}

void ClientMenus::OpenWebSite(const QString& url) { client_.lobby().OpenUrl(url); }

void ClientMenus::showPayment()
{
    // Only one payment dialog can exist at a time. A second request while one is open does
    // nothing, not even raising the existing dialog.
    if (payment_)
        return;
    F9* lobby = client_.lobby().existingWindow();
    paymentModel_ = std::make_unique<PaymentDialogModel>(
        client_.menus.frmMenu.mnZauzetost, [this](const QString& request) { client_.server.connection().SaljiS(request); });
    auto* dialog =
        new PaymentDialog(client_.g, client_.frmMenuPictures(), *paymentModel_, client_.g.session.UserName, *this);
    dialog->setOwner(lobby);
    payment_ = dialog;
    dialog->show();
    if (lobby) {
        lobby->setEnabled(false);
        lobby->render();
    }
}

void ClientMenus::showOptionsStored()
{
    // A dialog closed before the answer came is loaded again, hidden, with
    // the answer in its status line; the lobby stays enabled.
    if (!options_ || !optionsModel_)
        loadOptions(client_.lobby().existingWindow());
    // After the check, both `options_` and `optionsModel_` are set. A freshly loaded dialog is not
    // shown, and the lobby is not disabled.
    optionsModel_->optionsStored();
    options_->render();
}

bool ClientMenus::showPaymentAnswer(const QString& status)
{
    // Returns false when either the dialog or its model is missing, and the answer is then not
    // handled here.
    if (!payment_ || !paymentModel_)
        return false;
    paymentModel_->answer(status);
    payment_->render();
    return true;
}

void ClientMenus::showAbout(QWidget* owner)
{
    // While an about box still exists, further requests are ignored.
    if (about_)
        return;
    auto* box = new AboutBox(client_.g, client_.frmMenuPictures(), client_.lobby().WebSiteAddress(), *this);
    box->setOwner(owner);
    about_ = box;
    box->show();
}

}  // namespace kv
