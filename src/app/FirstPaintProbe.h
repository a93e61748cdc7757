#pragma once
// For the start-up benchmark: at the first paint of the watched window, the
// process writes "painted <processor microseconds since it started>" to
// standard output and ends at once.
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

class FirstPaintProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            const long long us = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec
                + u.ru_stime.tv_usec;
            std::printf("painted %lld\n", us);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return QObject::eventFilter(watched, event);
    }
};
