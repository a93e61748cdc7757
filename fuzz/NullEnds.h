#pragma once
// The ends the fuzz targets drop what the client sends into: a socket that
// goes nowhere (the targets feed the received side themselves) and a message
// sink that takes everything.
#include "protocol/MessageSink.h"
#include "platform/ServerSocket.h"

namespace kvfuzz {

class NullSocket final : public kv::ServerSocket {
public:
    void connectToHost(const QString&, quint16) override { closed = false; }
    void close() override { closed = true; }
    bool isClosed() const override { return closed; }
    bool write(const QByteArray&) override { return !closed; }
    bool closed = false;
};

class NullSink final : public kv::MessageSink {
public:
    void SaljiS(const QString&) override {}
    void Salji(const QString&) override {}
    void SaljiGresku(const QString&) override {}
};

}  // namespace kvfuzz
