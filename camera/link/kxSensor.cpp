/*
 * Builds the model of a camera's image sensor from register answers and passes questions about the
 * sensor on to it. The answer for the type register creates the model and starts a timer; the
 * timer's slot waits for the stream channel, then requests the limit and version registers as one
 * group. Their answers come back through the same slot as the type and are stored in the model.
 * While there is no model, the getters return fallback values.
 */
#include "kxSensor.h"

#include "Logger.h"
#include "kxSensorHost.h"
#include "kxSensorTypes.h"

using namespace KX_SENSOR;

kxSensor::kxSensor(QObject* parent)
    : QObject(parent)
    , mdi_parent(dynamic_cast<kxSensorHost*>(parent))
{
    if (!mdi_parent)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Parent is not CameraMDI!";
    // Single shot: init_query restarts the timer for each further look, so polling ends by itself
    // once the group has been requested.
    query_timer.setSingleShot(true);
    query_timer.setInterval(query_poll_ms);
    connect(&query_timer, &QTimer::timeout, this, &kxSensor::init_query);
}

kxSensor::~kxSensor() = default;

void kxSensor::no_hub() const
{
    KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
}

// follow_hub calls this only after checking mdi_parent, which is why it is used here without a
// test.
void kxSensor::hub_attached()
{
    // A replaced hub forgets every read it had queued, so ask again for what is still missing.
    if (!type_processed) {
        mdi_parent->start_camera_read_reg(REG_SENSOR_TYPE);
    } else if (limits_group && !limits_group->get_reg_list().isEmpty() && !query_timer.isActive()) {
        // A running timer would lead to init_query anyway, so only an idle one gets here. The
        // whole group is requested again, and a register answered twice just overwrites its field.
        limits_group.reset();
        init_query();
    }
}

bool kxSensor::is_own_camera(uint32_t ip_addr) const
{
    return mdi_parent && ip_addr == mdi_parent->get_ip_addr();
}

void kxSensor::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!is_own_camera(ip_addr))
        return;
    // The signal carries no value and is delivered queued, so this is what the cache holds when
    // the slot runs.
    const uint32_t value = mdi_parent->read_camera_cache(reg_addr, nullptr);
    if (reg_addr == REG_SENSOR_TYPE)
        process_sensor_type(value);
    else if (priv_ptr)
        priv_ptr->update_reg(reg_addr, value);
}

// The value comes with the message, so the cache is not consulted. A type register arriving this
// way creates no model, because update_reg ignores it.
void kxSensor::handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    if (is_own_camera(ip_addr) && priv_ptr)
        priv_ptr->update_reg(reg_addr, reg_value);
}

void kxSensor::process_sensor_type(uint32_t code)
{
    // An existing model stays in place: the same code again changes nothing, and a different one
    // is only reported.
    if (priv_ptr) {
        if (priv_ptr->get_type() != code) {
            KX_LOG_FATAL() << Q_FUNC_INFO << "Existing sensor type:" << priv_ptr->get_type() << "new type:" << code;
        }
        return;
    }
    priv_ptr = make_sensor_model(code, this);
    if (!priv_ptr) {
        const QString refusal = unsupported_sensor_text(code);
        if (!refusal.isEmpty())
            KX_LOG_DEBUG().noquote() << Q_FUNC_INFO << refusal;
    }
    // The limits are read once per sensor: a repeated type answer does not start another read.
    if (!type_processed) {
        // Set even when the code gave no model, so hub_attached no longer asks for the type.
        type_processed = true;
        query_timer.start();
    }
}

void kxSensor::init_query()
{
    if (!mdi_parent) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "mdi_parent is nullptr!";
        return;
    }
    if (!mdi_parent->is_stream_ready()) {
        query_timer.start();
        return;
    }
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    group->add_reg(REG_MIN_HEIGHT);
    group->add_reg(REG_MIN_WIDTH);
    group->add_reg(REG_MAX_WIDTH);
    group->add_reg(REG_MAX_HEIGHT);
    group->add_reg(REG_MAX_FPS);
    if (mdi_parent->is_vardo()) {
        group->add_last_reg(REG_VERSION_E950);
    } else {
        group->add_reg(REG_VERSION_E950);
        group->add_last_reg(REG_VERSION_C7CC);
    }
    // Shares the group with the camera window, so hub_attached can later tell from its remaining
    // registers whether the read was finished.
    limits_group = group;
    mdi_parent->read_camera_registers(group);
}

bool kxSensor::is_color() const
{
    if (!priv_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null priv_ptr!";
        return false;
    }
    return priv_ptr->is_color();
}

uint32_t kxSensor::get_type() const
{
    if (!priv_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null priv_ptr!";
        return TYPE_UNKNOWN;
    }
    return priv_ptr->get_type();
}

uint32_t kxSensor::max_frame_rate(const QRect* roi, uint32_t option) const
{
    if (!roi) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null ROI?!";
        return 0;
    }
    // The models calculate without checking for an empty ROI, so it has to be stopped here.
    if (!priv_ptr || roi->width() <= 0 || roi->height() <= 0)
        return 0;
    return priv_ptr->max_frame_rate(*roi, option);
}

uint32_t kxSensor::get_max_pixel_depth() const
{
    return priv_ptr ? priv_ptr->get_max_pixel_depth() : 0;
}

QRect kxSensor::get_max_roi(uint32_t option) const
{
    return priv_ptr ? priv_ptr->get_max_roi(option) : QRect();
}

bool kxSensor::has_bin_sample() const
{
    return priv_ptr && priv_ptr->has_bin_sample();
}

bool kxSensor::has_advanced_cal() const
{
    return priv_ptr && priv_ptr->has_advanced_cal();
}

bool kxSensor::has_pixel_fpn() const
{
    return priv_ptr && priv_ptr->has_pixel_fpn();
}

bool kxSensor::has_sensor_fpn() const
{
    return priv_ptr && priv_ptr->has_sensor_fpn();
}

bool kxSensor::has_video_trigger() const
{
    if (!priv_ptr || !mdi_parent || mdi_parent->is_vardo())
        return false;
    return priv_ptr->has_video_trigger();
}

void kxSensor::set_options(uint32_t options)
{
    if (!priv_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No priv_ptr?!";
        return;
    }
    priv_ptr->set_options(options);
}

uint32_t kxSensor::get_roi_y_step() const
{
    // The fallback steps, 2 here and 4 for x, equal the defaults of the base model.
    return priv_ptr ? priv_ptr->get_roi_y_step() : 2;
}

uint32_t kxSensor::get_roi_x_step() const
{
    return priv_ptr ? priv_ptr->get_roi_x_step() : 4;
}

#include "moc_kxSensor.cpp"
