// The multi-camera dock's decisions as tables: labels, the lock's model test, the synchronised
// clip's placement, a group save's range on one camera and the controls shown for the cameras'
// cached states.

#include "MultiCamRules.h"
#include "ZcpCodec.h"

#include <QHostAddress>

#include <gtest/gtest.h>

#include <cstring>

using namespace MULTICAM_DOCK;

namespace {

// Builds a camera record with a fixed address and MAC. The default model and version are equal for
// all records, so a test that passes only a name gets cameras that differ in nothing else.
KX_COMM::KX_CAMERA_INFO mc_record(const char* name, const char* model = "HS-5", const char* version = "2.1.0")
{
    KX_COMM::KX_CAMERA_INFO info {};
    info.ip_addr = KX_COMM::ZCP::key_from_host_order(QHostAddress(QStringLiteral("10.77.0.12")).toIPv4Address());
    const uint8_t mac[6] = { 0x00, 0x1B, 0x2C, 0x0A, 0xFF, 0x01 };
    std::memcpy(info.mac, mac, 6);
    // Copies at most the width of the field and adds no terminator. The 19 letters A to S thus
    // keep their first 16 and leave no zero byte, while a shorter name is ended by the zeros the
    // record starts with.
    std::memcpy(info.user_name, name, std::min(std::strlen(name), sizeof info.user_name));
    // One byte less than the field is copied into a zeroed record, so model and version keep a
    // terminator at any length.
    std::strncpy(info.model, model, sizeof info.model - 1);
    std::strncpy(info.device_version, version, sizeof info.device_version - 1);
    return info;
}

} // namespace

TEST(MultiCamRules, LabelsByDisplayChoice)
{
    const KX_COMM::KX_CAMERA_INFO named = mc_record("Bench left");
    const KX_COMM::KX_CAMERA_INFO full = mc_record("ABCDEFGHIJKLMNOPQRS"); // 16 bytes, no NUL
    const KX_COMM::KX_CAMERA_INFO unnamed = mc_record("");
    EXPECT_EQ(camera_label(&named, 0), QStringLiteral("Bench left"));
    EXPECT_EQ(camera_label(&named, 1), QStringLiteral("00:1b:2c:0a:ff:01"));
    EXPECT_EQ(camera_label(&named, 2), QStringLiteral("10.77.0.12"));
    EXPECT_EQ(camera_label(&named, 3), QStringLiteral("Bench left")); // any other value: the name
    EXPECT_EQ(camera_label(&full, 0), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(camera_label(&unnamed, 0), QString());
    // Without a record the label is empty, even where the address was asked for.
    EXPECT_EQ(camera_label(nullptr, 2), QString());
}

TEST(MultiCamRules, LockOnlyForOneModelAndVersion)
{
    const KX_COMM::KX_CAMERA_INFO a = mc_record("a");
    // The two names differ and the records still match: the name plays no part in the test.
    EXPECT_TRUE(same_model_and_version(a, mc_record("b")));
    EXPECT_FALSE(same_model_and_version(a, mc_record("b", "HS-7")));
    EXPECT_FALSE(same_model_and_version(a, mc_record("b", "HS-5", "2.1.1")));
    // The comparison is case-sensitive, so "hs-5" is another model.
    EXPECT_FALSE(same_model_and_version(a, mc_record("b", "hs-5")));
}

TEST(MultiCamRules, SyncClipPlacement)
{
    // The act_ values describe a clip and the trigger it was set against; num_frames and
    // trig_frame describe the recording it is placed in. The last three are the expected
    // placement.
    struct Case {
        const char* what;
        uint32_t act_trigger, act_in, act_out, num_frames, trig_frame;
        uint32_t in, out;
        bool fits;
    };
    // With room, the clip keeps its distance from the trigger: 100 to 199 around trigger 150 runs
    // from 50 before to 49 after, so trigger 400 gives 350 to 449. With trigger 20 it would start
    // at -30, so the whole clip slides to 0 to 99, keeps its length and reports that it does not
    // fit.
    const Case cases[] = {
        { "inside, room", 150, 100, 199, 1000, 400, 350, 449, true },
        { "inside, early trigger", 150, 100, 199, 1000, 20, 0, 99, false },
        { "pre-trigger, room", 300, 100, 199, 1000, 500, 300, 399, true },
        { "pre-trigger, early trigger", 300, 100, 199, 1000, 150, 0, 99, false },
        { "post-trigger, room", 200, 400, 499, 1000, 100, 300, 399, true },
        { "post-trigger, short recording", 200, 400, 499, 350, 100, 249, 348, false },
        { "end before start: one frame at the start", 150, 199, 100, 1000, 400, 449, 449, true },
        { "trigger 0", 0, 0, 9, 1000, 0, 0, 9, true },
        { "one frame recorded", 150, 100, 199, 1, 0, 0, 0, false },
    };
    for (const Case& c : cases) {
        const SyncPlacement placed = place_sync_clip(c.act_trigger, c.act_in, c.act_out, c.num_frames, c.trig_frame);
        EXPECT_EQ(placed.clip_in, c.in) << c.what;
        EXPECT_EQ(placed.clip_out, c.out) << c.what;
        EXPECT_EQ(placed.fits, c.fits) << c.what;
    }
}

TEST(MultiCamRules, SaveRangeOnOneCamera)
{
    // Start and end are counted from the trigger, so they may be negative; trig and frames
    // describe the recording of the one camera.
    struct Case {
        const char* what;
        int32_t start, end;
        uint32_t trig, frames;
        int32_t want_start, want_end;
        bool saves;
    };
    // With the trigger at frame 50, a recording of 1000 frames reaches from -50 to 949. A request
    // for -100 to 100 is cut to -50 to 100, which is frames 0 to 150. A range wholly outside comes
    // out reversed, for example 2000 to 949, and does not save; neither does a single frame.
    const Case cases[] = {
        { "the example: frames 0 to 150", -100, 100, 50, 1000, -50, 100, true },
        { "wholly before the recording", -500, -200, 50, 1000, -50, -200, false },
        { "wholly after the recording", 2000, 3000, 50, 1000, 2000, 949, false },
        { "straddling the end", 900, 1200, 50, 1000, 900, 949, true },
        { "one frame", 10, 10, 50, 1000, 10, 10, false },
    };
    for (const Case& c : cases) {
        const SaveRange range = clamp_save_range(c.start, c.end, c.trig, c.frames);
        EXPECT_EQ(range.clip_start, c.want_start) << c.what;
        EXPECT_EQ(range.clip_end, c.want_end) << c.what;
        EXPECT_EQ(range.saves(), c.saves) << c.what;
    }
}

TEST(MultiCamRules, ControlsFromCachedStates)
{
    // A group without cameras is a case of its own: everything is off, whereas a group whose
    // cameras are all offline shows the save button and counts autosave as on.
    const ControlDecision empty = decide_controls({});
    EXPECT_FALSE(empty.autosave_checked);
    EXPECT_FALSE(empty.show_save);
    EXPECT_FALSE(empty.show_review);
    EXPECT_FALSE(empty.show_sync);
    EXPECT_FALSE(empty.any_online);

    // The defaults describe an unselected camera with its actions on and autosave off, so a case
    // names only what it is about. In the cases below state 2 is an armed camera and state 8 one
    // in review.
    auto cam = [](bool online, uint32_t state, bool selected = false, uint32_t actions = 1, bool autosave = false) {
        CameraControlState c;
        c.online = online;
        c.state = state;
        c.selected = selected;
        c.actions_on = actions;
        c.autosave_on = autosave;
        return c;
    };
    // armed and review mixed: de-arm icon, no save, the last online camera (review) shows the strip
    const ControlDecision mixed = decide_controls({ cam(true, 2), cam(true, 8), cam(false, 0) });
    // One armed camera is enough to make the group count as armed. The offline camera at the end
    // of the list does not keep the review strip from showing.
    EXPECT_TRUE(mixed.group_armed);
    EXPECT_FALSE(mixed.show_save);
    EXPECT_TRUE(mixed.show_review);
    // every camera offline: the save button shows, autosave counts as on, nothing else
    const ControlDecision offline = decide_controls({ cam(false, 0), cam(false, 0) });
    EXPECT_TRUE(offline.show_save);
    EXPECT_TRUE(offline.autosave_checked);
    EXPECT_FALSE(offline.any_online);
    EXPECT_FALSE(offline.group_armed);
    // two selected in review: sync offered; one selected: not
    EXPECT_TRUE(decide_controls({ cam(true, 8, true), cam(true, 8, true) }).show_sync);
    // The second camera is in review too but not selected, so the selection alone makes the
    // difference to the case before.
    EXPECT_FALSE(decide_controls({ cam(true, 8, true), cam(true, 8, false) }).show_sync);
    // the last online camera decides the strip's enabling; autosave on only when all are on
    const ControlDecision last = decide_controls({ cam(true, 1, false, 1, true), cam(true, 1, false, 0, false) });
    // The first camera has its actions on and the last has not, and the last one wins.
    EXPECT_FALSE(last.strip_enabled);
    EXPECT_FALSE(last.autosave_checked);
    EXPECT_FALSE(last.show_save);
    EXPECT_FALSE(last.group_armed);
}
