#include "platform/net/tls_sessions.h"

namespace platform {

// A connection that ends without a farewell, as ours do, or by a failure, marks its session as
// one not to resume. So each connection is given a copy, and a copy is kept of what it made.
void TlsSessions::Offer(SSL* connection, const std::string& server) {
    const std::scoped_lock lock(guard);
    const auto found = kept.find(server);
    if (found == kept.end()) return;
    const Session copy(SSL_SESSION_dup(found->second.get()));
    if (copy) SSL_set_session(connection, copy.get());
}

void TlsSessions::Keep(SSL* connection, const std::string& server) {
    const SSL_SESSION* made = SSL_get0_session(connection);
    Session copy(made != nullptr && SSL_SESSION_is_resumable(made) == 1 ? SSL_SESSION_dup(made)
                                                                        : nullptr);
    const std::scoped_lock lock(guard);
    if (SSL_session_reused(connection) == 1) ++resumed;
    if (copy) kept[server] = std::move(copy);
}

std::size_t TlsSessions::Resumed() const {
    const std::scoped_lock lock(guard);
    return resumed;
}

}  // namespace platform
