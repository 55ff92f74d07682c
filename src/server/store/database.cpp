#include "server/store/database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace server {
namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;
// What the write-ahead log keeps of its file once a checkpoint has emptied it. A flood of sign-ins
// can grow it far beyond, and it would stay that size.
constexpr int kJournalSizeLimit = 4 * 1024 * 1024;
// The files that SQLite keeps beside the database, which hold the same rows.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// What makes a database of each version from the one before, the first from an empty one. The
// version is the number of steps taken, kept in user_version.
constexpr const char* kSteps[] = {
    R"(
CREATE TABLE IF NOT EXISTS accounts (
    player_id TEXT PRIMARY KEY,
    device_hash TEXT NOT NULL UNIQUE,
    display_name TEXT NOT NULL DEFAULT '',
    avatar_url TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL,
    last_login INTEGER NOT NULL,
    is_new INTEGER NOT NULL DEFAULT 1,
    push_token_hash TEXT
) WITHOUT ROWID;

CREATE TABLE IF NOT EXISTS statistics (
    player_id TEXT NOT NULL,
    name TEXT NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (player_id, name)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS ranking ON statistics (name, value DESC, player_id);

CREATE TABLE IF NOT EXISTS reports (
    reporter TEXT NOT NULL,
    reported TEXT NOT NULL,
    reason TEXT NOT NULL,
    filed INTEGER NOT NULL,
    PRIMARY KEY (reporter, reported)
) WITHOUT ROWID;

CREATE TABLE IF NOT EXISTS tokens (
    hash TEXT NOT NULL UNIQUE,
    purpose INTEGER NOT NULL,
    owner TEXT NOT NULL,
    expires INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tokens_by_owner ON tokens (owner, purpose);

CREATE TABLE IF NOT EXISTS people (
    user_id TEXT PRIMARY KEY,
    device_hash TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    picture_url TEXT NOT NULL,
    signed_in INTEGER NOT NULL,
    last_seen INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS people_by_recency ON people (signed_in, last_seen DESC);

CREATE TABLE IF NOT EXISTS requests (
    id TEXT NOT NULL UNIQUE,
    sender TEXT NOT NULL,
    recipient TEXT NOT NULL,
    message TEXT NOT NULL,
    data TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS requests_by_recipient ON requests (recipient);
)",
    // The sweep of throwaway accounts, and the trimming of one sender's requests to a recipient.
    R"(
CREATE INDEX throwaway_accounts ON accounts (last_login) WHERE is_new;
DROP INDEX requests_by_recipient;
CREATE INDEX requests_by_recipient ON requests (recipient, sender);
)",
    // The expiry of reports, and the bound on what one sender's requests hold.
    R"(
CREATE INDEX reports_by_filing ON reports (filed);
CREATE INDEX requests_by_sender ON requests (sender);
)",
    // The address that a request came from, so that an inbox is shared out among the networks
    // that send to it. Requests kept from before count as from one unknown address.
    R"(
ALTER TABLE requests ADD COLUMN sender_address TEXT NOT NULL DEFAULT '';
)",
};

constexpr int kSchemaVersion = static_cast<int>(std::size(kSteps));

}  // namespace

// The accounts' secrets are in the rows, so only the server's own user may read any of the files,
// whatever the folder and the umask allow. SQLite gives the side files that it creates the
// database's own mode.
void Database::KeepPrivate(const std::string& file) {
    namespace fs = std::filesystem;
    constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
    const int created = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (created < 0) throw std::runtime_error(std::strerror(errno));
    ::close(created);
    fs::permissions(file, kOwnerOnly);
    for (const char* suffix : kSideFiles) {
        std::error_code missing;
        fs::permissions(file + suffix, kOwnerOnly, missing);
    }
}

std::unique_ptr<Database> Database::OpenIn(const std::string& directory) {
    namespace fs = std::filesystem;
    const std::string file = (fs::path(directory) / "accounts.db").string();
    try {
        if (fs::create_directories(directory)) fs::permissions(directory, fs::perms::owner_all);
        KeepPrivate(file);
        return std::make_unique<Database>(file);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("cannot open " + file + ": " + error.what());
    }
}

std::unique_ptr<Database> Database::OpenInMemory() {
    return std::make_unique<Database>(":memory:");
}

Database::Database(const std::string& file)
    : connection(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMilliseconds) {
    // A commit reaches the operating system before it returns, but does not wait for the disk,
    // which would hold up the moves of every table.
    connection.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    connection.exec("PRAGMA journal_size_limit = " + std::to_string(kJournalSizeLimit));
    // A list reads a few pages for each profile in it, all over the file, and the players who are
    // about are read again and again. The usual two mebibytes hold too few of them.
    connection.exec("PRAGMA cache_size = -32768");
    CreateTables();
}

void Database::CreateTables() {
    const int version = connection.execAndGet("PRAGMA user_version").getInt();
    if (version > kSchemaVersion) throw std::runtime_error("it was written by a newer server");
    if (version == kSchemaVersion) return;
    Atomically([&] {
        for (int step = version; step < kSchemaVersion; ++step) connection.exec(kSteps[step]);
        connection.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    });
}

void Database::Checkpoint() {
    connection.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

SQLite::Statement& Database::Prepare(Sql sql) {
    auto& statement = statements.try_emplace(sql.Text(), connection, sql.Text()).first->second;
    statement.tryReset();
    return statement;
}

}  // namespace server
