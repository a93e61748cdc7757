#pragma once
// One running client: its globals, its models and (created on first use) its
// windows. Nothing mutable lives outside it, so tests can run several.
#include "session/Globals.h"

#include <QObject>

namespace kv {

class Client : public QObject {
    Q_OBJECT
public:
    explicit Client(QObject* parent = nullptr);
    ~Client() override;

    Globals g;
};

}  // namespace kv
