/*
 * Polls the followed camera for telemetry and turns each reply into a table row. A poll is a chain
 * of events: timerEvent writes the trigger register, write_complete starts the buffer read,
 * read_complete hands a copy to a pool thread, parse_sensor_data builds the items and
 * parse_complete appends them on the GUI thread. held_reply marks a parse in flight, so a failed
 * parse must also end in parse_done or later replies are refused. poll_timer doubles as the
 * logging flag, zero meaning off. The model exists only if the constructor found a hub, so the
 * methods that fill or write the table test it first.
 */
#include "CameraTelemetry.h"

#include "CameraMDI.h"
#include "KX_comm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "MaintenanceDocuments.h"
#include "MaintenanceHost.h"
#include "PollDlg.h"
#include "kxThermo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QThreadPool>
#include <QTime>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

using namespace MAINT_DOCS;

namespace {

// Gauges of columns 1 to 8: object names of the gauge and its label.
constexpr std::array<std::pair<const char*, const char*>, 8> kGaugeNames { {
    { "temp_a10_int", "lbl_temp_a10_int" },
    { "temp_a10_ext", "lbl_temp_a10_ext" },
    { "temp_sensor", "lbl_temp_sensor" },
    { "temp_nvme", "lbl_temp_nvme" },
    { "temp_firefly", "lbl_temp_firefly" },
    { "temp_em2120", "lbl_temp_em2120" },
    { "temp_fan_external", "lbl_temp_fan" },
    { "temp_pcie", "lbl_temp_pcie" },
} };

// Value fields of columns 11 to 22: object names, their labels, the initial text and where they
// sit in the grid (row, label column).
struct FieldPlace {
    const char* name;
    const char* label_name;
    const char* initial;
    int row;
    int column;
};
// The order matters: entry i shows log column i + 11, so fan_tach at index 10 takes column 21.
// Each value sits one grid column right of its label. Grid column 5 is left free in rows 0 and 1
// for the two indicators.
constexpr std::array<FieldPlace, 12> kFields { {
    { "em2120_I", "lbl_em2120_I", "00.02 A", 0, 0 },
    { "em2120_V", "lbl_em2120_V", "3.28V", 1, 0 },
    { "adc_vext0", "lbl_adc_vext0", "3.28V", 2, 0 },
    { "adc_vext1", "lbl_adc_vext1", "3.28V", 3, 0 },
    { "adc_vcc", "lbl_adc_vcc", "3.28V", 2, 2 },
    { "adc_vccp", "lbl_adc_vccp", "3.28V", 3, 2 },
    { "adc_vccpt", "lbl_adc_vccpt", "3.28V", 2, 4 },
    { "adc_vcceram", "lbl_adc_vcceram", "3.28V", 3, 4 },
    { "adc_gnd", "lbl_adc_gnd", "3.28V", 2, 6 },
    { "firefly_V", "lbl_firefly", "3.28V", 0, 2 },
    { "fan_tach", "lbl_fan_tach", "0", 0, 6 },
    { "fan_pwm", "lbl_fan_pwm", "0", 1, 6 },
} };

// Guards parse_hook and stays locked while the hook runs. set_parse_hook therefore waits for a
// running hook to return, and a hook that calls set_parse_hook itself would deadlock, as the mutex
// is not recursive.
QMutex parse_hook_lock;
std::function<void()> parse_hook;

// Local wall-clock time without a date. For a telemetry row it is taken on the worker after the
// document has parsed, not when the poll was triggered.
QString time_of_day()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

double to_fahrenheit(double celsius)
{
    return celsius * 1.8 + 32.0;
}

double to_celsius(double fahrenheit)
{
    return (fahrenheit - 32.0) * 5.0 / 9.0;
}

} // namespace

// Without a host or a hub the form is still built, but the model stays null and no button is
// connected.
CameraTelemetry::CameraTelemetry(QWidget* parent)
    : QDockWidget(parent)
{
    // Must come first: the column headers below are copied from the texts this puts on the labels.
    build_form();
    qRegisterMetaType<QList<QStandardItem*>>("QList<QStandardItem *>");
    MaintenanceHost* host = MaintenanceHost::instance();
    hub = host ? host->hub() : nullptr;
    if (!hub)
        return;

    // Stays disabled until parse_complete appends the first parsed row; the zero row of
    // add_null_row does not enable it.
    pb_export->setEnabled(false);
    model = new QStandardItemModel(0, TELEMETRY_COLUMNS, this);
    // Headers must be added in the order of a row's cells: time, eight gauges, two indicators,
    // twelve fields, which makes 23.
    QStringList headers { tr("Time") };
    for (int i = 0; i < 8; ++i)
        headers << gauge_labels[static_cast<size_t>(i)]->text();
    headers << rb_sensor_pwr_ok->text() << rb_pmbus_alert->text();
    for (const QLabel* label : field_labels)
        headers << label->text();
    model->setHorizontalHeaderLabels(headers);
    log_table->setModel(model);
    log_table->resizeRowsToContents();
    log_table->resizeColumnsToContents();
    log_table->horizontalHeader()->setStretchLastSection(false);

    kxColorMap map(Qt::green, Qt::red);
    map.addColorStop(0.55, Qt::yellow);
    map.addColorStop(0.6, QColor(255, 165, 0));
    for (kxThermo* gauge : gauges) {
        // These are Celsius bounds, matching the initial value of the celsius flag.
        // changeTempScale converts them in place, to 68 and 176 for Fahrenheit.
        gauge->setScale(20, 80);
        gauge->setColorMap(map);
    }

    connect(pb_temp_scale, &QPushButton::clicked, this, &CameraTelemetry::changeTempScale);
    connect(pb_start_stop, &QPushButton::clicked, this, &CameraTelemetry::logStartStop);
    connect(pb_export, &QPushButton::clicked, this, &CameraTelemetry::exportLog);
    // Queued, so both slots run from this dock's event loop on the GUI thread, whichever thread
    // the hub emits from, and not inside the emitting call.
    connect(hub, &KX_comm::read_reg_complete, this, &CameraTelemetry::read_complete, Qt::QueuedConnection);
    connect(hub, &KX_comm::write_reg_complete, this, &CameraTelemetry::write_complete, Qt::QueuedConnection);
    host->follow_active_window(*this);
    connect(this, &CameraTelemetry::parse_done, this, &CameraTelemetry::parse_complete);
}

CameraTelemetry::~CameraTelemetry()
{
    if (poll_timer != 0)
        killTimer(poll_timer);
}

void CameraTelemetry::set_parse_hook(std::function<void()> hook)
{
    QMutexLocker locker(&parse_hook_lock);
    parse_hook = std::move(hook);
}

QString CameraTelemetry::title_prefix()
{
    static const QString prefix = tr("Telemetry");
    return prefix;
}

// ---- the form ------------------------------------------------------------------------------------

void CameraTelemetry::build_form()
{
    // QMainWindow identifies a dock by its object name when it saves and restores its state, so
    // changing this name would lose the saved placement.
    setObjectName(QStringLiteral("CameraTelemetry"));
    auto* contents = new QWidget(this);
    contents->setObjectName(QStringLiteral("dockWidgetContents"));
    auto* verticalLayout = new QVBoxLayout(contents);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto* top_widgets = new QFrame(contents);
    top_widgets->setObjectName(QStringLiteral("top_widgets"));
    top_widgets->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* horizontalLayout_2 = new QHBoxLayout(top_widgets);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    static constexpr const char* grid_names[8] = { "gridLayout", "gridLayout_2", "gridLayout_3",
        "gridLayout_4", "gridLayout_5", "gridLayout_6", "gridLayout_10", "gridLayout_7" };
    // Index i fixes the pairing used everywhere else: kGaugeNames[i], gauges[i], gauge_labels[i]
    // and log column i + 1.
    for (size_t i = 0; i < gauges.size(); ++i) {
        auto* grid = new QGridLayout;
        grid->setObjectName(QLatin1StringView(grid_names[i]));
        auto* gauge = new kxThermo(top_widgets);
        gauge->setObjectName(QLatin1StringView(kGaugeNames[i].first));
        gauge->setAlarmEnabled(true);
        gauge->setAlarmLevel(50);
        gauge->setPipeWidth(5);
        gauge->setValue(0);
        gauge->setMinimumHeight(130);
        auto* label = new QLabel(top_widgets);
        label->setObjectName(QLatin1StringView(kGaugeNames[i].second));
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(gauge, 0, 0, Qt::AlignHCenter);
        grid->addWidget(label, 1, 0);
        horizontalLayout->addLayout(grid);
        gauges[i] = gauge;
        gauge_labels[i] = label;
    }
    horizontalLayout_2->addLayout(horizontalLayout);

    auto* gridLayout_9 = new QGridLayout;
    gridLayout_9->setObjectName(QStringLiteral("gridLayout_9"));
    gridLayout_9->setHorizontalSpacing(6);
    for (size_t i = 0; i < kFields.size(); ++i) {
        const FieldPlace& place = kFields[i];
        auto* label = new QLabel(top_widgets);
        label->setObjectName(QLatin1StringView(place.label_name));
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        auto* field = new QLineEdit(top_widgets);
        field->setObjectName(QLatin1StringView(place.name));
        field->setReadOnly(true);
        // QLineEdit also cuts text that is set from code: -2147483648 shows here as -2147483,
        // while the table cell keeps all its digits.
        field->setMaxLength(8);
        // Wide enough for the longest cell of eight characters ("00.00 V", "-2147483").
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 14);
        gridLayout_9->addWidget(label, place.row, place.column);
        gridLayout_9->addWidget(field, place.row, place.column + 1);
        fields[i] = field;
        field_labels[i] = label;
    }
    rb_sensor_pwr_ok = new QRadioButton(top_widgets);
    rb_sensor_pwr_ok->setObjectName(QStringLiteral("rb_sensor_pwr_ok"));
    // Radio buttons under one parent exclude each other by default. With that left on, checking
    // one indicator would clear the other, and a checked one could not be cleared by
    // setChecked(false).
    rb_sensor_pwr_ok->setAutoExclusive(false);
    rb_pmbus_alert = new QRadioButton(top_widgets);
    rb_pmbus_alert->setObjectName(QStringLiteral("rb_pmbus_alert"));
    rb_pmbus_alert->setAutoExclusive(false);
    gridLayout_9->addWidget(rb_sensor_pwr_ok, 0, 5);
    gridLayout_9->addWidget(rb_pmbus_alert, 1, 5);
    horizontalLayout_2->addLayout(gridLayout_9);
    horizontalLayout_2->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* gridLayout_8 = new QGridLayout;
    gridLayout_8->setObjectName(QStringLiteral("gridLayout_8"));
    pb_temp_scale = new QPushButton(top_widgets);
    pb_temp_scale->setObjectName(QStringLiteral("pb_temp_scale"));
    pb_start_stop = new QPushButton(top_widgets);
    pb_start_stop->setObjectName(QStringLiteral("pb_start_stop"));
    pb_export = new QPushButton(top_widgets);
    pb_export->setObjectName(QStringLiteral("pb_export"));
    gridLayout_8->addWidget(pb_temp_scale, 0, 0);
    gridLayout_8->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    gridLayout_8->addWidget(pb_start_stop, 2, 0);
    gridLayout_8->addWidget(pb_export, 3, 0);
    horizontalLayout_2->addLayout(gridLayout_8);
    // Eight gauges and the value grid are wider than a dock beside the camera windows may be on a
    // small screen: they scroll sideways rather than widen the main window.
    auto* top_scroll = new QScrollArea(contents);
    top_scroll->setObjectName(QStringLiteral("top_scroll"));
    top_scroll->setFrameShape(QFrame::NoFrame);
    top_scroll->setWidgetResizable(true);
    top_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    top_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    top_scroll->setWidget(top_widgets);
    top_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    verticalLayout->addWidget(top_scroll);

    log_table = new QTableView(contents);
    log_table->setObjectName(QStringLiteral("log_table"));
    log_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    log_table->setDragDropOverwriteMode(false);
    log_table->setAlternatingRowColors(true);
    log_table->setSelectionMode(QAbstractItemView::SingleSelection);
    log_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    log_table->setCornerButtonEnabled(false);
    log_table->verticalHeader()->setVisible(false);
    verticalLayout->addWidget(log_table);
    setWidget(contents);

    // Each call places its second widget right after its first, so the calls have to follow the
    // chain from start to end. Index 9 is firefly_V, which sits beside the first field in the
    // grid's top row.
    setTabOrder(pb_start_stop, pb_export);
    setTabOrder(pb_export, pb_temp_scale);
    setTabOrder(pb_temp_scale, rb_sensor_pwr_ok);
    setTabOrder(rb_sensor_pwr_ok, rb_pmbus_alert);
    setTabOrder(rb_pmbus_alert, fields[0]);
    setTabOrder(fields[0], fields[1]);
    setTabOrder(fields[1], fields[9]);
    setTabOrder(fields[9], log_table);
    retranslate();
    // the texts are in now: the gauges' row is as high as it will be, plus room for the scroll bar
    top_scroll->setFixedHeight(top_widgets->sizeHint().height()
        + top_scroll->horizontalScrollBar()->sizeHint().height());
    resize(932, 246);
}

// Needs every label, field and button to exist, so build_form calls it only after creating them
// all.
void CameraTelemetry::retranslate()
{
    setWindowTitle(tr("Telemetry"));
    // Holds the untranslated source texts, marked for extraction. The lookup happens in tr on each
    // call, which is what lets a language change take effect. The order is that of the gauges' log
    // columns.
    static constexpr const char* gauge_texts[8]
        = { QT_TR_NOOP("A10_Int"), QT_TR_NOOP("A10_Ext"), QT_TR_NOOP("Sensor"), QT_TR_NOOP("NVMe"),
              QT_TR_NOOP("FireFly"), QT_TR_NOOP("EM2120"), QT_TR_NOOP("FanCtrl"), QT_TR_NOOP("PCIe") };
    for (size_t i = 0; i < gauge_labels.size(); ++i)
        gauge_labels[i]->setText(tr(gauge_texts[i]));
    static constexpr const char* field_texts[12]
        = { QT_TR_NOOP("EM2120_I"), QT_TR_NOOP("EM2120_V"), QT_TR_NOOP("Vext0"), QT_TR_NOOP("Vext1"),
              QT_TR_NOOP("Vcc"), QT_TR_NOOP("Vccp"), QT_TR_NOOP("Vccpt"), QT_TR_NOOP("Vcceram"),
              QT_TR_NOOP("adcgnd"), QT_TR_NOOP("FireFly_V"), QT_TR_NOOP("FanTach"), QT_TR_NOOP("FanPWM") };
    for (size_t i = 0; i < field_labels.size(); ++i) {
        field_labels[i]->setText(tr(field_texts[i]));
        fields[i]->setText(QLatin1StringView(kFields[i].initial));
    }
    rb_sensor_pwr_ok->setText(tr("Sensor_Alert"));
    rb_pmbus_alert->setText(tr("PMBus_Alert"));
    pb_temp_scale->setText(tr("°C"));
    pb_start_stop->setText(tr("Start Logging"));
    pb_export->setText(tr("Export..."));
}

void CameraTelemetry::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDockWidget::changeEvent(event);
}

void CameraTelemetry::closeEvent(QCloseEvent* event)
{
    // Qt delivers the close event before it hides the dock, so the host saves the settings while
    // the dock is still open.
    if (MaintenanceHost* host = MaintenanceHost::instance())
        host->save_telemetry_settings();
    event->accept();
    QDockWidget::closeEvent(event);
}

// ---- the followed camera -------------------------------------------------------------------------

void CameraTelemetry::follow(CameraMDI* window)
{
    // Following the same window again is a no-op; otherwise the closing signal would be connected
    // twice.
    if (camera == window)
        return;
    // The old window has to be disconnected before the pointer moves on. If it stayed connected,
    // closing it later would stop the logging of whichever camera is followed by then. A camera
    // already destroyed reads as null here, and Qt has dropped its connections.
    if (camera)
        disconnect(camera, &CameraMDI::closing, this, nullptr);
    camera = window;
    if (camera)
        connect(camera, &CameraMDI::closing, this, &CameraTelemetry::camera_closing);
}

void CameraTelemetry::forget_camera()
{
    follow(nullptr);
}

void CameraTelemetry::camera_closing()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "The followed camera window is closing.";
    // stop_logging kills the timer by its id, so its callers check first that one is running.
    if (poll_timer != 0)
        stop_logging();
    forget_camera();
    update_title();
}

void CameraTelemetry::update_title()
{
    setWindowTitle(
        camera ? title_prefix() + QStringLiteral(": ") + camera->get_camera_name() : title_prefix());
}

void CameraTelemetry::new_active_camera(QMdiSubWindow* window)
{
    // No active window at all ends the logging and clears the title, unlike a window that is
    // merely unsuitable, which is ignored below.
    if (!window) {
        if (poll_timer != 0)
            stop_logging();
        forget_camera();
        update_title();
        return;
    }
    auto* next = qobject_cast<CameraMDI*>(window->widget());
    // Activating a window that holds no camera, or one for which is_vardo is true, leaves the
    // current camera followed and its logging running. So does activating the followed camera
    // again.
    if (!next || next->is_vardo() || next == camera)
        return;
    // Changing to another camera ends the running log rather than carrying it over; logging has to
    // be started again for the new one.
    if (camera) {
        if (poll_timer != 0)
            stop_logging();
        MaintenanceHost* host = MaintenanceHost::instance();
        if (host && !host->camera_list().contains(camera.data()))
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Active camera has gone away. Resetting.";
    }
    follow(next);
    update_title();
}

// ---- logging -------------------------------------------------------------------------------------

void CameraTelemetry::stop_logging()
{
    killTimer(poll_timer);
    // Zero is what is_logging and the callers' checks read as "not logging", so it must be reset
    // together with the kill.
    poll_timer = 0;
    pb_start_stop->setText(tr("Start Logging"));
    // Appends a row of zeros shortly after the run ends. Passing this as context cancels the call
    // if the dock is deleted within the 10 ms. A parse already under way is not cancelled and can
    // still add its own row, before or after the zeros.
    QTimer::singleShot(10, this, &CameraTelemetry::add_null_row);
}

void CameraTelemetry::logStartStop()
{
    if (!model)
        return;
    if (poll_timer != 0) {
        stop_logging();
        return;
    }
    // Nothing followed yet: fall back on the host's active camera. follow has already taken it by
    // the time it is tested, so an unsuitable one must be forgotten again.
    if (!camera) {
        MaintenanceHost* host = MaintenanceHost::instance();
        follow(host ? host->active_camera() : nullptr);
        if (!camera) {
            KX_LOG_TRACE() << Q_FUNC_INFO << "No active camera!";
            return;
        }
        if (camera->is_vardo()) {
            forget_camera();
            return;
        }
        update_title();
    }
    PollDlg dialog(this);
    dialog.setPeriod(poll_period);
    // The dock (closed, or with the main window) may go while the dialog is open.
    NestedLoopGuard guard(this);
    if (dialog.exec() != QDialog::Accepted || guard.gone())
        return;
    // The camera window may have closed while the dialog was open.
    if (!camera)
        return;
    // The period is kept only once the dialog is accepted, and is offered as the default next
    // time. It is in seconds and the timer wants milliseconds: 5 becomes 5000.
    poll_period = dialog.period();
    poll_timer = startTimer(poll_period * 1000, Qt::CoarseTimer);
    // startTimer returns 0 on failure, which is also the "not logging" value, so returning here
    // leaves the state consistent and the button text unchanged.
    if (poll_timer == 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to start the timer?!";
        return;
    }
    pb_start_stop->setText(tr("Stop Logging"));
    // Polls at once; the timer alone would bring the first row only after a full period.
    timerEvent(nullptr);
}

void CameraTelemetry::timerEvent(QTimerEvent* event)
{
    if (event && event->timerId() != poll_timer)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "TimerID is not logger!";
    if (!camera) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "No active camera!";
        return;
    }
    // Only triggers the camera to prepare a document. The read must wait for write_complete, since
    // before that the buffer may still hold the previous document.
    camera->write_camera_register(GIGE_REG_TELEMETRY_JSON, 0);
}

void CameraTelemetry::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // The signal carries an address and a register because it is not specific to this dock, so
    // completions for other cameras and registers are filtered out here and below.
    if (!camera || ip_addr != camera->get_ip_addr())
        return;
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    if (reg_addr != GIGE_REG_TELEMETRY_JSON)
        return;
    // A refused trigger leaves the previous document in the camera: nothing to read, no row. The
    // next tick tries again.
    const uint32_t status = hub->take_write_status(ip_addr, reg_addr);
    if (status != 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The camera refused the telemetry trigger, status"
                       << QStringLiteral("0x%1").arg(status, 4, 16, QLatin1Char('0'));
        return;
    }
    camera->start_camera_read_buf(GIGE_REG_TELEMETRY_JSON, DOCUMENT_BYTES, true);
}

void CameraTelemetry::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!camera || reg_addr != GIGE_REG_TELEMETRY_JSON || ip_addr != camera->get_ip_addr())
        return;
    // One parse at a time: a reply that arrives before parse_complete has released the last one is
    // dropped, not queued, and that poll yields no row.
    if (held_reply) {
        KX_LOG_WARN() << Q_FUNC_INFO << "json_data is not NULL!";
        return;
    }
    std::unique_ptr<QByteArray> copy = camera->read_camera_buffer(GIGE_REG_TELEMETRY_JSON, nullptr);
    if (!copy)
        return;
    held_reply = std::move(copy);
    // The task gets its own QByteArray, which shares data by an atomic reference count, and the
    // scale as it is now. It never reads held_reply or celsius from the pool thread. The lambda is
    // mutable because it moves its captures out.
    QThreadPool::globalInstance()->start(
        [dock = QPointer<CameraTelemetry>(this), block = *held_reply, scale = celsius]() mutable {
            parse_sensor_data(std::move(dock), std::move(block), scale);
        });
}

// Static and on a pool thread, so it only passes the dock pointer along and never dereferences it
// here. QStandardItem is not a QObject, so items can be created on this thread and given to the
// model on another.
void CameraTelemetry::parse_sensor_data(QPointer<CameraTelemetry> dock, QByteArray block, bool celsius)
{
    QList<QStandardItem*> row;
    QString error;
    const std::optional<QJsonObject> document = parse_telemetry(block, &error);
    if (!document) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Got a parse err:" << error;
    } else {
        row.reserve(TELEMETRY_COLUMNS);
        // The time plus one cell for each of the 22 telemetry members gives the 23 items that
        // parse_complete insists on.
        row << new QStandardItem(time_of_day());
        for (const QString& cell : telemetry_cells(*document, celsius))
            row << new QStandardItem(cell);
    }
    {
        QMutexLocker locker(&parse_hook_lock);
        if (parse_hook)
            parse_hook();
    }
    // The row (empty after a parse error: it only releases the held reply) reaches the dock on the
    // GUI thread, and only while the dock lives.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [dock = std::move(dock), row]() {
            // Runs on the GUI thread, where the dock is also destroyed, so the pointer cannot
            // become null between this test and the emit. The application object is the context on
            // purpose: with the dock as context, Qt would discard the call once the dock was gone
            // and the items would leak.
            if (dock)
                emit dock->parse_done(row);
            else
                qDeleteAll(row);
        },
        Qt::QueuedConnection);
}

// Takes ownership of the items: they go either to the model or to qDeleteAll.
void CameraTelemetry::parse_complete(QList<QStandardItem*> new_row)
{
    // Comes before every return, because read_complete refuses replies for as long as this is set,
    // and an empty row after a parse error must release it too.
    held_reply.reset();
    if (new_row.isEmpty())
        return;
    if (!model || new_row.size() != TELEMETRY_COLUMNS) {
        qDeleteAll(new_row);
        return;
    }
    // The model owns the items from here on, but the list still points at them, so the code below
    // can read their texts.
    model->appendRow(new_row);
    if (!pb_export->isEnabled())
        pb_export->setEnabled(true);
    log_table->resizeRowsToContents();
    log_table->resizeColumnsToContents();
    log_table->horizontalHeader()->setStretchLastSection(false);
    log_table->scrollToBottom();
    // Temperature cells are bare numbers already in the chosen scale, so they convert directly.
    // The offset of 1 skips the time column.
    for (size_t i = 0; i < gauges.size(); ++i)
        gauges[i]->setValue(new_row.at(static_cast<int>(i) + 1)->text().toDouble());
    rb_sensor_pwr_ok->setChecked(new_row.at(9)->text().toInt() != 0);
    rb_pmbus_alert->setChecked(new_row.at(10)->text().toInt() != 0);
    // Copied as text because current and voltage cells carry a unit. Index 9, firefly_V, reads
    // column 20.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(new_row.at(static_cast<int>(i) + 11)->text());
}

// Fills each column after the time with a plain "0" without unit. It touches the model only, so
// gauges, indicators and fields keep their last values.
void CameraTelemetry::add_null_row()
{
    if (!model)
        return;
    QList<QStandardItem*> row { new QStandardItem(time_of_day()) };
    for (int column = 1; column < model->columnCount(); ++column)
        row << new QStandardItem(QStringLiteral("0"));
    model->appendRow(row);
}

void CameraTelemetry::changeTempScale()
{
    celsius = !celsius;
    pb_temp_scale->setText(celsius ? tr("°C") : tr("°F"));
    // Picks the conversion into the scale just switched to. Going to Fahrenheit turns 20 to 80
    // into 68 to 176, and switching back restores it. Rows already in the table keep the unit they
    // were built with.
    const auto convert = celsius ? to_celsius : to_fahrenheit;
    for (kxThermo* gauge : gauges) {
        gauge->setScale(convert(gauge->lowerBound()), convert(gauge->upperBound()));
        gauge->setValue(convert(gauge->value()));
    }
}

// ---- export --------------------------------------------------------------------------------------

void CameraTelemetry::exportLog()
{
    // The file dialog runs a nested event loop in which the dock can be deleted, so the guard must
    // exist before it opens and be asked before any member is used.
    NestedLoopGuard guard(this);
    const QString path
        = QFileDialog::getSaveFileName(this, tr("Save Log Data"), QString(), tr("Log File (*.csv *.txt)"));
    if (path.isEmpty() || guard.gone())
        return;
    write_log(path);
}

bool CameraTelemetry::write_log(const QString& path)
{
    if (!model)
        return false;
    QFile file(path);
    // An existing file is emptied as soon as it opens. The stream is declared after the file, so
    // it is destroyed first and flushes its buffer while the file is still open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QMessageBox::warning(this, tr("Error Opening File"),
            tr("Unable to open %1, Err=%2").arg(path, file.errorString()), QMessageBox::Ok);
        return false;
    }
    // created with the default mode: the umask decides who else may read it
    QTextStream out(&file);
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    out << csv_line(headers) << '\n';
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QStandardItem* item = model->item(row, column);
            // A missing item still yields an empty cell, which keeps later columns under their
            // headers.
            cells << (item ? item->text() : QString());
        }
        out << csv_line(cells) << '\n';
    }
    return true;
}

#include "moc_CameraTelemetry.cpp"
