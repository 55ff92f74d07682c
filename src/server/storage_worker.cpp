/*
 * Queues jobs for one worker thread and gathers the functions they answer, for another thread to
 * fetch and run. Run appends under the mutex and signals, Work takes the jobs in turn, and
 * Finished hands over all that has gathered. Without a thread, Run calls the job and its outcome
 * directly.
 */
#include "server/storage_worker.h"

#include <exception>
#include <utility>

#include "engine/runtime/log.h"

namespace server {
namespace {

// Rethrows the exception being handled to learn its type, so call it only inside a catch block:
// elsewhere the bare throw ends the process.
void LogFailedJob() {
    try {
        throw;
    } catch (const std::exception& error) {
        engine::LogError("A storage call failed: {}", error.what());
    } catch (...) {
        engine::LogError("A storage call failed");
    }
}

}  // namespace

StorageWorker::StorageWorker(std::function<void()> done)
    : done(std::move(done)), thread([this] { Work(); }) {}

StorageWorker::~StorageWorker() {
    Stop();
}

void StorageWorker::Run(Job job, double cost, Outcome failed) {
    if (!thread.joinable()) {
        if (stopping) return;
        if (const Outcome outcome = job()) outcome();
        return;
    }
    Outcomes answer;
    answer.push_back(std::move(failed));
    {
        const std::scoped_lock lock(mutex);
        if (stopping) return;
        jobs.push_back({std::move(job), cost, std::move(answer)});
        waitingCost += cost;
    }
    arrived.notify_one();
}

StorageWorker::Outcomes StorageWorker::Finished() {
    const std::scoped_lock lock(mutex);
    return std::exchange(outcomes, {});
}

bool StorageWorker::Full() const {
    const std::scoped_lock lock(mutex);
    return waitingCost >= kWorkAhead;
}

void StorageWorker::Stop() {
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
        jobs.clear();
        outcomes.clear();
    }
    arrived.notify_one();
    if (thread.joinable()) thread.join();
}

// Moving a function and splicing a list take no memory, so once the job has answered, its answer
// is sure to be kept.
void StorageWorker::Answer(Waiting& next) {
    try {
        Outcome outcome = next.job();
        next.answer.front() = std::move(outcome);
    } catch (...) {
        LogFailedJob();
    }
    // Destroys what the job captured before its outcome can be fetched, and while the mutex is
    // free.
    next.job = nullptr;
}

void StorageWorker::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        arrived.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        Waiting next = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();

        Answer(next);

        lock.lock();
        // A running job counts until here: with two jobs of 3000, Full holds at 6000 until the
        // first has ended.
        waitingCost -= next.cost;
        if (stopping) return;
        if (!next.answer.front()) continue;
        const bool first = outcomes.empty();
        outcomes.splice(outcomes.end(), next.answer);
        if (!first || !done) continue;
        // `done` runs without the mutex, since it may call Finished, which locks it.
        lock.unlock();
        try {
            done();
        } catch (...) {
            LogFailedJob();
        }
        lock.lock();
    }
}

}  // namespace server
