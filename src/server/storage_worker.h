#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace server {

// Runs the calls that wait on the database beside the thread that relays, so that moves, chat and
// keep-alives never wait on them. A job runs on the worker and answers what the relay's thread is
// to do with its result, such as sending a reply; that runs when the relay's thread finishes the
// jobs done. Inline, as the tests and the simulator run it, each job and what it answers run at
// once, on the caller's thread.
class StorageWorker {
public:
    using Outcome = std::function<void()>;
    using Job = std::function<Outcome()>;
    using Outcomes = std::list<Outcome>;

    // The cost of the jobs that may wait for the worker, in units of a plain read of about 10 us:
    // about 50 ms of work. Beyond it, the calls that waited for the request budget wait on.
    static constexpr double kWorkAhead = 5000;

    // Inline.
    StorageWorker() = default;
    // On a thread of its own. `done` is called on that thread whenever outcomes begin to wait; it
    // is to have the relay's thread take them with Finished soon.
    explicit StorageWorker(std::function<void()> done);
    // Stops the worker, as Stop does.
    ~StorageWorker();
    StorageWorker(const StorageWorker&) = delete;
    StorageWorker& operator=(const StorageWorker&) = delete;

    // Puts the job behind the others. If it throws, or what it answers cannot be kept, `failed`
    // is answered instead: it is made here, so that answering it takes no memory on the worker.
    // Inline, a job that throws reaches the caller, as any other handler's failure does.
    void Run(Job job, double cost, Outcome failed);
    // The outcomes of the jobs done, in order, for the relay's thread to run.
    Outcomes Finished();
    // Whether the jobs waiting cost as much as may wait.
    bool Full() const;
    // Waits for the running job, if any, and drops those that wait and what the done ones answered.
    // Jobs given later are dropped. Nothing that the jobs hold is used after it returns.
    void Stop();

private:
    struct Waiting {
        Job job;
        double cost;
        // Holds `failed` until the job answers in its place.
        Outcomes answer;
    };

    void Work();
    // Runs the job and leaves in its answer what the relay's thread is to do.
    static void Answer(Waiting& next);

    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Waiting> jobs;
    Outcomes outcomes;
    double waitingCost = 0;
    bool stopping = false;
    std::function<void()> done;
    // Declared last, so that it starts when all else is ready.
    std::thread thread;
};

}  // namespace server
