#include "session/SessionView.h"

namespace kv {

SessionView::~SessionView() = default;

}  // namespace kv
