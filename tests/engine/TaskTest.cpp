/*
 * Drives tasks from both ends: a TaskSource or a factory settles the outcome, and the test reads
 * it from the Task or in continuations attached with Then. A continuation waits on the executor
 * given to Then, so its result appears only once the test runs the worker or drains the main
 * queue. In the last test a pool thread settles the source while the continuation still runs on
 * the test's own thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Task.h"

using namespace engine;

TEST(Task, FinishesOnceWithValueErrorOrCancellation) {
    TaskSource<int> completed;
    EXPECT_EQ(completed.GetTask().Status(), TaskStatus::Pending);
    EXPECT_TRUE(completed.SetResult(5));
    // The first outcome stands: the late error is refused with false and the value 5 stays
    // readable.
    EXPECT_FALSE(completed.SetError("late"));
    EXPECT_EQ(completed.GetTask().Result(), 5);

    TaskSource<void> faulted;
    faulted.SetError("no route", 7);
    EXPECT_TRUE(faulted.GetTask().IsFaulted());
    EXPECT_EQ(faulted.GetTask().Error().message, "no route");
    EXPECT_EQ(faulted.GetTask().Error().code, 7);
    EXPECT_THROW(faulted.GetTask().Result(), std::logic_error);

    auto cancelled = Task<std::string>::FromCancelled();
    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_FALSE(cancelled.IsCompleted()) << "a cancelled task is not a completed one";
}

TEST(Task, ContinuationsRunOnTheirExecutorAndChain) {
    ManualExecutor worker;
    MainThreadQueue main;
    TaskSource<int> source;
    Task<std::string> chained = source.GetTask()
                                    .Then(worker, [](const Task<int>& t) { return t.Result() * 2; })
                                    .Then(main, [](const Task<int>& t) { return std::to_string(t.Result()); });
    source.SetResult(21);
    // Each link waits for its own executor: worker.RunAll turns 21 into 42, and only main.Drain
    // then makes the text.
    EXPECT_FALSE(chained.IsDone());
    worker.RunAll();
    EXPECT_FALSE(chained.IsDone());
    main.Drain();
    ASSERT_TRUE(chained.IsCompleted());
    EXPECT_EQ(chained.Result(), "42");
}

TEST(Task, ContinuationThatThrowsFaultsTheNextTask) {
    ManualExecutor worker;
    auto next =
        Task<int>::FromResult(1).Then(worker, [](const Task<int>&) -> int { throw std::runtime_error("bad reply"); });
    worker.RunAll();
    ASSERT_TRUE(next.IsFaulted());
    EXPECT_EQ(next.Error().message, "bad reply");
}

TEST(Task, CompletesFromAnotherThread) {
    ThreadPoolExecutor pool(2);
    MainThreadQueue main;
    TaskSource<int> source;
    std::atomic<int> seen = 0;
    source.GetTask().Then(main, [&](const Task<int>& t) { seen = t.Result(); });
    // The pool thread only queues the continuation, so the loop below waits for it to arrive and
    // Drain runs it here.
    pool.Post([&] { source.SetResult(9); });
    while (main.Pending() == 0) std::this_thread::yield();
    main.Drain();
    EXPECT_EQ(seen, 9);
}
