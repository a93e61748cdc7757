#pragma once
// What a model sends to the server, recorded as text: a request as it is, a
// table message with its "}" and an error report with its "t".
#include "protocol/MessageSink.h"

#include <QStringList>

namespace kvtest {

class RecordingSink final : public kv::MessageSink {
public:
    void SaljiS(const QString& text) override { sent << text; }
    void Salji(const QString& text) override { sent << QStringLiteral("}") + text; }
    void SaljiGresku(const QString& reason) override { sent << QStringLiteral("t") + reason; }
    QStringList sent;
};

}  // namespace kvtest
