#include "server/storage_worker.h"

#include <exception>
#include <utility>

#include "engine/runtime/log.h"

namespace server {
namespace {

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

// Inline, a job that throws reaches the caller, as any other handler's failure does.
void StorageWorker::Run(Job job, double cost) {
    if (!thread.joinable()) {
        if (stopping) return;
        if (const Outcome outcome = job()) outcome();
        return;
    }
    {
        const std::scoped_lock lock(mutex);
        if (stopping) return;
        jobs.push_back({std::move(job), cost});
        waitingCost += cost;
    }
    arrived.notify_one();
}

std::vector<StorageWorker::Outcome> StorageWorker::Finished() {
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

void StorageWorker::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        arrived.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        Waiting next = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();

        Outcome outcome;
        try {
            outcome = next.job();
        } catch (...) {
            LogFailedJob();
        }
        next.job = nullptr;

        lock.lock();
        waitingCost -= next.cost;
        if (stopping) return;
        if (!outcome) continue;
        const bool first = outcomes.empty();
        try {
            outcomes.push_back(std::move(outcome));
        } catch (...) {
            LogFailedJob();
            continue;
        }
        if (!first || !done) continue;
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
