#pragma once
// A socket that goes nowhere: the fuzz targets feed the received side
// themselves and drop what the client sends.
#include "session/ServerSocket.h"

namespace kvfuzz {

class NullSocket final : public kv::ServerSocket {
public:
    void connectToHost(const QString&, quint16) override { closed = false; }
    void close() override { closed = true; }
    bool isClosed() const override { return closed; }
    bool write(const QByteArray&) override { return !closed; }
    bool closed = false;
};

}  // namespace kvfuzz
