/*
 * Runs each handshake as a Job on a small pool of threads and posts the outcome back to the
 * relay's context. Start moves the socket's descriptor from the relay's context to the pool's, and
 * Handover moves it back. The map of jobs is touched on the relay's thread alone, so it has no
 * lock. A Job's own state is touched on its strand once Begin is posted.
 */
#include "server/net/tls_handshakes.h"

#include <openssl/err.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <utility>

namespace server {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using Error = boost::system::error_code;

// As long as the rest of an opening exchange may take.
constexpr std::chrono::seconds kHandshakeLimit{10};

}  // namespace

// One handshake, on a strand of the handshakes' threads.
class TlsHandshakes::Job : public std::enable_shared_from_this<Job> {
public:
    using Strand = asio::strand<asio::io_context::executor_type>;
    using Socket = asio::basic_stream_socket<tcp, Strand>;

    Job(TlsHandshakes& owner, Id id, Strand strand, Socket socket, SSL* session, Done done)
        : owner(owner),
          id(id),
          strand(strand),
          socket(std::move(socket)),
          session(session),
          deadline(strand),
          done(std::move(done)) {}

    // Not part of the constructor, because shared_from_this needs a shared_ptr that already owns
    // the job. From here the pending handlers keep the job alive.
    void Begin() {
        deadline.expires_after(kHandshakeLimit);
        deadline.async_wait([self = shared_from_this()](Error cancelled) {
            if (!cancelled) self->Stop();
        });
        Step();
    }

    // A wait under way ends with an error, and so does the handshake.
    void Cancel() {
        asio::post(strand, [self = shared_from_this()] { self->Stop(); });
    }

private:
    void Stop() {
        Error ignored;
        socket.close(ignored);
    }

    void Step() {
        if (finished) return;
        // SSL_get_error also looks at the thread's error queue, where another job on the same
        // thread may have left an entry.
        ERR_clear_error();
        const int result = SSL_do_handshake(session.get());
        if (result == 1) return Finish(true);
        switch (SSL_get_error(session.get(), result)) {
            case SSL_ERROR_WANT_READ:
                return Wait(Socket::wait_read);
            case SSL_ERROR_WANT_WRITE:
                return Wait(Socket::wait_write);
            default:
                return Finish(false);
        }
    }

    void Wait(Socket::wait_type what) {
        // Waits for readiness only and reads nothing, since OpenSSL does its own reading and
        // writing on the descriptor.
        socket.async_wait(what, [self = shared_from_this()](Error error) {
            if (error) return self->Finish(false);
            self->Step();
        });
    }

    // The answer goes to the relay's thread, which also forgets the job, and Done is called and
    // destroyed there.
    void Finish(bool established) {
        // Done is moved away below, so a second call must not get further.
        if (finished) return;
        finished = true;
        deadline.cancel();
        std::optional<Established> outcome;
        if (established) outcome = Handover();
        asio::post(owner.relay, [&owner = owner, id = id, done = std::move(done),
                                 outcome = std::move(outcome)]() mutable {
            // Erased before Done is called, so that Done may start another handshake under the
            // same id.
            owner.jobs.erase(id);
            done(std::move(outcome));
        });
    }

    // The socket moves to the relay's context, and the session to the stream that will read it.
    std::optional<Established> Handover() {
        Error error;
        // Asked before the release, after which the socket has no endpoint to tell the protocol
        // from.
        const tcp::endpoint local = socket.local_endpoint(error);
        if (error) return std::nullopt;
        const int descriptor = socket.release(error);
        if (error) return std::nullopt;
        Tcp moved(owner.relay);
        moved.assign(local.protocol(), descriptor, error);
        if (error) {
            ::close(descriptor);
            // Between release and assign no object owns the descriptor, so a failed assign has to
            // close it by hand.
            return std::nullopt;
        }
        return Established{std::move(moved), std::move(session)};
    }

    TlsHandshakes& owner;
    Id id;
    Strand strand;
    Socket socket;
    std::unique_ptr<SSL, SslFree> session;
    asio::basic_waitable_timer<std::chrono::steady_clock,
                               asio::wait_traits<std::chrono::steady_clock>, Strand>
        deadline;
    Done done;
    bool finished = false;
};

TlsHandshakes::TlsHandshakes(asio::ssl::context& tls, asio::io_context& relay, std::size_t threads)
    : tls(tls), relay(relay), work(static_cast<int>(threads)), busy(work.get_executor()) {
    for (std::size_t count = 0; count < threads; ++count) {
        this->threads.emplace_back([this] { work.run(); });
    }
}

TlsHandshakes::~TlsHandshakes() {
    // Without the guard's reset and the stop, run would not return and join would wait forever.
    busy.reset();
    work.stop();
    for (std::thread& thread : threads) thread.join();
}

std::size_t TlsHandshakes::ThreadsFor(unsigned cores) {
    // 0 cores, as when the count is unknown, gives 1 thread; 8 give 2, and 16 or more give 4.
    return std::clamp<std::size_t>(cores / 4, 1, 4);
}

// Should the socket not move, or the session not be made, Done is told at once.
void TlsHandshakes::Start(Id id, Tcp socket, Done done) {
    Error error;
    const tcp::endpoint local = socket.local_endpoint(error);
    // Made while the socket still owns its descriptor, so that a failure here closes it on return.
    std::unique_ptr<SSL, SslFree> session(error ? nullptr : SSL_new(tls.native_handle()));
    if (!session) return done(std::nullopt);
    const int descriptor = socket.release(error);
    if (error) return done(std::nullopt);

    // The pool may have several threads; the strand keeps the handlers of one job from running at
    // once.
    const Job::Strand strand = asio::make_strand(work);
    Job::Socket moved(strand);
    moved.assign(local.protocol(), descriptor, error);
    // A blocking descriptor would hold a thread inside SSL_do_handshake instead of returning to
    // wait.
    if (!error) moved.non_blocking(true, error);
    if (error || SSL_set_fd(session.get(), descriptor) != 1) {
        // If assign failed, nothing owns the descriptor. Otherwise the moved socket closes it on
        // return.
        if (!moved.is_open()) ::close(descriptor);
        return done(std::nullopt);
    }
    SSL_set_accept_state(session.get());
    const auto job = std::make_shared<Job>(*this, id, strand, std::move(moved), session.release(),
                                           std::move(done));
    // A weak pointer, so that the map does not keep a finished job and its socket alive.
    jobs[id] = job;
    asio::post(strand, [job] { job->Begin(); });
}

void TlsHandshakes::Cancel(Id id) {
    const auto found = jobs.find(id);
    if (found == jobs.end()) return;
    // The lock comes up empty when the job has ended but its answer has not yet run on the relay's
    // thread.
    if (const std::shared_ptr<Job> job = found->second.lock()) job->Cancel();
}

}  // namespace server
