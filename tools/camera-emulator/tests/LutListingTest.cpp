// File action 5 of both generations: the LUT listing made from the slot blocks (as Python's
// xml.etree reads it), its status sequence, a served listing, and the initial blocks.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CommandLog.h"
#include "DisplayRegisters.h"
#include "EmulatedCamera.h"
#include "EmulatorCommands.h"
#include "FileAccess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// Runs one in-process camera through the commands a program would send and checks the listing from
// outside the emulator's own code. make() comes first, because it builds the camera with its file
// access and takes control of it. listing() then starts the action, polls its status and collects
// the XML bytes, and python() turns those bytes into JSON that the tests compare. The log and the
// temporary folder outlive a camera, so one test can make several in turn.
class LutListingEmuTest : public ::testing::Test {
protected:
    // A failed ASSERT here returns from make() alone, not from the calling test. Two busy reads
    // are configured so that the polling in listing() has something to wait for.
    void make(const char* generation, const char* sensor)
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        if (!log_open) {
            ASSERT_TRUE(log_open = log.open(folder.filePath("log.jsonl"), &error));
        }
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1",
            "sensor": "%2", "fa_busy_reads": 2}]})")
                                    .arg(QLatin1StringView(generation), QLatin1StringView(sensor))
                                    .toUtf8();
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        // No pointer is kept; the tests get this object back with FileAccess::of(camera).
        new FileAccess(camera.get(), log, config->cameras.first().fa_busy_reads);
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    uint16_t write(uint32_t reg, uint32_t value)
    {
        return camera->handle(emu_test::command(0x0082, emu_test::words({ reg, value })), host).status;
    }
    uint16_t write_mem(uint32_t address, const QByteArray& data)
    {
        return camera->handle(emu_test::command(0x0086, emu_test::words({ address }) + data), host).status;
    }
    // For readable registers: the value is taken from the first four payload bytes and the status
    // is not looked at.
    uint32_t read(uint32_t reg)
    {
        const EmulatedCamera::Reply reply = camera->handle(emu_test::command(0x0080, emu_test::words({ reg })), host);
        return qFromBigEndian<uint32_t>(reply.payload.constData());
    }
    // Action 5, the status reads until done, then the result in pieces of 512.
    QByteArray listing(QList<uint32_t>* statuses = nullptr)
    {
        EXPECT_EQ(write(0xC790, 5), 0);
        uint32_t status = 0x80000000u;
        // Bit 31 means busy. With two busy reads the third read ends the loop; the bound of ten
        // keeps a camera that stays busy from hanging the test.
        for (int i = 0; i < 10 && (status & 0x80000000u); ++i) {
            status = read(0xC794);
            if (statuses)
                statuses->append(status);
        }
        QByteArray document;
        // Bit 30 means the action failed and the low bits hold an errno, so they must not be taken
        // for a length.
        if (status & 0x40000000u)
            return document;
        // The low 30 bits are the document's size in bytes: 1200 would be read as 512, 512 and
        // 176.
        for (uint32_t remaining = status & 0x3FFFFFFFu; remaining > 0;) {
            const auto reply = camera->handle(
                emu_test::command(0x0084, emu_test::words({ 0xC590, std::min<uint32_t>(remaining, 512) })), host);
            // The reply's payload starts with the four-byte address, ahead of the data.
            const QByteArray piece = reply.payload.mid(4);
            // Without this, a refused read would leave the remaining count unchanged and the loop
            // would not end.
            if (piece.isEmpty())
                break;
            document += piece;
            // Limited to what remains, since an unsigned count would wrap if a piece came back
            // longer than asked.
            remaining -= std::min<uint32_t>(remaining, static_cast<uint32_t>(piece.size()));
        }
        return document;
    }
    QJsonObject python(const QByteArray& document)
    {
        QFile file(folder.filePath("listing.xml"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document);
        // Closed before Python starts, so that buffered bytes are in the file it reads.
        file.close();
        const char* script = R"(
import json, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
out = {'count': root.get('lut_count'), 'active': root.find('active_lut').get('id'), 'slots': []}
for info in root.findall('lut_info'):
    out['slots'].append({'id': info.get('id'), 'description': info.findtext('description'),
        'type': info.findtext('lut_data_type'),
        'lists': {l.tag: [k.text for k in l] for l in info if l.tag.endswith('knots')}})
print(json.dumps(out))
)";
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QString::fromLatin1(script), file.fileName() });
        EXPECT_TRUE(p.waitForFinished(30000));
        // A listing that is not well-formed XML makes the parse raise, which shows here as a
        // non-zero exit code with the traceback.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

    QTemporaryDir folder;
    CommandLog log;
    bool log_open = false;
    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    // Declared last and so destroyed first, while the log given to its file access still exists.
    std::unique_ptr<EmulatedCamera> camera;
};

} // namespace

TEST_F(LutListingEmuTest, InitialSlotsFollowTheGenerationAndSensor)
{
    struct Case {
        const char* generation;
        const char* sensor;
        int type;
        QStringList lists;
    };
    const Case cases[] = {
        { "older", "L13C", 0, { "knots" } },
        { "newer", "L13M", 1, { "knots" } },
        { "newer", "AL5C", 2, { "knots", "green_knots", "blue_knots" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        make(c.generation, c.sensor);
        const QJsonObject doc = python(listing());
        EXPECT_EQ(doc.value("count").toString(), QStringLiteral("5"));
        // No slot is active at first: the slots themselves are numbered from 1.
        EXPECT_EQ(doc.value("active").toString(), QStringLiteral("0"));
        const QJsonArray slotList = doc.value("slots").toArray();
        ASSERT_EQ(slotList.size(), 5);
        for (int i = 0; i < 5; ++i) {
            const QJsonObject slot = slotList.at(i).toObject();
            EXPECT_EQ(slot.value("id").toString(), QString::number(i + 1));
            EXPECT_EQ(slot.value("description").toString(), QStringLiteral("Linear %1").arg(i + 1));
            EXPECT_EQ(slot.value("type").toString(), QString::number(c.type));
            // The count catches a list too many, which the lookups by name below would miss.
            EXPECT_EQ(slot.value("lists").toObject().keys().size(), c.lists.size());
            for (const QString& list : c.lists)
                EXPECT_EQ(slot.value("lists").toObject().value(list).toVariant().toStringList(),
                    (QStringList { "0:0", "1023:255" }));
        }
        const QByteArray block = *camera->display_luts().block(1);
        EXPECT_EQ(static_cast<uint8_t>(block.at(96 + 1023)), 255);
        // 6 * 255 / 1023 is about 1.5 but just below it (1.496), so the entry is 1 whether cut off
        // or rounded to nearest.
        EXPECT_EQ(static_cast<uint8_t>(block.at(96 + 6)), 1);
        // This further table is filled for the type with three lists and stays zero for the
        // others.
        EXPECT_EQ(static_cast<uint8_t>(block.at(2272 + 1023)), c.type == 2 ? 255 : 0);
        // Destroyed here because the assignment in make() would otherwise build the next camera
        // while this one still exists.
        camera.reset();
    }
}

TEST_F(LutListingEmuTest, TheListingShowsWrittenBlocksAndTheActiveSlot)
{
    make("newer", "AL5C");
    QByteArray block = DisplayLutSlots::linear_block(4, 2);
    const QByteArray text = QByteArray("A<b>&\"c\" ") + "\xc3\xa9";  // escaped, and UTF-8 kept as stored
    // Zeros fill the 30-byte field so nothing of the old description is left, and the equal length
    // keeps the offsets below valid.
    block.replace(0, 30, QByteArray(text + QByteArray(30 - text.size(), '\0')));
    // red knots (0,5), (0,0) skipped, (500,100); green the linear pair
    qToLittleEndian<int16_t>(5, block.data() + 34);
    // The linear pair's second knot (1023,255) becomes (0,0) here; the first knot's input at
    // offset 32 stays 0.
    qToLittleEndian<int16_t>(0, block.data() + 36);
    qToLittleEndian<int16_t>(0, block.data() + 38);
    qToLittleEndian<int16_t>(500, block.data() + 40);
    qToLittleEndian<int16_t>(100, block.data() + 42);
    // Selects the slot that the memory writes to the same address then fill.
    ASSERT_EQ(write(0xC2C0, 4), 0);
    // Four bytes of offset and up to 508 of block make at most 512 bytes of data per message.
    for (int offset = 0; offset < block.size(); offset += 508) {
        QByteArray message(4, '\0');
        qToBigEndian<uint32_t>(static_cast<uint32_t>(offset), message.data());
        ASSERT_EQ(write_mem(0xC2C0, message + block.mid(offset, 508)), 0);
    }
    ASSERT_EQ(write(0xC030, 0x30 | 4), 0);
    QList<uint32_t> statuses;
    const QByteArray document = listing(&statuses);
    EXPECT_EQ(statuses.size(), 3);
    EXPECT_EQ(statuses.value(0) & 0xC0000000u, 0x80000000u);
    EXPECT_EQ(statuses.value(2), static_cast<uint32_t>(document.size()));
    const QJsonObject doc = python(document);
    EXPECT_EQ(doc.value("active").toString(), QStringLiteral("4"));
    const QJsonObject four = doc.value("slots").toArray().at(3).toObject();
    EXPECT_EQ(four.value("description").toString(), QString::fromUtf8(text));
    EXPECT_EQ(four.value("lists").toObject().value("knots").toVariant().toStringList(),
        (QStringList { "0:5", "500:100" }));

    // A served listing is the next action 5's result; then the camera's own again.
    FileAccess::of(camera.get())->serve_listing(std::nullopt, "<lut_listing/>");
    EXPECT_EQ(listing(), QByteArray("<lut_listing/>"));
    // The served text was used up by one action, and the camera's own listing is unchanged by it.
    EXPECT_EQ(listing(), document);
    // An fa_fault for action 5 fails it with its errno.
    QString error;
    ASSERT_TRUE(FileAccess::of(camera.get())->add_fault(QJsonObject { { "action", 5 }, { "errno", 5 } }, &error));
    QList<uint32_t> failed;
    EXPECT_TRUE(listing(&failed).isEmpty());
    // The failure bit together with errno 5.
    EXPECT_EQ(failed.last(), 0x40000005u);
}
