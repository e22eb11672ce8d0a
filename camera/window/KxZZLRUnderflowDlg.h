#pragma once

// The question put to the operator when the long-record medium could not keep up with the
// recording: complete the partial recording (the camera writes the buffers it still holds) or
// discard it, and whether the capture buffers are released with a discard. Modal; the title bar
// has no close button, but Escape still ends it (as "Discard Partial Recording" does, result 0).

#include <QDialog>

#include <cstdint>
#include <memory>

class CameraMDI;
class QCheckBox;
class QLabel;
class QPushButton;

class KxZZLRUnderflowDlg : public QDialog {
    Q_OBJECT

public:
    // Which button ended the dialog; None when it was closed or escaped.
    enum class Button { None, Discard, Complete };

    KxZZLRUnderflowDlg(uint32_t unsaved_buffers, const QString& drive, CameraMDI* camera, QWidget* parent = nullptr,
        Qt::WindowFlags flags = {});
    ~KxZZLRUnderflowDlg() override;

    // The state of the "Release and discard" box (false until the operator ticks it).
    bool get_discard_buffers() const { return discard_buffers; }
    Button button_pressed() const { return pressed; }

    // The form's widgets (object names as the form's).
    struct Form {
        QLabel* tb_info_icon = nullptr;
        QLabel* lbl_info = nullptr;
        QLabel* label = nullptr;
        QLabel* lbl_buffer_info = nullptr;
        QCheckBox* cb_discard_buffers = nullptr;
        QPushButton* pb_discard = nullptr;
        QPushButton* pb_complete = nullptr;
    };
    const Form& form() const { return *ui; }

public slots:
    void doDiscardPartialRecording();
    void doCompletePartialRecording();
    void doDiscardBufferChecked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Form> ui;
    bool discard_buffers = false;
    CameraMDI* camera = nullptr; // not owned
    Button pressed = Button::None;
};
