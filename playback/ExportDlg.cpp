/*
 * Runs ffmpeg as a child process to convert a frame range of a recording, and shows its output
 * while it works. The constructor builds the form, but creates the process and connects the
 * buttons only when an ffmpeg program is found. The opener sets the source, the frame totals, the
 * rate and the offset, then the frame range, which is computed from them. Convert checks the
 * input, assembles the argument list and starts the process; from there the process signals fill
 * the log and end in finish, which frees the buttons again. The spin boxes hold frame numbers less
 * frame_offset, so the offset is added back before a frame number goes to ffmpeg.
 */
#include "ExportDlg.h"

#include "Logger.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

std::function<int(const QString& text)> ExportDlg::box_hook;

namespace {

// ask passes this to tr() through a pointer, which lupdate cannot read; the same literal in the
// constructor's setWindowTitle provides the entry to translate.
const char* const kExportTitle = "Export Video";
const char* const kExportCtor = "ExportDlg::ExportDlg(QWidget*)";
const char* const kExportStart = "void ExportDlg::start_clicked()";
// The ffmpeg command line's own documentation.
const char* const kExportHelpUrl = "https://ffmpeg.org/ffmpeg.html";
// Upper limit of the stored argument history; start_clicked drops the oldest entries beyond it.
constexpr int kExportHistory = 10;

} // namespace

// Stands in for the history while none is stored, both when the form is filled and when the first
// used arguments are saved. Each entry is one line of text that build_arguments later cuts at the
// spaces.
QStringList ExportDlg::default_args()
{
    return { QStringLiteral("-vcodec prores -profile:v 2"), QStringLiteral("-vcodec mjpeg -qscale 8") };
}

ExportDlg::ExportDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ExportDlg"));
    setWindowTitle(tr("Export Video"));
    resize(458, 381);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto* frm_clip_range = new QFrame(this);
    frm_clip_range->setObjectName(QStringLiteral("frm_clip_range"));
    auto* horizontalLayout_8 = new QHBoxLayout(frm_clip_range);
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    horizontalLayout_8->setContentsMargins(0, 0, 0, 0);
    auto spin = [&](const char* name) {
        auto* box = new QSpinBox(frm_clip_range);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    // The buddy pointer is taken as it is at the call, so the field must be created before its
    // label.
    auto label = [&](QWidget* owner, const char* name, const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, owner);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    spin_clip_start = spin("spin_clip_start");
    spin_clip_end = spin("spin_clip_end");
    spin_play_fps = spin("spin_play_fps");
    spin_play_fps->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout_8->addWidget(label(frm_clip_range, "lbl_clip_start", tr("Start:"), spin_clip_start));
    horizontalLayout_8->addWidget(spin_clip_start);
    horizontalLayout_8->addWidget(label(frm_clip_range, "lbl_clip_end", tr("End:"), spin_clip_end));
    horizontalLayout_8->addWidget(spin_clip_end);
    horizontalLayout_8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QLabel* fps_label = label(frm_clip_range, "lbl_play_fps", tr("FPS"), spin_play_fps);
    fps_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_8->addWidget(fps_label);
    horizontalLayout_8->addWidget(spin_play_fps);
    verticalLayout->addWidget(frm_clip_range);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    toLineEdit = new QLineEdit(this);
    toLineEdit->setObjectName(QStringLiteral("toLineEdit"));
    toFileBrowser = new QPushButton(QStringLiteral(".."), this);
    toFileBrowser->setObjectName(QStringLiteral("toFileBrowser"));
    toFileBrowser->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout->addWidget(label(this, "label_2", tr("Output File:"), toLineEdit));
    horizontalLayout->addWidget(toLineEdit);
    horizontalLayout->addWidget(toFileBrowser);
    verticalLayout->addLayout(horizontalLayout);

    auto* horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    argsCombo = new QComboBox(this);
    argsCombo->setObjectName(QStringLiteral("argsCombo"));
    argsCombo->setEditable(true);
    argsCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Pressing Enter in the field must not add an entry; the list changes through fill_args, in
    // step with the stored history.
    argsCombo->setInsertPolicy(QComboBox::NoInsert);
    argsCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    argsCombo->setCurrentIndex(-1);
    horizontalLayout_3->addWidget(label(this, "label_3", tr("Arguments:"), argsCombo));
    horizontalLayout_3->addWidget(argsCombo);
    verticalLayout->addLayout(horizontalLayout_3);

    statusEdit = new QTextEdit(this);
    statusEdit->setObjectName(QStringLiteral("statusEdit"));
    statusEdit->setReadOnly(true);
    verticalLayout->addWidget(statusEdit);

    auto* horizontalLayout_7 = new QHBoxLayout();
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    transcodingStatusLabel = new QLabel(tr("Transcoding Status: Waiting"), this);
    transcodingStatusLabel->setObjectName(QStringLiteral("transcodingStatusLabel"));
    horizontalLayout_7->addWidget(transcodingStatusLabel);
    horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_7);

    auto* horizontalLayout_12 = new QHBoxLayout();
    horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
    helpButton = new QPushButton(tr("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    // Push buttons in a dialog are auto-default, so without this Enter could open the help page.
    helpButton->setAutoDefault(false);
    startButton = new QPushButton(tr("Convert"), this);
    startButton->setObjectName(QStringLiteral("startButton"));
    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    horizontalLayout_12->addWidget(helpButton);
    horizontalLayout_12->addItem(new QSpacerItem(298, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_12->addWidget(startButton);
    horizontalLayout_12->addWidget(closeButton);
    verticalLayout->addLayout(horizontalLayout_12);

    // Each call places its second widget right after its first, so the calls have to follow the
    // chain from front to back.
    setTabOrder(spin_clip_start, spin_clip_end);
    setTabOrder(spin_clip_end, spin_play_fps);
    setTabOrder(spin_play_fps, toLineEdit);
    setTabOrder(toLineEdit, toFileBrowser);
    setTabOrder(toFileBrowser, argsCombo);
    setTabOrder(argsCombo, statusEdit);
    setTabOrder(statusEdit, closeButton);
    setTabOrder(closeButton, startButton);
    setTabOrder(startButton, helpButton);

    QSettings settings;
    ffmpeg_path = settings.value(QStringLiteral("Preferences/ffmpeg_path")).toString();
    // No path set: the ffmpeg found on PATH.
    if (ffmpeg_path.isEmpty())
        ffmpeg_path = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // Without a usable program the constructor stops here and encoder stays null, which is why the
    // destructor and close_clicked test the pointer before they use it.
    if (ffmpeg_path.isEmpty() || !QFileInfo(ffmpeg_path).isFile()) {
        KX_LOG_DEBUG() << kExportCtor << "No FFMPEG specified!";
        return;
    }
    last_export = settings.value(QStringLiteral("ExportInfo/last_export")).toString();
    QStringList args = settings.value(QStringLiteral("ExportInfo/user_args")).toStringList();
    bool no_args = settings.value(QStringLiteral("ExportInfo/no_args"), true).toBool();
    // With no stored history the default entries fill the list, but no_args is forced on so that
    // the field starts blank and none of them is used unasked.
    if (args.isEmpty()) {
        args = default_args();
        no_args = true;
    }
    fill_args(args, no_args);
    // The field shows the platform's separators; code that reads a path from it converts them back
    // with fromNativeSeparators.
    toLineEdit->setText(QDir::toNativeSeparators(last_export));
    encoder = new QProcess(this);
    connect(startButton, &QPushButton::clicked, this, &ExportDlg::start_clicked);
    connect(closeButton, &QPushButton::clicked, this, &ExportDlg::close_clicked);
    connect(helpButton, &QPushButton::clicked, this, &ExportDlg::help_clicked);
    connect(toFileBrowser, &QPushButton::clicked, this, &ExportDlg::to_browser);
    connect(encoder, &QProcess::started, this, &ExportDlg::process_started);
    connect(encoder, &QProcess::readyReadStandardOutput, this, &ExportDlg::stdout_ready);
    connect(encoder, &QProcess::finished, this, &ExportDlg::encoding_finished);
    connect(encoder, &QProcess::errorOccurred, this, &ExportDlg::process_error);
}

// Ends a conversion that is still running, waiting at most three seconds for it, and stores the
// output path for the next dialog.
ExportDlg::~ExportDlg()
{
    if (encoder && encoder->state() != QProcess::NotRunning) {
        // Killing the process makes it emit finished; disconnecting first keeps encoding_finished
        // from running on a dialog that is being destroyed.
        encoder->disconnect(this);
        encoder->kill();
        encoder->waitForFinished(3000);
    }
    QSettings settings;
    settings.setValue(QStringLiteral("ExportInfo/last_export"), toLineEdit->text());
}

void ExportDlg::set_source(const QString& path) { source = path; }

// Sets the limits of both boxes and selects the whole range. A last of -1 stands for total_frames,
// so the total and the offset must be set before this call. With first 1, last 100 and offset 1,
// the start box runs from 0 to 98 and the end box from 1 to 99, which leaves room for the other
// end in each.
void ExportDlg::set_frame_range(int first, int last)
{
    if (last == -1)
        last = int(total_frames);
    first_frame = first;
    last_frame = last;
    // Changing range and value would emit valueChanged for half-set states; the blockers drop
    // these signals until the function returns.
    const QSignalBlocker block_start(spin_clip_start);
    const QSignalBlocker block_end(spin_clip_end);
    // The ranges come before the values, because a spin box clamps a new value to the range it has
    // at that moment.
    spin_clip_start->setRange(first - frame_offset, last - frame_offset - 1);
    spin_clip_end->setRange(first - frame_offset + 1, last - frame_offset);
    spin_clip_start->setValue(first - frame_offset);
    spin_clip_end->setValue(last - frame_offset);
}

// Takes box values, with the offset already subtracted, and trims them to the limits of
// set_frame_range. With limits 0 and 99, a clip of 20 to 200 becomes 20 to 99. When both ends
// meet, as in 0 to 0, the clip counts as unset and the whole range is selected.
void ExportDlg::set_clip(int start, int end)
{
    start = std::max(start, spin_clip_start->minimum());
    end = std::min(end, spin_clip_end->maximum());
    if (start == end) {
        start = spin_clip_start->minimum();
        end = spin_clip_end->maximum();
    }
    spin_clip_start->setValue(start);
    spin_clip_end->setValue(end);
}

// Replaces the list and selects its first entry, the latest used one, or blanks the field when
// no_args is set. An empty list leaves the box as it was.
void ExportDlg::fill_args(const QStringList& list, bool no_args)
{
    if (list.isEmpty())
        return;
    argsCombo->clear();
    argsCombo->addItems(list);
    argsCombo->setCurrentIndex(no_args ? -1 : 0);
    if (no_args)
        argsCombo->setEditText(QString());
}

// Every message of the dialog passes through here, so that a test can answer through box_hook
// without a window. For a question callers compare the result with QMessageBox::Yes.
int ExportDlg::ask(const QString& text, bool question)
{
    if (box_hook)
        return box_hook(text);
    // No is the default button, so a stray Enter neither overwrites a file nor cancels a running
    // export.
    if (question)
        return QMessageBox::question(this, tr(kExportTitle), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return QMessageBox::information(this, tr(kExportTitle), text);
}

// Appends the options that belong to the input, then the input itself. ffmpeg applies an option to
// the next file named after it, so each of them must stand before -i. An AVI is entered by time,
// an image sequence by file number.
bool ExportDlg::input_arguments(QStringList& args)
{
    const int start = spin_clip_start->value() + frame_offset;
    const int fps = spin_play_fps->value();
    const QString suffix = QFileInfo(source).suffix().toLower();
    // Before -i this is the rate at which the input is read; at 0 the option is left out and
    // ffmpeg decides.
    if (fps > 0)
        args << QStringLiteral("-r") << QString::number(fps);
    if (suffix == QLatin1String("avi")) {
        if (start - first_frame >= 1) {
            // Turns the frame distance into seconds of the recording: from first frame 1 to start
            // 251 at 1000 fps is 250 / 1000 = 0.25. Seventeen digits carry the double without
            // loss, so the seek does not slip to a neighbouring frame through rounding of the
            // text.
            if (record_fps != 0)
                args << QStringLiteral("-ss") << QString::number(double(start - first_frame) / record_fps, 'g', 17);
            else
                KX_LOG_DEBUG() << kExportStart << "What! You forgot to set the recording FPS!";
        }
        args << QStringLiteral("-i") << source;
        return true;
    }
    // An image2 pattern numbers the files of a single folder, so a source split across folders is
    // refused and the user is told why.
    if (source.contains(QLatin1String("/img"))) {
        KX_LOG_TRACE() << kExportStart << "Can't do sub-folders!";
        ask(tr("Images are split across sub-folders. FFMPEG does not support this."), false);
        return false;
    }
    args << QStringLiteral("-f") << QStringLiteral("image2");
    // At 0 the option can be left out, since ffmpeg starts looking at 0 by itself.
    if (start > 0)
        args << QStringLiteral("-start_number") << QString::number(start);
    // The pattern expects seven digits with leading zeros, so frame 151 is read from 0000151 plus
    // the suffix of the source.
    args << QStringLiteral("-i") << QFileInfo(source).path() + QStringLiteral("/%07d.") + suffix;
    return true;
}

// The order is fixed by ffmpeg: input options and input, then the output options, then the output
// path. The list is empty when input_arguments refuses the source.
QStringList ExportDlg::build_arguments(const QString& output)
{
    QStringList args;
    if (!input_arguments(args))
        return {};
    const QString text = argsCombo->currentText();
    // QProcess starts the program without a shell, so the text has to be cut into single arguments
    // here, and quotes do not group words. "-vcodec prores -profile:v 2" gives four arguments.
    if (!text.isEmpty())
        args << text.split(QLatin1Char(' '));
    const int fps = spin_play_fps->value();
    // After -i the same option sets the output rate. Being equal to the input rate, it keeps
    // ffmpeg from repeating or dropping frames to match another one.
    if (fps > 0)
        args << QStringLiteral("-r") << QString::number(fps);
    // Both ends belong to the clip: 20 to 29 is 10 frames. The limit is passed only when the clip
    // is shorter than the whole recording.
    const int count = spin_clip_end->value() - spin_clip_start->value() + 1;
    if (count < int64_t(total_frames))
        args << QStringLiteral("-vframes") << QString::number(count);
    args << output;
    return args;
}

// Checks source, output path and an existing file in turn, and returns at the first failure with
// nothing started. Once the process is launched, the arguments used are put into the stored
// history.
void ExportDlg::start_clicked()
{
    if (source.isEmpty()) {
        KX_LOG_TRACE() << kExportStart << "No source";
        ask(tr("Input file not specified"), false);
        return;
    }
    // This list is thrown away. The call is made early so that an unusable source is refused
    // before the user is asked about, and loses, an existing output file.
    QStringList inputs;
    if (!input_arguments(inputs))
        return;
    const QString output = QDir::fromNativeSeparators(toLineEdit->text());
    if (output.isEmpty()) {
        KX_LOG_TRACE() << kExportStart << "No output";
        ask(tr("Output file not specified"), false);
        return;
    }
    // The old file has to go first: ffmpeg would otherwise ask on its standard input whether to
    // overwrite, and nothing here answers it. encoding_finished also takes the file's existence as
    // a sign of success, which a leftover would fake.
    if (QFileInfo::exists(output)) {
        const int answer = ask(tr("There already exists a file called %1 in the current directory. Overwrite?")
                                   .arg(QDir::toNativeSeparators(output)),
                               true);
        if (answer != QMessageBox::Yes)
            return;
        // An output that cannot be removed is reported, and nothing starts.
        QFile old(output);
        if (!old.remove() || QFileInfo::exists(output)) {
            ask(tr("The file %1 cannot be removed: %2").arg(QDir::toNativeSeparators(output), old.errorString()), false);
            return;
        }
    }
    const QStringList args = build_arguments(output);
    KX_LOG_TRACE() << kExportStart << args.join(QLatin1Char(' '));
    // ffmpeg writes its progress and messages to standard error; merged, they reach stdout_ready
    // as well. The mode must be set before the start.
    encoder->setProcessChannelMode(QProcess::MergedChannels);
    startButton->setEnabled(false);
    toFileBrowser->setEnabled(false);
    // Reset before start, because a failed start may be reported from within that call, and finish
    // would ignore it while the flag is still set.
    finished_once = false;
    encoder->start(ffmpeg_path, args, QIODevice::ReadWrite);

    QSettings settings;
    const QString text = argsCombo->currentText();
    // A run without arguments is remembered as a flag alone, and the stored history stays as it
    // is.
    if (text.isEmpty()) {
        settings.setValue(QStringLiteral("ExportInfo/no_args"), true);
        return;
    }
    QStringList history = settings.value(QStringLiteral("ExportInfo/user_args")).toStringList();
    if (history.isEmpty())
        history = default_args();
    // Removing the text before putting it in front keeps the history free of duplicates: with A,
    // B, C stored, using B gives B, A, C.
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > kExportHistory)
        history.removeLast();
    settings.setValue(QStringLiteral("ExportInfo/user_args"), history);
    settings.setValue(QStringLiteral("ExportInfo/no_args"), false);
    fill_args(history, false);
}

// A running conversion is killed only after the user agrees; any other answer leaves both dialog
// and process alone. kill does not wait for the process to end.
void ExportDlg::close_clicked()
{
    if (encoder && encoder->state() != QProcess::NotRunning) {
        if (ask(tr("Are you sure you want to cancel the export process?"), true) != QMessageBox::Yes)
            return;
        encoder->kill();
    }
    close();
}

void ExportDlg::help_clicked() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kExportHelpUrl))); }

void ExportDlg::to_browser()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Video"), toLineEdit->text(),
                                                      tr("Videos (*.avi *.mov *.mp4)"));
    // A cancelled file dialog returns an empty string, and the path in the field is kept.
    if (!path.isEmpty())
        toLineEdit->setText(QDir::toNativeSeparators(path));
}

void ExportDlg::process_started() { transcodingStatusLabel->setText(tr("Transcoding Status: Working...")); }

// Adds what has arrived to the collected log and shows it whole. Setting the text moves the view
// to the top, so it is scrolled back to the newest line.
void ExportDlg::stdout_ready()
{
    output_text += QString::fromUtf8(encoder->readAllStandardOutput());
    statusEdit->setPlainText(output_text);
    statusEdit->verticalScrollBar()->setValue(statusEdit->verticalScrollBar()->maximum());
}

// Ends a conversion exactly once: the first call after a start sets the result, and later ones
// return without touching it. An error text is added to the log below ffmpeg's own output.
void ExportDlg::finish(bool ok, const QString& error)
{
    if (finished_once)
        return;
    finished_once = true;
    startButton->setEnabled(true);
    toFileBrowser->setEnabled(true);
    if (!error.isEmpty()) {
        output_text += error + QLatin1Char('\n');
        statusEdit->setPlainText(output_text);
    }
    transcodingStatusLabel->setText(ok ? tr("Transcoding Status: Successful!") : tr("Transcoding Status: Failed!"));
}

void ExportDlg::encoding_finished(int exit_code, QProcess::ExitStatus status)
{
    // Fetches output still in the pipe, so that the reason appended by finish comes after ffmpeg's
    // last lines.
    stdout_ready();
    // A partial file is no success: the program must end normally with 0.
    const bool ok = status == QProcess::NormalExit && exit_code == 0
        && QFileInfo::exists(QDir::fromNativeSeparators(toLineEdit->text()));
    // Stays empty when ffmpeg ended with 0 but left no output file; the status then reads failed
    // without a line in the log.
    QString why;
    if (!ok && status != QProcess::NormalExit)
        why = tr("%1 crashed.").arg(ffmpeg_path);
    else if (!ok && exit_code != 0)
        why = tr("%1 exited with code %2.").arg(ffmpeg_path).arg(exit_code);
    finish(ok, why);
}

void ExportDlg::process_error(QProcess::ProcessError error)
{
    // Only a failed start ends the conversion here; the other errors come with finished.
    if (error != QProcess::FailedToStart)
        return;
    // QProcess emits no finished signal after a failed start, so without this call the Convert
    // button would stay disabled.
    finish(false, tr("%1 could not be started: %2").arg(ffmpeg_path, encoder->errorString()));
}

#include "moc_ExportDlg.cpp"
