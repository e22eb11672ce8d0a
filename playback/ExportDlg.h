#pragma once

// "Export Video": turns a saved image sequence or AVI file into a video file by running the
// system's ffmpeg on the chosen frame range, with the operator's arguments (a history of ten).

#include <QDialog>
#include <QProcess>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

class ExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit ExportDlg(QWidget* parent);
    ~ExportDlg() override;

    void set_source(const QString& path);
    void set_frame_range(int first, int last);
    void set_clip(int start, int end);
    void fill_args(const QStringList& list, bool no_args);
    // What the opener knows of the capture: its total frames, its recording rate (frames per
    // second) and the number the spin boxes subtract from frame numbers.
    void set_total_frames(uint32_t frames) { total_frames = frames; }
    void set_record_rate(uint32_t fps) { record_fps = fps; }
    void set_frame_offset(int offset) { frame_offset = offset; }

    // The argument list Convert gives ffmpeg before the output path, or false (with the refusal
    // shown) when the source cannot be converted.
    bool input_arguments(QStringList& args);
    QStringList build_arguments(const QString& output);
    QString program() const { return ffmpeg_path; }
    QProcess* process() const { return encoder; }
    static QStringList default_args();

    // Message boxes go through this hook when it is set (tests): it gets the text and returns the
    // button pressed (a QMessageBox::StandardButton).
    static std::function<int(const QString& text)> box_hook;

public slots:
    void start_clicked();
    void close_clicked();
    void help_clicked();
    void to_browser();
    void process_started();
    void stdout_ready();
    void encoding_finished(int exit_code, QProcess::ExitStatus status);
    void process_error(QProcess::ProcessError error);

private:
    int ask(const QString& text, bool question);
    void finish(bool ok, const QString& error = QString());

    QSpinBox* spin_clip_start = nullptr;
    QSpinBox* spin_clip_end = nullptr;
    QSpinBox* spin_play_fps = nullptr;
    QLineEdit* toLineEdit = nullptr;
    QPushButton* toFileBrowser = nullptr;
    QComboBox* argsCombo = nullptr;
    QTextEdit* statusEdit = nullptr;
    QLabel* transcodingStatusLabel = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* closeButton = nullptr;

    QProcess* encoder = nullptr;
    QString output_text;
    int first_frame = 0;
    int last_frame = 1;
    uint32_t total_frames = 0;
    uint32_t record_fps = 0;
    QString ffmpeg_path;
    QString last_export;
    QString source;
    int frame_offset = 0;
    bool finished_once = false;
};
