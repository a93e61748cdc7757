// Test entry point: a headless application object, a fixed locale, and a
// private data folder so that no test ever touches the user's own files.
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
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
    qputenv("KVIROL_DATA_DIR", dataDir.path().toLocal8Bit());
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
#ifdef KV_LEAK_CHECK
    // The leak check, here rather than after the static destructors: these
    // stop Qt's worker threads (the network's, the sound's), and a thread
    // that ends while the checker suspends the others to scan them can crash
    // the checker. Nothing is checked again at the exit.
    __lsan_do_leak_check();
#endif
    return result;
}
