/*
 * Lets a test run the save engine without a camera or a window. A test gives a FakeHost to
 * SaveVideo while a FakeShell and a RecordingAsker are installed, sends it fixture bytes wrapped
 * by PoolFrame, and gets the buffers back through release_buffer. EnsurePool has to run before the
 * first PoolFrame. WaitFor turns the event loop until the engine has got far enough, after which
 * ReadFile and RunTool examine the output and the host's logs show what was asked of the camera.
 * The pool and the fixtures are made once and shared by the tests of a process.
 */
#pragma once

// Test support of the save engine: a fake camera host that answers registers from a map, logs
// register and memory writes and requests, and takes buffers back; a fake shell and a recording
// asker; pool frames; fixture frames made by image-samples and ImageMagick; helpers that drive a
// save and wait for its end.

#include "KxCameraInfo.h"
#include "KxImageBuffer.h"
#include "KxMemoryPool.h"
#include "SaveAsker.h"
#include "SaveCameraHost.h"
#include "SaveShell.h"
#include "SaveVideo.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace save_test {

inline constexpr uint32_t kPoolBlockBytes = 1024 * 1024;

// Plays the camera from plain members that a test sets beforehand and reads afterwards. Its
// methods take the mutex for regs and writes; the other members are used without it. Tests fill
// regs directly, before the engine exists.
class FakeHost : public KX_SAVER::SaveCameraHost {
public:
    FakeHost()
    {
        std::memset(&info, 0, sizeof(info));
        setName("Cam 1");
        info.pkt_delay = 7;
        regs[0xC0AC] = 80;
        // Default frame size, that of the fixtures with 641 in their names. A test with other
        // frames overwrites both registers.
        regs[0xD300] = 641;
        regs[0xD304] = 23;
        // Looks redundant, as an unset register also reads 0, but it makes camera_cache_holds
        // answer true for this one.
        regs[0xC020] = 0;
    }

    // Clears the field first, so a shorter name leaves no rest of a longer one, and cuts a name
    // that is too long. A name that fills the field has no closing zero. get_camera_name does not
    // follow: it keeps answering Cam 1.
    void setName(const QByteArray& name)
    {
        std::memset(info.user_name, 0, sizeof(info.user_name));
        std::memcpy(info.user_name, name.constData(), std::min<size_t>(name.size(), sizeof(info.user_name)));
    }

    QObject* host_object() override { return nullptr; }
    void pause_video_request(const QString& who) override { requests << QStringLiteral("pause:") + who; }
    void stream_save_video(uint32_t first, uint32_t last, uint32_t type, uint32_t image) override
    {
        requests << QStringLiteral("stream:%1-%2:%3:%4").arg(first).arg(last).arg(type).arg(image);
    }
    void start_session_save() override { requests << QStringLiteral("session"); }
    // Ownership comes with the call, and the buffer ends when it returns. Placeholders are counted
    // in released as well, although they carry no image data.
    void release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) override
    {
        ++released;
        buffer->DetachImageData();
        buffer->ClearLiveFlag();
    }
    // Reports the value as fresh in every case. An unset register reads 0, so camera_cache_holds
    // is needed to tell it from one that holds 0.
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const override
    {
        if (fresh)
            *fresh = true;
        std::lock_guard<std::mutex> lock(mutex);
        return regs.value(reg, 0);
    }
    bool camera_cache_holds(uint32_t reg) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return regs.contains(reg);
    }
    // The value goes into the map as well as into the log: a later read sees it, as with a real
    // register, and writes keeps the order and the repeats.
    void write_camera_register(uint32_t reg, uint32_t value) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        regs[reg] = value;
        writes.emplace_back(reg, value);
    }
    void write_camera_buffer(uint32_t addr, const QByteArray& data) override { memWrites.emplace_back(addr, data); }
    uint32_t get_ip_addr() const override { return 0x0A000001; }
    QString get_ip_string() const override { return QStringLiteral("10.0.0.1"); }
    // The interface wants a changeable pointer from a const method. It points at info itself, so a
    // change made through it stays in the fake.
    KX_COMM::KX_CAMERA_INFO* get_camera_info() const override { return const_cast<KX_COMM::KX_CAMERA_INFO*>(&info); }
    QString get_camera_name() const override { return QStringLiteral("Cam 1"); }
    bool is_vardo() const override { return vardo; }
    bool has_sensor() const override { return true; }
    bool sensor_is_color() const override { return color; }
    uint32_t get_blob_size() const override { return blobSize; }
    uint32_t get_pfmd_size() const override { return 16; }
    void set_heartbeat_timeout(uint32_t ms) override { requests << QStringLiteral("heartbeat:%1").arg(ms); }
    void set_long_operation(bool on) override { requests << QStringLiteral("long:%1").arg(on); }
    bool has_comm() const override { return true; }
    uint32_t get_packet_size() const override { return 8192; }
    uint32_t get_missed_frame_count() const override { return missed; }
    bool is_retry_in_progress() const override { return retry.load(); }
    KX_SAVER::StreamReceiverFigures get_stream_figures() const override { return { 107, 40, 5, 12 }; }
    bool reset_stream_stats() override { return true; }
    QByteArray get_capture_record() const override { return captureRecord; }
    bool raw_metadata_ok() const override { return rawOk; }
    QByteArray get_raw_metadata() const override { return rawMetadata; }
    void clear_raw_metadata() override
    {
        rawMetadata.clear();
        requests << QStringLiteral("clear-raw");
    }
    void calc_trigger_frame_start(uint32_t first, uint32_t last) override
    {
        requests << QStringLiteral("trigger:%1-%2").arg(first).arg(last);
    }
    // Logged in lower-case hex: register 0xC140 gives read:c140. onRead runs in the caller's
    // thread without the mutex held, so it may answer by calling write_camera_register.
    void start_camera_read_reg(uint32_t reg) override
    {
        requests << QStringLiteral("read:%1").arg(reg, 0, 16);
        if (onRead)
            onRead(reg);
    }
    // Leaves the entry in place, so asking again gives the same status. A register without an
    // entry gives 0xFFFFFFFF.
    uint32_t take_write_status(uint32_t reg) override { return writeStatus.value(reg, 0xFFFFFFFFu); }
    void cancel_camera_save(const QString&) override { requests << QStringLiteral("cancel"); }
    void set_save_progress(int percent) override { requests << QStringLiteral("progress:%1").arg(percent); }
    void resume_video_request() override { requests << QStringLiteral("resume"); }
    void do_camera_review() override { requests << QStringLiteral("review"); }
    bool is_grouped() const override { return grouped; }
    uint32_t get_max_frames() const override { return maxFrames; }
    // long record
    bool is_long_record_on() const override { return longRecord; }
    // Each pointer may be null. The values are filled in even when longRecord is off, so the
    // return value says whether they count.
    bool get_zzlr_destination(QString* label, QString* mount_dir, int* kind) const override
    {
        if (label)
            *label = QStringLiteral("SSD");
        if (mount_dir)
            *mount_dir = QStringLiteral("/media/ssd");
        if (kind)
            *kind = 2;
        return longRecord;
    }
    void update_autosave_progress() override { requests << QStringLiteral("autosave-display"); }
    bool has_review_image() const override { return reviewImage; }
    bool get_zzlr_discard_buffers() const override { return discardChoice; }
    void set_zzlr_discard_buffers(bool on) override { discardChoice = on; }
    // Answers at once with the prepared underflowAnswer and notes the question: 12 unsaved frames
    // on SSD are logged as 12|SSD.
    UnderflowAnswer ask_zzlr_underflow(uint32_t unsaved, const QString& drive) override
    {
        underflowQuestions << QStringLiteral("%1|%2").arg(unsaved).arg(drive);
        return underflowAnswer;
    }
    void do_zzlr_underflow_discard() override { requests << QStringLiteral("discard"); }

    // Register writes to reg, in order.
    std::vector<uint32_t> writesTo(uint32_t reg) const
    {
        // The matching values are copied out under the lock, so the caller can examine them while
        // the engine goes on writing.
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<uint32_t> out;
        for (const auto& [r, v] : writes)
            if (r == reg)
                out.push_back(v);
        return out;
    }

    KX_COMM::KX_CAMERA_INFO info;
    // Mutable because the const read methods lock it too.
    mutable std::mutex mutex;
    QMap<uint32_t, uint32_t> regs;
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    std::vector<std::pair<uint32_t, QByteArray>> memWrites;
    QStringList requests;
    // What the camera does with a register read (nothing when unset: the read is only logged).
    std::function<void(uint32_t)> onRead;
    int released = 0;
    bool vardo = true;
    bool color = true;
    uint32_t blobSize = 0x500000;
    uint32_t missed = 0;
    // Atomic, so a test can switch it while another thread is asking.
    std::atomic<bool> retry{false};
    QByteArray captureRecord;
    QByteArray rawMetadata;
    bool rawOk = false;
    QMap<uint32_t, uint32_t> writeStatus;
    bool grouped = false;
    uint32_t maxFrames = 0;
    bool longRecord = false;
    bool reviewImage = false;
    bool discardChoice = false;
    UnderflowAnswer underflowAnswer;
    QStringList underflowQuestions;
};

// Installs itself when made and uninstalls at its end, so it has to outlive the engine that uses
// it. Two at the same time would not work: the end of one leaves none installed.
class FakeShell : public KX_SAVER::SaveShell {
public:
    FakeShell() { install(this); }
    ~FakeShell() override { install(nullptr); }
    bool check_avail_space(const QString& d, uint32_t n, KX_SAVER::STREAM_TYPE t, uint32_t w, uint32_t h,
        uint32_t b, bool mono, uint64_t* space) override
    {
        ++spaceChecks;
        // For CAP_PARTITION the caller's value is left as it was. The answer is spaceOk alone and
        // is not worked out from spaceEstimate, so a test that wants a full disk sets spaceOk.
        if (space && t != KX_SAVER::CAP_PARTITION)
            *space = spaceEstimate;
        (void)d; (void)n; (void)w; (void)h; (void)b; (void)mono;
        return spaceOk;
    }
    bool fs_supports_large_files(const QString&) override { return largeFiles; }
    void stop_camera_scan() override { ++scanStops; }
    void start_camera_scan() override { ++scanStarts; }
    void show_status_message(const QString&, int) override {}
    void pause_other_cameras(QObject*) override { ++pauses; }
    bool save_stats_enabled() const override { return stats; }
    std::optional<KX_SAVER::LensValues> lens_values() const override { return lens; }

    int spaceChecks = 0;
    int scanStops = 0;
    int scanStarts = 0;
    int pauses = 0;
    bool spaceOk = true;
    bool largeFiles = true;
    uint64_t spaceEstimate = 0;
    bool stats = false;
    std::optional<KX_SAVER::LensValues> lens;  // none: no lens page
};

// Takes the place of the message boxes, so no test stops to wait for a click. A box is kept as its
// title, a colon and its text, the form that ReadOnlySetUpBox builds for comparison.
class RecordingAsker : public KX_SAVER::SaveAsker {
public:
    RecordingAsker() { install(this); }
    ~RecordingAsker() override { install(nullptr); }
    void show(Kind, QWidget*, const QString& title, const QString& text) override { boxes << title + QStringLiteral(": ") + text; }
    QStringList boxes;
};

// The shared image pool (created once per executable).
inline void EnsurePool()
{
    // The static makes one attempt per process: 40 blocks of 1 MiB. When that attempt fails, a
    // pool that already exists is accepted. A failed ASSERT leaves just this function, and the
    // calling test goes on.
    static const bool created = KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, kPoolBlockBytes, 5);
    ASSERT_TRUE(created || KX_MEMPOOL::KxMemoryPool::PoolExists());
}

// A pool buffer holding bytes with sequence number seq.
inline std::unique_ptr<KX_MEMPOOL::KxImageBuffer> PoolFrame(const QByteArray& bytes, uint32_t seq)
{
    auto buffer = KX_MEMPOOL::KxImageBuffer::CreateImageBuffer();
    auto resource = KX_MEMPOOL::KxMemoryPool::GetMemoryResource(uint32_t(bytes.size()), false);
    EXPECT_TRUE(resource);
    // Without memory the failure is already recorded, and the caller gets a buffer with no data
    // and no sequence number set, much like a placeholder, instead of a null pointer.
    if (!resource)
        return buffer;
    buffer->AttachImageData(std::move(resource));
    EXPECT_EQ(buffer->ReplaceImageBytes(uint32_t(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.constData())),
        uint32_t(bytes.size()));
    buffer->SetSeqNbr(seq);
    return buffer;
}

// A placeholder for a missed frame: no memory, sequence number 0.
inline std::unique_ptr<KX_MEMPOOL::KxImageBuffer> Placeholder()
{
    return KX_MEMPOOL::KxImageBuffer::CreateImageBuffer();
}

// Tests the condition before the deadline, so one that already holds succeeds even with ms = 0.
// done runs many times and should have no side effects. It must not be replaced by a plain sleep:
// signals queued for this thread arrive through processEvents.
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// A missing file and an empty one both give an empty array. A test that has to tell them apart
// checks the size or the existence too.
inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a program; its exit code (-1 when it did not start or finish in time) and output.
inline int RunTool(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // On a timeout out is left untouched, and the process is killed when p goes out of scope. A
    // program that crashes also gives -1, but its output is handed over first.
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
        return -1;
    if (out)
        *out = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Fixture frames: the image-samples set plus baseline JPEG frames made by ImageMagick.
struct Fixtures {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray bytes(const QString& name) const { return ReadFile(path(name)); }
    // Names without a check: SharedFixtures makes the files for 0 to 11.
    QString jpeg(int i) const { return QStringLiteral("jpeg_%1.jpg").arg(i); }
};

inline const Fixtures& SharedFixtures()
{
    // The first call makes the files and later calls share them. A tool that fails is therefore
    // reported in whichever test came first, while the others just read empty frames.
    static Fixtures* made = [] {
        auto* f = new Fixtures;
        EXPECT_EQ(RunTool(QStringLiteral(SELVANE_IMAGE_SAMPLES), { f->dir.path() }), 0);
        for (int i = 0; i < 12; ++i) {
            // Each index has its own colour, with the parts kept within 0 to 255: 0 gives
            // rgb(0,255,90) and 11 gives rgb(220,90,200).
            const QString colour = QStringLiteral("rgb(%1,%2,%3)").arg(20 * i).arg(255 - 15 * i).arg(90 + 10 * i);
            EXPECT_EQ(RunTool(QStringLiteral("/usr/bin/convert"),
                          { QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("gradient:") + colour + QStringLiteral("-black"),
                              QStringLiteral("-interlace"), QStringLiteral("none"), QStringLiteral("-quality"),
                              QStringLiteral("90"), f->path(f->jpeg(i)) }),
                0);
        }
        return f;
    }();
    return *made;
}

// A save record for a save to folder of frames 0..count-1.
// A folder bound read-only onto itself, in a mount namespace of the calling thread's own (made
// private first, so that nothing of it reaches the machine's mounts), until this ends. For a test
// that runs in a process of its own (selvane_test::runs_in_own_process).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder)
        : path(QFile::encodeName(folder))
    {
        // Returns true so that it can close an && chain. It reads errno, so it has to be called
        // directly after the step that failed.
        const auto fails = [this](const char* step) {
            failure = std::string(step) + ": " + std::strerror(errno);
            return true;
        };
        // The steps run in this order and the first failure ends the chain, with nothing bound.
        // Leaving the old namespace is not undone by the destructor, which is why the test needs a
        // process of its own.
        if ((::unshare(CLONE_NEWNS) != 0 && fails("unshare"))
            || (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 && fails("private"))
            || (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0 && fails("bind")))
            return;
        // Set before the second mount, so that the destructor removes the bind even when making it
        // read-only fails.
        bound = true;
        // Linux ignores the read-only flag while a bind is being made, so it takes a remount of
        // the finished bind.
        if (::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            fails("read-only");
    }
    ~ReadOnlyFolder()
    {
        // MNT_DETACH takes the folder out of the tree even if a file in it is still open.
        if (bound)
            ::umount2(path.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // Empty, or the step that failed with its error.
    std::string failure;

private:
    QByteArray path;
    bool bound = false;
};

// The set-up box of a folder on a read-only file system.
inline QString ReadOnlySetUpBox()
{
    // Built from the same strerror text and number the system gives; on Linux the end reads
    // Read-only file system [30].
    return QStringLiteral("Save Setup Failed: The setup operation failed. Error: %1 [%2]")
        .arg(QString::fromLocal8Bit(std::strerror(EROFS)))
        .arg(EROFS);
}

// Clip and frame range are the same and both ends are inclusive: count 5 gives 0 to 4. count has
// to be at least 1, as 0 would make frame_end 4294967295.
inline KX_SAVER::SAVE_PARAMS Params(KX_SAVER::STREAM_TYPE type, const QString& folder, int count,
    KX_SAVER::IMAGE_TYPE in = KX_SAVER::NO_IMAGE, KX_SAVER::IMAGE_TYPE out = KX_SAVER::NO_IMAGE)
{
    KX_SAVER::SAVE_PARAMS p;
    p.clip_start = 0;
    p.clip_end = count - 1;
    p.frame_start = 0;
    p.frame_end = uint32_t(count - 1);
    p.jpeg_quality = 80;
    p.stream_type = type;
    p.image_input_type = in;
    p.image_output_type = out;
    p.dest_path = folder;
    p.destination = KX_SAVER::DESTINATION_PC;
    p.playback_rate = 30;
    return p;
}

}  // namespace save_test
