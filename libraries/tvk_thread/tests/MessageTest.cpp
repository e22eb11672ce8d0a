/*
 * Checks how messages travel: a plain Message through its route to its owner, and a SyncMessage
 * that blocks its sender until it has come back. The forward tests use threads that are never
 * started, so the test itself takes each message out of the queue. The send tests run real
 * workers, which mark a message done and forward it. Halted targets and misuse of a message in
 * flight are covered as well, with a time limit where a sender could stay blocked.
 */
#include "RecordingThread.h"

#include "kx_logic_error.h"
#include "kx_message.h"
#include "kx_sync_message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

using namespace TVK_THREAD;
using namespace tvk_thread_test;
using namespace std::chrono_literals;

namespace {

bool ends_with(const std::string& text, const std::string& tail)
{
    // The size test has to come first: the sizes are unsigned, so a tail longer than the text
    // would make the difference wrap round.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Runs send on a thread of its own and gives up after a generous limit, so that a sender that is
// never released ends the test executable with a clear message instead of hanging the suite.
bool send_returns(SyncMessage& message, MsgThread* target)
{
    // Shared with the sender's closure, so the promise lives until both sides have finished with
    // it.
    auto done = std::make_shared<std::promise<void>>();
    auto returned = done->get_future();
    std::thread sender([&message, target, done] {
        message.send(target);
        done->set_value();
    });
    if (returned.wait_for(10s) == std::future_status::timeout) {
        std::fprintf(stderr, "SyncMessage::send never returned: its sender stays blocked\n");
        std::abort(); // the blocked sender still refers to the message; no way to go on safely
    }
    sender.join();
    return true;
}

class MessageForward : public ::testing::Test {
protected:
    InertThread owner, hop_a, hop_b;
};

TEST_F(MessageForward, VisitsTheLastAddedHopFirstThenTheOwner)
{
    // The route works as a stack: with hop_a and then hop_b pushed, the three forwards reach
    // hop_b, hop_a and the owner.
    Message message;
    message.owner = &owner;
    message.route.push_back(&hop_a);
    message.route.push_back(&hop_b);
    message.status = MSG_STATUS_DONE;

    message.forward();
    EXPECT_EQ(hop_b.wait_for_message(1), &message);
    message.forward();
    EXPECT_EQ(hop_a.wait_for_message(1), &message);
    message.forward();
    EXPECT_EQ(owner.wait_for_message(1), &message);
}

TEST_F(MessageForward, FailedMessageSkipsTheRestOfItsRoute)
{
    Message message;
    message.owner = &owner;
    message.route.push_back(&hop_a);
    message.status = MSG_STATUS_FAILED;

    message.forward();
    EXPECT_EQ(owner.wait_for_message(1), &message);
    // No message within 1 ms: the hop was passed over, not just visited later.
    EXPECT_EQ(hop_a.wait_for_message(1), nullptr);
}

TEST_F(MessageForward, NowhereToGoThrowsLogicError)
{
    Message message;
    message.status = MSG_STATUS_FAILED;
    // The failed status rules the route out, so this hop does not help and the error still speaks
    // of an empty route.
    message.route.push_back(&hop_a);
    try {
        message.forward();
        FAIL() << "forward without owner did not throw";
    } catch (const LogicError& error) {
        const std::string text = error.text();
        EXPECT_TRUE(ends_with(text, ": forward() with empty route and nullptr owner")) << text;
        EXPECT_NE(text.find("kx_message.cpp, "), std::string::npos) << text;
    }
}

TEST(SyncMessageSend, ReturnsAfterTheHandlerForwardedAndCanBeSentAgain)
{
    RecordingThread worker;
    worker.start();
    SyncMessage message;
    message.id = 3;
    message.send(&worker);
    EXPECT_EQ(message.status, MSG_STATUS_DONE);
    // Reset, so that the second MSG_STATUS_DONE can come only from the second round.
    message.status = 0;
    message.send(&worker);
    EXPECT_EQ(message.status, MSG_STATUS_DONE);
    EXPECT_EQ(worker.handled_ids(), (std::vector<uint32_t> { 3, 3 }));
}

TEST(SyncMessageSend, FollowsItsRouteAndEndsAtTheSender)
{
    RecordingThread first, second;
    first.start();
    second.start();
    SyncMessage message;
    message.id = 4;
    // The target of send is not part of the route: first handles the message and forwards it to
    // second, whose own forward finds the route empty and releases the sender.
    message.route.push_back(&second);
    message.send(&first);
    EXPECT_EQ(first.handled_ids(), (std::vector<uint32_t> { 4 }));
    EXPECT_EQ(second.handled_ids(), (std::vector<uint32_t> { 4 }));
    EXPECT_TRUE(message.route.empty());
}

TEST(SyncMessageSend, SecondSendWhileInFlightIsASyncFault)
{
    RecordingThread worker;
    // Held before the start, so the handler cannot finish the message before the second send is
    // tried.
    worker.hold();
    worker.start();
    SyncMessage message;
    message.id = 3;
    std::thread first_sender([&] { message.send(&worker); });
    worker.wait_until_entered(1); // the message is now in flight and held in the handler

    try {
        message.send(&worker);
        ADD_FAILURE() << "second send did not throw";
    } catch (const LogicError& error) {
        EXPECT_TRUE(ends_with(error.text(), ": Sync fault")) << error.text();
    }
    worker.release();
    first_sender.join();
    // A single id shows that the refused send queued nothing.
    EXPECT_EQ(worker.handled_ids(), (std::vector<uint32_t> { 3 }));
}

TEST(SyncMessageSend, ForwardOfAMessageNotInFlightIsASyncFault)
{
    // It was not sent, so there is no waiting sender to release; this is reported before the
    // missing owner could matter.
    SyncMessage message;
    try {
        message.forward();
        FAIL() << "forward did not throw";
    } catch (const LogicError& error) {
        EXPECT_TRUE(ends_with(error.text(), ": Sync fault")) << error.text();
    }
}

TEST(SyncMessageSend, HaltedTargetReleasesTheSenderWithFailure)
{
    RecordingThread worker;
    worker.start();
    worker.halt_and_join();

    SyncMessage message;
    message.id = 3;
    ::testing::internal::CaptureStdout();
    const bool returned = send_returns(message, &worker);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(returned) << "send to a halted thread blocked its sender";
    EXPECT_EQ(message.status, MSG_STATUS_FAILED);
    EXPECT_EQ(output, "Message received after HALT\n");
    // Only HALT was handled: the message was refused on arrival and did not reach the handler.
    EXPECT_EQ(worker.handled_ids(), (std::vector<uint32_t> { HALT }));

    // Released, not left in flight: it can be sent again.
    RecordingThread running;
    running.start();
    message.status = 0;
    message.send(&running);
    EXPECT_EQ(message.status, MSG_STATUS_DONE);
}

TEST(SyncMessageSend, HaltedHopOnTheRouteReleasesTheSenderWithFailure)
{
    RecordingThread first, halted_hop;
    first.start();
    halted_hop.start();
    halted_hop.halt_and_join();

    SyncMessage message;
    message.id = 5;
    message.route.push_back(&halted_hop);
    ::testing::internal::CaptureStdout();
    const bool returned = send_returns(message, &first);
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(returned) << "a halted hop blocked the sender";
    // The first worker had already marked the message done; the refusal at the halted hop turns
    // that into a failure.
    EXPECT_EQ(message.status, MSG_STATUS_FAILED);
    EXPECT_EQ(first.handled_ids(), (std::vector<uint32_t> { 5 }));
}

} // namespace
