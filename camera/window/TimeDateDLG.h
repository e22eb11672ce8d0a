#pragma once

// "Time And Date": the camera's time zone, and either a time server it synchronises with or an
// explicit date and time. The camera window fills it from the camera's clock and texts, runs it and
// writes back what the operator chose. The dialog keeps the operator's time-server list in the
// settings ("NTPServers"/"serverList") when it is closed with OK. GUI thread only.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QFrame;
class QGroupBox;
class QLabel;
class QTimeEdit;

class TimeDateDLG : public QDialog {
    Q_OBJECT

public:
    // The camera keeps its zone and server texts in 64-byte buffers ending in a NUL.
    static constexpr int max_text_bytes = 63;

    explicit TimeDateDLG(QWidget* parent = nullptr);
    ~TimeDateDLG() override;

    // Selects the zone whose id is exactly the text; nothing for an empty or unknown text.
    void set_time_zone(const QString& zone);
    // A server: NTP on with that server selected (appended when it is not listed); empty: NTP off.
    void set_ntp_server(const QString& server);
    // Shows the camera clock (seconds since 1970 UTC) as wall time of the selected zone.
    void set_camera_time(uint32_t utc);
    // The server while NTP is on, else empty.
    QString get_ntp_server() const;
    // The date and time fields as wall time of the selected zone, in seconds since 1970 UTC; 0 when
    // they name no time there (a wall time skipped by a daylight-saving change, or no zone).
    uint32_t get_utc() const;
    QString current_zone_name() const;
    // The selected zone's offset name now ("UTC-04:00").
    QString zone_offset_name() const;
    // Why OK cannot close the dialog (a text longer than the camera keeps, or with NTP off no
    // valid time in the fields); empty when it can.
    QString input_problem() const;

public slots:
    void update_fields();
    void ntp_enable();
    void accept() override;

private:
    struct Form;
    std::unique_ptr<Form> ui;
};
