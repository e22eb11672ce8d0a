// The save engine in long record, with the fake camera host: the operator's answer to an underflow
// (each button with the box clear and ticked, a closed dialog, a remembered choice), the recovery
// request with its progress per buffer, refusal and cancel, the failures before asking, and the
// "Saving" dialog after de-arm and keep.
#include "SaveTestSupport.h"
#include "kxProgressDialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using namespace save_test;

namespace {

using Button = KX_SAVER::SaveCameraHost::UnderflowButton;

constexpr uint32_t kIp = 0x0A000001;

// Fixture for the long-record tests. Each test builds its engine on the stack with a pointer to
// `host`, so the engine is destroyed before the fixture's members are, and `host` stays valid for
// the engine's whole life. The registers set in SetUp describe a camera in review with unsaved
// buffers; a test that needs another starting point overwrites them before it constructs the
// engine or triggers the step that depends on them.
class LongRecordSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.regs[0xC298] = 0x80000000u;
        host.regs[0xE854] = 8;      // review
        // High byte is the total, low byte the number written: 5 - 2 = 3 unsaved. That 3 comes
        // back in the question "3|SSD", in getZzlrUnsavedBuffers(), in the status text and in the
        // bar's maximum of 300, so changing this value breaks all of those expectations.
        host.regs[0xA050] = 0x0502; // 5 buffers, 2 written
        host.vardo = false;
        host.longRecord = true;
        host.reviewImage = true;
        SaveVideo::setZzlrWaitInterval(20);
    }
    // The wait interval is static in SaveVideo and outlives the engine, so it has to be put back
    // here or it would carry over into other tests in the same process.
    void TearDown() override { SaveVideo::setZzlrWaitInterval(0); }

    // The camera reports the underflow, then goes idle: the engine takes it up from the event loop.
    static void Underflow(SaveVideo& engine)
    {
        // The order matters: the low bits carry error 12 (0xC), and the idle state that follows
        // lets the engine go on. Both calls return before anything is decided, so callers must
        // wait with qWaitFor for the state they need.
        engine.save_state_change(0x4000000Cu);
        engine.save_state_change(0x80000000u);
    }
    // Gives an empty string when the dialog is null or has no label with that object name, so a
    // missing label shows up as a failed comparison and not as a crash.
    static QString StatusText(const kxProgressDialog* dialog)
    {
        const auto* label = dialog ? dialog->findChild<QLabel*>(QStringLiteral("statusLineData")) : nullptr;
        return label ? label->text() : QString();
    }
    // Picks out, in order, the payloads the engine wrote to 0xC0BC. The host keeps its writes
    // until they are cleared, so a test that looks at several engines must clear memWrites between
    // them.
    std::vector<QByteArray> RecoveryRequests() const
    {
        std::vector<QByteArray> out;
        for (const auto& [addr, bytes] : host.memWrites)
            if (addr == 0xC0BC)
                out.push_back(bytes);
        return out;
    }

    FakeHost host;
    RecordingAsker asker;
};

} // namespace

TEST_F(LongRecordSaveTest, TheButtonsDecideAndTheBoxOnlyForADiscardOrAClosedDialog)
{
    struct Row {
        const char* what;
        bool rememberedBefore;
        Button button;
        bool box;
        bool discards;
        bool rememberedAfter;
    };
    // The ticked box counts with Discard and Closed, where it also makes the choice remembered,
    // and is ignored with Complete. Closed with the box clear ends like Complete: the recording is
    // recovered.
    const Row rows[] = {
        { "complete", false, Button::Complete, false, false, false },
        { "complete with the box ticked", false, Button::Complete, true, false, false },
        { "discard", false, Button::Discard, false, true, false },
        { "discard releasing the buffers", false, Button::Discard, true, true, true },
        { "closed with the box clear", false, Button::Closed, false, false, false },
        { "closed with the box ticked", false, Button::Closed, true, true, true },
        { "remembered choice", true, Button::Complete, false, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        host.memWrites.clear();
        host.requests.clear();
        host.underflowQuestions.clear();
        host.discardChoice = row.rememberedBefore;
        // In the remembered row the answer is Complete, which would lead to state 4 if it were
        // used. Reaching state 9 with no question recorded shows that the stored choice alone
        // decided.
        host.underflowAnswer = { row.button, row.box };
        SaveVideo engine(&host);
        Underflow(engine);
        // Still 2 straight after the report: the question is not asked inside save_state_change
        // but later, once the event loop runs in qWaitFor.
        EXPECT_EQ(engine.getZzlrUnderflowState(), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrUnderflowState() != 2; }, 10000));
        EXPECT_EQ(host.underflowQuestions, row.rememberedBefore ? QStringList() : QStringList { "3|SSD" });
        EXPECT_EQ(host.discardChoice, row.rememberedAfter);
        EXPECT_EQ(engine.getZzlrUnsavedBuffers(), 3u);
        const kxProgressDialog* dialog = engine.getZzlrRecoverDialog();
        ASSERT_NE(dialog, nullptr);
        if (row.discards) {
            EXPECT_EQ(engine.getZzlrUnderflowState(), 9);
            EXPECT_TRUE(host.requests.contains("discard"));
            EXPECT_TRUE(RecoveryRequests().empty());
            EXPECT_EQ(dialog->windowTitle(), "Pyrel LR Discarded Partial Recording");
            EXPECT_EQ(StatusText(dialog), "Camera Cam 1 been asked to delete any partial recordings.");
        } else {
            EXPECT_EQ(engine.getZzlrUnderflowState(), 4);
            EXPECT_FALSE(host.requests.contains("discard"));
            ASSERT_EQ(RecoveryRequests().size(), 1u);
            const QJsonObject request = QJsonDocument::fromJson(RecoveryRequests()[0]).object();
            // Comparing parsed objects makes key order and spacing irrelevant, while an extra or
            // missing key still fails.
            EXPECT_EQ(request, (QJsonObject { { "write_buffers", true }, { "save_metadata", true } }));
            EXPECT_EQ(dialog->windowTitle(), "Pyrel LR Saving");
            EXPECT_EQ(StatusText(dialog), "Asking Cam 1 to complete partial recording on SSD.");
        }
    }
}

TEST_F(LongRecordSaveTest, AnAcceptedRecoveryCountsAHundredPerBufferUntilCancelled)
{
    host.underflowAnswer = { Button::Complete, false };
    SaveVideo engine(&host);
    Underflow(engine);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrUnderflowState() == 4; }, 10000));
    kxProgressDialog* dialog = engine.getZzlrRecoverDialog();
    ASSERT_NE(dialog, nullptr);
    // the camera may write before the bar has its range: nothing is lost
    engine.save_state_change(20);
    engine.save_state_change(60);
    // Only the rise from 20 to 60 counts, giving 40; the first reading is just the starting point.
    EXPECT_EQ(dialog->progressValue(), 40);
    EXPECT_EQ(dialog->progressMaximum(), 300);
    // This status moves the engine from 4 to 6. The status has to be in place before
    // write_complete reports the write to 0xC0BC as finished.
    host.writeStatus[0xC0BC] = 0x8007;
    engine.write_complete(kIp, 0xC0BC);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrUnderflowState() == 6; }, 10000));
    // The dialog must be the same object as before acceptance, because the progress already
    // gathered in it is carried on and the pointer is used below.
    ASSERT_EQ(dialog, engine.getZzlrRecoverDialog());
    EXPECT_TRUE(engine.is_zzlr_underflow_active());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.requests.contains("read:a050"); }, 10000));
    EXPECT_EQ(dialog->progressMaximum(), 300);
    EXPECT_EQ(StatusText(dialog), "Completing partial recording, there are 3 capture buffers to process.");
    EXPECT_TRUE(host.requests.contains("read:c298"));
    EXPECT_TRUE(host.requests.contains("read:a050"));

    // each rise adds; a new buffer starting adds nothing
    for (const uint32_t percent : { 30u, 70u, 100u, 20u, 60u })
        engine.save_state_change(percent);
    // From the earlier 60, the drop to 30 adds nothing, 70 adds 40, 100 adds 30, the drop to 20
    // adds nothing and 60 adds 40. With the first 40 that makes 150 of 300.
    EXPECT_EQ(dialog->progressValue(), 40 + 40 + 30 + 40);
    // an underflow reported again meanwhile is only acknowledged
    host.writes.clear();
    engine.save_state_change(0x4000000Cu);
    EXPECT_EQ(engine.getZzlrUnderflowState(), 6);
    // The acknowledgement writes the reported state back without its error code: 0x4000000C
    // becomes 0x40000000. The writes were cleared just before, so this must be the only one.
    EXPECT_EQ(host.writesTo(0xC298), (std::vector<uint32_t> { 0x40000000u }));

    // Cancelling during a recovery (state 6) also sends a cancel to the camera and ends in state
    // 8. The engine drops the dialog from the event loop, so the old pointer must not be used
    // after the wait.
    dialog->cancelDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrRecoverDialog() == nullptr; }, 10000));
    EXPECT_EQ(engine.getZzlrUnderflowState(), 8);
    EXPECT_TRUE(host.requests.contains("cancel"));
    EXPECT_FALSE(engine.is_zzlr_underflow_active());
}

TEST_F(LongRecordSaveTest, ARefusedRecoveryKeepsTheDialogWithTheStatus)
{
    // Status 0 counts as a refusal here too, although its name says success; both values lead to
    // state 5 and are shown by name in the dialog.
    for (const uint32_t status : { 0u, 0x8002u }) {
        host.requests.clear();
        host.underflowAnswer = { Button::Complete, false };
        SaveVideo engine(&host);
        Underflow(engine);
        // State 4 means the request has gone out; only then does a completed write to 0xC0BC stand
        // for the answer to it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrUnderflowState() == 4; }, 10000));
        host.writeStatus[0xC0BC] = status;
        engine.write_complete(kIp, 0xC0BC);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrUnderflowState() == 5; }, 10000));
        kxProgressDialog* dialog = engine.getZzlrRecoverDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(StatusText(dialog),
            QStringLiteral("The camera is unable to complete partial recording. [GEV_STATUS: %1]")
                .arg(status == 0 ? "GEV_STATUS_SUCCESS" : "GEV_STATUS_INVALID_PARAMETER"));
        // closing it outside a recovery cancels nothing on the camera
        dialog->cancelDialog();
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrRecoverDialog() == nullptr; }, 10000));
        EXPECT_EQ(engine.getZzlrUnderflowState(), 5);
        EXPECT_FALSE(host.requests.contains("cancel"));
    }
}

TEST_F(LongRecordSaveTest, WithoutAReviewFrameOrReviewNoRecoveryIsSetUp)
{
    const QString failure = "Pyrel LR Saving: The storage device could not keep up with image recording bandwidth. "
                            "Unable to set up a recovery operation at this time.";
    {
        host.reviewImage = false;
        SaveVideo engine(&host);
        Underflow(engine);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrUnderflowState() == 3; }, 20000));
        // The review image stays missing, so the engine keeps waiting until its count reaches 10
        // and then gives up with one message box and no question to the operator. The short
        // interval from SetUp keeps this quick.
        EXPECT_EQ(engine.getZzlrWaitCount(), 10u) << "nine waits, then the failure";
        EXPECT_EQ(asker.boxes, QStringList { failure });
        EXPECT_TRUE(host.underflowQuestions.isEmpty());
    }
    {
        asker.boxes.clear();
        host.reviewImage = true;
        // With this register no longer at 8 the engine fails without waiting at all, which is why
        // the wait count below is 0 and not 10.
        host.regs[0xE854] = 1;
        SaveVideo engine(&host);
        Underflow(engine);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getZzlrUnderflowState() == 3; }, 10000));
        EXPECT_EQ(asker.boxes, QStringList { failure });
        EXPECT_EQ(engine.getZzlrWaitCount(), 0u);
    }
    {
        // not in long record: error 12 is a save error like any other
        asker.boxes.clear();
        host.longRecord = false;
        SaveVideo engine(&host);
        // Only the error is sent, without the idle state. The underflow state stays 0, and the
        // message box appears later from the event loop.
        engine.save_state_change(0x4000000Cu);
        EXPECT_EQ(engine.getZzlrUnderflowState(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.boxes.isEmpty(); }, 10000));
        EXPECT_TRUE(asker.boxes[0].startsWith("Camera Error: "));
    }
}

TEST_F(LongRecordSaveTest, DearmAndKeepShowsTheBuffersBeingWritten)
{
    SaveVideo engine(&host);
    engine.dearm_and_keep();
    EXPECT_EQ(engine.getCameraSaveStage(), 0);
    EXPECT_EQ(engine.getZzlrSavingDialog(), nullptr) << "no save requested";

    KX_SAVER::SAVE_PARAMS p;
    p.stream_type = KX_SAVER::CAP_STACK;
    p.destination = 2;
    p.dest_path = QStringLiteral("/media/ssd");
    ASSERT_TRUE(engine.save_to_camera_json(p));
    // For a save request status 0 is the accepting answer and leads to stage 5, unlike the
    // recovery request, which is written to the same address but treats 0 as a refusal.
    host.writeStatus[0xC0BC] = 0;
    engine.write_complete(kIp, 0xC0BC);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.getCameraSaveStage() == 5; }, 10000));

    // 3 buffers with 1 written leaves 2 to process. It is set before dearm_and_keep because the
    // dialog's text is checked right after that call, with no wait.
    host.regs[0xA050] = 0x0301;
    engine.dearm_and_keep();
    EXPECT_EQ(engine.getCameraSaveStage(), 6);
    kxProgressDialog* dialog = engine.getZzlrSavingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Pyrel LR Saving");
    EXPECT_EQ(StatusText(dialog), "Completing partial recording, there are 2 capture buffers to process.");

    host.regs[0xA050] = 0x0302;
    // The state change makes the dialog take up the new register value: 3 - 2 = 1 buffer left,
    // hence the singular wording. This bar counts whole buffers, 2 of 3, not a hundred per buffer
    // as in a recovery; the 40 percent goes to the host instead.
    engine.save_state_change(40);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->progressMaximum(), 3);
    EXPECT_EQ(dialog->progressValue(), 2);
    EXPECT_EQ(StatusText(dialog), "Completing partial recording, there is 1 capture buffer to process.");
    EXPECT_TRUE(host.requests.contains("progress:40"));

    // Cleared so that the cancel awaited below can only come from closing this dialog.
    host.requests.clear();
    dialog->cancelDialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.requests.contains("cancel"); }, 10000));

    // autosave stopped: the dialog goes
    engine.autosave_stop();
    // Checked without a wait, so the engine must have let go of the dialog by the time
    // autosave_stop returns.
    EXPECT_EQ(engine.getZzlrSavingDialog(), nullptr);
}
