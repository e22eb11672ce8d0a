#pragma once

// What the save dialog asks of the window it belongs to: a camera window (generation, whether CAP
// saves are allowed, sensor, frame capacity, camera state, the camera's register cache and reads,
// the media list, the save engine's last configuration) or a playback window (generation of the
// file and its frame capacity). The dialog never reaches the window any other way.

#include "KxSaveParams.h"

#include <QString>

#include <cstdint>
#include <optional>

class SaveDialog;

// The save engine's last configuration, from which the dialog restores the operator's choices
// when the engine has been configured before (a running autosave, say).
struct SaveDialogEngineChoices {
    QString folder;       // the configured folder
    QString camera_name;  // the camera's user-defined name when the name was used, else empty
    KX_SAVER::SAVE_PARAMS params; // params.stream_type 0: never configured
};

class SaveDialogHost {
public:
    virtual ~SaveDialogHost() = default;

    // True for a camera window, false for a playback window.
    virtual bool is_camera_window() const = 0;
    // The older generation (camera window: the camera's; playback: the file's, true without
    // metadata).
    virtual bool is_vardo() const = 0;
    virtual bool cap_is_allowed() const { return false; }
    // The sensor's type code; false when the window has no sensor.
    virtual bool get_sensor_type(uint32_t& type) const
    {
        (void)type;
        return false;
    }
    // The frames an autosave can hold: a camera window's own count (width, height and ltr_mode
    // unused), or for a playback window the capacity computed from them.
    virtual uint32_t get_max_frames(uint32_t width, uint32_t height, bool ltr_mode) const = 0;
    // Camera state register 0xE854.
    virtual uint32_t get_camera_state() const { return 0; }

    // The camera's register cache; has_hub false when the main window has no communication hub.
    virtual bool has_hub() const { return false; }
    virtual uint32_t read_camera_cache(uint32_t reg, bool* fresh) const
    {
        (void)reg;
        if (fresh)
            *fresh = false;
        return 0;
    }
    virtual void start_camera_read_reg(uint32_t reg) { (void)reg; }
    // Connects the hub's register read completions to SaveDialog::read_complete and the media
    // list to SaveDialog::handle_json_media; false when nothing could be connected.
    virtual bool connect_dialog(SaveDialog* dialog)
    {
        (void)dialog;
        return false;
    }
    virtual void disconnect_dialog(SaveDialog* dialog) { (void)dialog; }
    // The save engine's last configuration; nothing without an engine.
    virtual std::optional<SaveDialogEngineChoices> engine_choices() const { return std::nullopt; }
};
