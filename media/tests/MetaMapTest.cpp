// The long-record frame map over a folder written by raw_oracle.py (captures of unequal length,
// the first starting at frame 5000, a trigger capture, a capture with a skip count), its edge
// cases, and hostile documents, which are refused at once and allocate nothing large.
#include "KxMetaMap.h"
#include "LogCapture.h"
#include "MediaImages.h"
#include "kxRawFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using KX_METAMAP::KxMetaMap;
using selvane_test::LogCapture;

namespace {

QString longRecordFolder()
{
    static const QString folder = [] {
        const std::string d = media_test::scratchDir() + "/longrec";
        std::string text;
        EXPECT_EQ(media_test::runProgram({"/usr/bin/python3", SELVANE_RAW_ORACLE, "longrec", d}, &text), 0) << text;
        return QString::fromStdString(d);
    }();
    return folder;
}

// A copy of the folder's captures with another metamap.txt.
QString folderWithMap(const QString& name, const QByteArray& document)
{
    const QString source = longRecordFolder();
    const QString folder = QString::fromStdString(media_test::scratchDir()) + QStringLiteral("/map-") + name;
    QDir().mkpath(folder);
    for (const QString& file : QDir(source).entryList({QStringLiteral("000000?.*")}, QDir::Files)) {
        if (!QFileInfo::exists(folder + QLatin1Char('/') + file))
            QFile::link(source + QLatin1Char('/') + file, folder + QLatin1Char('/') + file);
    }
    QFile out(folder + QStringLiteral("/metamap.txt"));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(document);
    return folder;
}

QByteArray mapWith(const char* edit)
{
    // The folder's own document with one key of the top object or of capture 4 replaced.
    QByteArray base = R"({"recmode":"basic","start_cap":3,"end_cap":5,"trigger_cap":4,"tframes":13,"map":[
        {"name":3,"sframe":5000,"eframe":5003,"fcount":4},
        {"name":4,"sframe":5004,"eframe":5009,"fcount":6,"tframe":5006},
        {"name":5,"sframe":5010,"eframe":5012,"fcount":3}]})";
    QByteArray e(edit);
    const QByteArray key = e.left(e.indexOf(':'));
    const qsizetype at = key.startsWith("\"c4.") ? base.indexOf("\"name\":4") : 0;
    const QByteArray plain = key.startsWith("\"c4.") ? "\"" + key.mid(4) : key;
    const qsizetype k = base.indexOf(plain, at);
    if (k < 0)
        return base;
    qsizetype end = k + plain.size() + 1;
    while (end < base.size() && base[end] != ',' && base[end] != '}')
        ++end;
    return base.replace(k, end - k, QByteArray(plain + e.mid(e.indexOf(':'))));
}

} // namespace

TEST(MetaMap, FramesCapturesNamesAndTimesOfTheOracleFolder)
{
    LogCapture log;
    for (const QString& folder : QStringList {longRecordFolder(), longRecordFolder() + QLatin1Char('/')}) {
        QSharedPointer<KxMetaMap> map = KxMetaMap::CreateMetaMap(folder);
        ASSERT_TRUE(map);
        uint32_t total = 0, frame = 0, capId = 0;
        EXPECT_TRUE(map->GetTotalFrames(total));
        EXPECT_EQ(total, 13u);
        ASSERT_TRUE(map->GetFirstPlayableFrame(frame, capId));
        EXPECT_EQ(frame, 5006u);
        EXPECT_EQ(capId, 4u);
        EXPECT_TRUE(map->GetStartFrame(capId, frame));
        EXPECT_EQ(frame, 5000u);
        EXPECT_TRUE(map->GetEndFrame(capId, frame));
        EXPECT_EQ(frame, 5012u);
        QString name;
        EXPECT_TRUE(map->GetPFMDName(4, name));
        EXPECT_EQ(name, longRecordFolder() + QStringLiteral("/0000004.pm"));
        EXPECT_TRUE(map->GetMetadataTXTName(4, name));
        EXPECT_EQ(name, longRecordFolder() + QStringLiteral("/0000004.txt"));
        EXPECT_TRUE(map->GetCAPName(5, name));
        EXPECT_EQ(name, longRecordFolder() + QStringLiteral("/0000005.cap"));
        EXPECT_FALSE(map->GetCAPName(6, name));
    }
    QSharedPointer<KxMetaMap> map = KxMetaMap::CreateMetaMap(longRecordFolder());
    ASSERT_TRUE(map);
    struct Case {
        uint32_t frame;
        bool found;
        uint32_t cap, rel;
    };
    for (const Case& c : std::initializer_list<Case> {{5000, true, 3, 0}, {5003, true, 3, 3}, {5004, true, 4, 0},
             {5009, true, 4, 5}, {5012, true, 5, 2}, {5013, false, 0, 0}, {4999, false, 0, 0}, {0, false, 0, 0}}) {
        uint32_t capId = 99, rel = 99;
        EXPECT_EQ(map->GetCapIdUsingFrame(c.frame, capId, rel), c.found) << c.frame;
        EXPECT_EQ(capId, c.cap) << c.frame;
        EXPECT_EQ(rel, c.rel) << c.frame;
    }
    // Times: two frames a second from second 100, the microseconds' upper bits masked off.
    struct TimeCase {
        uint32_t secs, usecs;
        bool found;
        uint32_t frame;
    };
    for (const TimeCase& t : std::initializer_list<TimeCase> {{100, 0, true, 5000}, {100, 1, true, 5001},
             {0, 0, true, 5000}, {102, 0, true, 5004}, {101, 500001, false, 0} /* the earlier capture ends in that second */, {106, 0, true, 5012},
             {106, 1, false, 0}}) {
        uint32_t capId = 0, frame = 0;
        EXPECT_EQ(map->GetAbsFrameUsingTime(t.secs, t.usecs, capId, frame), t.found) << t.secs << "." << t.usecs;
        if (t.found) {
            EXPECT_EQ(frame, t.frame) << t.secs << "." << t.usecs;
        }
    }
    // Event bytes: 0x81 stored in bits 24-31 of frame 5009's markers word (index 9); bit 0 of 5001 and 5008.
    std::unique_ptr<uint8_t[]> little(map->GetPFMDEvents(false));
    std::unique_ptr<uint8_t[]> big(map->GetPFMDEvents(true));
    ASSERT_TRUE(little && big);
    EXPECT_EQ(little[9], 0x81);
    EXPECT_EQ(big[9], 0x00);
    EXPECT_EQ(big[1], 0x01);
    EXPECT_EQ(big[8], 0x01);
    // Records of a span across captures, and zeros outside the recording.
    QByteArray records;
    ASSERT_TRUE(map->GetRecords(5002, 4, records));
    ASSERT_EQ(records.size(), 4 * 64);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(qFromLittleEndian<uint32_t>(records.constData() + i * 64 + 12), 5002u + i);
    ASSERT_TRUE(map->GetRecords(5012, 2, records));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(records.constData() + 12), 5012u);
    EXPECT_EQ(records.mid(64), QByteArray(64, '\0'));
    // A buffer reused from an earlier read: frames before the recording are zeros, not what it held.
    records = QByteArray(8 * 64, char(0xFF));
    ASSERT_TRUE(map->GetRecords(4998, 4, records));
    ASSERT_EQ(records.size(), 4 * 64);
    EXPECT_EQ(records.left(128), QByteArray(128, '\0'));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(records.constData() + 2 * 64 + 12), 5000u);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(records.constData() + 3 * 64 + 12), 5001u);
    QByteArray all;
    ASSERT_TRUE(map->GetPFMD(3, false, all));
    ASSERT_TRUE(map->GetPFMD(4, true, all));
    EXPECT_EQ(all.size(), 10 * 64);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(all.constData() + 9 * 64 + 12), 5009u);
}

TEST(MetaMap, ReaderCacheKeepsTenCapturesAndTheSameReader)
{
    // Eleven one-frame captures 0..10, each a link to the same CAP file and records.
    QByteArray document = R"({"recmode":"roc","start_cap":0,"end_cap":10,"tframes":11,"map":[)";
    const QString folder = QString::fromStdString(media_test::scratchDir()) + QStringLiteral("/eleven");
    QDir().mkpath(folder);
    for (int i = 0; i <= 10; ++i) {
        const QString base = folder + QStringLiteral("/%1").arg(i, 7, 10, QLatin1Char('0'));
        QFile::link(longRecordFolder() + QStringLiteral("/0000004.cap"), base + QStringLiteral(".cap"));
        QFile::link(longRecordFolder() + QStringLiteral("/0000004.pm"), base + QStringLiteral(".pm"));
        document += QStringLiteral("%1{\"name\":%2,\"sframe\":%2,\"eframe\":%2,\"fcount\":1}").arg(i ? "," : "").arg(i).toUtf8();
    }
    document += "]}";
    QFile out(folder + QStringLiteral("/metamap.txt"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(document);
    out.close();
    QSharedPointer<KxMetaMap> map = KxMetaMap::CreateMetaMap(folder);
    ASSERT_TRUE(map);
    uint32_t capId = 0, rel = 0;
    QWeakPointer<kxRawFile> first = map->GetCAPFileUsingFrame(0, capId, rel).toWeakRef();
    EXPECT_EQ(map->GetCAPFileUsingFrame(0, capId, rel), first.toStrongRef());
    for (uint32_t f = 1; f <= 10; ++f)
        ASSERT_TRUE(map->GetCAPFileUsingFrame(f, capId, rel));
    EXPECT_TRUE(first.isNull()) << "the least recently used reader closes";
    EXPECT_EQ(map->cachedReaders().size(), 10);
}

namespace {

// Read calls this process has made so far (every thread).
uint64_t readCalls()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    // (a file of /proc reports no size: it is read whole)
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("syscr:"))
            return line.mid(6).trimmed().toULongLong();
    return 0;
}

} // namespace

// A document that lists the same captures over and over (2 MiB here; a read per entry made such a
// document of 16 MiB take 10 s): the last entry of a capture is the one kept, and each capture's
// files are read once, so the work follows the captures, not the document's length.
TEST(MetaMap, RepeatedEntriesAreReadOncePerCapture)
{
    QByteArray document = R"({"recmode":"roc","start_cap":3,"end_cap":5,"tframes":13,"map":[)";
    const QByteArray entries[] = { R"({"name":3,"sframe":1,"eframe":2,"fcount":2},)",
        R"({"name":4,"sframe":5004,"eframe":5009,"fcount":6},)", R"({"name":5,"sframe":5010,"eframe":5012,"fcount":3},)" };
    int repeats = 0;
    while (document.size() < (2 << 20)) {
        document += entries[repeats % 3];
        ++repeats;
    }
    document += R"({"name":3,"sframe":5000,"eframe":5003,"fcount":4}]})";
    ASSERT_LE(document.size(), KxMetaMap::kMaxDocumentBytes);
    const QString folder = folderWithMap(QStringLiteral("repeated"), document);
    const uint64_t before = readCalls();
    ASSERT_GT(before, 0u) << "/proc/self/io counts the reads";
    const QSharedPointer<KxMetaMap> map = KxMetaMap::CreateMetaMap(folder);
    const uint64_t calls = readCalls() - before;
    ASSERT_TRUE(map);
    EXPECT_LT(calls, 1000u) << repeats << " entries";
    ASSERT_TRUE(map->record(3));
    EXPECT_EQ(map->record(3)->sFrame, 5000u) << "the last entry of a capture is kept";
    uint32_t capId = 0, rel = 0;
    EXPECT_TRUE(map->GetCapIdUsingFrame(5011, capId, rel));
    EXPECT_EQ(capId, 5u);
}

// Hostile and odd documents: each is refused (or accepted) at once, allocating nothing large.
TEST(MetaMap, DocumentsRefusedOrAcceptedByTheirValues)
{
    struct Case {
        const char* name;
        QByteArray document;
        bool accepted;
        const char* line;
    };
    const std::vector<Case> cases {
        {"end-1", mapWith("\"end_cap\":-1"), false, "\"end_cap\" is -1"},
        {"start-1", mapWith("\"start_cap\":-5"), false, "\"start_cap\" is -5"},
        {"tframes-1", mapWith("\"tframes\":-1"), false, "\"tframes\" is -1"},
        {"tframes-big", mapWith("\"tframes\":2147483647"), false, "\"tframes\" is 2147483647"},
        {"fcount-big", mapWith("\"c4.fcount\":33554433"), false, "\"fcount\" is 33554433"},
        {"fcount-1", mapWith("\"c4.fcount\":-1"), false, "\"fcount\" is -1"},
        {"sframe-1", mapWith("\"c4.sframe\":-7"), false, "\"sframe\" is -7"},
        {"eframe-1", mapWith("\"c4.eframe\":-2"), false, "\"eframe\" is -2"},
        {"backwards", mapWith("\"c4.eframe\":5003"), false, "\"eframe\" is 5003"},
        // A gap between start_cap and end_cap: the missing ids are skipped.
        {"gap", mapWith("\"end_cap\":2147483647"), true, nullptr},
        {"start-after-end", mapWith("\"start_cap\":9"), true, nullptr},
        {"broc-without-blen", mapWith("\"recmode\":\"broc\""), false, "is missing blen"},
        {"not-json", "{\"recmode\":", false, "JSON Parse Error"},
        {"imem", mapWith("\"recmode\":\"Basic\""), true, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        QSharedPointer<KxMetaMap> map = KxMetaMap::CreateMetaMap(folderWithMap(QString::fromLatin1(c.name), c.document));
        EXPECT_EQ(bool(map), c.accepted) << c.name;
        if (c.line) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.line))) << c.name << "\n" << log.lines().join('\n').toStdString();
        }
        if (map) {
            // Every walk is bounded by the captures listed, whatever the ids: a thousand walks
            // over two captures are nothing, over the 2^31 ids of "gap" they would outlast the
            // test's timeout many times.
            uint32_t capId = 0, rel = 0, frame = 0;
            for (int walk = 0; walk < 1000; ++walk)
                map->GetCapIdUsingFrame(5013, capId, rel);
            map->GetAbsFrameUsingTime(1000, 0, capId, frame);
            std::unique_ptr<uint8_t[]> events(map->GetPFMDEvents(false));
        }
    }
    // A gap: frames of the captures on either side are still found.
    QSharedPointer<KxMetaMap> gap = KxMetaMap::CreateMetaMap(folderWithMap(QStringLiteral("gap"), mapWith("\"end_cap\":2147483647")));
    ASSERT_TRUE(gap);
    uint32_t capId = 0, rel = 0, frame = 0;
    EXPECT_TRUE(gap->GetCapIdUsingFrame(5011, capId, rel));
    EXPECT_EQ(capId, 5u);
    EXPECT_FALSE(gap->GetEndFrame(capId, frame));
    // An image-memory stack is not playable.
    LogCapture log;
    QSharedPointer<KxMetaMap> imem = KxMetaMap::CreateMetaMap(folderWithMap(QStringLiteral("imem"), mapWith("\"recmode\":\"Basic\"")));
    ASSERT_TRUE(imem);
    EXPECT_FALSE(imem->GetFirstPlayableFrame(frame, capId));
    EXPECT_TRUE(log.contains(QStringLiteral("We don't support image memory CAP stacks at this time.")));
    // A document that is not a regular file (a folder named metamap.txt) is refused without reading.
    const QString odd = QString::fromStdString(media_test::scratchDir()) + QStringLiteral("/odd");
    QDir().mkpath(odd + QStringLiteral("/metamap.txt"));
    EXPECT_FALSE(KxMetaMap::CreateMetaMap(odd));
}
