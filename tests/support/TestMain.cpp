// Test entry point: a headless application object, a fixed locale, and a
// private data folder so that no test ever touches the user's own files.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KV_LEAK_CHECK 1
#endif
#ifdef KV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dataDir;
    // The offscreen platform's one screen is a desktop's 1600 × 1000, or
    // the size KV_TEST_SCREEN=WIDTHxHEIGHT names.
    const QByteArray size = qgetenv("KV_TEST_SCREEN");
    const QList<QByteArray> screen = (size.isEmpty() ? QByteArray("1600x1000") : size).split('x');
    if (screen.size() == 2 && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString config = dataDir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, \"width\": " + screen[0].trimmed()
                       + ", \"height\": " + screen[1].trimmed()
                       + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        }
    }
    qputenv("KVIROL_DATA_DIR", dataDir.path().toLocal8Bit());
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
#ifdef KV_LEAK_CHECK
        // The leak check, while the application still stands: after its
        // teardown this toolchain's checker (clang 14 on glibc 2.36) often
        // met a nonsense block of a library's dynamic thread-local storage
        // and crashed, failing a run whose tests had passed (the test tree
        // also keeps the checker off those blocks, see KV_LSAN_ENV). The
        // pool's idle threads are joined first, so that none ends while the
        // checker has the others suspended. Nothing is checked again at the
        // exit.
        QThreadPool::globalInstance()->waitForDone();
        __lsan_do_leak_check();
#endif
    }
    return result;
}
