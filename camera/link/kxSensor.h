#pragma once

// The image sensor of one connected camera: reads the sensor type register, makes the matching
// sensor model, keeps it fed with the camera's limit and version registers, and answers what the
// pages and windows ask about the sensor. Until the type is known every answer is the one without
// a model (not colour, type "UNKN", frame rate 0, ...); nobody waits for it.
//
// Owned by the camera window (its Qt parent, which implements kxSensorHost). The hub reaches it
// through follow_hub(), called with the current hub after construction and again whenever the main
// window replaces the hub (comm_ptr_changed). GUI thread only.

#include "KxCamRegGroup.h"
#include "kxSensorPrivate.h"

#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <QSharedPointer>
#include <QTimer>

#include <cstdint>
#include <memory>

class kxSensorHost;

class kxSensor : public QObject {
    Q_OBJECT

public:
    // How often init_query looks again for the camera's stream channel.
    static constexpr int query_poll_ms = 10;

    explicit kxSensor(QObject* parent);
    ~kxSensor() override;

    // Connects to a hub's read_reg_complete (queued) and unsol_msg_received (direct) in place of
    // any earlier hub, then asks again for whatever the earlier hub left unanswered: the sensor type
    // while it is unknown, else the limit registers while their group read is incomplete. A null
    // hub logs "No comms pointer!" and leaves the sensor unconnected.
    template <class Hub>
    void follow_hub(Hub* hub);

    bool is_color() const;
    uint32_t get_type() const;
    // For an ROI with inclusive corners; 0 for a null or empty ROI and without a model.
    uint32_t max_frame_rate(const QRect* roi, uint32_t option) const;
    uint32_t get_max_pixel_depth() const;
    QRect get_max_roi(uint32_t option) const;
    bool has_bin_sample() const;
    bool has_advanced_cal() const;
    bool has_pixel_fpn() const;
    bool has_sensor_fpn() const;
    // False also without a camera window and for cameras of the older generation.
    bool has_video_trigger() const;
    void set_options(uint32_t options);
    uint32_t get_roi_y_step() const;
    uint32_t get_roi_x_step() const;

    // The sensor model, null until a supported type code was read.
    const KX_SENSOR::kxSensorPrivate* model() const { return priv_ptr.get(); }

public Q_SLOTS:
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
    void init_query();

private:
    void process_sensor_type(uint32_t code);
    void hub_attached();
    void no_hub() const;
    bool is_own_camera(uint32_t ip_addr) const;

    kxSensorHost* mdi_parent = nullptr;
    std::unique_ptr<KX_SENSOR::kxSensorPrivate> priv_ptr;
    // The limit registers handed to the camera window; the window removes them as they are answered.
    QSharedPointer<KxCamRegGroup> limits_group;
    bool type_processed = false;
    QTimer query_timer;
    QMetaObject::Connection read_connection;
    QMetaObject::Connection unsol_connection;
};

template <class Hub>
void kxSensor::follow_hub(Hub* hub)
{
    QObject::disconnect(read_connection);
    QObject::disconnect(unsol_connection);
    if (!mdi_parent)
        return;
    if (!hub) {
        no_hub();
        return;
    }
    read_connection = connect(hub, &Hub::read_reg_complete, this, &kxSensor::read_complete, Qt::QueuedConnection);
    unsol_connection = connect(hub, &Hub::unsol_msg_received, this, &kxSensor::handle_unsol_msg);
    hub_attached();
}
