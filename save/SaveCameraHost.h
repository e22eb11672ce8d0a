#pragma once

// What the save engine needs of its camera window. The camera window implements it; tests use a
// fake that answers registers, logs writes and requests and reports a pause at once. GUI thread
// only, except where a member says otherwise.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class QObject;
class QWidget;
class SaveDialogHost;

namespace KX_COMM {
struct KX_CAMERA_INFO;
}
namespace KX_MEMPOOL {
class KxImageBuffer;
}

namespace KX_SAVER {

// The stream receiver's figures for the save statistics.
struct StreamReceiverFigures {
    uint32_t packetDelayEnd = 0; // current packet delay (base, +100 or +200 by its emergency stage)
    uint32_t bufferCount = 0;    // frame buffers
    uint32_t backoff = 0;        // back-off value
    uint32_t minFreeBuffers = 0; // lowest number of free buffers since the last reset
};

class SaveCameraHost {
public:
    virtual ~SaveCameraHost();

    // The QObject that emits video_is_paused(); null when the host emits nothing.
    virtual QObject* host_object() = 0;
    // Pauses the live video and emits video_is_paused() when done (at once when already paused).
    virtual void pause_video_request(const QString& who_called_me) = 0;
    // Asks the camera to stream frames first..last of the capture for a save.
    virtual void stream_save_video(uint32_t first, uint32_t last, uint32_t stream_type, uint32_t image_type) = 0;
    // Starts the camera's session save (CAP (Partition)).
    virtual void start_session_save() = 0;
    // Returns a frame buffer to the window's stream receiver.
    virtual void release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) = 0;
    virtual uint32_t read_camera_cache(uint32_t reg, bool* fresh) const = 0;
    // Whether the register cache holds a value the camera reported for reg, fresh or stale
    // (read_camera_cache answers 0 for a register that was never read).
    virtual bool camera_cache_holds(uint32_t reg) const
    {
        (void)reg;
        return true;
    }
    virtual void write_camera_register(uint32_t reg, uint32_t value) = 0;
    virtual void write_camera_buffer(uint32_t addr, const QByteArray& data) = 0;
    // The camera's address key; its dotted text.
    virtual uint32_t get_ip_addr() const = 0;
    virtual QString get_ip_string() const = 0;
    // The camera's record; null before a camera is attached.
    virtual KX_COMM::KX_CAMERA_INFO* get_camera_info() const = 0;
    virtual QString get_camera_name() const = 0;
    virtual bool is_vardo() const = 0;
    // Whether the window has a sensor model, and whether that sensor is a colour one.
    virtual bool has_sensor() const = 0;
    virtual bool sensor_is_color() const = 0;
    // Bytes of one transfer block (0x500000 older generation, 0x1400000 newer).
    virtual uint32_t get_blob_size() const = 0;
    // Bytes of one per-frame metadata record.
    virtual uint32_t get_pfmd_size() const = 0;
    virtual void set_heartbeat_timeout(uint32_t ms) = 0;
    virtual void set_long_operation(bool on) = 0;
    // Whether a hub (communications) is attached; the engine refuses to save without one.
    virtual bool has_comm() const = 0;
    // The stream packet size negotiated for the save stream (0 without a stream).
    virtual uint32_t get_packet_size() const = 0;
    // The high-water count of the window's retry list.
    virtual uint32_t get_missed_frame_count() const = 0;
    // The window is re-sending a missed frame: the next frame is written in its place. Read by
    // the save worker.
    virtual bool is_retry_in_progress() const = 0;
    // The stream receiver's figures, and a reset of its statistics (false without a receiver).
    virtual StreamReceiverFigures get_stream_figures() const = 0;
    virtual bool reset_stream_stats() = 0;
    // The bytes of the capture's metadata record (pm_metadata_type), empty when the window has
    // none; a DUZ Packed save takes its stream header from it.
    virtual QByteArray get_capture_record() const { return {}; }
    // The per-frame metadata records downloaded for a save, and whether the download was whole;
    // clear_raw_metadata drops them.
    virtual bool raw_metadata_ok() const { return false; }
    virtual QByteArray get_raw_metadata() const { return {}; }
    virtual void clear_raw_metadata() {}
    // The save command's pieces: the window (parent of the dialog and the boxes), the dialog's
    // view of the window, and the review's clip range. Null and 0 when the window has none.
    virtual QWidget* host_widget() const { return nullptr; }
    virtual SaveDialogHost* save_dialog_host() { return nullptr; }
    virtual uint32_t get_clip_start() const { return 0; }
    virtual uint32_t get_clip_end() const { return 0; }
    // Whether the window's video view has information overlays that a save can burn in.
    virtual bool has_overlays() const { return false; }
    // Builds the video view's render scene for a save that burns the overlays in; the size of a
    // burnt frame in width and height. False (sizes untouched) when no render scene was made.
    virtual bool render_start(uint32_t* width, uint32_t* height)
    {
        (void)width;
        (void)height;
        return false;
    }
    // Works out the trigger time of the saved range first..last from the downloaded metadata.
    virtual void calc_trigger_frame_start(uint32_t first, uint32_t last)
    {
        (void)first;
        (void)last;
    }

    // ---- saves on the camera's media and autosave
    // Asks the camera for reg; the value comes back through the window's dispatch (0xC298 to
    // save_state_change, 0xC290 to update_cancel_option).
    virtual void start_camera_read_reg(uint32_t reg) { (void)reg; }
    // The camera has gone offline: it answers no read any more.
    virtual bool is_camera_offline() const { return false; }
    // Returns and forgets the status of the last acknowledged write of reg (0xFFFFFFFF when none).
    virtual uint32_t take_write_status(uint32_t reg)
    {
        (void)reg;
        return 0xFFFFFFFFu;
    }
    // The window's cancel of a save (also its autosave).
    virtual void cancel_camera_save(const QString& who_called_me) { (void)who_called_me; }
    // The window's save progress bar (0 hides it).
    virtual void set_save_progress(int percent) { (void)percent; }
    // The main window's actions follow the camera's state.
    virtual void reflect_camera_state() {}
    virtual void resume_video_request() {}
    // The camera windows that a save paused go on with live video, as after a finished save.
    virtual void resume_after_save() {}
    virtual void do_camera_review() {}
    // Whether the camera belongs to the multi-camera group.
    virtual bool is_grouped() const { return false; }
    // Whether the camera records in the long-record mode.
    virtual bool is_long_record_on() const { return false; }
    // The long-record medium: its label, mount folder and kind (the save record's destination);
    // false without long-record settings.
    virtual bool get_zzlr_destination(QString* label, QString* mount_dir, int* kind) const
    {
        (void)label;
        (void)mount_dir;
        (void)kind;
        return false;
    }
    // The camera information strip's autosave display follows the cached 0xA050.
    virtual void update_autosave_progress() {}
    // ---- long record: the partial recording after an underflow of the medium
    // Whether the window shows a review frame: the camera is in review and a frame has arrived.
    virtual bool has_review_image() const { return false; }
    // The window's remembered discard choice: set, later underflows discard without asking (also
    // set when the operator discards the session at de-arm in long record).
    virtual bool get_zzlr_discard_buffers() const { return false; }
    virtual void set_zzlr_discard_buffers(bool on) { (void)on; }
    // The operator's answer to the underflow question: the button pressed (or the dialog closed
    // without one) and the state of its "Release and discard" box.
    enum class UnderflowButton { Complete, Discard, Closed };
    struct UnderflowAnswer {
        UnderflowButton button = UnderflowButton::Closed;
        bool discard_buffers = false;
    };
    // Asks the operator modally about unsaved buffers on the medium labelled drive.
    virtual UnderflowAnswer ask_zzlr_underflow(uint32_t unsaved_buffers, const QString& drive)
    {
        (void)unsaved_buffers;
        (void)drive;
        return {};
    }
    // The window discards the partial recording (frees every partition when the discard choice
    // is set) and remembers that it did.
    virtual void do_zzlr_underflow_discard() {}
    // The window's largest frame count of a recording.
    virtual uint32_t get_max_frames() const { return 0; }
    // Asks the operator before unsaved image memory may be overwritten; true to go on.
    virtual bool verify_dirty_overwrite(bool ask, const QString& what)
    {
        (void)ask;
        (void)what;
        return true;
    }
};

}  // namespace KX_SAVER
