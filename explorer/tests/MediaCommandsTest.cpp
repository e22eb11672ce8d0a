// Where a copy between the camera's media may go (both generations, the long record keeping the
// SSD), the newer camera's copy request, and the format proposals by medium and hardware revision.
#include "ExplorerTables.h"
#include "MediaCommands.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace CAM_EXPLORE;

// Calls the media helpers directly with plain numbers, strings and JSON objects, so no camera or
// emulator takes part. The larger cases are tables: each row holds the inputs, or the proposal
// already computed from them, beside the expected answer, and one loop checks the rows under a
// trace that names the failing one. Codes, paths and messages are compared as exact values, so a
// change to a bit or a word shows up here. The tests keep no state between them, except that the
// translation test installs an application-wide translator and has to take it out again.
TEST(MediaCommands, OlderCameraOffersTheOtherPresentMedia)
{
    struct Row {
        const char* what;
        uint32_t flags;
        int browsed;
        int videos;
        bool captures_on_ssd;
        uint32_t ltr;
        // Expected offers. The browsed medium is never among them: with flags 0x77, browsing 1
        // drops the SD card and browsing 2 drops the SSD.
        bool sd, ssd, usb;
    };
    // Rows four to six differ from the first in one or two inputs, which shows what withdraws the
    // SSD. A long-record value of 0xC0000000 does, and so do two videos when captures stay on the
    // SSD; the same setting with no videos leaves it offered. USB stays on offer in all three.
    const Row rows[] = {
        { "all present, browsing the SD card", 0x77, 1, 0, false, 0, false, true, true },
        { "browsing the SSD", 0x77, 2, 0, false, 0, true, false, true },
        { "only the browsed medium", 0x11, 1, 0, false, 0, false, false, false },
        { "long record owns the SSD", 0x77, 1, 0, false, 0xC0000000u, false, false, true },
        { "videos to a camera keeping captures on its SSD", 0x77, 1, 2, true, 0, false, false, true },
        { "stacks to that camera", 0x77, 1, 0, true, 0, false, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const OlderDestinations offered = olderDestinations(row.flags, row.browsed, row.videos, row.captures_on_ssd, row.ltr);
        EXPECT_EQ(offered.sd_card, row.sd);
        EXPECT_EQ(offered.ssd, row.ssd);
        EXPECT_EQ(offered.usb, row.usb);
        // The row with flags 0x11 is the one where any() must be false, because the only medium
        // present is the one being browsed.
        EXPECT_EQ(offered.any(), row.sd || row.ssd || row.usb);
    }
    // The two codes share the low part 2 and differ above it, 0x100 for the SD card and 0x400 for
    // USB. A PC folder has no such code, so the result there tests false.
    EXPECT_EQ(copyActionCode(DEST_SD_CARD), 0x102u);
    EXPECT_EQ(copyActionCode(DEST_USB), 0x402u);
    EXPECT_FALSE(copyActionCode(DEST_PC_FOLDER));
}

TEST(MediaCommands, NewerCameraOffersItsOtherMountedMedia)
{
    const auto device = [](const char* name, int type, const char* mountdir, const char* tag) {
        return QJsonObject { { "name", name }, { "type", type }, { "mountdir", mountdir }, { "tag", tag } };
    };
    // sda1 has an empty mount folder and must be left out, while sdb1 of the same type is offered.
    // The expected tags keep the order of this list.
    const QList<QJsonObject> devices { device("mmcblk1p1", 1, "/media/sd0", "SDCARD [64GB]"),
        device("nvme0n1p1", 2, "/media/nvme0", "Internal [1000GB]"), device("sda1", 4, "", "USB [32GB]"),
        device("sdb1", 4, "/media/usb1", "STICK [8GB]") };
    EXPECT_EQ(newerDestinationTags(devices, "mmcblk1p1", 0), (QStringList { "Internal [1000GB]", "STICK [8GB]" }));
    EXPECT_EQ(newerDestinationTags(devices, "mmcblk1p1", 0x80000000u), QStringList { "STICK [8GB]" }) << "no SSD under long record";
    EXPECT_EQ(newerDestinationTags({ devices.first() }, "mmcblk1p1", 0), QStringList {});
    EXPECT_EQ(destinationOfType(2), DEST_SSD);
    EXPECT_EQ(destinationOfType(3), DEST_NONE);

    // the source's mount folder, whatever its length, is exchanged; the rest stays
    const QJsonObject request = copyJsonRequest("/media/sd0/DCIM/100tervk/0000012", "/media/sd0", "/media/nvme0");
    EXPECT_EQ(request.value("srcpath").toString(), QStringLiteral("/media/sd0/DCIM/100tervk/0000012"));
    EXPECT_EQ(request.value("dstpath").toString(), QStringLiteral("/media/nvme0/DCIM/100tervk/0000012"));
    EXPECT_EQ(request.value("action").toInt(), 2);
    // The mount folders differ in length (12 characters against 4 here, 10 against 12 above), so
    // cutting a fixed number of characters would fail one of the cases.
    EXPECT_EQ(copyJsonRequest("/media/nvme0/px_video/a.mp4", "/media/nvme0", "/m/u").value("dstpath").toString(),
        QStringLiteral("/m/u/px_video/a.mp4"));
}

TEST(MediaCommands, FormatProposalsAndCodes)
{
    struct Row {
        const char* what;
        // Computed while the table is being built, so the calls themselves run before the loop and
        // outside its trace.
        FormatProposal proposal;
        int media_type;
        int format_type;
        const char* label;
        bool ltr;
        bool sanitize;
    };
    const QJsonObject internal { { "type", 2 }, { "internal", true } };
    // Rows given the same 1 and 0x80000000 show that the medium decides what becomes of them. The
    // internal SSD and the A3 SSD take both long record and sanitize, the external SSD takes
    // sanitize alone, and the A2 SSD and the SD card take neither.
    const Row rows[] = {
        { "internal SSD, long record", newerFormatProposal(internal, 1, 0x80000000u), 2, 0x400, "TervikSSD", true, true },
        { "internal SSD", newerFormatProposal(internal, 0, 0), 2, 0x200, "TervikSSD", false, false },
        { "external SSD", newerFormatProposal({ { "type", 2 }, { "internal", false } }, 1, 0x80000000u), 2, 0x1000, "VideoSSD", false, true },
        { "newer USB drive", newerFormatProposal({ { "type", 4 } }, 1, 0), 4, 0x1000, "TervikUSB", false, false },
        { "older SSD, revision A3", olderFormatProposal("SSD", "A3", 1, 0x80000000u), 2, 0x400, "TervikSSD", true, true },
        { "older SSD, revision A2", olderFormatProposal("SSD", "A2", 1, 0x80000000u), 2, 0x100, "TervikSSD", false, false },
        { "older SD card", olderFormatProposal("SDCard", "A3", 1, 0x80000000u), 1, 0x100, "TervikSD", false, false },
        { "older USB drive", olderFormatProposal("USB Flash Drive", "WD", 0, 0), 4, 0x100, "TervikUSB", false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(row.proposal.known);
        EXPECT_EQ(row.proposal.media_type, row.media_type);
        EXPECT_EQ(row.proposal.format_type, row.format_type);
        EXPECT_EQ(row.proposal.label, QLatin1StringView(row.label));
        EXPECT_EQ(row.proposal.ltr, row.ltr);
        EXPECT_EQ(row.proposal.sanitize, row.sanitize);
    }
    EXPECT_FALSE(newerFormatProposal({ { "type", 3 } }, 0, 0).known);
    // 0x400 and media type 2 make 0x402; the remaining 0x800 comes from the true argument.
    EXPECT_EQ(formatCode(0x400, 2, true), 0xC02u);
    EXPECT_EQ(formatResultText(0x80000000u), QStringLiteral("Format complete."));
    // Only the low 5 of 0x105 is reported as the error number, and its text is the system's
    // wording for that number.
    EXPECT_EQ(formatResultText(0x80000105u), QStringLiteral("There was an error during format. Error code=5 (Input/output error)"));
}

// The older camera's device list shows its captions in the interface language; the format proposal
// still knows the medium.
TEST(MediaCommands, OlderFormatProposalKnowsTheMediumInAnotherLanguage)
{
    struct German : QTranslator {
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            // A null string tells Qt that this translator has no entry, so the source text is
            // used. That is how "SSD" stays as it is below.
            if (QByteArrayView(context) != "CamExplore")
                return {};
            if (QByteArrayView(source) == "SDCard")
                return QStringLiteral("SD-Karte");
            if (QByteArrayView(source) == "USB Flash Drive")
                return QStringLiteral("USB-Stick");
            return {};
        }
        // A translator with no loaded file counts as empty by default, and installTranslator()
        // then returns false.
        bool isEmpty() const override { return false; }
    } german;
    QCoreApplication::installTranslator(&german);
    // One bit for each medium; the captions come out in the order SD card, SSD, USB.
    const QStringList captions = CAM_EXPLORE::olderDeviceCaptions(0x10 | 0x20 | 0x40);
    QCoreApplication::removeTranslator(&german);
    // A failed assertion leaves the test at once, so the translator is taken out first. The check
    // also guarantees the three entries that at() reads below.
    ASSERT_EQ(captions, (QStringList { "SD-Karte", "SSD", "USB-Stick" }));
    // Back in place so that the captions are looked up under the language they were made in.
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(olderFormatProposal(captions.at(0), "A3", 1, 0).media_type, 1);
    EXPECT_EQ(olderFormatProposal(captions.at(0), "A3", 1, 0).label, QStringLiteral("TervikSD"));
    EXPECT_EQ(olderFormatProposal(captions.at(1), "A3", 1, 0).media_type, 2);
    EXPECT_EQ(olderFormatProposal(captions.at(2), "A3", 1, 0).media_type, 4);
    QCoreApplication::removeTranslator(&german);
}

// A refusal is told in words with its status, never as the protocol's constant.
TEST(MediaCommands, RefusalsAreToldInWords)
{
    // The last row gets general wording, and its status shows that the number is printed in
    // lower-case hex.
    const struct {
        uint32_t status;
        const char* text;
    } rows[] = {
        { 0x8006, "the camera denied access (another computer may be controlling it) (status 0x8006)" },
        { 0x8007, "the camera is busy with another task (status 0x8007)" },
        { 0x8002, "the camera did not accept the request (status 0x8002)" },
        { 0x8FFF, "the camera reported an error (status 0x8fff)" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(refusalText(row.status), QLatin1StringView(row.text));
}
