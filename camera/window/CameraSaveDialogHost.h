#pragma once

// The camera window as the save dialog's parent: generation, CAP permission, sensor, frame
// capacity, camera state, the register cache and reads through the window, the hub's read
// completions and the window's media list for the dialog's slots, and the save engine's last
// configuration through a provider that the engine's owner sets.

#include "SaveDialogHost.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <utility>

class CameraMDI;

class CameraSaveDialogHost : public SaveDialogHost {
public:
    using EngineChoicesProvider = std::function<std::optional<SaveDialogEngineChoices>()>;

    explicit CameraSaveDialogHost(CameraMDI* window);
    ~CameraSaveDialogHost() override;

    void set_engine_choices(EngineChoicesProvider provider) { engine_provider = std::move(provider); }

    bool is_camera_window() const override { return true; }
    bool is_vardo() const override;
    bool cap_is_allowed() const override;
    bool get_sensor_type(uint32_t& type) const override;
    // The frames of the camera's memory (or long-record medium) at the given ROI.
    uint32_t get_max_frames(uint32_t width, uint32_t height, bool ltr_mode) const override;
    uint32_t get_camera_state() const override;
    bool has_hub() const override;
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const override;
    void start_camera_read_reg(uint32_t reg) override;
    bool connect_dialog(SaveDialog* dialog) override;
    void disconnect_dialog(SaveDialog* dialog) override;
    std::optional<SaveDialogEngineChoices> engine_choices() const override;

private:
    QPointer<CameraMDI> window;
    EngineChoicesProvider engine_provider;
    QHash<SaveDialog*, std::pair<QMetaObject::Connection, QMetaObject::Connection>> connections;
};
