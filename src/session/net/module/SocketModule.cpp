// The connection's socket as a module of its own: the program loads it (and
// with it Qt Network and the libraries under it) once its first window is on
// the screen, or when it connects earlier, so that the start does not wait.
#include "session/net/TcpServerSocket.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT kv::ServerSocket* kvCreateServerSocket()
{
    return new kv::TcpServerSocket();
}
