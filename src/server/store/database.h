#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace server {

// The text of a statement. Only a literal converts to it, so values can only ever be bound.
class Sql {
public:
    consteval Sql(const char* text) : text(text) {}  // NOLINT(google-explicit-constructor)

    const char* Text() const { return text; }

private:
    const char* text;
};

// The result of a query. The same statement must not run again while this exists.
class Rows {
public:
    explicit Rows(SQLite::Statement& statement) : statement(statement) {}
    ~Rows() { statement.tryReset(); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // Moves to the next row, the first one at first.
    bool Next() { return statement.executeStep(); }
    std::string Text(const char* column) const { return statement.getColumn(column).getString(); }
    std::int64_t Number(const char* column) const { return statement.getColumn(column).getInt64(); }

private:
    SQLite::Statement& statement;
};

// The server's SQLite database. A write that has returned survives the death of the process.
// Every operation throws std::runtime_error when the storage fails.
class Database {
public:
    // Creates the folder and the tables where they are missing. The file and those beside it are
    // for the owner alone.
    static std::unique_ptr<Database> OpenIn(const std::string& directory);
    static std::unique_ptr<Database> OpenInMemory();

    explicit Database(const std::string& file);

    template <typename... Values>
    Rows Query(Sql sql, const Values&... values) {
        return Rows(Bind(sql, values...));
    }

    // Answers the number of rows changed.
    template <typename... Values>
    int Execute(Sql sql, const Values&... values) {
        return Bind(sql, values...).exec();
    }

    // Moves what the write-ahead log holds into the database and empties the log's file. Call it
    // now and then.
    void Checkpoint();

    // Keeps all of the writes that `work` makes or, if it throws, none. It takes the file's write
    // lock first, so that one that reads before it writes waits for another connection's writes
    // instead of failing.
    template <typename Work>
    void Atomically(const Work& work) {
        SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
        work();
        transaction.commit();
    }

private:
    template <typename... Values>
    SQLite::Statement& Bind(Sql sql, const Values&... values) {
        SQLite::Statement& statement = Prepare(sql);
        [[maybe_unused]] int position = 0;
        (statement.bind(++position, values), ...);
        return statement;
    }

    static void KeepPrivate(const std::string& file);
    SQLite::Statement& Prepare(Sql sql);
    void CreateTables();

    SQLite::Database connection;
    std::map<std::string_view, SQLite::Statement> statements;
};

}  // namespace server
