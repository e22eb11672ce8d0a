/*
 * Covers the queue and loop of MsgThread: order of handling, waiting with and without a limit,
 * halting, the go gate, and exceptions that leave a handler. RecordingThread supplies a running
 * loop whose handler can be held, which fixes the interleaving where a test depends on it.
 * InertThread leaves the queue to the test's own thread. Messages without owner or route are not
 * forwarded, so the test keeps ownership and must let the worker finish before it frees them.
 */
#include "RecordingThread.h"

#include "tvk_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <ostream>
#include <thread>

using namespace TVK_THREAD;
using namespace tvk_thread_test;
using namespace std::chrono_literals;

namespace {

std::unique_ptr<Message> make_message(uint32_t id)
{
    auto message = std::make_unique<Message>();
    message->id = id;
    return message;
}

// A message that tells when it is destroyed.
class TracedMessage : public Message {
public:
    // Keeps a reference, so the flag has to outlive the message.
    explicit TracedMessage(std::atomic<bool>& destroyed)
        : destroyed_(destroyed)
    {
    }
    ~TracedMessage() override { destroyed_ = true; }

private:
    std::atomic<bool>& destroyed_;
};

TEST(MsgThreadHalt, HandlesEverythingBeforeHaltAndRefusesWhatFollows)
{
    RecordingThread worker;
    worker.hold();
    worker.start();
    auto first = make_message(3);
    auto second = make_message(4);
    auto halt = make_message(HALT);
    auto late = make_message(5);

    worker.post(first.get());
    // From here the worker is stuck inside message 3, so 4 and HALT are sure to be still queued
    // when the late message arrives.
    worker.wait_until_entered(1);
    worker.post(second.get());
    worker.post(halt.get());
    // The thread counts as halted once HALT is queued, before it is handled; that is why 5 is
    // refused while 4 is still handled.
    EXPECT_TRUE(worker.halted());

    ::testing::internal::CaptureStdout();
    worker.post(late.get());
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "Message received after HALT\n");
    EXPECT_EQ(late->status, MSG_STATUS_FAILED);

    // Has to precede join, since a held handler would keep run from returning.
    worker.release();
    worker.join(); // run returns once HALT is handled
    EXPECT_EQ(worker.handled_ids(), (std::vector<uint32_t> { 3, 4, HALT }));
}

TEST(MsgThreadHalt, RefusedMessageGoesBackToItsOwnerAsFailed)
{
    RecordingThread owner;
    owner.start();
    RecordingThread halted_worker;
    halted_worker.start();
    halted_worker.halt_and_join();

    std::atomic<bool> destroyed { false };
    // Not held by a unique_ptr, because the reply path deletes it and a second deletion would
    // follow.
    auto* message = new TracedMessage(destroyed);
    message->id = 7;
    message->owner = &owner;
    ::testing::internal::CaptureStdout();
    halted_worker.post(message);
    ::testing::internal::GetCapturedStdout();

    // The owner's handle_reply deletes its own message once it is back; nothing else handles it.
    owner.halt_and_join();
    // The reply was queued ahead of HALT, so it has been dealt with by the time the join returns.
    EXPECT_TRUE(destroyed);
    // Id 7 is missing here because a returning message goes to handle_reply and not to
    // messageHandle, which does the recording.
    EXPECT_EQ(owner.handled_ids(), (std::vector<uint32_t> { HALT }));
    EXPECT_EQ(halted_worker.handled_ids(), (std::vector<uint32_t> { HALT }));
}

TEST(MsgThreadQueue, KeepsEachSendersOrderUnderConcurrentPosts)
{
    constexpr uint32_t senders = 4;
    constexpr uint32_t per_sender = 200;
    // Declared before the worker and so destroyed after it: the loop has been joined when the
    // messages are freed.
    std::vector<std::unique_ptr<Message>> messages;
    for (uint32_t sender = 0; sender < senders; ++sender)
        for (uint32_t index = 0; index < per_sender; ++index)
            messages.push_back(make_message(100 + sender * 1000 + index));

    RecordingThread worker;
    worker.start();
    std::vector<std::thread> posting;
    // sender is captured by copy, because the loop changes it while the threads run.
    for (uint32_t sender = 0; sender < senders; ++sender)
        posting.emplace_back([&, sender] {
            for (uint32_t index = 0; index < per_sender; ++index)
                worker.post(messages[sender * per_sender + index].get());
        });
    for (auto& thread : posting)
        thread.join();
    worker.halt_and_join();

    const auto handled = worker.handled_ids();
    // The 800 messages plus HALT. A fatal check, since back() must not be called on an empty
    // vector.
    ASSERT_EQ(handled.size(), senders * per_sender + 1);
    EXPECT_EQ(handled.back(), HALT);
    std::map<uint32_t, uint32_t> next_index;
    for (std::size_t position = 0; position + 1 < handled.size(); ++position) {
        // Undoes the id made above: sender 2 with index 57 has id 2157, and 2057 splits into 2 and
        // 57. This works while per_sender stays at 1000 or less.
        const uint32_t sender = (handled[position] - 100) / 1000;
        const uint32_t index = (handled[position] - 100) % 1000;
        // A new map entry starts at 0, so each sender must show 0, 1, 2 and so on; how the senders
        // interleave is left open.
        EXPECT_EQ(index, next_index[sender]++) << "sender " << sender;
    }
}

TEST(MsgThreadQueue, WaitForMessageTimesOutOnAnEmptyQueue)
{
    InertThread thread;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(thread.wait_for_message(20), nullptr);
    // Only the lower bound is checked, as a busy machine may wake the thread much later.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 20ms);
}

TEST(MsgThreadQueue, WaitForMessageReturnsNullAtOnceWhenHaltedAndEmpty)
{
    InertThread thread;
    auto halt = make_message(HALT);
    thread.post(halt.get());
    // A halted queue still hands out what it holds, HALT included.
    EXPECT_EQ(thread.wait_for_message(0), halt.get());
    // Would block for good (0 = no limit) if a halted, empty queue were waited on.
    EXPECT_EQ(thread.wait_for_message(0), nullptr);
    EXPECT_EQ(thread.wait_for_message(60'000), nullptr);
}

TEST(MsgThreadQueue, PostFromAnotherThreadWakesAnUnlimitedWait)
{
    InertThread thread;
    auto message = make_message(3);
    std::thread poster([&] { thread.post(message.get()); });
    // Passes in either order: a message posted before the wait is found at once, and one posted
    // later has to wake it.
    EXPECT_EQ(thread.wait_for_message(0), message.get());
    poster.join();
}

TEST(MsgThreadNames, NamesTheBaseIds)
{
    InertThread thread;
    EXPECT_EQ(thread.message_id_name(NOP), "TVK_THREAD::NOP");
    EXPECT_EQ(thread.message_id_name(HALT), "TVK_THREAD::HALT");
    EXPECT_EQ(thread.message_id_name(DUMP), "TVK_THREAD::DUMP");
    EXPECT_EQ(thread.message_id_name(3), "unknown");
}

TEST(MsgThreadGate, ClosedGateHoldsTheLoopUntilSetGo)
{
    RecordingThread worker(RecordingThread::Gate::Closed);
    worker.start();
    SyncMessage message;
    message.id = 3;
    std::thread sender([&] { message.send(&worker); });

    std::this_thread::sleep_for(20ms); // nothing may be handled while the gate is closed
    EXPECT_TRUE(worker.handled_ids().empty());
    // Must come before the join, because the sender stays blocked until its message is handled.
    worker.set_go();
    sender.join();
    EXPECT_EQ(worker.handled_ids(), (std::vector<uint32_t> { 3 }));
}

struct ThrowCase {
    const char* name;
    uint32_t id;
    // Searched for as a part of the output, since a time stamp and location may precede it.
    const char* report;
};

void PrintTo(const ThrowCase& row, std::ostream* out)
{
    *out << row.name;
}

class MsgThreadHandlerException : public ::testing::TestWithParam<ThrowCase> { };

TEST_P(MsgThreadHandlerException, IsReportedAndTheLoopGoesOn)
{
    RecordingThread worker;
    worker.start();
    auto throwing = make_message(GetParam().id);
    SyncMessage after;
    after.id = 3;

    ::testing::internal::CaptureStdout();
    worker.post(throwing.get());
    // Queued behind the throwing message, so its return proves that the loop survived and that the
    // report has been written before the capture ends.
    after.send(&worker);
    const std::string output = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(after.status, MSG_STATUS_DONE);
    EXPECT_NE(output.find(GetParam().report), std::string::npos) << output;
    worker.halt_and_join();
}

INSTANTIATE_TEST_SUITE_P(Handler, MsgThreadHandlerException,
    ::testing::Values(
        ThrowCase { "LogicError", RecordingThread::THROW_LOGIC_ERROR,
            "handler refused the message\n  Unhandled Tervik exception reached root of MsgThread\n" },
        ThrowCase { "StdException", RecordingThread::THROW_STD_EXCEPTION,
            "handler failed\n  Unhandled C++ exception reached root of MsgThread\n" }),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

} // namespace
