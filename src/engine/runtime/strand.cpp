/*
 * Steps a chain of nested coroutines from a loop, innermost last. An awaited task is pushed by
 * Descend, a finished one is popped, and a wait sets a flag that ends the loop until someone calls
 * Resume again. Strands must be owned by a shared_ptr, because waiting and stopping call
 * shared_from_this.
 */
#include "engine/runtime/strand.h"

#include "engine/runtime/scheduler.h"

namespace engine::detail {

Strand::Strand(Scheduler& scheduler, Routine routine)
    : scheduler(scheduler), root(std::move(routine)) {
    root->frame.promise().strand = this;
    chain.push_back(root->frame);
}

void Strand::Resume() {
    if (!IsRunning()) return;
    // Running or destroying the frames may drop the other references to this strand.
    const auto keepAlive = shared_from_this();
    executing = true;
    waiting = false;
    while (IsRunning() && !waiting && !chain.empty()) {
        // Copied, because a nested await pushes onto the chain during the resume.
        const auto innermost = chain.back();
        innermost.resume();
        if (innermost.done()) chain.pop_back();
    }
    executing = false;
    if (!IsRunning()) {
        DestroyFrames();
    } else if (chain.empty()) {
        Finish();
    }
}

void Strand::Stop() {
    if (!IsRunning()) return;
    const auto keepAlive = shared_from_this();
    // Set first, so that a nested Stop, even from strands waiting in a circle, returns at once.
    state = State::Stopped;
    if (!executing) DestroyFrames();
    for (const auto& waiter : std::exchange(waiters, {})) waiter->Stop();
}

void Strand::Finish() {
    // The copy outlives the root frame, which Stop destroys before the error is reported.
    if (const auto error = root->frame.promise().error) {
        Stop();
        scheduler.ReportFailure(error);
        return;
    }
    state = State::Finished;
    DestroyFrames();
    for (const auto& waiter : std::exchange(waiters, {})) waiter->Resume();
}

// Each frame owns the task that it awaits, so the root takes the whole chain with it.
void Strand::DestroyFrames() {
    chain.clear();
    root.reset();
}

void Descend(Strand& strand, std::coroutine_handle<> child) {
    strand.chain.push_back(child);
}

void Sleep(Strand& strand, float seconds) {
    strand.waiting = true;
    strand.scheduler.WakeAfter(strand.shared_from_this(), seconds);
}

void SleepUntilEndOfFrame(Strand& strand) {
    strand.waiting = true;
    strand.scheduler.WakeAtEndOfFrame(strand.shared_from_this());
}

void WaitFor(Strand& strand, Strand* other) {
    strand.waiting = true;
    if (other != nullptr && other->IsRunning()) {
        other->waiters.push_back(strand.shared_from_this());
    } else {
        // Nothing would ever wake this strand, so it stops instead of waiting.
        strand.Stop();
    }
}

}  // namespace engine::detail
