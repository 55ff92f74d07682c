/*
 * Hands out tokens as text and keeps just their hashes, so a token presented later is hashed again
 * to find its row. Every query also names the purpose, which keeps one purpose's tokens from
 * counting, or being revoked, as another's.
 */
#include "server/store/token_store.h"

#include "server/environment.h"
#include "server/store/database.h"
#include "server/store/secrets.h"

namespace server {
namespace {

constexpr int kTokensPerOwner = 8;

}  // namespace

std::string TokenStore::Issue(Purpose purpose, const std::string& owner) {
    std::string token = MakeToken(environment);
    const std::int64_t expires = environment.UnixTime() + lifetime.count();
    // The new row goes in before the trim, so it is among the eight kept: a ninth token pushes out
    // the one with the lowest rowid. LIMIT -1 sets no limit; SQLite takes no OFFSET without one.
    database.Atomically([&] {
        database.Execute("INSERT INTO tokens (hash, purpose, owner, expires) VALUES (?, ?, ?, ?)",
                         SecretHash(token).Hex(), static_cast<int>(purpose), owner, expires);
        database.Execute(
            "DELETE FROM tokens WHERE rowid IN (SELECT rowid FROM tokens "
            "WHERE owner = ? AND purpose = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
            owner, static_cast<int>(purpose), kTokensPerOwner);
    });
    return token;
}

std::optional<std::string> TokenStore::OwnerOf(Purpose purpose, std::string_view token) {
    // The comparison is strict: a token is refused from the very second it expires.
    Rows rows =
        database.Query("SELECT owner FROM tokens WHERE hash = ? AND purpose = ? AND expires > ?",
                       SecretHash(token).Hex(), static_cast<int>(purpose), environment.UnixTime());
    if (!rows.Next()) return std::nullopt;
    return rows.Text("owner");
}

void TokenStore::RevokeAll(Purpose purpose, const std::string& owner) {
    database.Execute("DELETE FROM tokens WHERE owner = ? AND purpose = ?", owner,
                     static_cast<int>(purpose));
}

}  // namespace server
