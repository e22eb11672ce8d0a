/*
 * Redirects settings and the home folder into a temporary directory and routes the dialog's
 * library check and folder prompt to members of the test. A test first adjusts host,
 * library_loaded or chosen_folder, then calls make(), which builds a dialog bound to host. The
 * helpers read the widgets through that dialog, so they need make() first. Teardown destroys the
 * dialog before the hooks are removed.
 */
#pragma once

// The save dialog tests' common ground: a stand-in for the dialog's window (camera window or
// playback window) with a register cache the test fills, settings in a temporary INI file, and a
// packed-stream library that the test declares present or absent.

#include "SaveDialog.h"
#include "SaveDialogHost.h"
#include "ui_SaveDialog.h"

#include <QCoreApplication>
#include <QMap>
#include <QSettings>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Lives in the global namespace because GoogleTest finds PrintTo through the argument's own
// namespace, and QString's is the global one.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace save_dialog_test {

constexpr uint32_t CAM_IP = 0x0A4D000C;
constexpr uint32_t COLOUR = 0x414C3543; // AL5C
constexpr uint32_t MONO = 0x414C354D;   // AL5M

// The defaults describe an idle newer camera with a colour sensor. Tests reset by assigning a new
// FakeHost, which keeps the object's address, so a dialog made earlier still points at a live
// host.
struct FakeHost : SaveDialogHost {
    bool camera_window = true;
    bool older = false;
    bool cap = false;
    bool has_sensor = true;
    uint32_t sensor = COLOUR;
    uint32_t max_frames = 1001;
    uint32_t state = 0;
    bool hub = true;
    QMap<uint32_t, uint32_t> registers;
    QSet<uint32_t> fresh;
    QList<uint32_t> reads_started;
    std::optional<SaveDialogEngineChoices> engine;
    int connections = 0;

    bool is_camera_window() const override { return camera_window; }
    bool is_vardo() const override { return older; }
    bool cap_is_allowed() const override { return cap; }
    bool get_sensor_type(uint32_t& type) const override
    {
        // Filled in even when has_sensor is false, so only the return value tells whether a sensor
        // is known.
        type = sensor;
        return has_sensor;
    }
    uint32_t get_max_frames(uint32_t, uint32_t, bool) const override { return max_frames; }
    uint32_t get_camera_state() const override { return state; }
    bool has_hub() const override { return hub; }
    uint32_t read_camera_cache(uint32_t reg, bool* is_fresh) const override
    {
        if (is_fresh)
            *is_fresh = fresh.contains(reg);
        return registers.value(reg, 0);
    }
    // Only records the request: no answer follows, so a test that needs one puts the value in
    // registers itself.
    void start_camera_read_reg(uint32_t reg) override { reads_started.append(reg); }
    bool connect_dialog(SaveDialog*) override
    {
        ++connections;
        return true;
    }
    void disconnect_dialog(SaveDialog*) override { --connections; }
    std::optional<SaveDialogEngineChoices> engine_choices() const override { return engine; }
};

class SaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(settings_dir.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
        // The standard video folder (a new camera's folder, created when missing) lies in here.
        home = qgetenv("HOME");
        qputenv("HOME", settings_dir.path().toLocal8Bit());
        SaveDialog::set_packed_library_probe([this] { return library_loaded; });
        SaveDialog::set_folder_chooser([this](QWidget*, const QString&, const QString&) { return chosen_folder; });
    }
    void TearDown() override
    {
        dialog.reset();
        qputenv("HOME", home);
        SaveDialog::set_packed_library_probe(nullptr);
        SaveDialog::set_folder_chooser(nullptr);
    }

    // A dialog of the host (address 0 for a playback window).
    SaveDialog& make(uint32_t ip = CAM_IP)
    {
        // The new dialog is built before the old one is destroyed, so both briefly share the host;
        // a reference from an earlier make() dangles afterwards.
        dialog = std::make_unique<SaveDialog>(ip, nullptr, &host);
        return *dialog;
    }
    Ui::SaveDialog& form() { return *dialog->form(); }

    QStringList type_items() const
    {
        QStringList items;
        for (int i = 0; i < dialog->form()->cb_save_type->count(); ++i)
            items << dialog->form()->cb_save_type->itemText(i);
        return items;
    }
    QString selected_type() const { return dialog->form()->cb_save_type->currentText(); }
    int selected_data() const { return dialog->form()->cb_save_type->currentData().toInt(); }
    // isVisibleTo asks whether the widget would show if the dialog did, so tests need not open it.
    bool shown(QWidget* w) const { return w->isVisibleTo(dialog.get()); }

    QTemporaryDir settings_dir;
    QByteArray home;
    FakeHost host;
    bool library_loaded = true;
    QString chosen_folder;
    std::unique_ptr<SaveDialog> dialog;
};

} // namespace save_dialog_test
