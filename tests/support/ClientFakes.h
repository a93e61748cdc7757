#pragma once
// Stand-ins for the outside ends a real Client is made with (ClientOptions):
// a socket that reaches no server and records what the client writes and
// whether the client closed it, and a notification-area icon that records
// what the client asks of it and takes the clicks a test gives it. Both can
// write their steps into one list, so a test sees the order of the client's
// steps across them.
#include "platform/ServerSocket.h"
#include "platform/Text.h"
#include "platform/TrayIcon.h"

#include <QThread>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kvtest {

class OfflineSocket final : public kv::ServerSocket {
public:
    // `steps` receives "socket" for each close.
    explicit OfflineSocket(QStringList* steps = nullptr) : steps_(steps) {}

    void connectToHost(const QString& host, quint16 port) override
    {
        connects << QStringLiteral("%1:%2").arg(host).arg(port);
        closed_ = false;
    }
    void close() override
    {
        closed_ = true;
        ++closes;
        if (steps_)
            *steps_ << QStringLiteral("socket");
    }
    bool isClosed() const override { return closed_; }
    bool write(const QByteArray& bytes) override
    {
        if (closed_)
            return false;
        written += kv::decodeCp1250(bytes);
        return true;
    }
    void waitForData(int ms) override { QThread::msleep(ulong(qMax(ms, 0))); }  // no server sends anything
    // The requests written, each without its Chr(255).
    QStringList requests() const
    {
        QStringList out = written.split(kv::MsgEnd());
        out.removeLast();
        return out;
    }

    QStringList connects;  // "host:port" of each connect
    int closes = 0;
    QString written;

private:
    QStringList* steps_;
    bool closed_ = true;
};

class RecordingTray final : public kv::TrayIcon {
public:
    // `steps` receives "tray" when the icon is removed.
    explicit RecordingTray(kv::TrayIconClicks& clicks, QStringList* steps = nullptr) : TrayIcon(clicks), steps_(steps) {}

    QStringList calls;        // "add:<icon file>|<tip>", "remove", "balloon:<text>"
    bool failRemove = false;  // the desktop refuses to remove the icon
    bool desktopTray = true;  // false: a desktop without a notification area
    mutable int asked = 0;    // the times the client asked whether the icon is shown

    bool available() const override
    {
        ++asked;
        return desktopTray && isAdded();
    }

protected:
    void addIcon(const QString& file, const QString& tip) override { calls << "add:" + file + "|" + tip; }
    void removeIcon() override
    {
        if (failRemove)
            throw std::runtime_error("no notification area");
        calls << QStringLiteral("remove");
        if (steps_)
            *steps_ << QStringLiteral("tray");
    }
    void showBalloon(const QString& text, const QString&, int) override { calls << "balloon:" + text; }

private:
    QStringList* steps_;
};

// What ClientOptions::tray takes: makes a RecordingTray on the client's
// clicks and hands it to `made`.
inline std::function<std::unique_ptr<kv::TrayIcon>(kv::TrayIconClicks&)> recordingTray(RecordingTray** made,
                                                                                        QStringList* steps = nullptr)
{
    return [made, steps](kv::TrayIconClicks& clicks) {
        auto tray = std::make_unique<RecordingTray>(clicks, steps);
        if (made)
            *made = tray.get();
        return tray;
    };
}

}  // namespace kvtest
