// The register console against the emulated cameras: the FPGA exchange, ZCP reads and writes that
// never show a cached value, refused entries, failures, and the older camera's temperatures.
#include "MaintenanceTestSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTabWidget>

using namespace maintenance_test;

namespace {

const QString kNewer = QStringLiteral("10.77.0.13"); // no FPGA words configured
const QString kOlder = QStringLiteral("10.77.0.11");
constexpr uint32_t kPeekPoke = 0xC0DC;

class PeekPokeTest : public MaintenanceTest {
protected:
    void TearDown() override
    {
        delete console.data();
        MaintenanceTest::TearDown();
    }

    // The console of a camera window, as System information opens it (shown, not run modally).
    void open_console(CameraMDI* camera)
    {
        console = new PeekPokeDialog(camera);
        console->set_ip_addr(camera->get_ip_addr());
        console->show();
    }

    // The newer camera's window, under control, with its console open on the register tab.
    CameraMDI* open_register_console()
    {
        log_to_stderr_when_asked();
        start(kThreeCameras, { kNewer });
        CameraMDI* camera = open(kNewer);
        if (!camera || !wait_controlling(kNewer))
            return nullptr;
        open_console(camera);
        tabs()->setCurrentIndex(1);
        return camera;
    }

    QLineEdit* entry(const char* name) const
    {
        return console->findChild<QLineEdit*>(QLatin1StringView(name));
    }
    QString status() const { return console->findChild<QLabel*>(QStringLiteral("status_msg"))->text(); }
    void set_status_text(const QString& text) { console->findChild<QLabel*>(QStringLiteral("status_msg"))->setText(text); }
    QTabWidget* tabs() const { return console->findChild<QTabWidget*>(QStringLiteral("pp_tab")); }
    void click(const char* button) { console->findChild<QPushButton*>(QLatin1StringView(button))->click(); }

    bool wait_status(const QString& text, int timeout_ms = 5000)
    {
        const bool seen = QTest::qWaitFor([&] { return status() == text; }, timeout_ms);
        EXPECT_TRUE(seen) << "status: " << status().toStdString() << ", expected " << text.toStdString();
        return seen;
    }

    // Single-register reads of reg by the camera after a log position.
    qsizetype single_reads(const QString& ip, uint32_t reg, qint64 after) const
    {
        const QList<QJsonObject> reads = commands(ip, QStringLiteral("READREG"), after);
        return std::count_if(reads.begin(), reads.end(),
            [&](const QJsonObject& e) { return selvane_test::log_addresses(e) == QList<uint32_t> { reg }; });
    }

    QPointer<PeekPokeDialog> console;
};

TEST_F(PeekPokeTest, FpgaAndZcpRegistersOfANewerCamera)
{
    start(kThreeCameras, { kNewer });
    CameraMDI* camera = open(kNewer);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(kNewer));
    open_console(camera);
    EXPECT_EQ(status(), QStringLiteral("Using IP Addr: 10.77.0.13"));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_TRUE(tabs()->isTabVisible(0));
    EXPECT_FALSE(tabs()->isTabVisible(2)) << "no Temps tab on a newer camera";
    picture(console, QStringLiteral("peek-poke-fpga-empty"));

    // FPGA write of 10 / ff: the request, and nothing read back.
    qint64 marker = emulator.last_seq();
    entry("fpga_reg")->setText(QStringLiteral("10"));
    entry("fpga_value")->setText(QStringLiteral("ff"));
    click("pbWrite");
    ASSERT_TRUE(wait_status(QStringLiteral("Write completed successfully!")));
    QList<QJsonObject> writes = commands_at(kNewer, QStringLiteral("WRITEMEM"), kPeekPoke, marker);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromHex(writes.first().value("data").toString().toLatin1()))
                  .object(),
        QJsonDocument::fromJson(R"({"poke": true, "reg": 16, "value": 255})").object());
    QTest::qWait(200);
    EXPECT_TRUE(commands_at(kNewer, QStringLiteral("READMEM"), kPeekPoke, marker).isEmpty());

    // FPGA read of 10: the exact request, then the reply.
    marker = emulator.last_seq();
    entry("fpga_value")->setText(QStringLiteral("stale"));
    click("pbRead");
    EXPECT_TRUE(entry("fpga_value")->text().isEmpty()) << "cleared when the read starts";
    ASSERT_TRUE(wait_status(QStringLiteral("Read completed successfully!")));
    EXPECT_EQ(entry("fpga_value")->text(), QStringLiteral("000000ff"));
    writes = commands_at(kNewer, QStringLiteral("WRITEMEM"), kPeekPoke, marker);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(QByteArray::fromHex(writes.first().value("data").toString().toLatin1()),
        "{\n    \"poke\": false,\n    \"reg\": 16\n}\n");
    const QList<QJsonObject> reads = commands_at(kNewer, QStringLiteral("READMEM"), kPeekPoke, marker);
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(selvane_test::log_addresses(reads.first()), QList<uint32_t> { kPeekPoke });
    EXPECT_EQ(reads.first().value("count").toInt(), 512);
    picture(console, QStringLiteral("peek-poke-fpga"));

    // A second read within the hub's cache lifetime reads the camera's new reply, not the old one.
    entry("fpga_reg")->setText(QStringLiteral("14"));
    marker = emulator.last_seq();
    click("pbRead");
    ASSERT_TRUE(wait_status(QStringLiteral("Read completed successfully!")));
    EXPECT_EQ(entry("fpga_value")->text(), QStringLiteral("00000000"));
    EXPECT_EQ(commands_at(kNewer, QStringLiteral("READMEM"), kPeekPoke, marker).size(), 1);

    // An unaligned FPGA register: the reply holds no value.
    entry("fpga_reg")->setText(QStringLiteral("6"));
    click("pbRead");
    ASSERT_TRUE(wait_status(QStringLiteral("The reply holds no value.")));
    EXPECT_TRUE(entry("fpga_value")->text().isEmpty());

    // ZCP: two reads within the cache lifetime, the register changed between them by the camera.
    tabs()->setCurrentIndex(1);
    // A register the hub keeps for 2 s.
    constexpr uint32_t kReg = 0xC2B8;
    marker = emulator.last_seq();
    entry("ebReg")->setText(QStringLiteral("c2b8"));
    click("pbRead");
    ASSERT_TRUE(wait_status(QStringLiteral("Read completed successfully!")));
    EXPECT_EQ(entry("ebValue")->text(), QStringLiteral("00000000"));
    set_register(kNewer, kReg, 0x1234abcd);
    click("pbRead");
    EXPECT_TRUE(entry("ebValue")->text().isEmpty()) << "cleared when the read starts";
    ASSERT_TRUE(wait_status(QStringLiteral("Read completed successfully!")));
    EXPECT_EQ(entry("ebValue")->text(), QStringLiteral("1234abcd"));
    EXPECT_EQ(single_reads(kNewer, kReg, marker), 2) << "each read goes to the camera";
    picture(console, QStringLiteral("peek-poke-zcp"));

    // ZCP failures: an unknown register, a write the camera refuses.
    entry("ebReg")->setText(QStringLiteral("abcd"));
    click("pbRead");
    ASSERT_TRUE(wait_status(QStringLiteral("Read of register 0xabcd failed."), 8000));
    control({ { "op", "fault" }, { "camera", kNewer }, { "command", "WRITEREG" }, { "address", "0xC204" },
        { "action", "status" }, { "status", "0x8007" }, { "count", 1 } });
    // A register no camera-window handler claims (the review strip takes 0xB800's statuses).
    entry("ebReg")->setText(QStringLiteral("c204"));
    entry("ebValue")->setText(QStringLiteral("5"));
    click("pbWrite");
    ASSERT_TRUE(wait_status(QStringLiteral("Write error = 32775"), 8000));
    click("pbWrite");
    ASSERT_TRUE(wait_status(QStringLiteral("Write completed successfully!"), 8000));
}

// The camera window reads some registers the operator may be working on (0xC080 with every
// refresh): those completions never change the console's value or status; only the answer to the
// console's own read does, and never over a value typed after that read started.
TEST_F(PeekPokeTest, OnlyTheConsolesOwnReadIsShown)
{
    CameraMDI* camera = open_register_console();
    ASSERT_NE(camera, nullptr);
    constexpr uint32_t kReg = 0xC080;
    const uint32_t ip = camera->get_ip_addr();
    // The camera window's own read of the register, as its refresh makes it; back once the
    // console has had the completion too.
    const auto window_read = [&] {
        QSignalSpy done(hub(), &KX_comm::read_reg_complete);
        camera->invalidate_cache(kReg);
        camera->start_camera_read_reg(kReg);
        const bool seen = QTest::qWaitFor(
            [&] {
                return std::any_of(done.begin(), done.end(),
                    [&](const QList<QVariant>& a) { return a.at(0).toUInt() == ip && a.at(1).toUInt() == kReg; });
            },
            5000);
        QCoreApplication::processEvents();
        return seen;
    };

    set_register(kNewer, kReg, 0x32);
    entry("ebReg")->setText(QStringLiteral("c080"));
    click("pbRead");
    ASSERT_TRUE(wait_status(QStringLiteral("Read completed successfully!")));
    EXPECT_EQ(entry("ebValue")->text(), QStringLiteral("00000032"));

    // typed after the read: a later window read of another value changes neither field nor status
    entry("ebValue")->clear();
    QTest::keyClicks(entry("ebValue"), QStringLiteral("21"));
    set_status_text(QStringLiteral("typing"));
    set_register(kNewer, kReg, 0xC8);
    ASSERT_TRUE(window_read());
    EXPECT_EQ(entry("ebValue")->text(), QStringLiteral("21"));
    EXPECT_EQ(status(), QStringLiteral("typing"));
    qint64 marker = emulator.last_seq();
    click("pbWrite");
    ASSERT_TRUE(wait_status(QStringLiteral("Write completed successfully!")));
    QList<QJsonObject> writes = commands_at(kNewer, QStringLiteral("WRITEREG"), kReg, marker);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(selvane_test::log_values(writes.first()).value(selvane_test::log_addresses(writes.first()).indexOf(kReg)),
        0x21u);

    // a refused write's status stays through the window's reads
    control({ { "op", "fault" }, { "camera", kNewer }, { "command", "WRITEREG" }, { "address", "0xC080" },
        { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    entry("ebValue")->setText(QStringLiteral("1e"));
    click("pbWrite");
    ASSERT_TRUE(wait_status(QStringLiteral("Write error = 32770"), 8000));
    ASSERT_TRUE(window_read());
    EXPECT_EQ(status(), QStringLiteral("Write error = 32770"));
    EXPECT_EQ(entry("ebValue")->text(), QStringLiteral("1e"));

    // a value typed while the console's own read is under way is kept, and said so
    set_register(kNewer, kReg, 0x40);
    click("pbRead");
    QTest::keyClicks(entry("ebValue"), QStringLiteral("1f"));
    ASSERT_TRUE(wait_status(QStringLiteral("Read completed; the value typed meanwhile was kept.")));
    EXPECT_EQ(entry("ebValue")->text(), QStringLiteral("1f"));
}

// Another writer's write of the register, with a request id of its own, is queued before the
// console's and refused by the camera: its acknowledge comes first, but it is not the console's. The
// console shows the end of its own write. A write of the console's that the camera refuses once
// (the lock is busy) and takes on the hub's retry ends as written.
TEST_F(PeekPokeTest, AnEarlierWriteOfTheRegisterIsNotTheConsolesAcknowledge)
{
    CameraMDI* camera = open_register_console();
    ASSERT_NE(camera, nullptr);
    constexpr uint32_t kReg = 0xC204; // a register no camera-window handler claims
    // The values the camera was sent for the register since a log position.
    const auto values_sent = [&](qint64 after) {
        QList<uint32_t> values;
        for (const QJsonObject& write : commands_at(kNewer, QStringLiteral("WRITEREG"), kReg, after))
            values << selvane_test::log_values(write).value(selvane_test::log_addresses(write).indexOf(kReg));
        return values;
    };
    control({ { "op", "fault" }, { "camera", kNewer }, { "command", "WRITEREG" }, { "address", "0xC204" },
        { "action", "status" }, { "status", "0x8007" }, { "count", 1 } });
    entry("ebReg")->setText(QStringLiteral("c204"));
    entry("ebValue")->setText(QStringLiteral("5"));
    qint64 marker = emulator.last_seq();
    std::optional<uint16_t> other;
    hub()->start_write_reg(camera->get_ip_addr(), kReg, 7, &other);
    ASSERT_TRUE(other.has_value());
    click("pbWrite");
    ASSERT_TRUE(wait_status(QStringLiteral("Write completed successfully!"), 8000));
    // both writes reached the camera, the other writer's first
    EXPECT_EQ(values_sent(marker), QList<uint32_t>({ 7u, 5u }));

    // refused once as the lock is busy, taken on the retry
    control({ { "op", "fault" }, { "camera", kNewer }, { "command", "WRITEREG" }, { "address", "0xC204" },
        { "action", "status" }, { "status", "0x8006" }, { "count", 1 } });
    entry("ebValue")->setText(QStringLiteral("6"));
    set_status_text(QString());
    marker = emulator.last_seq();
    click("pbWrite");
    ASSERT_TRUE(wait_status(QStringLiteral("Write completed successfully!"), 8000));
    EXPECT_EQ(values_sent(marker), QList<uint32_t>({ 6u, 6u }));

    // the console's own write unanswered: said so
    control({ { "op", "fault" }, { "camera", kNewer }, { "command", "WRITEREG" }, { "address", "0xC204" },
        { "action", "drop" }, { "count", 1 } });
    click("pbWrite");
    ASSERT_TRUE(wait_status(QStringLiteral("Write of register 0xc204 got no answer."), 8000));
}

// The camera window's read of the register goes out before the operator's click and is answered
// late, with the value from before the camera changed it; the console's own read waits behind it.
// The window's answer is not the console's: the console shows its own read's value, or its failure.
TEST_F(PeekPokeTest, AnEarlierWindowReadIsNotTheConsolesAnswer)
{
    // Acknowledge time-outs long enough for the late answer.
    hub_timeout_scale = 1.0;
    CameraMDI* camera = open_register_console();
    ASSERT_NE(camera, nullptr);
    constexpr uint32_t kReg = 0xC080;
    entry("ebReg")->setText(QStringLiteral("c080"));

    struct Case {
        const char* what;
        bool own_read_refused;
        QString status;
        QString value;
    };
    constexpr int kLate = 3000; // ms the window's answer is held back
    const Case cases[] = {
        { "answered", false, QStringLiteral("Read completed successfully!"), QStringLiteral("00000064") },
        { "refused", true, QStringLiteral("Read of register 0xc080 failed."), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_register(kNewer, kReg, 0x32);
        control({ { "op", "fault" }, { "camera", kNewer }, { "command", "READREG" }, { "address", "0xC080" },
            { "action", "delay" }, { "delay_ms", kLate }, { "count", 1 } });
        const qint64 marker = emulator.last_seq();
        QElapsedTimer since_window_read;
        since_window_read.start();
        camera->invalidate_cache(kReg);
        camera->start_camera_read_reg(kReg);
        // The camera has taken the window's read (its answer, 0x32, is held back); then it changes.
        const std::optional<QJsonObject> held = emulator.wait_for_log(
            [&](const QJsonObject& e) {
                return e.value("camera").toString() == kNewer && e.value("cmd").toString() == "READREG"
                    && e.value("ack").toString() == "delayed";
            },
            5000, marker);
        ASSERT_TRUE(held.has_value());
        // Its event is lost on the way (sent from a stranger's address, it is dropped): nothing tells
        // the hub that the late answer is older than the camera's value.
        control({ { "op", "set_register" }, { "camera", kNewer }, { "address", "0xc080" }, { "value", 0x64 },
            { "from", kOlder } });
        if (c.own_read_refused)
            control({ { "op", "fault" }, { "camera", kNewer }, { "command", "READREG" }, { "address", "0xC080" },
                { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
        set_status_text(QString());
        click("pbRead");
        // The console's read is queued while the window's is still under way.
        ASSERT_LT(since_window_read.elapsed(), kLate);
        ASSERT_TRUE(wait_status(c.status, kLate + 5000));
        EXPECT_EQ(entry("ebValue")->text(), c.value);
    }
}

TEST_F(PeekPokeTest, MalformedEntriesSendNothing)
{
    start(kThreeCameras, { kNewer });
    CameraMDI* camera = open(kNewer);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(kNewer));
    open_console(camera);
    const QString bad_address
        = QStringLiteral("Register address is not a hexadecimal number of at most 8 digits.");
    const QString bad_value
        = QStringLiteral("Register value is not a hexadecimal number of at most 8 digits.");
    struct Row {
        int tab;
        const char* reg;
        const char* value;
        const char* button;
        const char* focus;
        QString text;
    };
    const Row rows[] = {
        { 0, "xyz", "", "pbRead", "fpga_reg", bad_address },
        { 0, "-1", "", "pbRead", "fpga_reg", bad_address },
        { 0, "123456789", "1", "pbWrite", "fpga_reg", bad_address },
        { 0, "10", "g1", "pbWrite", "fpga_value", bad_value },
        { 0, "", "1", "pbWrite", "fpga_reg", QStringLiteral("Register address is empty!") },
        { 0, "10", "", "pbWrite", "fpga_value", QStringLiteral("Register value is empty!") },
        { 1, "0x", "", "pbRead", "ebReg", bad_address },
        { 1, "1 2", "5", "pbWrite", "ebReg", bad_address },
        { 1, "c204", "-1", "pbWrite", "ebValue", bad_value },
    };
    const qint64 marker = emulator.last_seq();
    for (const Row& row : rows) {
        tabs()->setCurrentIndex(row.tab);
        entry(row.tab == 0 ? "fpga_reg" : "ebReg")->setText(QLatin1StringView(row.reg));
        entry(row.tab == 0 ? "fpga_value" : "ebValue")->setText(QLatin1StringView(row.value));
        click(row.button);
        EXPECT_EQ(status(), row.text) << row.reg << " / " << row.value;
        EXPECT_EQ(console->focusWidget(), entry(row.focus)) << row.reg << " / " << row.value;
    }
    QTest::qWait(300);
    for (const QJsonObject& e : commands(kNewer, {}, marker)) {
        const QList<uint32_t> addresses = selvane_test::log_addresses(e);
        EXPECT_FALSE(addresses.contains(kPeekPoke)) << QJsonDocument(e).toJson().constData();
        EXPECT_FALSE(addresses.contains(0u)) << QJsonDocument(e).toJson().constData();
        EXPECT_FALSE(addresses.contains(0xC204u)) << QJsonDocument(e).toJson().constData();
    }
}

TEST_F(PeekPokeTest, BoardTemperaturesOfAnOlderCamera)
{
    start(kThreeCameras, { kOlder });
    CameraMDI* camera = open(kOlder);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(kOlder));
    set_register(kOlder, 0xC2A8, (453u << 16) | 300u);
    const qint64 marker = emulator.last_seq();
    open_console(camera);
    EXPECT_FALSE(tabs()->isTabVisible(0)) << "no FPGA tab on an older camera";
    EXPECT_TRUE(tabs()->isTabVisible(2));
    EXPECT_EQ(tabs()->currentIndex(), 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return entry("eb_comp_side_temp")->text() == QStringLiteral("  45.3"); }, 5000));
    EXPECT_EQ(entry("eb_img_side_temp")->text(), QStringLiteral("  30.0"));
    // Refreshed once a second, each time from the camera.
    ASSERT_TRUE(QTest::qWaitFor([&] { return single_reads(kOlder, 0xC2A8, marker) >= 3; }, 8000));
    set_register(kOlder, 0xC2A8, (461u << 16) | 299u);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return entry("eb_comp_side_temp")->text() == QStringLiteral("  46.1"); }, 5000));
    EXPECT_EQ(entry("eb_img_side_temp")->text(), QStringLiteral("  29.9"));
    tabs()->setCurrentIndex(2);
    picture(console, QStringLiteral("peek-poke-temps"));
}

} // namespace
