#pragma once

// "User Preferences": the application-wide preferences on three pages (General, Network,
// Updates). MainWindow::preferences fills it from the settings store and the running program,
// runs it and, after OK, stores and applies what it holds; the dialog itself stores nothing.
//
// The Updates page (UserPreferencesUpdates.cpp) is the operator's view of the application's
// updater: the schedule, a check on demand, the packages found and their downloads.
//
// Everything here runs on the GUI thread.

#include <QDialog>
#include <QList>
#include <QString>
#include <QVersionNumber>

class KxUpdater;
class QCheckBox;
class QComboBox;
class QDial;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QVBoxLayout;

// The defaults of the cameras' factory login, shared by the start-up reader and the dialog.
namespace PREFERENCES {
inline constexpr auto kDefaultCamUser = "wirdol";
inline constexpr auto kDefaultCamPass = "wirdol";
inline constexpr auto kDefaultCamWorkgroup = "WIRDOL";

// The knob runs the other way from the log level: level 0 (trace) is knob 5.
int knob_from_log_level(int level);
int log_level_from_knob(int position);
}  // namespace PREFERENCES

class UserPreferences : public QDialog {
    Q_OBJECT

public:
    explicit UserPreferences(QWidget* parent = nullptr);
    ~UserPreferences() override;

    void setAutoConnect(bool visible, bool ticked);
    bool getAutoConnect() const;
    void setFactoryEnabled(bool on);
    bool getFactoryEnabled() const;
    void setPuttyPath(const QString& path);
    QString getPuttyPath() const;
    void setNetworkBuffers(int count);
    int getNetworkBuffers() const;
    void setBackoffBuffers(int count);
    int getBackoffBuffers() const;
    void setPacketDelay(int microseconds);
    int getPacketDelay() const;
    void setStatistics(bool on);
    bool getStatistics() const;
    void setMulticam(bool on);
    bool getMulticam() const;
    void setTouchEnabled(bool on);
    bool getTouchEnabled() const;
    void setLogLevel(int level);
    int getLogLevel() const;
    // An empty value shows the default.
    void setCredentials(const QString& user, const QString& password, const QString& workgroup);
    void getCredentials(QString& user, QString& password, QString& workgroup) const;
    // What browsePutty does with the file dialog's answer: an existing file replaces the path;
    // anything else (nothing chosen, a folder, a missing file) leaves it. True when taken.
    bool take_putty_choice(const QString& chosen);
    int getCheckInterval() const;
    bool getAutoCheck() const;
    // The Updates page.
    void initUpdatePage();
    // Shows what the last check offers; a package no longer offered, or offered in another
    // version, loses its tick.
    void showAvailableUpdates();
    // The updater's availability flags less an application version not newer than this program.
    int offeredUpdates() const;

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    void showPassword();
    void updateBackoff(int num_net_buffers);
    void browsePutty();
    void accept() override;
    void checkTimeChanged(int index);
    void doCheck();
    void updateFinished(int updates_avail);
    void updateError(int err_value);
    void doSelectPackage();
    void doBrowseDownloadPath();
    void doDownloadPackage();
    void downloadNext(int which_update);
    // A package download failed: the page says so and the rest of the list is dropped.
    void downloadError(int err_value);
    // The folder typed into download_path becomes the updater's download folder.
    void takeDownloadPath();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* build_general_page();
    QWidget* build_network_page();
    QWidget* build_update_page();
    void retranslate();
    // Starts one package of the page's list; a download that cannot start ends the list.
    bool startDownload(int which_update);

    QListWidget* setting_list = nullptr;
    QLabel* page_label = nullptr;
    QStackedWidget* optionStack = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // General
    QVBoxLayout* enables_column = nullptr;
    QCheckBox* statistics_enable = nullptr;
    QCheckBox* multicam_enable = nullptr;
    QCheckBox* autoconnect = nullptr;
    QCheckBox* factory_menu_enable = nullptr;
    QCheckBox* touch_enabled = nullptr;
    QLabel* log_level_label = nullptr;
    QDial* log_level_knob = nullptr;
    QLabel* label_putty = nullptr;
    QLineEdit* putty_path = nullptr;
    QPushButton* putty_browse = nullptr;

    // Network
    QGroupBox* net_settings_group = nullptr;
    QLabel* net_buffers_label = nullptr;
    QSpinBox* net_buffers_spin = nullptr;
    QLabel* backoff_buffers_label = nullptr;
    QSpinBox* backoff_buffers_spin = nullptr;
    QLabel* packet_delay_label = nullptr;
    QSpinBox* packet_delay_spin = nullptr;
    QGroupBox* network_interface_group = nullptr;
    QComboBox* cb_ni = nullptr;
    QGroupBox* net_credentials_group = nullptr;
    QLabel* label_user = nullptr;
    QLineEdit* username_edit = nullptr;
    QLabel* label_workgroup = nullptr;
    QLineEdit* workgroup_edit = nullptr;
    QLabel* label_pass = nullptr;
    QLineEdit* pass_edit = nullptr;
    QCheckBox* show_checkbox = nullptr;

    // Updates
    QGroupBox* automatic_group = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_interval = nullptr;
    QComboBox* cb_check_interval = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* check_date = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* last_check = nullptr;
    QPushButton* pb_check = nullptr;
    QLabel* lbl_checking = nullptr;
    QGroupBox* grp_download = nullptr;
    QCheckBox* chk_selvane = nullptr;
    QCheckBox* chk_vardo = nullptr;
    QCheckBox* chk_tolvar = nullptr;
    QLabel* label_download = nullptr;
    QLabel* label_7 = nullptr;
    QLineEdit* download_path = nullptr;
    QPushButton* download_browse = nullptr;
    QPushButton* pb_download = nullptr;

    QList<int> pending_downloads;
    int current_download = 0; // the package being downloaded from this page, 0 when none
    QString server_text;
    // the versions the package boxes were last offered in (null when not offered)
    QVersionNumber shown_sv_version;
    QVersionNumber shown_vd_version;
    KxUpdater* updater = nullptr; // the main window's (not owned); null without one
};

// "Restart Selvane?": Yes accepts, No rejects.
class RestartConfirmDlg : public QDialog {
    Q_OBJECT

public:
    explicit RestartConfirmDlg(QWidget* parent = nullptr);
};
