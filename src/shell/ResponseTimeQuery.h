#pragma once
// One response-time query to the server (the user's own or another
// player's): when it was asked, on a monotonic clock so the measure survives
// midnight, and whether a new one may go out. A query nobody answered
// expires after 30 seconds; an answer with no query pending is ignored.
#include <QtGlobal>
#include <functional>
#include <optional>

namespace kv {

class ResponseTimeQuery {
public:
    static constexpr qint64 kExpiryMs = 30000;
    // Milliseconds of a clock that never goes back.
    using MonotonicMs = std::function<qint64()>;

    explicit ResponseTimeQuery(MonotonicMs now);

    bool pending() const;
    // A new query: refused (false) while the table is in view and one is
    // pending; from the lobby a new query restarts the pending one.
    bool ask(bool tableInView);
    // The answer: the seconds since the query, or nothing when none is
    // pending (the query is cleared either way).
    std::optional<double> answer();
    void clear() { askedAt_.reset(); }

private:
    MonotonicMs now_;
    std::optional<qint64> askedAt_;
};

}  // namespace kv
