#include "session/AccountView.h"

namespace kv {

AccountView::~AccountView() = default;

}  // namespace kv
