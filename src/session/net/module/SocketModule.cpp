// The network as a module of its own: the connection's socket and the web
// fetcher. The program loads it (and with it Qt Network and the libraries
// under it) once its first window is on the screen, or when it connects or
// fetches earlier, so that the start does not wait.
#include "session/net/QtWebFetcher.h"
#include "session/net/TcpServerSocket.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT kv::ServerSocket* kvCreateServerSocket()
{
    return new kv::TcpServerSocket();
}

extern "C" Q_DECL_EXPORT kv::WebFetcher* kvCreateWebFetcher()
{
    return new kv::QtWebFetcher();
}
