/*
 * Runs the real server, mostly as a child process, and checks from outside how it treats logins,
 * pages, TLS, rate limits, restarts and bad peers. Start launches the process and gives the
 * address it listens on. The tests then reach that address through the game's own client code, the
 * HTTP client, plain OpenSSL or hand-made frames. Client turns the backend's callbacks into plain
 * return values by polling until an answer is in. Each test has one temporary folder, so a second
 * server started in the same test finds the data of the first. One test needs no server and checks
 * how source addresses are grouped into networks.
 */
#include <gmock/gmock.h>

#include <netdb.h>
#include <openssl/ssl.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/net/curl_http_client.h"
#include "platform/net/websocket_transport.h"
#include "protocol/codec.h"
#include "protocol/pages.h"
#include "server/embedded_server.h"
#include "server/ledger/source_address.h"
#include "server/players.h"
#include "support/bare_socket.h"
#include "support/server_process.h"
#include "support/temporary_folder.h"

// The real server over real sockets on loopback.
namespace server {
namespace {

using platform::ServerAddress;
using testing::HasSubstr;

// Logging in with the same device gives the same account, which tests use to reach one player from
// several connections or runs. Another test searches the output and the data files for this very
// text.
constexpr const char* kDeviceId = "5f0c1e6a9b3d47f2a8c4d1e07b6f3925";

// Throws instead of using an EXPECT, so that it also ends a test from inside helpers that return a
// value. The condition runs again and again and may do work of its own, such as polling a client.
void WaitUntil(const std::function<bool()>& condition) {
    if (!support::Eventually(condition)) throw std::runtime_error("waited in vain");
}

// Its clock stands still, so a busy machine cannot make a request time out.
struct Client {
    explicit Client(const ServerAddress& address, const std::string& authorityFile = {})
        : transport(address, authorityFile) {}

    // T stands first because it cannot be deduced and callers must name it. The operation is a
    // member function of the backend that takes the arguments and then a callback.
    template <typename T, typename Operation, typename... Arguments>
    Result<T> Ask(Operation operation, const Arguments&... arguments) {
        // The outcome is itself the callback. It goes by std::ref, since a copy would receive the
        // answer and leave this one empty for good.
        Outcome<T> outcome;
        (backend.*operation)(arguments..., std::ref(outcome));
        WaitUntil([&] {
            backend.Poll(0);
            return outcome.result.has_value();
        });
        return *outcome.result;
    }

    Result<platform::Login> LogIn() {
        return Ask<platform::Login>(&platform::BackendClient::LogInWithDevice, kDeviceId);
    }

    // Must stay above the backend, which is built on a reference to it: members are made in this
    // order and destroyed in reverse.
    platform::WebSocketTransport transport;
    platform::BackendClient backend{transport};
};

platform::HttpResponse Get(const std::string& url, const platform::HttpLimits& limits = {},
                           const std::string& authorityFile = {}) {
    platform::CurlHttpClient http(authorityFile);
    const auto request = http.Get(url, limits);
    // Poll answers null until the transfer is over. Failures end the wait too and come back in the
    // response's error, as "status 404" does.
    WaitUntil([&] { return request->Poll() != nullptr; });
    return *request->Poll();
}

class SocketsTest : public testing::Test {
protected:
    // The port is usually left to the system, so the address is known only once the process has
    // told it.
    ServerAddress Start(std::vector<std::string> arguments = {}) {
        Launch(std::move(arguments));
        return process->AwaitAddress();
    }

    // Does not wait for an address, so a test can also watch a server that refuses to start.
    void Launch(std::vector<std::string> arguments) {
        // Port 0 lets the system pick a free port. A test that names its own --listen keeps it, as
        // the one that restarts a killed server on its old port does.
        if (std::ranges::count(arguments, "--listen") == 0) {
            arguments.insert(arguments.end(), {"--listen", "127.0.0.1:0"});
        }
        arguments.insert(arguments.end(), {"--data-dir", File("data")});
        // The new process is started before the assignment destroys the old one, so a test that
        // reuses the port has to stop the old one first.
        process = std::make_unique<support::ServerProcess>(std::move(arguments));
    }

    // Starts a server with a certificate for the name, which is its own authority.
    ServerAddress StartSecure(const std::string& name) {
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
            "-addext subjectAltName=" +
            name + " -keyout '" + File("key") + "' -out '" + File("cert") + "' 2>/dev/null";
        // An ASSERT would not compile here, since it returns nothing and this method returns an
        // address.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Start({"--tls-cert", File("cert"), "--tls-key", File("key")});
    }

    std::string File(const std::string& name) const { return folder.Path() + "/" + name; }

    // Declared before the process so that it is destroyed after it, and the server never outlives
    // the folder it writes to.
    support::TemporaryFolder folder;
    std::unique_ptr<support::ServerProcess> process;
};

// Each round sends 200 rising values and kills the server while many may still be on their way. If
// 37 was the last value acknowledged, the restarted server must hold 37 or more.
TEST_F(SocketsTest, KillingTheServerLosesNoAcknowledgedWrite) {
    using Statistics = std::vector<platform::Statistic>;
    const ServerAddress address = Start();
    int sent = 0;
    int acknowledged = 0;
    for (int round = 0; round < 3; ++round) {
        Client client(address);
        client.LogIn();
        // Twenty answers of this round are enough to go on. In the second round sent begins at
        // 200, so the kill waits for 220 to be acknowledged.
        const int enough = sent + 20;
        for (int count = 0; count < 200; ++count) {
            const int wins = ++sent;
            // The value is captured by copy because sent has moved on by the time the answer
            // comes.
            client.backend.StoreStatistics({{"WINS", wins}}, [&, wins](const auto& result) {
                if (result.Ok()) acknowledged = wins;
            });
        }
        WaitUntil([&] {
            client.backend.Poll(0);
            return acknowledged >= enough;
        });
        process->Stop(SIGKILL);
        // Answers that reached the client before the kill count as acknowledged too, so they are
        // taken in before the comparison.
        client.backend.Poll(0);

        // Takes the old port again because the next round's client connects to the same address.
        Client witness(Start({"--listen", address.Authority()}));
        witness.LogIn();
        const auto stored = witness.Ask<Statistics>(&platform::BackendClient::FetchStatistics);
        // More may be stored than was acknowledged, since the kill can fall between a write and
        // its answer.
        EXPECT_GE(stored.value.at(0).value, acknowledged);
    }
}

TEST_F(SocketsTest, NoSecretIsLoggedOrStoredAndSigtermStopsItCleanly) {
    Client client(Start());
    const std::string playerId = client.LogIn().value.playerId;
    const auto token = client.Ask<std::string>(&platform::BackendClient::FetchRealtimeToken);
    EXPECT_EQ(process->Stop(SIGTERM), 0);

    std::ostringstream traces;
    // Read after the stop, so that what the server says while shutting down is searched as well.
    traces << process->Output();
    for (const auto& file : std::filesystem::directory_iterator(File("data"))) {
        traces << std::ifstream(file.path(), std::ios::binary).rdbuf();
    }
    // The player's id has to be found: it proves that the search covers the right data, without
    // which the two checks below could pass on nothing.
    EXPECT_NE(traces.str().find(playerId), std::string::npos);
    EXPECT_EQ(traces.str().find(kDeviceId), std::string::npos);
    EXPECT_EQ(traces.str().find(token.value), std::string::npos);
}

TEST_F(SocketsTest, TheSettingsFileGivesTheTitleDataOnItsOwnOrInATableBesideTheGames) {
    const std::string settings = "starting-coins = 900\nfeedback-email = \"a@b.example\"\n";
    // The first file holds the server's settings at the top level; the second keeps them under
    // [server], after a key that stands outside that table.
    for (const std::string& file :
         {settings, "bot-name = \"Trainer\"\n[server]\nmessage-rate = \"50/100\"\n" + settings}) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the server reads it.
        std::ofstream(File("settings")) << file;
        Client client(Start({"--config", File("settings")}));
        client.LogIn();
        const auto data =
            client.Ask<platform::TextMap>(&platform::BackendClient::FetchTitleData).value;
        // The starting coins come back under another name and as text. The daily interval is in
        // neither file and shows that settings left out keep their defaults.
        EXPECT_EQ(data.at("initialVirtualCurrency"), "900");
        EXPECT_EQ(data.at("feedbackEmail"), "a@b.example");
        EXPECT_EQ(data.at("dailyRewardInterval"), "86400");
        // Stopped before the next round starts a server on the same data folder.
        process->Stop(SIGTERM);
    }
}

TEST_F(SocketsTest, TheExampleSettingsAreTheDefaults) {
    // BALOOT_SOURCE_DIR has to be a string literal, as it is joined to the path by standing next
    // to it.
    Client client(Start({"--config", BALOOT_SOURCE_DIR "/baloot.example.toml"}));
    EXPECT_TRUE(client.LogIn().Ok());
    const auto data = client.Ask<platform::TextMap>(&platform::BackendClient::FetchTitleData).value;
    EXPECT_EQ(data.at("initialVirtualCurrency"), "4000");
}

TEST_F(SocketsTest, ABadStartSaysWhatIsWrong) {
    // Holds a port for the whole test, so that the case which asks for the same address finds it
    // taken. Its data lies in a folder of its own.
    const EmbeddedServer occupant(File("occupant"), "");
    std::ofstream(File("typo")) << "starting-coin = 900\n";
    // A rate is written as two numbers, like the "50/100" accepted elsewhere, so 1000 alone is
    // refused. The complaint names the setting as its command-line option even though it came from
    // a file.
    std::ofstream(File("table")) << "starting-coins = 900\n[server]\nbyte-rate = 1000\n";
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--listen", "7420"}, "HOST:PORT"},
        {{"--listen", "127.0.0.1:70000"}, "HOST:PORT"},
        {{"--listen", ServerAddress::Parse(occupant.Url()).value().Authority()}, "cannot listen"},
        {{"--config", File("typo")}, "starting-coin"},
        {{"--starting-coins", "many"}, "--starting-coins"},
        {{"--config", File("table")}, "--byte-rate"},
        {{"--message-rate", "100/0"}, "--message-rate"},
        {{"--connections-per-address", "0"}, "--connections-per-address"},
        {{"--sign-in-deadline", "soon"}, "--sign-in-deadline"},
        {{"--tls-cert", File("typo")}, "--tls-key"},
        {{"--tls-cert", File("typo"), "--tls-key", File("typo")}, "certificate"},
    };
    // Launch and not Start, because these servers exit without ever having an address to wait for.
    for (const auto& [arguments, complaint] : cases) {
        Launch(arguments);
        EXPECT_NE(process->Wait(), 0);
        EXPECT_THAT(process->Output(), HasSubstr(complaint));
    }
}

TEST_F(SocketsTest, ADamagedDatabaseIsReportedAndLeftAsItIs) {
    const std::string damaged(5000, 'x');
    std::ofstream(File("accounts.db")) << damaged;
    // The server is given the folder itself and not its "data" subfolder, so the file written
    // above is the database it opens.
    EXPECT_THAT([&] { EmbeddedServer(folder.Path(), ""); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("accounts.db")));
    EXPECT_EQ(std::filesystem::file_size(File("accounts.db")), damaged.size());
}

TEST_F(SocketsTest, TheEmbeddedServerKeepsAccountsFromRunToRun) {
    const auto run = [&] {
        // Destroyed when the lambda returns, so the second run can know the player only from what
        // the first left on disk.
        const EmbeddedServer embedded(File("data"), "");
        return Client(ServerAddress::Parse(embedded.Url()).value()).LogIn().value.playerId;
    };
    const std::string playerId = run();
    // Without this check, two runs that both gave no id would count as equal.
    EXPECT_NE(playerId, "");
    EXPECT_EQ(run(), playerId);
}

TEST_F(SocketsTest, HttpServesItsPagesAndNothingElse) {
    const ServerAddress address = Start();
    EXPECT_EQ(Get(address.Resolve("/health?again")).body, "ok\n");
    EXPECT_THAT(Get(address.Resolve(protocol::AvatarPath(4))).body, testing::StartsWith("\x89PNG"));
    for (const char* page :
         {"/rules", "/privacy", "/pages/rules-ar.html", "/pages/privacy-ar.html"}) {
        EXPECT_THAT(Get(address.Resolve(page)).body, HasSubstr("<html")) << page;
    }
    // "%2e%2e" is ".." in percent-encoding: decoded and followed, the last path would climb out of
    // the pages to another folder.
    for (const char* path : {"/", "/backend", "/pages/%2e%2e/texts/english.txt"}) {
        EXPECT_EQ(Get(address.Resolve(path)).error, "status 404") << path;
    }
    EXPECT_THAT(Get(address.Resolve("/rules"), {.bytes = 100}).error, HasSubstr("too long"));
    // The path lies in the running server's data folder; the client has to turn down the file
    // scheme.
    EXPECT_FALSE(Get("file://" + File("data/accounts.db")).Ok());

    // A stopped process still has its connections accepted by the system, but nobody answers them,
    // so only the 50 ms limit can end the request. SIGKILL then ends the process although it is
    // stopped, where SIGTERM would stay pending.
    kill(process->Id(), SIGSTOP);
    EXPECT_FALSE(Get(address.Resolve("/health"), {.time = std::chrono::milliseconds(50)}).Ok());
    process->Stop(SIGKILL);
}

bool Resolves(const char* host) {
    addrinfo* found = nullptr;
    const bool resolves = getaddrinfo(host, nullptr, nullptr, &found) == 0;
    if (found != nullptr) freeaddrinfo(found);
    return resolves;
}

TEST_F(SocketsTest, TlsNeedsATrustedCertificateForTheHost) {
    struct Case {
        const char* certified;
        const char* host;
        bool trusted;
        bool accepted;
    };
    // The refused cases each have one thing wrong: an authority the client was not given, another
    // IP address, or another name.
    constexpr Case kCases[] = {
        {"IP:127.0.0.1", "127.0.0.1", true, true},   {"DNS:localhost", "localhost", true, true},
        {"IP:127.0.0.1", "127.0.0.1", false, false}, {"IP:127.0.0.2", "127.0.0.1", true, false},
        {"DNS:elsewhere", "localhost", true, false},
    };
    for (const auto& [certified, host, trusted, accepted] : kCases) {
        SCOPED_TRACE(certified);
        // A bare system (a fresh chroot, say) may have no /etc/hosts to say where localhost is.
        if (!Resolves(host)) {
            std::cout << "skipped " << certified << ": " << host << " has no address here\n";
            continue;
        }
        // The server listens on loopback in each case; only the host that the client asks for, and
        // checks the certificate against, is replaced.
        ServerAddress address = StartSecure(certified);
        address.host = host;
        const std::string authority = trusted ? File("cert") : "";
        // The WebSocket transport and the HTTP client must come to the same verdict.
        EXPECT_EQ(Client(address, authority).LogIn().Ok(), accepted);
        EXPECT_EQ(Get(address.Resolve("/health"), {}, authority).Ok(), accepted);
    }
}

// Fetches /health over TLS with a client of the library's own, resuming the session if given one,
// and answers the session to resume next time, which a ticket brings, and whether this one was
// resumed.
std::pair<SSL_SESSION*, bool> FetchHealthOverTls(std::uint16_t port, SSL_SESSION* resumed) {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()),
                                                              SSL_CTX_free);
    // The callback below is a plain C function pointer and cannot capture, so it finds this
    // variable through the context's app data. The caller owns the session returned and has to
    // free it.
    SSL_SESSION* next = nullptr;
    SSL_CTX_set_app_data(context.get(), &next);
    // The session is kept here alone: the context's cache would spoil it as the context goes.
    SSL_CTX_set_session_cache_mode(context.get(),
                                   SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(context.get(), [](SSL* tls, SSL_SESSION* session) {
        auto* kept = static_cast<SSL_SESSION**>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(tls)));
        // A server may send several tickets. Only the last is kept, and the one before is released
        // here. Returning 1 tells OpenSSL that the callback has kept the reference.
        if (*kept != nullptr) SSL_SESSION_free(*kept);
        *kept = session;
        return 1;
    });
    std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(context.get()), SSL_free);
    support::BareSocket socket(port);
    SSL_set_fd(tls.get(), socket.Descriptor());
    // Has to come before the handshake, which is where the session is offered. OpenSSL takes a
    // reference of its own, so the caller's is still the caller's to free.
    if (resumed != nullptr) SSL_set_session(tls.get(), resumed);
    if (SSL_connect(tls.get()) != 1) return {nullptr, false};
    const std::string request = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    SSL_write(tls.get(), request.data(), static_cast<int>(request.size()));
    // The tickets come after the handshake, before the answer.
    std::array<char, 4096> answer{};
    std::string received;
    // Tickets are handled inside SSL_read, so the session arrives only by reading. The loop ends
    // at the body's "ok\n", since an HTTP/1.1 connection may stay open after the answer.
    for (int read = 1; read > 0 && !received.ends_with("ok\n");) {
        read = SSL_read(tls.get(), answer.data(), static_cast<int>(answer.size()));
        if (read > 0) received.append(answer.data(), static_cast<std::size_t>(read));
    }
    // A session whose connection is freed without a farewell is not resumed.
    SSL_set_shutdown(tls.get(), SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
    return {next, SSL_session_reused(tls.get()) == 1};
}

TEST_F(SocketsTest, AnAppThatComesBackOverTlsResumesItsSession) {
    const ServerAddress address = StartSecure("IP:127.0.0.1");
    const auto [first, firstResumed] = FetchHealthOverTls(address.port, nullptr);
    // With no session to offer, the second fetch would be a full handshake and prove nothing, so
    // the test ends here.
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(firstResumed);
    const auto [second, secondResumed] = FetchHealthOverTls(address.port, first);
    EXPECT_TRUE(secondResumed);
    SSL_SESSION_free(first);
    if (second != nullptr) SSL_SESSION_free(second);
}

TEST_F(SocketsTest, MessagesOfAnyLengthArriveWhole) {
    Client client(Start());
    client.LogIn();
    // A WebSocket frame writes payload lengths up to 125 in one field, up to 65,535 in two more
    // bytes and longer ones in eight, so the lengths lie around and beyond these steps.
    for (const std::size_t length : {1, 124, 125, 126, 5000, 131'000}) {
        const auto result =
            client.Ask<Done>(&platform::BackendClient::RegisterPushToken, std::string(length, 'x'));
        EXPECT_EQ(result.status, Status::Ok) << length;
    }
}

// The server ticks only when it has work due, and the client's sockets work on a thread of their
// own: a connection that comes while the server sleeps is held to its deadline all the same, and
// the client hears of every event but the keep-alives without polling.
TEST_F(SocketsTest, ASleepingServerKeepsItsDeadlinesAndNewsReachesTheClientUnasked) {
    using Kind = platform::SocketEvent::Kind;
    using Clock = std::chrono::steady_clock;
    const ServerAddress address = Start({"--sign-in-deadline", "1"});
    // Atomic because the transport's own thread raises it, and declared before the transport so
    // that it outlives that thread's calls.
    std::atomic<int> news = 0;
    platform::WebSocketTransport transport(address, {}, [&news] { ++news; });
    const auto socket = transport.Open(protocol::kBackendPath);
    WaitUntil([&] { return news == 1; });
    const Clock::time_point opened = Clock::now();
    EXPECT_EQ(socket->NextEvent().value().kind, Kind::Opened);

    socket->Send(std::string(protocol::kKeepAlive));
    std::optional<platform::SocketEvent> echo;
    // Each try overwrites the echo until an event is there. The wait asks the socket itself, since
    // a keep-alive does not raise the news.
    WaitUntil([&] { return (echo = socket->NextEvent()).has_value(); });
    EXPECT_EQ(echo->data, protocol::kKeepAlive);
    EXPECT_EQ(news, 1);

    WaitUntil([&] { return news == 2; });
    EXPECT_EQ(socket->NextEvent().value().kind, Kind::Closed);
    const auto open = Clock::now() - opened;
    // The clock here starts when the test notices the opening, a little after the server's own. If
    // that is 40 ms late, a deadline of one second measures as 960 ms, hence the slack.
    EXPECT_GE(open, std::chrono::milliseconds(900));
    EXPECT_LT(open, std::chrono::seconds(5)) << "the next tick of its own would be in ten seconds";
}

TEST_F(SocketsTest, WhatWasSentBeforeClosingStillArrives) {
    const ServerAddress address = Start();
    Client client(address);
    const std::string playerId = client.LogIn().value.playerId;
    {
        // A second connection for the same device, so the name it writes belongs to the player
        // read below. It is closed at the end of this block, right after sending and with no
        // answer awaited.
        const auto socket = client.transport.Open(protocol::kBackendPath);
        using protocol::Call;
        socket->Send(Encode(Call<protocol::DeviceLogin>{1, {kDeviceId}}));
        socket->Send(Encode(Call<protocol::WriteDisplayName>{2, {"Last words"}}));
    }
    // Nothing tells the first client when the write is done, so it fetches the profile until the
    // name shows.
    WaitUntil([&] {
        const auto profile =
            client.Ask<platform::Profile>(&platform::BackendClient::FetchProfile, playerId);
        return profile.value.displayName == "Last words";
    });
}

TEST_F(SocketsTest, MisbehavingPeersAreDroppedWhileOthersPlayOn) {
    using Opcode = support::BareSocket::Opcode;
    const ServerAddress address = Start();
    Client bystander(address);
    bystander.LogIn();

    // In order: bytes that are no frame, a message of a single byte, one that is a byte over the
    // size limit, and a hundred empty pings.
    const std::function<void(support::BareSocket&)> offences[] = {
        [](auto& socket) { socket.SendBytes("\xFF\xFF not a frame"); },
        [](auto& socket) { socket.Send("\x7F"); },
        [](auto& socket) { socket.Send(std::string(protocol::kMaxMessageBytes + 1, '\1')); },
        [](auto& socket) {
            for (int count = 0; count < 100; ++count) socket.Send("", Opcode::Ping);
        },
    };
    // The rooms judge a message at once. The backend's calls wait for the storage worker, so there
    // the relay may echo a keep-alive sent after a bad message before the worker ends the
    // connection.
    for (const std::string_view path : {protocol::kRealtimePath, protocol::kBackendPath}) {
        // Each offence needs a fresh socket, as the server is expected to end the one before.
        for (const auto& offend : offences) {
            support::BareSocket socket(address.port);
            socket.Upgrade(path);
            offend(socket);
            // A connection in good standing would echo this, so hearing nothing back shows that
            // the peer was cut off.
            socket.Send(protocol::kKeepAlive);
            const std::optional<std::string> heard = socket.Receive();
            EXPECT_TRUE(!heard ||
                        (path == protocol::kBackendPath && *heard == protocol::kKeepAlive))
                << path;
            EXPECT_TRUE(socket.WaitForEnd()) << path;
        }
    }

    // A message begun and never ended, one byte and then empty pieces of it, is no message, but
    // its frames count against the rate all the same.
    support::BareSocket stutterer(address.port);
    stutterer.Upgrade(protocol::kBackendPath);
    stutterer.SetLongestWait(std::chrono::seconds(1));
    // The lengths 7 and 6 are given because the literals hold zero bytes, at which a string made
    // from the pointer alone would stop.
    stutterer.SendBytes(std::string("\x02\x81\0\0\0\0x", 7));
    const std::string emptyPiece("\x00\x80\0\0\0\0", 6);
    bool sent = true;
    // Sending fails once the server has hung up, which ends the loop; the count only keeps it from
    // running for ever.
    for (int count = 0; count < 100'000 && sent; ++count) sent = stutterer.SendBytes(emptyPiece);
    EXPECT_TRUE(stutterer.WaitForEnd());

    support::BareSocket babbler(address.port);
    // A request line that never ends: 20,000 letters and no line break, so the server must give up
    // on it without a whole request to answer.
    babbler.SendBytes("GET /" + std::string(20'000, 'a'));
    EXPECT_TRUE(babbler.WaitForEnd());
    EXPECT_TRUE(bystander.LogIn().Ok());
}

// The connections that have not signed in wait for something to read and for their turn, many of
// one address among them, and each is answered all that it sent at once; then a player signs in.
TEST_F(SocketsTest, ConnectionsThatHaveNotSignedInAreAllAnsweredInTurn) {
    const ServerAddress address = Start();
    // A deque builds its elements in place and never moves them as it grows at the end, so
    // references to the sockets stay good.
    std::deque<support::BareSocket> strangers;
    for (int count = 0; count < 20; ++count) {
        strangers.emplace_back(address.port).Upgrade(protocol::kBackendPath);
    }
    // All sixty messages are sent before any answer is read, so the twenty connections have work
    // waiting together.
    for (const support::BareSocket& stranger : strangers) {
        for (int count = 0; count < 3; ++count) stranger.Send(protocol::kKeepAlive);
    }
    for (support::BareSocket& stranger : strangers) {
        for (int count = 0; count < 3; ++count) EXPECT_EQ(stranger.Receive(), protocol::kKeepAlive);
    }
    Client player(address);
    EXPECT_TRUE(player.LogIn().Ok());
    EXPECT_TRUE(player.Ask<std::int64_t>(&platform::BackendClient::FetchServerTime).Ok());
}

TEST_F(SocketsTest, AFullServerStillAnswersHealthAndAnAddressKeepsToItsShare) {
    const ServerAddress address =
        Start({"--max-connections", "2", "--connections-per-address", "4"});
    const std::string health = address.Resolve("/health");
    std::deque<support::BareSocket> sockets;
    for (int count = 0; count < 2; ++count) sockets.emplace_back(address.port).Upgrade("/backend");
    // The address that fills the server makes way for nobody of its own: its third socket is let
    // in for a page only.
    EXPECT_THROW(support::BareSocket(address.port).Upgrade("/backend"), std::runtime_error);
    EXPECT_EQ(Get(health).body, "ok\n");

    // Sockets that never speak count too, and one beyond the share is closed without an answer.
    WaitUntil([&] {
        while (sockets.size() < 4) sockets.emplace_back(address.port);
        // The two upgraded sockets and two silent ones make up the share of four, so the health
        // request is the fifth and is turned away. It is retried because the server may not have
        // counted the new sockets yet.
        return !Get(health).Ok();
    });
    // With three sockets left, the health request is the fourth and fits the share again.
    sockets.pop_back();
    WaitUntil([&] { return Get(health).Ok(); });
}

TEST(SourceAddressTest, IsAnIpv4AddressOrAnIpv6Prefix) {
    // An IPv4 address written as IPv6 counts as the IPv4 one. Other IPv6 addresses count by their
    // first 64 bits, so two hosts in 2001:db8:1:2 are one source.
    const std::pair<const char*, const char*> cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"::ffff:203.0.113.7", "203.0.113.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"},
        {"::1", "::/64"},
    };
    for (const auto& [seen, counted] : cases) {
        EXPECT_EQ(SourceAddress(boost::asio::ip::make_address(seen)), counted) << seen;
    }
    // Only IPv4 gains a wider block here, its /24; for an IPv6 prefix both functions answer the
    // same list.
    EXPECT_EQ(NetworksWithBlockOf("203.0.113.7"),
              (std::vector<std::string>{"203.0.113.7", "203.0.113.0/24"}));
    EXPECT_EQ(NetworksWithBlockOf("2001:db8:1:2a2b::/64"), NetworksOf("2001:db8:1:2a2b::/64"));
    EXPECT_EQ(NetworksOf("203.0.113.7"), std::vector<std::string>{"203.0.113.7"});
    // From the narrowest to the widest: /56 keeps the upper half of the fourth group, so 2a2b
    // becomes 2a00, and /48 drops that group altogether.
    EXPECT_EQ(NetworksOf("2001:db8:1:2a2b::/64"),
              (std::vector<std::string>{"2001:db8:1:2a2b::/64", "2001:db8:1:2a00::/56",
                                        "2001:db8:1::/48"}));
}

TEST_F(SocketsTest, APeerThatDoesNotReadIsDropped) {
    constexpr int kRequests = 400;  // Within the rate limit, for 40 MB of answers.
    // The address is part of the title data, so a long one makes each small request cost an answer
    // of about 100 kB.
    const ServerAddress address = Start({"--feedback-email", std::string(100'000, 'a')});
    support::BareSocket socket(address.port);
    socket.Upgrade(protocol::kBackendPath);
    socket.Send(Encode(protocol::Call<protocol::DeviceLogin>{1, {kDeviceId}}));
    for (int count = 0; count < kRequests; ++count) {
        socket.Send(Encode(protocol::Call<protocol::ReadTitleData>{}));
    }
    // The test never reads, so it learns of the drop when a send fails. The pause keeps these
    // probes to about ten a second.
    WaitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return !socket.Send(protocol::kKeepAlive);
    });
    // A client that does read is still served after the other was dropped.
    EXPECT_TRUE(Client(address).LogIn().Ok());
}

}  // namespace
}  // namespace server
