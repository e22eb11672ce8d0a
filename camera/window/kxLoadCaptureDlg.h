#pragma once

// The progress dialog through which a connected camera loads a CAP file back into its image
// memory: go live, free the memory, send the name, pause the stream, start the load, poll its
// progress, wait for the partition, then switch the camera to review. All register traffic goes
// through the parent camera window's hub. GUI thread only.
//
// Ownership: with delete_on_cancel set (the default) the holder releases the pointer before
// exec, and the dialog deletes itself (deleteLater) once exec returns, whatever the result
// (runOwned does both). With it cleared the holder keeps the pointer and deletes the dialog.

#include "kxProgressDialog.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class CameraMDI;
class KX_comm;

class kxLoadCaptureDlg : public kxProgressDialog {
    Q_OBJECT

public:
    enum CAP_LOAD_STATE : uint32_t {
        CAP_LOAD_IDLE = 0,
        CAP_LOAD_GO_LIVE,
        CAP_LOAD_FREE_PART,
        CAP_LOAD_SET_NAME,
        CAP_LOAD_PAUSE_STREAM,
        CAP_LOAD_IN_PROGRESS,
        CAP_LOAD_COMPLETE_PART,
        CAP_LOAD_DONE,
        CAP_LOAD_FAIL,
    };

    static constexpr uint32_t REG_CAMERA_STATE = 0xE854;
    static constexpr uint32_t REG_PARTITION_STATE = 0xC100;
    static constexpr uint32_t REG_LOAD_NAME = 0xC2C4;
    static constexpr uint32_t REG_LOAD_CONTROL = 0xC2E4;
    static constexpr uint32_t LOAD_BUSY = 0x80000000u;
    static constexpr uint32_t LOAD_ERROR = 0x40000000u;
    static constexpr uint32_t LOAD_VALUE_MASK = 0x3FFFFFFFu;
    static constexpr int POLL_MS = 500;
    static constexpr int REVIEW_DELAY_MS = 250;

    // A dialog for a parent that is a camera window with a hub; null otherwise.
    static std::unique_ptr<kxLoadCaptureDlg> CreateLoadCaptureDlg(const QString& title, QWidget* parent);
    // The dialog as a camera load error leaves it, tied to no camera (for looking at it).
    static std::unique_ptr<kxLoadCaptureDlg> failedPreview(const QString& title, const QString& source);
    // Runs a created dialog as its ownership rule says; exec's result.
    static int runOwned(std::unique_ptr<kxLoadCaptureDlg> dialog);

    QString capture_name;

    bool deleteOnCancel() const { return delete_on_cancel; }
    void setDeleteOnCancel(bool value) { delete_on_cancel = value; }
    uint32_t state() const { return cap_state; }

public slots:
    int exec() override;
    void stateTransition();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);
    void timed_out(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    void streamIsPaused();
    void userCanceledLoad();
    void cancelDialog() override;

signals:
    void load_failed();
    void loading_finish();

private:
    explicit kxLoadCaptureDlg(CameraMDI* camera);
    void updateLoadProgress();
    void fail(const QString& text);
    void next(int delay_ms = 0);
    CameraMDI* camera_or_log() const;
    KX_comm* hub_or_log(const char* signature) const;
    // Reads reg afresh for the next step; only this read's answer takes it (see read_complete).
    void read_for_step(KX_comm* hub, uint32_t ip, uint32_t reg);

    static constexpr uint32_t NO_READ = 0xFFFFFFFF;

    uint32_t cap_state = CAP_LOAD_IDLE;
    // The register whose answer the next step waits for, or NO_READ. Other readers of the camera
    // (the window's refresh, the explorer's state checks) are reported through the same signal: an
    // answer the dialog did not wait for takes no step, else one camera access would be sent twice
    // (the name, and with it the load).
    uint32_t awaited_read = NO_READ;
    bool delete_on_cancel = true;
    QPointer<CameraMDI> camera;
};
