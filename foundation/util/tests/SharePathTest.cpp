// The share name of a camera file and the local folder that stands for it.
#include "SharePath.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Starts each test with neither the variable nor the setting present, so that no root is
// configured unless the test sets one.
class SharePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_environment = qgetenv("SELVANE_SHARE_ROOT");
        // qgetenv gives an empty array both for an unset and for an empty variable; the flag tells
        // TearDown which of the two to restore.
        had_environment = qEnvironmentVariableIsSet("SELVANE_SHARE_ROOT");
        qunsetenv("SELVANE_SHARE_ROOT");
        QSettings().remove(QStringLiteral("PathInfo/share_root"));
    }
    void TearDown() override
    {
        QSettings().remove(QStringLiteral("PathInfo/share_root"));
        if (had_environment)
            qputenv("SELVANE_SHARE_ROOT", saved_environment);
        else
            qunsetenv("SELVANE_SHARE_ROOT");
    }
    QByteArray saved_environment;
    bool had_environment = false;
};

TEST_F(SharePathTest, TheSettingMapsTheAddressAndTheEnvironmentOverridesIt)
{
    EXPECT_FALSE(SHARE_PATH::resolveSharePath(QStringLiteral("//10.77.0.12/media/sd0/px_video/a.mp4")))
        << "no root set: no mapping";
    // %1 takes the address from the share name. The root's closing slash and the slash before
    // media become one.
    QSettings().setValue(QStringLiteral("PathInfo/share_root"), QStringLiteral("/mnt/cams/%1/"));
    EXPECT_EQ(SHARE_PATH::resolveSharePath(QStringLiteral("//10.77.0.12/media/sd0/px_video/a.mp4")),
        QStringLiteral("/mnt/cams/10.77.0.12/media/sd0/px_video/a.mp4"));
    EXPECT_EQ(SHARE_PATH::resolveSharePath(QStringLiteral("\\\\10.77.0.12\\media\\sd0")),
        QStringLiteral("/mnt/cams/10.77.0.12/media/sd0"));
    // The setting is still in place, so this shows that the variable wins. Its root has no %1, and
    // the address drops out of the result.
    qputenv("SELVANE_SHARE_ROOT", "/srv/emulated");
    EXPECT_EQ(SHARE_PATH::resolveSharePath(QStringLiteral("//10.77.0.12/media/sd0")), QStringLiteral("/srv/emulated/media/sd0"));
}

TEST_F(SharePathTest, NamesThatLeaveTheShareOrAreNoShareNamesMapToNothing)
{
    // A valid root is set, so each refusal below is due to the name alone.
    qputenv("SELVANE_SHARE_ROOT", "/srv/emulated/%1");
    const char* const refused[] = {
        "//10.77.0.12/media/../../etc/passwd",
        "//10.77.0.12/media/./sd0",
        "//10.77.0.12/media//sd0",
        "//10.77.0.12",
        "//10.77.0.12/",
        "//../media/sd0",
        "//10.77.0.256/media",
        "//10.77.0/media",
        "//host.example/media",
        "/media/sd0/a.mp4",
        "",
    };
    for (const char* name : refused)
        EXPECT_FALSE(SHARE_PATH::resolveSharePath(QString::fromLatin1(name))) << name;
    // Joined from pieces because fromLatin1() on a C string would stop at the NUL.
    EXPECT_FALSE(SHARE_PATH::resolveSharePath(QStringLiteral("//10.77.0.12/media/a") + QChar(0) + QStringLiteral("b")));
}

} // namespace
