// Hostile input: seeded mutations of a metadata text, an XML document and both kinds of per-frame
// file, plus files that must be refused unread. Every case runs every getter and per-frame call,
// the record recovery and the per-frame line, then a save and a reload. Pass: no crash, no
// sanitizer report, refused files named in the log, the reload equal to the first read.

#include "LogCapture.h"
#include "MetadataTestSupport.h"
#include "PlaybackMetadata.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sys/stat.h>

using METADATA::MetadataGroups;
using METADATA::PlaybackMetadata;
using namespace metadata_test;
using selvane_test::LogCapture;

namespace {

// Turns each control character into one space before trimming, so a tab or line break at either
// end disappears too: "\ta\nb" becomes "a b".
QString spaced(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text.trimmed();
}

// The groups as they must read back after a save: control characters as spaces, ends trimmed,
// keys that cannot be written dropped.
MetadataGroups normalised(const MetadataGroups& groups)
{
    MetadataGroups out;
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        QVariantMap keys;
        for (auto k = g->cbegin(); k != g->cend(); ++k) {
            // The key is tested after spacing, because a tab can hide a leading mark: "\t;x"
            // becomes ";x" and is dropped. Two keys that become equal collapse into one, and the
            // later in map order wins.
            const QString key = spaced(k.key());
            if (key.isEmpty() || key.contains('=') || key.startsWith('[') || key.startsWith(';'))
                continue;
            keys.insert(key, spaced(k.value().toString()));
        }
        // A group that lost all its keys is left out, so the reload is expected not to contain it.
        if (!keys.isEmpty())
            out.insert(g.key(), keys);
    }
    return out;
}

// Fixture that generates its inputs in a temporary folder and passes each mutated file to
// exercise(), which does the checking. The tests differ only in how they damage the input.
class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no case works on inputs that
        // were not generated.
        ASSERT_TRUE(runOracle({"make-xml", path("doc.xml"), "20"}));
        ASSERT_TRUE(runOracle({"make-pm", path("le.pm"), "64", "<", "20"}));
        ASSERT_TRUE(runOracle({"make-pm", path("be.pm"), "32", ">", "20"}));
        golden = readAll(dataPath("golden_metadata.txt"));
        ASSERT_FALSE(golden.isEmpty());
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Everything a reader may call, then a save and a reload.
    void exercise(const QString& text, const QString& xml, const QString& pm)
    {
        // A new object for each case, so no groups, buffer or capture record of the previous one
        // can hide a fault.
        PlaybackMetadata m;
        m.setMetadataFile(text);
        if (!xml.isEmpty())
            m.setXmlMetadataFile(xml);
        if (!pm.isEmpty())
            m.setRawMetadataFile(pm, 0);
        (void)m.getCameraName(), (void)m.getMake(), (void)m.getModel(), (void)m.getMacAddress();
        (void)m.getSoftwareVersion(), (void)m.getSensorType(), (void)m.isColor(), (void)m.isVardo();
        (void)m.getSensorOptions(), (void)m.getBinning(), (void)m.getComment(), (void)m.getTimeStampText();
        uint32_t us = 0;
        (void)m.getTimeStamp(us), (void)m.getBitModeText(), (void)m.getConvertedBitMode();
        (void)m.getWidth(), (void)m.getHeight(), (void)m.getRoiX(), (void)m.getRoiY();
        (void)m.getShutterSpeed(), (void)m.getFps(), (void)m.getSensorGain(), (void)m.isRaw();
        (void)m.getRedBalance(), (void)m.getGreenBalance(), (void)m.getBlueBalance();
        double mat[3][4];
        (void)m.getColorMatrix(mat), (void)m.isUnityMatrix(), (void)m.hasPfmd(), (void)m.getPfmdLength();
        // The count may come from damaged text, so it can be zero or huge; the frame list below
        // guards count - 1 against wrapping. With a count of 20 it tries 0, 19, 20 and 0xFFFFFFFF,
        // which frameMetadataLine receives as -1.
        const uint32_t count = m.getFrameCount();
        (void)m.getStartFrame(), (void)m.getEndFrame(), (void)m.getTriggerFrame();
        for (const uint32_t frame : {0u, count ? count - 1 : 0u, count, 0xFFFFFFFFu, 19u, 20u}) {
            // The returned record belongs to the caller, so the pointer frees it on each pass;
            // null is an accepted result.
            std::unique_ptr<QByteArray> r(m.getRawPFMD(frame, m.isVardo()));
            QString t;
            (void)m.getPfmdTime(frame, us, 0), (void)m.getPfmdTimeStr(frame, t, 0);
            (void)m.frameMetadataLine(int(frame));
        }
        std::unique_ptr<uint8_t[]> events(m.getRawEventFlags(0, m.isVardo()));
        if (events && count)
            (void)events[count - 1];
        (void)m.findFrame(0, 0, 0), (void)m.findFrame(0xFFFFFFFF, 999999, 0), (void)m.findFrameByTime(m.getTimeStampText());
        (void)m.getRawBuffer();
        m.recoverPmMetadata();

        const QString saved = path("saved.txt");
        // A file left by an earlier case must not be reloaded in place of this one's output.
        QFile::remove(saved);
        // Saving may fail only when there are no groups. Such a case ends here and is not counted
        // in saves.
        if (!m.saveMetadataFile(saved)) {
            EXPECT_FALSE(m.hasGroups());
            return;
        }
        PlaybackMetadata again;
        again.setMetadataFile(saved);
        // Compared in normalised form because saving does not preserve control characters or
        // unwritable keys.
        EXPECT_EQ(again.getGroups(), normalised(m.getGroups()));
        ++saves;
    }

    QTemporaryDir dir;
    QByteArray golden;
    int saves = 0;
};

TEST_F(HostileInputTest, MutatedText)
{
    const QString text = path("t.txt");
    // The fixed seed gives the same mutations on every run, so the index of a failing case can be
    // reproduced.
    std::mt19937 rng(26);
    std::vector<QByteArray> cases;
    // Every prefix from empty to complete, so the text is cut once at each possible byte.
    for (qsizetype n = 0; n <= golden.size(); ++n)
        cases.push_back(golden.left(n));
    for (int i = 0; i < 300; ++i) {
        QByteArray t = golden;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which suits an insertion at the end and makes a
            // removal do nothing; only the bit flip needs the check. The + 1 also avoids a modulo
            // by zero once the text is empty.
            const qsizetype at = qsizetype(rng() % uint32_t(t.size() + 1));
            switch (rng() % 3) {
            case 0:
                if (at < t.size())
                    t[at] = char(t[at] ^ char(1u << (rng() % 8)));
                break;
            case 1:
                t.insert(at, char(rng() % 256));
                break;
            default:
                t.remove(at, 1 + qsizetype(rng() % 8));
                break;
            }
        }
        cases.push_back(t);
    }
    // Every value replaced by hostile numbers.
    const QList<QByteArray> lines = golden.split('\n');
    // Keeps the line up to its first "=", so "k=a=b" becomes "k=-1". The numbers step just past
    // the signed and unsigned 32-bit ranges, and the longest exceeds 64 bits.
    for (int l = 0; l < lines.size(); ++l) {
        if (!lines[l].contains('='))
            continue;
        for (const char* v : {"-1", "0", "2147483648", "4294967295", "4294967296", "100000000000000000000", "0x", ""}) {
            QList<QByteArray> copy = lines;
            copy[l] = copy[l].left(copy[l].indexOf('=') + 1) + v;
            cases.push_back(copy.join('\n'));
        }
    }
    cases.push_back(golden + "\tcomment=" + QByteArray(1 << 20, 'x') + "\n");  // over 1 MiB: refused
    // Fits the limit closely: 16 bytes of header and key, 1048536 of value and a line feed make
    // 1048553, 23 below 1 MiB, so this one is read.
    cases.push_back("[Image]\ncomment=" + QByteArray((1 << 20) - 40, 'y') + "\n");
    cases.push_back(golden + "\tcomment=\xff\xfe\xc3\x28 \xed\xa0\x80\n");
    // The explicit length 2 keeps the NUL byte, which would otherwise end the literal.
    cases.push_back(QByteArray(golden).replace('=', QByteArray("=\0", 2)));
    cases.push_back(QByteArray(golden).replace("\n", "\r\n"));
    cases.push_back("\xEF\xBB\xBF" + golden);
    cases.push_back(golden + golden);
    cases.push_back(QByteArray(golden).replace("[Camera]", "[Image]"));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        writeAll(text, cases[i]);
        exercise(text, QString(), path("le.pm"));
        // Stops at the first failing case, whose index the trace reports, instead of repeating
        // similar failures.
        if (HasFailure())
            break;
    }
    // Guards against an empty success: if nearly all texts were rejected, the reload comparison
    // would hardly ever run.
    EXPECT_GT(saves, 100);
}

TEST_F(HostileInputTest, MutatedXmlAndRecords)
{
    const QByteArray xml = readAll(path("doc.xml"));
    writeAll(path("t.txt"), golden);
    std::mt19937 rng(2626);
    for (qsizetype n = 0; n <= xml.size(); n += 5) {
        writeAll(path("m.xml"), xml.left(n));
        exercise(path("t.txt"), path("m.xml"), QString());
        // Without a ".pm", one is built from whatever XML loaded.
        QFile::remove(path("built.pm"));
        PlaybackMetadata m;
        m.setMetadataFile(path("t.txt"));
        m.setXmlMetadataFile(path("m.xml"));
        // The removal above matters: a file built from the previous prefix would still be there,
        // and the current XML would not be used.
        m.setRawMetadataFile(path("built.pm"), 64);
        exercise(path("t.txt"), path("m.xml"), path("built.pm"));
    }
    for (int i = 0; i < 200; ++i) {
        QByteArray x = xml;
        for (int e = 0; e < 3; ++e) {
            // The edits never shrink the document, so it stays non-empty and the index stays in
            // range. An inserted frame may land inside a tag and break the markup as well.
            const qsizetype at = qsizetype(rng() % uint32_t(x.size()));
            if (rng() % 2)
                x[at] = char(rng() % 256);
            else
                x.insert(at, "<frame><number>4294967295</number><time>99:365:23:59:59.999999</time></frame>");
        }
        writeAll(path("m.xml"), x);
        exercise(path("t.txt"), path("m.xml"), QString());
    }
    for (const QString& pm : {path("le.pm"), path("be.pm")}) {
        const QByteArray records = readAll(pm);
        // Steps of 3 give mostly lengths that end in a partial record. Odd lengths also get a
        // damaged middle byte: n = 99 sets byte 49 and leaves one 64-byte record plus 35 bytes.
        for (qsizetype n = 0; n <= records.size(); n += 3) {
            QByteArray r = records.left(n);
            if (n % 2 && n > 0)
                r[n / 2] = char(0xff);
            writeAll(path("m.pm"), r);
            exercise(path("t.txt"), QString(), path("m.pm"));
        }
    }
}

// Files that are not regular, or too large, are refused without being read; each is named.
TEST_F(HostileInputTest, RefusedFiles)
{
    // Nothing ever writes to this FIFO, so an open that waited for a writer would hang the test.
    const QString fifo = path("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = path("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString bigText = path("big.txt");
    const QString bigPm = path("big.pm");
    {
        QFile f(bigText);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize((1 << 20) + 1));  // sparse
        QFile p(bigPm);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        // One record over the limit: 33554433 records of 64 bytes are 2147483712 bytes, again set
        // as a length without writing data.
        ASSERT_TRUE(p.resize(qint64(METADATA::kMaxFrames + 1) * 64));
    }
    for (const QString& bad : {fifo, folder, bigText}) {
        SCOPED_TRACE(bad.toStdString());
        LogCapture log;
        PlaybackMetadata m;
        m.setMetadataFile(bad);
        EXPECT_FALSE(m.hasGroups());
        m.setXmlMetadataFile(bad);
        EXPECT_FALSE(m.isXmlLoaded());
        // Refused as text; the XML reader has no size limit and stops at the first byte.
        EXPECT_TRUE(log.contains(KX_LOG::Level::Warn, bad));
        // At least one line from the text reader and one from the XML reader must name the file.
        EXPECT_GE(log.count(bad), 2);
    }
    for (const QString& bad : {fifo, folder, bigPm}) {
        SCOPED_TRACE(bad.toStdString());
        LogCapture log;
        PlaybackMetadata m;
        writeAll(path("t.txt"), golden);
        m.setMetadataFile(path("t.txt"));
        m.setRawMetadataFile(bad, 64);
        // A refused file is not installed, so its name stays empty; the exercise below then runs
        // the per-frame calls in that state.
        EXPECT_TRUE(m.getRawMetadataFileName().isEmpty());
        EXPECT_TRUE(log.contains(KX_LOG::Level::Warn, bad));
        exercise(path("t.txt"), QString(), bad);
    }
    // A file that grows past the limit after it was set is refused when read.
    writeAll(path("grow.pm"), QByteArray(64, '\0'));
    PlaybackMetadata m;
    m.setMetadataFile(path("t.txt"));
    m.setRawMetadataFile(path("grow.pm"), 64);
    ASSERT_EQ(m.getRawMetadataFileName(), path("grow.pm"));
    // The file was accepted with one record, so only a check at reading time can notice the new
    // size.
    QFile::resize(path("grow.pm"), qint64(METADATA::kMaxFrames + 1) * 64);
    // Starts after the file was set, so the count below covers just the four reads that follow.
    // Each must return its empty result and log its own warning.
    LogCapture log;
    EXPECT_EQ(m.getRawPFMD(0, false), nullptr);
    EXPECT_EQ(m.findFrame(1, 1, 0), 0u);
    EXPECT_EQ(m.getRawEventFlags(0, false), nullptr);
    EXPECT_TRUE(m.getRawBuffer()->isEmpty());
    EXPECT_GE(log.count(KX_LOG::Level::Warn, path("grow.pm")), 4);
}

}  // namespace
