// The save record and the H.264 choices kept in "SaveSettings".
#include "KxH264Settings.h"
#include "KxSaveParams.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace KX_SAVER;

TEST(SaveParamsTest, RecordIsAPlainValue)
{
    SAVE_PARAMS p;
    EXPECT_EQ(p.destination, DESTINATION_PC);
    EXPECT_EQ(p.stream_type, UNKNOWN);
    EXPECT_EQ(p.image_input_type, NO_IMAGE);
    p.clip_start = 7;
    p.clip_end = 7;
    // Both ends of the clip range count, so 7 to 7 is one frame.
    EXPECT_EQ(p.frameCount(), 1u);
    // Frame numbers may be negative and zero is one of them: 6 - (-3) + 1 = 10.
    p.clip_start = -3;
    p.clip_end = 6;
    EXPECT_EQ(p.frameCount(), 10u);
    // An end one before the start makes an empty range, 0 frames.
    p.clip_end = -4;
    EXPECT_EQ(p.frameCount(), 0u);

    p.dest_path = QStringLiteral("/data/run");
    p.tag = QStringLiteral("t1");
    SAVE_PARAMS copy = p;
    EXPECT_EQ(copy.dest_path, p.dest_path);
    copy.tag = QString();
    EXPECT_EQ(p.tag, QStringLiteral("t1"));
    EXPECT_EQ(PACKED, 7u);
}

TEST(SaveParamsTest, H264SettingsRules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("s.ini"));

    // An empty optional leaves its key out of the file, which tests the default separately from a
    // stored bad value.
    struct Case {
        std::optional<QVariant> quality, speed, allkey;
        H264Settings expected;
    };
    // Quality is clamped to 20..100 (5 gives 20, 150 gives 100), but a speed outside 0..3 falls
    // back to 1 and not to the nearest limit (4 and -1 both give 1). Text that is no number gives
    // the defaults, 70 and 1.
    const Case cases[] = {
        { {}, {}, {}, { 70, 1, false } },
        { QVariant(5), QVariant(7), QVariant(true), { 20, 1, true } },
        { QVariant(150), QVariant(4), QVariant(false), { 100, 1, false } },
        { QVariant(20), QVariant(0), {}, { 20, 0, false } },
        { QVariant(100), QVariant(3), {}, { 100, 3, false } },
        { QVariant(55), QVariant(2), QVariant(QStringLiteral("true")), { 55, 2, true } },
        { QVariant(QStringLiteral("abc")), QVariant(QStringLiteral("x")), {}, { 70, 1, false } },
        { QVariant(4294967295u), QVariant(-1), {}, { 100, 1, false } },
    };
    for (const Case& c : cases) {
        QFile::remove(file);
        {
            // The inner scope destroys this object, which writes its values out before the reader
            // opens the file.
            QSettings s(file, QSettings::IniFormat);
            s.beginGroup(QStringLiteral("SaveSettings"));
            if (c.quality)
                s.setValue(QStringLiteral("mp4_quality"), *c.quality);
            if (c.speed)
                s.setValue(QStringLiteral("mp4_speed"), *c.speed);
            if (c.allkey)
                s.setValue(QStringLiteral("mp4_allkey"), *c.allkey);
            s.endGroup();
        }
        QSettings s(file, QSettings::IniFormat);
        const H264Settings h = readH264Settings(s);
        EXPECT_EQ(h.quality, c.expected.quality);
        EXPECT_EQ(h.speed, c.expected.speed);
        EXPECT_EQ(h.allKeyframes, c.expected.allKeyframes);
        // A group left open would prefix the caller's later keys.
        EXPECT_TRUE(s.group().isEmpty());
    }

    QFile::remove(file);
    {
        QSettings s(file, QSettings::IniFormat);
        writeH264Settings(s, { 10, 9, true });
    }
    QSettings s(file, QSettings::IniFormat);
    // Reading the raw keys shows that writing applies the limits itself; readH264Settings would
    // hide an unlimited 10 or 9.
    EXPECT_EQ(s.value(QStringLiteral("SaveSettings/mp4_quality")).toUInt(), 20u);
    EXPECT_EQ(s.value(QStringLiteral("SaveSettings/mp4_speed")).toUInt(), 1u);
    EXPECT_TRUE(s.value(QStringLiteral("SaveSettings/mp4_allkey")).toBool());
}
