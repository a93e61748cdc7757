#pragma once
// A whole client for the benchmarks of the real path: its start window's OK,
// its table window, the login over a socket that the benchmark feeds the way
// the TCP socket does (one read per event-loop turn, of any size), the
// welcome, and the lobby window shown (offscreen). Every message goes through
// the framing, the dispatcher, the client's handlers, its models and widgets.
#include "../fuzz/NullEnds.h"
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "lobby/LobbyModel.h"
#include "lobby/ui/F9.h"
#include "platform/ServerSocket.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "session/ui/Form2.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include "ResidentMemory.h"

#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Run under callgrind with --collect-atstart=no, the timed parts alone are
// counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace kvbench {

// The processor time of the whole process, every thread.
inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The server's end of the connection: what the client writes is kept, what
// the benchmark feeds arrives as the socket's reads.
class FeedSocket final : public kv::ServerSocket {
public:
    // Bytes that arrive while the client is busy are read from the event
    // loop as a TCP socket's are: on its descriptor's readiness, which the
    // loop takes after the events already posted (a frame's paint among
    // them), not ahead of them.
    FeedSocket()
    {
        if (pipe2(ready_, O_NONBLOCK | O_CLOEXEC) != 0)
            ready_[0] = ready_[1] = -1;
        if (ready_[0] >= 0) {
            notifier_ = std::make_unique<QSocketNotifier>(ready_[0], QSocketNotifier::Read);
            QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
                char drained[64];
                while (::read(ready_[0], drained, sizeof drained) > 0) {
                }
                if (!arrived_.isEmpty())
                    feed(std::exchange(arrived_, {}));
            });
        }
    }
    ~FeedSocket() override
    {
        notifier_.reset();
        for (int fd : ready_)
            if (fd >= 0)
                ::close(fd);
    }
    FeedSocket(const FeedSocket&) = delete;
    FeedSocket& operator=(const FeedSocket&) = delete;

    void connectToHost(const QString&, quint16) override
    {
        closed_ = false;
        // The connection comes up on a later turn of the event loop, as a
        // TCP connection does.
        QTimer::singleShot(0, qApp, [this] {
            if (onConnect)
                onConnect();
        });
    }
    void close() override { closed_ = true; }
    bool isClosed() const override { return closed_; }
    bool write(const QByteArray& bytes) override
    {
        written.append(bytes);
        if (keepAliveAnsweredAt < 0 && bytes.startsWith('K')) {
            keepAliveAnsweredAt = processCpuSeconds();
            keepAliveAnsweredWall = std::chrono::steady_clock::now();
            if (collectUntilAnswer_) {
                collectUntilAnswer_ = false;
                CALLGRIND_TOGGLE_COLLECT;
            }
        }
        return true;
    }
    // A wait reads what has arrived (arrive()); with nothing there it waits
    // its time out, as nothing else comes while the benchmark's thread waits.
    // Bytes given to arriveAfterNextLook() arrive as it ends.
    void waitForData(int ms) override
    {
        if (!arrived_.isEmpty())
            feed(std::exchange(arrived_, {}));
        else
            QThread::msleep(ulong(qMax(ms, 0)));
        if (!afterNextLook_.isEmpty()) {
            arrive(std::exchange(afterNextLook_, {}));
            if (std::exchange(collectFromArrival_, false)) {
                collectUntilAnswer_ = true;
                CALLGRIND_TOGGLE_COLLECT;
            }
        }
    }
    // One read of the socket.
    void feed(const QByteArray& bytes)
    {
        if (onData)
            onData(bytes);
    }
    // Bytes that reach the socket while the client is busy: read by the
    // client's next wait for data, or else as the event loop's next read.
    void arrive(const QByteArray& bytes)
    {
        arrived_ += bytes;
        arrivedAt = processCpuSeconds();
        arrivedWall = std::chrono::steady_clock::now();
        if (ready_[1] >= 0 && ::write(ready_[1], "r", 1) < 0) {
            // Already ready: the loop reads everything that has arrived.
        }
    }
    // Bytes that reach the socket just after the client next looks at it
    // (its next wait for data, as a frame does before it draws): they wait
    // for its look after that, or for the event loop's next read.
    // `collect`: under callgrind, counted from their arrival to the
    // keep-alive's answer.
    void arriveAfterNextLook(const QByteArray& bytes, bool collect = false)
    {
        afterNextLook_ += bytes;
        collectFromArrival_ = collect;
    }
    bool arrivesAfterNextLook() const { return !afterNextLook_.isEmpty(); }
    // Forgets what the client wrote and when it last answered a keep-alive:
    // the next answer is the one to time.
    void awaitKeepAliveAnswer()
    {
        written.clear();
        keepAliveAnsweredAt = -1;
    }

    QByteArray written;
    // The process's processor time when the client last answered a
    // keep-alive, from the moment it is set to -1.
    double keepAliveAnsweredAt = -1;
    std::chrono::steady_clock::time_point keepAliveAnsweredWall;
    // The process's processor time and the wall time when bytes last
    // arrived.
    double arrivedAt = -1;
    std::chrono::steady_clock::time_point arrivedWall;

private:
    bool closed_ = true;
    QByteArray arrived_;
    QByteArray afterNextLook_;
    bool collectFromArrival_ = false;
    bool collectUntilAnswer_ = false;
    int ready_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

class QuietTray final : public kv::TrayIcon {
public:
    using TrayIcon::TrayIcon;

protected:
    void addIcon(const QString&, const QString&) override {}
    void removeIcon() override {}
    void showBalloon(const QString&, const QString&, int) override {}
};

class NoBrowser final : public kv::UrlOpener {
public:
    bool openUrl(const QString&) override { return false; }
};

inline QByteArray framed(const QString& message) { return kv::encodeCp1250(message + kv::MsgEnd()); }

inline QString numbered(const char* prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i); }

// The welcome "3" with its five parts: `members` members (the client's own
// member among them), `tables` open tables and `games` running games.
inline QString welcomeMessage(const QString& own, int members = 500, int tables = 60, int games = 150)
{
    const QChar sep = kv::ListSeparator();
    QString m, t, r;
    m += QStringLiteral("3-") + kv::padRight(own, 10) + QStringLiteral(" 20");
    for (int i = 1; i < members; ++i)
        m += QStringLiteral("3-") + kv::padRight(numbered("Clan", i), 10) + QStringLiteral(" 20");
    for (int i = 0; i < tables; ++i)
        t += kv::padRight(numbered("Sto", i), 10) + kv::padRight(numbered("Sta", i), 10) + QStringLiteral("33A-0215")
             + QStringLiteral("03") + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    for (int i = 0; i < games; ++i) {
        for (const char* p : {"Ig", "Ih", "Ii"})
            r += kv::padRight(numbered(p, i), 10);
        r += kv::EncodeInt16(12) + kv::EncodeInt16(-40) + kv::EncodeInt16(0) + QStringLiteral("A-52");
        r += kv::PackDigitPairs(QStringLiteral("%1").arg(100000 + i, 6, 10, QLatin1Char('0')) + QStringLiteral("03003332"));
    }
    return QStringLiteral("3Dobrodošli") + sep + sep + m + sep + t + sep + r;
}

// A public line of the club chat ("A0", colour digit, "Name: text").
inline QString chatMessage(int i)
{
    static const char* lines[] = {
        "Pera: zdravo svima :) kako ste?",
        "Mika: vidi (ovde)http://klub.rs/pref/UplataKredita.htm pa javi :))",
        "Kibic: www.klub.rs/pravila i :P :p ;) {05",
        "Admin: obaveštenje o ligi, detalji na https://klub.rs/liga?m=12 :D",
        "Pera: obična poruka bez ičega posebnog, nešto duža da bi bila kao prava rečenica",
        "Mika: :( :( :( nema sreće",
    };
    return QStringLiteral("A0") + QString::number(i % 7) + QString::fromUtf8(lines[i % 6]);
}

// A member's arrival ("E", with its chat line), quiet arrival ("K") and
// departure ("F", with its chat line).
inline QString arrival(const QString& name) { return QStringLiteral("E3-00") + name; }
inline QString quietArrival(const QString& name) { return QStringLiteral("K3-00") + name; }
inline QString departure(const QString& name) { return QStringLiteral("F31") + name; }



// The given share of sorted samples (0.9: the 90th percentile).
inline double percentile(std::vector<double> samples, double share)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(share * double(samples.size())))];
}

class ClientRig {
public:
    static constexpr const char* kOwn = "Bench";

    // A client logged in and welcomed (`welcome`: the welcome message; the
    // default has 500 members, 60 tables and 150 games). A client left
    // without its welcome is there for the first welcome's benchmark, which
    // counts the lobby window's building (lobbyBuildSeconds(); under
    // callgrind, counted too).
    explicit ClientRig(bool welcome = true)
    {
        {
            kvfuzz::NullSettingsPort port;
            kv::Settings s(dir_.path(), port);
            s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), QString::fromLatin1(kOwn));
            s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(QStringLiteral("tajna12")));
        }
        kv::ClientOptions o;
        o.dataFolder = dir_.path();
        o.programFolder = QStringLiteral(KV_BENCH_ASSETS_DIR);
        o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:1")};
        o.tray = [](kv::TrayIconClicks& clicks) { return std::make_unique<QuietTray>(clicks); };
        o.urlOpener = std::make_unique<NoBrowser>();
        o.endProgram = [] {};
        o.messageBoxes = std::make_unique<kvfuzz::NullMessageBoxes>();
        auto socket = std::make_unique<FeedSocket>();
        socket_ = socket.get();
        o.socket = std::move(socket);
        client_ = std::make_unique<kv::Client>(std::move(o));
        client_->showStartWindow(QString())->model().Command1_MouseUp(Qt::LeftButton);
        // The client builds its lobby window and makes the window's paint
        // buffer in a call it posts to itself for the event loop's next
        // turn, while the member waits for the server: that call is run
        // alone here and timed, after what was posted before it.
        // A window built anywhere else before the welcome goes untimed.
        bool builtTimed = false;
        if (!lobbyWindow()) {
            QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
            if (!welcome)
                CALLGRIND_TOGGLE_COLLECT;
            const double start = processCpuSeconds();
            QCoreApplication::sendPostedEvents(client_.get(), QEvent::MetaCall);
            const double end = processCpuSeconds();
            if (!welcome)
                CALLGRIND_TOGGLE_COLLECT;
            if (lobbyWindow()) {
                lobbyBuildSeconds_ = end - start;
                builtTimed = true;
            }
        }
        // The connect loop's ticks: the connection, then the login request.
        waitFor([this] { return socket_->written.contains('~'); });
        feed(framed(QStringLiteral("x00") + QString::fromLatin1(kOwn)));
        lobbyBuiltUntimed_ = !builtTimed && lobbyWindow();
        if (welcome)
            welcomeAgain();
    }

    kv::Client& client() { return *client_; }
    FeedSocket& socket() { return *socket_; }
    kv::F9* lobbyWindow() { return client_->accountView.existingLobbyWindow(); }

    // The default welcome, fed and drawn.
    void welcomeAgain()
    {
        feed(framed(welcomeMessage(QString::fromLatin1(kOwn))));
        frame();
    }

    // One read of the socket.
    void feed(const QByteArray& bytes)
    {
        socket_->feed(bytes);
        if (socket_->written.size() > (1 << 16))
            socket_->written.clear();
    }

    // The screen's next frame: the event loop runs until the windows have
    // drawn what the handlers left them (a window draws at most once a
    // refresh, so this may wait for the refresh) and painted it.
    void frame()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        while (client_->lobby().frame().pending() || client_->tableFrame().pending())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    template <class F>
    static bool waitFor(F done, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    bool lobbyShown() { return lobbyWindow() && lobbyWindow()->isVisible(); }
    // The processor time of the call in which the client built its lobby
    // window after the start window's OK (0: not built there, the welcome
    // builds it), and whether the window was built before the welcome
    // other than there (so that its building went untimed).
    double lobbyBuildSeconds() const { return lobbyBuildSeconds_; }
    bool lobbyBuiltUntimed() const { return lobbyBuiltUntimed_; }
    int members() { return client_->F9().Grid1.Rows(); }

private:
    QTemporaryDir dir_;
    double lobbyBuildSeconds_ = 0;
    bool lobbyBuiltUntimed_ = false;
    FeedSocket* socket_ = nullptr;
    std::unique_ptr<kv::Client> client_;
};

}  // namespace kvbench
