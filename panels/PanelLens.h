#pragma once

// The lens page (page 4 of the control-panel dock): the motorised lens of a newer camera, its
// power, zoom, aperture and focus with step buttons, and a one-shot autofocus. The camera holds the
// lens in three JSON documents (LensDocuments.h): the page reads the information and the status on
// demand (at a refresh of the dock, after a command, at the camera's lens-status event) and writes
// one command at a time. Older cameras have no lens control ("Lens control disabled").
//
// Requests are bounded: an empty reply is read again at most empty_read_limit times per request
// (its repeats after failed parses included) before it counts as a failed parse; a failed parse is tried four times in all; a status asks for the
// information once per binding and per change of the lens's connected, powered and talking flags;
// a lost read of the page's own documents ends the outstanding read.
//
// Capture saving reads the f-number, focal length and lens name through the getters. GUI thread
// only.

#include "SVPanelWidget.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class kxSwitchButton;

namespace Ui {
class PanelLens;
}

class PanelLens : public SVPanelWidget {
    Q_OBJECT

public:
    static constexpr int retry_ms = 100;
    static constexpr int status_delay_ms = 500;
    static constexpr int throttle_ms = 250;
    static constexpr int parse_try_limit = 3;
    static constexpr int empty_read_limit = 10;

    explicit PanelLens(QWidget* parent);
    ~PanelLens() override;

    void camera_connect(uint32_t ip) override;
    void camera_disconnect() override;
    void update_panel() override;

    // ---- what capture saving reads
    // The f-number as the page shows it (one decimal).
    double getFNumber() const;
    int getFocalLength() const { return focal_now; }
    void getLensName(std::string& name) const;

    // ---- the documents applied to the controls
    void applyLensInfo(const QJsonObject& info);
    void applyLensStatus(const QJsonObject& status);
    static int fstopIndex(double f);
    void showAperture(int index);
    void updateFocusButtons(int position);
    void showNoLens();

    // State for tests.
    Ui::PanelLens* form() const { return ui.get(); }
    kxSwitchButton* powerSwitch() const { return power_switch; }
    bool isReadPending() const { return read_pending; }
    bool isWriteReady() const { return write_ready; }
    bool hasValidLensData() const { return valid_lens_data; }
    int apertureIndex() const { return aperture_index; }
    int zoomSteps() const { return zoom_steps; }
    QString lensName() const { return lens_name_str; }

public slots:
    void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value) override;
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op) override;
    void read_complete(uint32_t ip_addr, uint32_t reg_addr) override;
    void toggle_visibility(bool notify_parent = true) override;
    void toggle_visibility_action(bool checked) { toggle_visibility(checked); }
    void write_complete(uint32_t ip_addr, uint32_t reg_addr) override;
    void apertureSliderReleased();
    void apertureSlideSlowChange(int value);
    void apertureSpinValueChanged(double value);
    void focusSliderReleased();
    void focusSlideSlowChange(int value);
    void focusStepSizeChanged();
    void focusStepWide();
    void focusStepTele();
    void requestInfo();
    void requestStatus();
    void retry_read();
    void switchPowerChanged(bool value);
    void zoomSliderReleased();
    void zoomSlideSlowChange(int value);
    void autoFocus();

protected:
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The look without a lens: header only, page disabled, the status line given.
    void showNoLensLook(const char* status);
    // The status line: a status (an untranslated source text, shown in the language of the day and
    // again at a change of language) or the lens's name.
    void showLensStatus(const char* status);
    void showLensName(const QString& name);
    // Starts the read of a lens document (fresh from the camera); a new request gets its own
    // empty-reply allowance, a repeat after a failed parse keeps what is left of it.
    void startRead(uint32_t reg, bool new_request);
    void request(uint32_t reg, bool new_request);
    void applyCameraState(uint32_t state);
    void stopStatusTimer();
    void writeSettings(const QByteArray& document);
    // An empty reply: read again soon, or once the allowance is used up a failed parse.
    void handleEmptyReply(uint32_t reg);
    void handleParseFailure(uint32_t reg, const QString& error, const QString& text);
    QString cameraName() const;
    // The labels the lens's documents write, each with the text it shows.
    QList<QPair<QLabel*, QString>> lensLabels() const;

    std::unique_ptr<Ui::PanelLens> ui;
    // The form's texts of lensLabels() as last set by setupUi or retranslateUi.
    QList<QString> form_lens_texts;
    kxSwitchButton* power_switch = nullptr;
    QList<QMetaObject::Connection> hub_connections;
    uint32_t camera_ip = 0;
    // Counts bindings and unbindings, so that a repeat armed for one binding is dropped in another.
    uint32_t binding = 0;
    int aperture_index = -1;
    int last_focus = -1;
    int focus_step = 1;
    int last_zoom = -1;
    int status_timer = -1;
    bool write_ready = true;
    bool read_pending = false;
    int parse_tries = 0;
    uint32_t retry_reg = 0;
    int empty_reads = 0;
    bool valid_lens_data = false;
    bool lens_connected = false;
    bool lens_powered = false;
    bool lens_talking = false;
    bool zoom_ez = false;
    bool manual_focus = false;
    int focal_wide = 0;
    int focal_tele = 0;
    int zoom_steps = 0;
    int focal_now = 0;
    QString lens_name_str;
    // The source text of the status the status line shows; null while it shows a name or the form's
    // own text.
    const char* lens_status = nullptr;
    // The lens flags (connected, powered, talking as bits 0-2) at which a status last asked for the
    // information in this binding, or last found the lens without power or not talking (which
    // loses its name); -1 when neither.
    int info_asked_at = -1;
};
