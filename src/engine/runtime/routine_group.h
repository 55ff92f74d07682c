#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/task.h"

namespace engine {

class Scheduler;

namespace detail {
void WaitFor(Strand& strand, Strand* other);
}

// Names a started routine. Dropping the handle leaves the routine running. Awaiting it waits for
// the routine's end; if the routine is stopped or fails, its waiter is stopped too.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::Strand> strand) : strand(std::move(strand)) {}

    bool IsRunning() const;
    bool IsFinished() const;
    void Stop() const;

    auto operator co_await() const noexcept { return Awaiter{this}; }

protected:
    struct Awaiter {
        const RoutineHandle* handle;

        bool await_ready() const { return handle->IsFinished(); }
        template <class Caller>
        void await_suspend(std::coroutine_handle<Caller> caller) const {
            detail::WaitFor(*caller.promise().strand, handle->strand.get());
        }
        void await_resume() const noexcept {}
    };

private:
    std::shared_ptr<detail::Strand> strand;
};

// The handle of a started task. The answer lives in the handle, so either side may end first.
template <class T>
class TaskHandle : public RoutineHandle {
public:
    TaskHandle(RoutineHandle routine, std::shared_ptr<std::optional<T>> answer)
        : RoutineHandle(std::move(routine)), answer(std::move(answer)) {}

    // Empty until the task has finished.
    const std::optional<T>& Answer() const { return *answer; }

    auto operator co_await() const noexcept { return AnswerAwaiter{{this}, answer.get()}; }

private:
    struct AnswerAwaiter : Awaiter {
        const std::optional<T>* answer;

        T await_resume() const { return **answer; }
    };

    std::shared_ptr<std::optional<T>> answer;
};

// Owns started routines and stops them when it ends. It must not outlive its runtime.
class RoutineGroup {
public:
    explicit RoutineGroup(Scheduler& scheduler) : scheduler(scheduler) {}
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;
    ~RoutineGroup() { StopAll(); }

    // The routine runs to its first wait before this returns.
    RoutineHandle Run(Routine routine);

    template <class T>
    TaskHandle<T> Run(Task<T> task) {
        auto answer = std::make_shared<std::optional<T>>();
        return {Run(KeepAnswer(std::move(task), answer)), answer};
    }

    // Makes the call in a later frame, even for a delay of 0, unless it is stopped first.
    RoutineHandle CallLater(float seconds, std::function<void()> call);

    void StopAll();
    std::size_t RunningCount() const;

private:
    template <class T>
    static Routine KeepAnswer(Task<T> task, std::shared_ptr<std::optional<T>> answer) {
        T value = co_await task;
        *answer = std::move(value);
    }

    Scheduler& scheduler;
    std::vector<RoutineHandle> started;
};

}  // namespace engine
