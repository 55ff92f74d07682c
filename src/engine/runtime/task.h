#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace engine {

template <class T>
class Task;

// A task that answers nothing.
using Routine = Task<void>;

namespace detail {

class Strand;

// What a suspended routine asks of the strand that runs it.
void Descend(Strand& strand, std::coroutine_handle<> child);
void Sleep(Strand& strand, float seconds);
void SleepUntilEndOfFrame(Strand& strand);

struct PromiseBase {
    Strand* strand = nullptr;
    std::exception_ptr error;

    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void RethrowError() const {
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> answer;

    void return_value(T value) { answer = std::move(value); }
    T Take() {
        RethrowError();
        return std::move(*answer);
    }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() const noexcept {}
    void Take() const { RethrowError(); }
};

}  // namespace detail

// A frame-stepped routine that answers a T. It does nothing until it is given to Component::Run or
// RoutineGroup::Run, or awaited by another routine. An awaited task starts at once, belongs to its
// caller, stops with it, and passes its errors on to it.
//
// Take arguments by value, and await in a statement of its own with plain named arguments:
//
//     co_await Seconds(1);
//     const Card card = co_await ChooseCard(allowed);
//
// GCC 12 miscompiles a co_await in a condition, a braced initialiser or near ?:, and one whose
// expression holds a capturing lambda or an aggregate with a string.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() { return Task(Frame::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (frame) frame.destroy();
    }

    auto operator co_await() const noexcept { return Awaiter{frame}; }

private:
    friend class detail::Strand;
    using Frame = std::coroutine_handle<promise_type>;

    struct Awaiter {
        Frame child;

        bool await_ready() const noexcept { return false; }
        template <class Caller>
        void await_suspend(std::coroutine_handle<Caller> caller) const {
            child.promise().strand = caller.promise().strand;
            detail::Descend(*child.promise().strand, child);
        }
        T await_resume() const { return child.promise().Take(); }
    };

    explicit Task(Frame frame) : frame(frame) {}

    Frame frame;
};

// Resumes in the first later frame by which the time has passed.
class [[nodiscard]] Seconds : public std::suspend_always {
public:
    explicit Seconds(float seconds) : seconds(seconds) {}

    template <class Caller>
    void await_suspend(std::coroutine_handle<Caller> caller) const {
        detail::Sleep(*caller.promise().strand, seconds);
    }

private:
    float seconds;
};

inline Seconds NextFrame() {
    return Seconds(0);
}

// Resumes when all other work of the frame is done.
struct [[nodiscard]] EndOfFrame : std::suspend_always {
    template <class Caller>
    void await_suspend(std::coroutine_handle<Caller> caller) const {
        detail::SleepUntilEndOfFrame(*caller.promise().strand);
    }
};

}  // namespace engine
