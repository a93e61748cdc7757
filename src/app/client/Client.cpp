#include "app/client/Client.h"

namespace kv {

Client::Client(QObject* parent) : QObject(parent) {}
Client::~Client() = default;

}  // namespace kv
