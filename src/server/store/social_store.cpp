/*
 * Keeps the people who signed in to the social service, one for each device, and the requests they
 * send each other. A device's hash leads to its person through SignIn, SignUp or Resume, and from
 * then on the public user id names that person. Signing out only clears a flag that most lookups
 * test. Each batch of requests is added and trimmed in one transaction, which bounds what a sender
 * has in one inbox, what an inbox holds and what a sender has in all.
 */
#include "server/store/social_store.h"

#include "protocol/backend.h"
#include "server/environment.h"
#include "server/ledger/box_shares.h"
#include "server/store/database.h"
#include "server/store/secrets.h"

namespace server {
namespace {

using protocol::Person;
using protocol::ReceivedRequest;

Person ReadPerson(const Rows& row) {
    return {row.Text("user_id"), row.Text("name"), row.Text("picture_url")};
}

}  // namespace

// Answers false when the device has no person yet, and creates none; that is left to SignUp.
bool SocialStore::SignIn(const SecretHash& device, const std::string& name) {
    return database.Execute("UPDATE people SET name = ?, signed_in = 1 WHERE device_hash = ?", name,
                            device.Hex()) > 0;
}

void SocialStore::SignUp(const SecretHash& device, const std::string& name,
                         const std::string& pictureUrl) {
    // If the device already has a person, the user_id, picture and last_seen stay as they were,
    // and the new id is dropped.
    database.Execute(
        "INSERT INTO people (user_id, device_hash, name, picture_url, signed_in, last_seen) "
        "VALUES (?1, ?2, ?3, ?4, 1, ?5) "
        "ON CONFLICT (device_hash) DO UPDATE SET name = ?3, signed_in = 1",
        MakePublicId(environment), device.Hex(), name, pictureUrl, environment.UnixTime());
}

std::optional<std::string> SocialStore::Resume(const SecretHash& device) {
    // Both statements test signed_in, so a device that has signed out is not marked as seen and
    // gets no id.
    database.Execute("UPDATE people SET last_seen = ? WHERE device_hash = ? AND signed_in",
                     environment.UnixTime(), device.Hex());
    Rows rows = database.Query("SELECT user_id FROM people WHERE device_hash = ? AND signed_in",
                               device.Hex());
    if (!rows.Next()) return std::nullopt;
    return rows.Text("user_id");
}

// The row stays, so signing in again on the same device brings back the same user id.
void SocialStore::SignOut(const std::string& userId) {
    database.Execute("UPDATE people SET signed_in = 0 WHERE user_id = ?", userId);
}

std::optional<Person> SocialStore::FindSignedIn(const std::string& userId) {
    Rows rows = database.Query("SELECT * FROM people WHERE user_id = ? AND signed_in", userId);
    if (!rows.Next()) return std::nullopt;
    return ReadPerson(rows);
}

bool SocialStore::IsSignedIn(const std::string& userId) {
    Rows rows = database.Query("SELECT 1 FROM people WHERE user_id = ? AND signed_in", userId);
    return rows.Next();
}

std::vector<Person> SocialStore::Others(const std::string& userId) {
    std::vector<Person> people;
    Rows rows = database.Query(
        "SELECT * FROM people WHERE signed_in = 1 AND user_id <> ? "
        "ORDER BY last_seen DESC, user_id LIMIT ?",
        userId, protocol::kMaxFriends);
    while (rows.Next()) people.push_back(ReadPerson(rows));
    return people;
}

void SocialStore::AddRequests(const std::string& sender, const std::string& address,
                              const protocol::SendRequest& request) {
    database.Atomically([&] {
        for (const std::string& recipient : request.recipients) {
            database.Execute(
                "INSERT INTO requests (id, sender, recipient, message, data, sender_address) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                MakePublicId(environment), sender, recipient, request.message, request.data,
                address);
            // A new row gets a rowid above those in the table, so descending rowids run from
            // newest to oldest. This keeps the newest kRequestsPerSender from this sender to this
            // recipient.
            database.Execute(
                "DELETE FROM requests WHERE rowid IN (SELECT rowid FROM requests WHERE "
                "recipient = ? AND sender = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
                recipient, sender, kRequestsPerSender);
            // Must follow each insert, because it removes at most one request.
            MakeRoomIn(recipient);
        }
        // Counts over all recipients, so once after the loop is enough.
        database.Execute(
            "DELETE FROM requests WHERE rowid IN (SELECT rowid FROM requests WHERE sender = ? "
            "ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
            sender, kRequestsOfSender);
    });
}

// Only a full inbox is read, and it holds one more than it may.
void SocialStore::MakeRoomIn(const std::string& recipient) {
    {
        Rows count =
            database.Query("SELECT count(*) AS held FROM requests WHERE recipient = ?", recipient);
        if (!count.Next() || count.Number("held") <= kRequestsPerRecipient) return;
    }

    // The two lists run in parallel: the index that GivingWay picks among the holdings selects the
    // rowid to delete. An index out of range makes `at` throw, which undoes the whole batch.
    std::vector<std::int64_t> rowids;
    std::vector<BoxHolding> holdings;
    Rows rows = database.Query(
        "SELECT rowid, sender, sender_address FROM requests WHERE recipient = ? ORDER BY rowid",
        recipient);
    while (rows.Next()) {
        rowids.push_back(rows.Number("rowid"));
        holdings.push_back({rows.Text("sender"), rows.Text("sender_address")});
    }
    database.Execute("DELETE FROM requests WHERE rowid = ?", rowids.at(GivingWay(holdings)));
}

std::vector<ReceivedRequest> SocialStore::RequestsFor(const std::string& recipient) {
    std::vector<ReceivedRequest> requests;
    // Oldest first. A request whose sender has no row in `people` is left out, while one from a
    // sender who has signed out is still listed.
    Rows rows = database.Query(
        "SELECT id, message, data, people.* FROM requests JOIN people ON user_id = sender "
        "WHERE recipient = ? ORDER BY requests.rowid LIMIT ?",
        recipient, kMaxListedRequests);
    while (rows.Next()) {
        requests.push_back(
            {rows.Text("id"), ReadPerson(rows), rows.Text("message"), rows.Text("data")});
    }
    return requests;
}

bool SocialStore::DeleteRequest(const std::string& recipient, const std::string& requestId) {
    // Matching the recipient too means that an id from another inbox deletes nothing and answers
    // false.
    return database.Execute("DELETE FROM requests WHERE id = ? AND recipient = ?", requestId,
                            recipient) > 0;
}

}  // namespace server
