#pragma once

// The window and controller of one connected camera: its identity, and the register front end
// through which the window, its strips, dialogs and the control-panel pages read and write this
// camera's registers and memory buffers through the communication hub. Replies come back as the
// hub's signals (connected queued) and are dispatched here: register groups are completed, read
// time-outs drop the groups they would have completed.
//
// The hub is the main window's and can be replaced while the program runs; the window follows it
// (follow_hub), and so does its sensor model. GUI thread only.

#include "KxCamRegGroup.h"
#include "KxCamRegGroupPending.h"
#include "KX_comm.h"
#include "CameraGeneration.h"
#include "KxCameraInfo.h"
#include "KxImageBuffer.h"
#include "StreamCameraHost.h"
#include "kxSensorHost.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>


class QCloseEvent;
class kxSensor;

namespace CAMERA_STREAM {
class CameraStream;
}

class CameraMDI : public QWidget,
                  public kxSensorHost,
                  public CAMERA_STREAM::StreamCameraHost,
                  public METADATA::CameraGeneration {
    Q_OBJECT

public:
    static constexpr uint32_t no_camera_ip = 0xFFFFFFFF;
    static constexpr uint32_t offline_holdoff_scans = 10;
    static constexpr uint32_t min_heartbeat_timeout_ms = 10000;

    explicit CameraMDI(QWidget* parent = nullptr);
    ~CameraMDI() override;

    // The generation test: older when the record's model text holds "WD" or "JQ" (case-sensitive);
    // a missing record counts as older.
    static bool is_vardo(const KX_COMM::KX_CAMERA_INFO* info);

    // ---- the hub and the camera record
    // Connects to a hub (queued) in place of any earlier one; the register groups still pending with
    // the earlier hub are forgotten, since it will never answer them. Null detaches.
    void follow_hub(KX_comm* hub);
    KX_comm* hub() const { return comm; }
    // Attaches the camera's discovery record (not owned; null detaches). The connection sequence
    // that follows it (lock, heartbeat, refresh) is the caller's.
    void set_camera_record(KX_COMM::KX_CAMERA_INFO* info) { camera_ptr = info; }
    // Creates the sensor model once (the connection sequence does so when the control lock is
    // taken) and lets it follow the current hub.
    kxSensor* make_sensor();
    kxSensor* get_sensor() const { return sensor; }

    // ---- identity (none of these touches the network)
    KX_COMM::KX_CAMERA_INFO* get_camera_info() const override { return camera_ptr; }
    uint32_t get_ip_addr() const override;
    QString get_ip_string() const override;
    QString get_mac_address() const;
    QString get_window_title() const;
    QString get_software_version() const;
    bool is_vardo() const override { return is_vardo(camera_ptr); }
    uint32_t get_blob_size() const;
    uint32_t get_pfmd_size() const;
    bool is_offline() const override;
    bool is_stream_ready() const override { return stream_ready; }
    bool is_sync_in_enabled() const override;
    // The camera cannot take commands now: no record, the record's busy flag, shutting down,
    // offline, a calibration running, an autosave in progress (0xA050), or the stream copying files.
    bool is_busy() const override;
    // The sync input has been reported suspended for at least ms milliseconds.
    bool sync_in_suspended_for(int ms) const override;
    bool in_calibration() const { return calibration_kind != 0; }
    bool is_shutting_down() const { return in_shutdown; }
    uint32_t get_requested_state() const { return requested_state; }

    // ---- register front end
    void start_camera_read_reg(uint32_t reg) override;
    void start_camera_read_buf(uint32_t addr, uint32_t len, bool invalidate);
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const override;
    // A copy of the cached block (the caller owns it); null when none.
    std::unique_ptr<QByteArray> read_camera_buffer(uint32_t addr, bool* fresh) const;
    void write_camera_register(uint32_t reg, uint32_t value) override;
    void write_camera_buffer(uint32_t addr, const QByteArray& data);
    void set_heartbeat_timeout(uint32_t ms);
    int read_camera_registers(QSharedPointer<KxCamRegGroup> group) override;
    void remove_register_group(uint32_t last_reg);
    int pending_group_count() const { return pending_groups.count(); }

    // Goes offline: queues the stream-port and lock releases, marks the camera offline in the hub
    // and in its record, disconnects it from the hub, and with close_window closes the window. Runs
    // at most once at a time in the whole process.
    void set_offline(bool close_window);

    // ---- the image stream
    CAMERA_STREAM::CameraStream* get_streamer() const { return streamer; }
    // Connects the stream state machine's signals to the stream slots below (done when the camera's
    // event channel is ready, just before CameraStream::attach), and removes them at shutdown.
    void connect_streamer();
    void disconnect_streamer();
    // Gives a frame back to the stream receiver.
    void release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer);
    // The sync input was reported suspended (the first report stamps the time), or is back.
    void note_sync_in_suspended();
    void note_sync_in_resumed();

    // StreamCameraHost
    bool is_closing() const override { return in_shutdown; }
    bool is_active_camera_window() const override;
    std::unique_ptr<CAMERA_STREAM::StreamHubPort> stream_hub() const override;

    // Set while the camera's stream channel is ready.
    bool stream_ready = false;
    // The calibration that runs: 0 none, 1 reported by the camera, 2 to 4 started by the operator.
    uint32_t calibration_kind = 0;

public slots:
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    void streamer_is_ready();
    void streamer_is_paused();
    void streamer_is_streaming();
    void streamer_image_received();
    void streamer_image_timeout();
    void streamer_faulted();
    void streamer_is_closed();

signals:
    void group_read_complete(uint32_t ip_addr, uint32_t last_reg_read);
    void video_is_paused();
    void video_is_streaming();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The hub, or null after the "No comms pointer!" error line of signature.
    KX_comm* hub_or_log(const char* signature) const;
    // The hub when there is also a camera to address, or null after the error line of what is missing.
    KX_comm* camera_hub_or_log(const char* signature) const;
    bool is_own_camera(uint32_t ip_addr) const;
    void close_from_event_loop();

    KX_COMM::KX_CAMERA_INFO* camera_ptr = nullptr;
    QPointer<KX_comm> comm;
    kxSensor* sensor = nullptr;
    KxCamRegGroupPending pending_groups;
    uint32_t requested_state = 0;
    bool in_shutdown = false;
    CAMERA_STREAM::CameraStream* streamer = nullptr; // Qt child
    // When the camera first reported its sync input suspended; invalid while it is not.
    QDateTime sync_in_suspended_since;
};
