/*
 * Drives routines, delayed calls, components and events through frames that the test itself
 * advances, so no real time passes. Most tests start work on one of two components, move time on,
 * and compare the texts gathered in a shared trace with the order expected. A routine belongs to
 * the component that runs it: stopping the routines or destroying the object ends it, while
 * another component's routine may still be waiting for it. The later tests cover how long the
 * device may sleep, when components hear events, and handles to destroyed objects.
 */
#include <gmock/gmock.h>

#include <limits>

#include "support/test_runtime.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

// The runtime is a base class, so it exists before the member initialisers below add components to
// it. The two components sit on separate objects, which lets a test destroy one owner and keep the
// other.
class RuntimeTest : public testing::Test, public support::TestRuntime {
public:
    // The text is taken by value because the coroutine outlives the call that started it; a
    // reference to a temporary would dangle after the wait.
    Routine Note(float after, std::string text) {
        co_await Seconds(after);
        trace.push_back(text);
    }

    Routine NoteAfter(RoutineHandle other, std::string text) {
        co_await other;
        trace.push_back(text);
    }

    Trace trace;
    Component& first = Add<Component>();
    Component& second = Add<Component>();
};

// With no delay it finishes without ever suspending, and a negative value ends it by an exception
// once the delay is over.
Task<int> Answer(int value, float after) {
    if (after > 0) co_await Seconds(after);
    if (value < 0) throw std::runtime_error("negative");
    co_return value;
}

// The first answer is run by the other component and awaited from here; the rest are awaited
// directly as part of this routine.
Task<int> Sum(Component& other, int count) {
    int sum = co_await other.Run(Answer(100, 1));
    for (int i = 0; i < count; ++i) {
        const int one = co_await Answer(1, 0);
        sum += one;
    }
    co_return sum;
}

TEST_F(RuntimeTest, WaitsEndInTheFrameThatReachesThem) {
    first.Run(Note(1, "second"));
    first.Run(Note(0, "frame"));
    // Even a wait of zero seconds does not end inside Run; it ends in the next frame.
    EXPECT_THAT(trace, IsEmpty());
    Advance(0.98F);
    EXPECT_THAT(trace, ElementsAre("frame"));
    Step();
    EXPECT_THAT(trace, ElementsAre("frame", "second"));
}

TEST_F(RuntimeTest, AnswersCrossOwnersAndLongChainsKeepTheStackFlat) {
    // The 200,000 inner answers complete at once, so a resume that nested one call in another
    // would use up the stack. The result is 100 + 200,000 x 1.
    const auto sum = first.Run(Sum(second, 200'000));
    EXPECT_FALSE(sum.Answer());
    Advance(1);
    EXPECT_EQ(sum.Answer(), 200'100);
}

TEST_F(RuntimeTest, WhoeverWaitsOnAStoppedOrFailedRoutineNeverResumes) {
    const RoutineHandle stopped = second.Run(Note(1, "stopped"));
    const RoutineHandle waiter = first.Run(NoteAfter(stopped, "before the stop"));
    // Stopping the routine also ends the one already waiting for it. The next line waits on a
    // handle that was stopped beforehand, which must not count as finished either.
    second.StopRoutines();
    first.Run(NoteAfter(stopped, "after the stop"));
    first.Run(NoteAfter(second.Run(Answer(-1, 1)), "after the failure"));
    Advance(2);
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_THAT(trace, IsEmpty());
    // The exception is reported once, by the routine that threw it, and not again by its waiter.
    EXPECT_THAT(failures, ElementsAre("negative"));
}

TEST_F(RuntimeTest, ARoutineOutlivesItsWaiter) {
    const auto answer = second.Run(Answer(7, 1));
    first.Run(NoteAfter(answer, "waiter"));
    // Only the waiter belongs to this object; the answer is owned by the second component and
    // still arrives.
    first.Object().Destroy();
    Advance(1);
    EXPECT_EQ(answer.Answer(), 7);
    EXPECT_THAT(trace, IsEmpty());
}

Routine DestroyOwner(Component& owner, Trace& trace) {
    // A hundred characters are too many for the string's inline buffer in the usual libraries, so
    // reading it after the destruction touches heap memory that the coroutine frame must still
    // own.
    const std::string local(100, 'x');
    co_await NextFrame();
    owner.Object().Destroy();
    trace.push_back(local.substr(0, 2));
    // The owner is gone by now, so this wait is never resumed and the last line does not run.
    co_await NextFrame();
    trace.emplace_back("resumed");
}

TEST_F(RuntimeTest, ARoutineThatEndsItsOwnerRunsOnToItsNextWait) {
    first.Run(DestroyOwner(first, trace));
    Advance(1);
    EXPECT_THAT(trace, ElementsAre("xx"));
}

TEST_F(RuntimeTest, DelayedCallsCanBeCancelled) {
    first.CallLater(0, [this] { trace.emplace_back("cancelled"); });
    // Cancelling affects calls already requested, not the one made afterwards. Stopping the
    // routines leaves delayed calls alone.
    first.CancelCalls();
    first.CallLater(0, [this] { trace.emplace_back("made"); });
    first.StopRoutines();
    EXPECT_THAT(trace, IsEmpty());
    Step();
    EXPECT_THAT(trace, ElementsAre("made"));
}

constexpr double kForever = std::numeric_limits<double>::infinity();

TEST_F(RuntimeTest, TellsHowLongTheRoutinesLetTheDeviceSleep) {
    // A component that has not had its first frame keeps the device awake, so the two of the
    // fixture must get theirs before the sleep can be endless.
    Step();
    EXPECT_EQ(runtime.SecondsUntilWork(), kForever);
    first.Run(Note(2, "late"));
    Step();
    // The two seconds count from the moment the routine was run, and one frame of them has passed.
    EXPECT_NEAR(runtime.SecondsUntilWork(), 2 - kFrame, 1e-4);
    second.Run(Note(0, "next"));
    EXPECT_EQ(runtime.SecondsUntilWork(), 0);
    Step();
    second.CallLater(0.5F, [] {});
    // The nearest deadline counts: the late note is still more than a second away.
    EXPECT_NEAR(runtime.SecondsUntilWork(), 0.5, 1e-4);
    Advance(2);
    EXPECT_THAT(trace, ElementsAre("next", "late"));
    EXPECT_EQ(runtime.SecondsUntilWork(), kForever);
}

// A component with fixed steps asks for frames unless it says that it is resting; the flag lets
// the test switch that.
class Stepper : public Component {
public:
    using Component::Component;
    bool resting = false;

private:
    void OnFixedStep() override {}
    bool IsResting() const override { return resting; }
};

TEST_F(RuntimeTest, AComponentAtWorkOrNewOrTheOutsideKeepsTheDeviceAwake) {
    Step();
    double outside = kForever;
    const Subscription asking =
        runtime.onWorkDue.Subscribe([&](double& seconds) { seconds = std::min(seconds, outside); });
    outside = 3;
    EXPECT_EQ(runtime.SecondsUntilWork(), 3);

    Stepper& stepper = Add<Stepper>();
    EXPECT_EQ(runtime.SecondsUntilWork(), 0) << "before its first frame";
    Step();
    EXPECT_EQ(runtime.SecondsUntilWork(), 0);
    stepper.resting = true;
    EXPECT_EQ(runtime.SecondsUntilWork(), 3);
    stepper.Object().SetActive(false);
    stepper.resting = false;
    EXPECT_EQ(runtime.SecondsUntilWork(), 3) << "disabled";
    outside = -1;
    // A time already past is reported as zero, not as a negative wait.
    EXPECT_EQ(runtime.SecondsUntilWork(), 0) << "overdue";
}

// Writes each callback into the trace, so that their order can be compared as one list.
class Tracer : public Component {
public:
    Tracer(SceneObject& object, Trace& trace, Event<std::string>& event)
        : Component(object), trace(trace), event(event) {}

    int fixedSteps = 0;

private:
    void Note(const std::string& text) { trace.push_back(text); }
    Routine NoteEndOfFrame() {
        co_await EndOfFrame();
        Note("end");
    }

    void OnCreated() override { Note("created"); }
    // Listening starts on enabling, and the test expects it to end on disabling without any code
    // for it here.
    void OnEnabled() override { Listen(event, &Tracer::Note); }
    void OnFirstFrame() override { Run(NoteEndOfFrame()); }
    void OnFrame() override { Note("frame"); }
    void OnFixedStep() override { ++fixedSteps; }
    void OnDisabled() override { Note("disabled"); }

    Trace& trace;
    Event<std::string>& event;
};

TEST_F(RuntimeTest, AComponentLivesAndListensWhileItsAncestorsAreActive) {
    Event<std::string> event;
    SceneObject& parent = first.Object();
    parent.SetActive(false);
    const auto& tracer = parent.CreateChild("child").Add<Tracer>(trace, event);
    event.Raise("too early");
    parent.SetActive(true);
    event.Raise("heard");
    runtime.RunFrame(0.1F);
    parent.SetActive(false);
    event.Raise("too late");
    Step();
    EXPECT_THAT(trace, ElementsAre("created", "heard", "frame", "end", "disabled"));
    // One frame of 0.1 seconds makes five fixed steps; the later frame adds none because the
    // parent is inactive.
    EXPECT_EQ(tracer.fixedSteps, 5);
}

TEST_F(RuntimeTest, HandlersMayChangeSubscriptionsDuringARaise) {
    Event<> event;
    Subscription removed;
    Subscription added;
    // Ending its own subscription must not destroy this closure while it runs, since the lines
    // after it still use the captures.
    Subscription changer = event.Subscribe([&] {
        changer.End();
        removed.End();
        added = event.Subscribe([&] { trace.emplace_back("added"); });
    });
    removed = event.Subscribe([&] { trace.emplace_back("removed"); });
    event.Raise();
    // The handler that was removed is skipped although its turn had not come, and the one that was
    // added waits for the next raise.
    EXPECT_THAT(trace, IsEmpty());
    event.Raise();
    EXPECT_THAT(trace, ElementsAre("added"));
}

TEST_F(RuntimeTest, HandlesKnowWhenTheirObjectIsGone) {
    SceneObject& parent = first.Object();
    const ObjectRef kept = parent.CreateChild("kept");
    const ObjectRef lost = parent.CreateChild("lost");
    lost->SetSiblingIndex(0);
    EXPECT_EQ(kept->SiblingIndex(), 1U);
    // The parent would become a child of its own child, so the request is refused.
    EXPECT_THROW(parent.SetParent(*kept), std::logic_error);
    // Moving the child out first is what saves it from the parent's destruction. The sibling's
    // handle turns false at once, before another frame runs.
    kept->SetParent(second.Object());
    parent.Destroy();
    EXPECT_FALSE(lost);
    Step();
    EXPECT_EQ(kept->Parent(), &second.Object());
}

}  // namespace
}  // namespace engine
