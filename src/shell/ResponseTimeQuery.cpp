/*
 * Stores the time of the last ask as an optional; pending() ages it against kExpiryMs, ask()
 * restarts it and answer() consumes it.
 */
#include "shell/ResponseTimeQuery.h"

namespace kv {

ResponseTimeQuery::ResponseTimeQuery(MonotonicMs now) : now_(std::move(now)) {}

bool ResponseTimeQuery::pending() const { return askedAt_ && now_() - *askedAt_ < kExpiryMs; }

bool ResponseTimeQuery::ask(bool tableInView)
{
    if (tableInView && pending())
        return false;
    askedAt_ = now_();
    return true;
}

std::optional<double> ResponseTimeQuery::answer()
{
    if (!pending()) {
        askedAt_.reset();
        return std::nullopt;
    }
    // Elapsed milliseconds become seconds; 1250 ms gives 1.25.
    const double seconds = double(now_() - *askedAt_) / 1000.0;
    askedAt_.reset();
    return seconds;
}

}  // namespace kv
