#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/task.h"

namespace engine {
class Scheduler;
}

namespace engine::detail {

// One started routine with the chain of tasks that it is awaiting. The chain is stepped by a loop,
// so neither deep nor long chains grow the machine's stack.
class Strand : public std::enable_shared_from_this<Strand> {
public:
    Strand(Scheduler& scheduler, Routine routine);

    // Runs to the next wait, or to the end.
    void Resume();
    // Also stops whoever waits for this strand. A strand that is executing goes on to its next
    // wait and is destroyed there.
    void Stop();

    bool IsRunning() const { return state == State::Running; }
    bool IsFinished() const { return state == State::Finished; }

private:
    enum class State { Running, Finished, Stopped };

    friend void Descend(Strand& strand, std::coroutine_handle<> child);
    friend void Sleep(Strand& strand, float seconds);
    friend void SleepUntilEndOfFrame(Strand& strand);
    friend void WaitFor(Strand& strand, Strand* other);

    void Finish();
    void DestroyFrames();

    Scheduler& scheduler;
    std::optional<Routine> root;
    std::vector<std::coroutine_handle<>> chain;
    std::vector<std::shared_ptr<Strand>> waiters;
    State state = State::Running;
    bool executing = false;
    bool waiting = false;
};

}  // namespace engine::detail
