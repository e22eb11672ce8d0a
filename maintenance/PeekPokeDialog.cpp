/*
 * Runs a register exchange as a call to the hub and a queued signal that ends it. read_reg() and
 * write_reg() store the expected address in pending_address and the hub's request id in own_read
 * or own_write; read_done() and write_done() drop a signal unless camera, id and address all
 * match. A ZCP read is one step, while an FPGA read is two: the request is written, then
 * write_done() starts the memory read because read_back is set. Both end in show_own_read(), which
 * takes the answer from the hub's cache. Temperatures run beside this, from update_camera_info()
 * to read_complete().
 */
#include "PeekPokeDialog.h"

#include "CameraMDI.h"
#include "KX_comm.h"
#include "Logger.h"
#include "MaintenanceDocuments.h"
#include "MaintenanceHost.h"
#include "SourceText.h"
#include "ZcpCodec.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace MAINT_DOCS;

namespace {

// The tab indices follow the order of the addTab() calls in build_form(); inserting or moving a
// tab there without changing these makes the constructor hide the wrong page and read_reg() pick
// the wrong entries.
constexpr int kFpgaTab = 0;
constexpr int kZcpTab = 1;
constexpr int kTempTab = 2;

QString hex_address(uint32_t address)
{
    return QString::number(address, 16);
}

// A frame with a form of "Register:" and "Value:", each entry after a "0x" label.
QFrame* entry_frame(QWidget* parent, const char* frame_name, const char* form_name,
    const std::array<const char*, 4>& label_names, const std::array<const char*, 2>& row_layouts,
    QLineEdit* entries[2])
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1StringView(frame_name));
    auto* form = new QFormLayout(frame);
    form->setObjectName(QLatin1StringView(form_name));
    form->setHorizontalSpacing(3);
    form->setVerticalSpacing(3);
    form->setContentsMargins(0, 0, 0, 0);
    static constexpr const char* captions[2] = { QT_TRANSLATE_NOOP("PeekPokeDialog", "Register:"),
        QT_TRANSLATE_NOOP("PeekPokeDialog", "Value:") };
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(PeekPokeDialog::tr(captions[i]), frame);
        caption->setObjectName(QLatin1StringView(label_names[static_cast<size_t>(2 * i)]));
        auto* row = new QHBoxLayout;
        row->setObjectName(QLatin1StringView(row_layouts[static_cast<size_t>(i)]));
        row->setSpacing(2);
        auto* prefix = new QLabel(QStringLiteral("0x"), frame);
        prefix->setObjectName(QLatin1StringView(label_names[static_cast<size_t>(2 * i + 1)]));
        prefix->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        row->addWidget(prefix);
        row->addWidget(entries[i]);
        entries[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Adding the row to the form makes the frame the parent of the entry, which make_entry()
        // created as a child of the dialog.
        form->addRow(caption, row);
    }
    return frame;
}

} // namespace

// The form is built first, so the widgets exist before the signals and tabs that need them, and
// even without a hub, when only Close is connected.
PeekPokeDialog::PeekPokeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    build_form();
    MaintenanceHost* host = MaintenanceHost::instance();
    hub = host ? host->hub() : nullptr;
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    connect(pbRead, &QPushButton::clicked, this, &PeekPokeDialog::read_reg);
    connect(pbWrite, &QPushButton::clicked, this, &PeekPokeDialog::write_reg);
    // Queued, so a signal the hub emits while a start call is still running reaches the slot only
    // after read_reg() or write_reg() has returned with the request id in place.
    connect(hub, &KX_comm::read_reg_complete, this, &PeekPokeDialog::read_complete, Qt::QueuedConnection);
    connect(hub, &KX_comm::read_request_done, this, &PeekPokeDialog::read_done, Qt::QueuedConnection);
    connect(hub, &KX_comm::write_request_done, this, &PeekPokeDialog::write_done, Qt::QueuedConnection);

    // A parent that is null or no CameraMDI fails the cast and gets the FPGA tab, like a camera
    // whose is_vardo() is false.
    auto* camera = qobject_cast<CameraMDI*>(parent);
    if (camera && camera->is_vardo()) {
        pp_tab->setTabVisible(kTempTab, true);
        // Hidden tabs keep their index, so kZcpTab stays valid when the FPGA page is hidden.
        pp_tab->setTabVisible(kFpgaTab, false);
        pp_tab->setCurrentIndex(kZcpTab);
        refresh_timer = new QTimer(this);
        connect(refresh_timer, &QTimer::timeout, this, &PeekPokeDialog::update_camera_info);
        refresh_timer->start(1000);
        // The camera address is set after construction: the first read goes out with it.
        QTimer::singleShot(0, this, &PeekPokeDialog::update_camera_info);
    } else {
        pp_tab->setTabVisible(kTempTab, false);
        pp_tab->setTabVisible(kFpgaTab, true);
        pp_tab->setCurrentIndex(kFpgaTab);
    }
    adjustSize();
}

PeekPokeDialog::~PeekPokeDialog() = default;

void PeekPokeDialog::build_form()
{
    setObjectName(QStringLiteral("PeekPokeDialog"));
    setWindowTitle(tr("ZCP Peek & Poke"));
    setModal(true);
    auto* verticalLayout_3 = new QVBoxLayout(this);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    pp_tab = new QTabWidget(this);
    pp_tab->setObjectName(QStringLiteral("pp_tab"));

    const auto make_entry = [this](const char* name) {
        auto* entry = new QLineEdit(this);
        entry->setObjectName(QLatin1StringView(name));
        return entry;
    };
    fpga_reg = make_entry("fpga_reg");
    fpga_value = make_entry("fpga_value");
    ebReg = make_entry("ebReg");
    ebValue = make_entry("ebValue");

    auto* fpga_tab = new QWidget;
    fpga_tab->setObjectName(QStringLiteral("fpga_tab"));
    auto* verticalLayout_4 = new QVBoxLayout(fpga_tab);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    // Register first, value second: entry_frame() pairs the entries with its captions by position.
    QLineEdit* fpga_entries[2] = { fpga_reg, fpga_value };
    verticalLayout_4->addWidget(entry_frame(fpga_tab, "fpga_pp_frame", "formLayout_2",
        { "lblReg_3", "lblReg_4", "lblValue_3", "lblValue_4" },
        { "horizontalLayout_4", "horizontalLayout_5" }, fpga_entries));
    pp_tab->addTab(fpga_tab, tr("FPGA"));

    auto* zcp_tab = new QWidget;
    zcp_tab->setObjectName(QStringLiteral("zcp_tab"));
    auto* verticalLayout_2 = new QVBoxLayout(zcp_tab);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    QLineEdit* zcp_entries[2] = { ebReg, ebValue };
    verticalLayout->addWidget(
        entry_frame(zcp_tab, "pp_frame", "formLayout", { "lblReg", "lblReg_2", "lblValue", "lblValue_2" },
            { "horizontalLayout_3", "horizontalLayout_2" }, zcp_entries));
    verticalLayout_2->addLayout(verticalLayout);
    pp_tab->addTab(zcp_tab, tr("ZCP"));

    auto* temp_tab = new QWidget;
    temp_tab->setObjectName(QStringLiteral("temp_tab"));
    auto* verticalLayout_5 = new QVBoxLayout(temp_tab);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    auto* temperature_form = new QFrame(temp_tab);
    temperature_form->setObjectName(QStringLiteral("temperature_form"));
    auto* temperature_layout = new QFormLayout(temperature_form);
    temperature_layout->setObjectName(QStringLiteral("temperature_layout"));
    temperature_layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    temperature_layout->setContentsMargins(0, 0, 0, 0);
    eb_comp_side_temp = new QLineEdit(temperature_form);
    eb_comp_side_temp->setObjectName(QStringLiteral("eb_comp_side_temp"));
    eb_comp_side_temp->setEnabled(false);
    eb_img_side_temp = new QLineEdit(temperature_form);
    eb_img_side_temp->setObjectName(QStringLiteral("eb_img_side_temp"));
    eb_img_side_temp->setEnabled(false);
    auto* lbl_comp_side = new QLabel(tr("Component Side Temperature:"), temperature_form);
    lbl_comp_side->setObjectName(QStringLiteral("lbl_comp_side"));
    auto* lbl_img_side = new QLabel(tr("Imager Side Temperature:"), temperature_form);
    lbl_img_side->setObjectName(QStringLiteral("lbl_img_side"));
    temperature_layout->addRow(lbl_comp_side, eb_comp_side_temp);
    temperature_layout->addRow(lbl_img_side, eb_img_side_temp);
    verticalLayout_5->addWidget(temperature_form);
    pp_tab->addTab(temp_tab, tr("Temps"));
    pp_tab->setCurrentIndex(kFpgaTab);
    verticalLayout_3->addWidget(pp_tab);

    status_msg = new QLabel(this);
    status_msg->setObjectName(QStringLiteral("status_msg"));
    status_msg->setFrameShape(QFrame::Panel);
    status_msg->setFrameShadow(QFrame::Sunken);
    verticalLayout_3->addWidget(status_msg);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    pbRead = new QPushButton(tr("Read"), this);
    pbRead->setObjectName(QStringLiteral("pbRead"));
    pbWrite = new QPushButton(tr("Write"), this);
    pbWrite->setObjectName(QStringLiteral("pbWrite"));
    pbClose = new QPushButton(tr("Close"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setAutoDefault(true);
    pbClose->setDefault(false);
    connect(pbClose, &QPushButton::clicked, this, &QDialog::close);
    horizontalLayout->addWidget(pbRead);
    horizontalLayout->addWidget(pbWrite);
    horizontalLayout->addWidget(pbClose);
    verticalLayout_3->addLayout(horizontalLayout);
    resize(270, 186);
}

// The key is kept as given for the hub calls and for comparison with the signals; only the text
// shown needs host order. Until this runs camera_ip is 0, and reads, writes and the temperature
// refresh send nothing.
void PeekPokeDialog::set_ip_addr(uint32_t ip)
{
    camera_ip = ip;
    set_status(tr("Using IP Addr: %1").arg(QHostAddress(KX_COMM::ZCP::host_order_from_key(ip)).toString()));
}

void PeekPokeDialog::set_status(const QString& text)
{
    status_msg->setText(text);
}

// The address flag only selects the wording. Empty text gets its own message; a text of spaces
// alone goes on to parse_entry() and is refused there. For example "0x1F" yields 31, while
// "123456789" has nine digits and yields nothing.
std::optional<uint32_t> PeekPokeDialog::take_entry(QLineEdit* entry, bool address)
{
    if (entry->text().isEmpty()) {
        set_status(address ? tr("Register address is empty!") : tr("Register value is empty!"));
        entry->setFocus();
        return std::nullopt;
    }
    const std::optional<uint32_t> number = parse_entry(entry->text());
    if (!number) {
        set_status(address ? tr("Register address is not a hexadecimal number of at most 8 digits.")
                           : tr("Register value is not a hexadecimal number of at most 8 digits."));
        entry->setFocus();
    }
    return number;
}

// The ZCP branch reads the typed register directly; the FPGA branch can only send a request here,
// and write_done() fetches the reply once that write is acknowledged.
void PeekPokeDialog::read_reg()
{
    set_status(QString());
    if (camera_ip == 0) {
        set_status(tr("No IP address!"));
        return;
    }
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    if (pp_tab->currentIndex() == kZcpTab) {
        const auto address = take_entry(ebReg, true);
        if (!address)
            return;
        // pending_address is what the hub's signal must carry, asked_register what the messages
        // name. They are equal here but differ in an FPGA exchange: for FPGA register 0x10 they
        // are 0xC0DC and 0x10.
        pending_address = *address;
        asked_register = *address;
        // Forgets a write still awaiting its acknowledge, so its late end cannot replace the
        // status of this read or start a read-back.
        own_write.reset();
        // A value shown is one read from the camera now, not the hub's cached copy.
        ebValue->clear();
        // With the flag false from here on, a true isModified() in show_read_value() means the
        // operator has typed since the read began.
        ebValue->setModified(false);
        hub->invalidate_cache(camera_ip, *address);
        const int result = hub->start_read_reg(camera_ip, *address, &own_read);
        if (result != 0)
            set_status(tr("start_read_reg() failed: %1").arg(result));
        else if (!own_read) // answered by the hub at once
            show_own_read(camera_ip, *address);
        return;
    }
    const auto address = take_entry(fpga_reg, true);
    if (!address)
        return;
    fpga_value->clear();
    fpga_value->setModified(false);
    // An answer to an earlier read must not be taken for this exchange's reply, whose read gets
    // its id only in write_done().
    own_read.reset();
    // Tells write_done() that the coming acknowledge belongs to a peek request, whose reply still
    // has to be read.
    read_back = true;
    pending_address = GIGE_REG_PEEK_POKE_JSON;
    asked_register = *address;
    hub->start_write_mem(camera_ip, GIGE_REG_PEEK_POKE_JSON, peek_poke_request(false, *address), &own_write);
}

// Address and value are both parsed before the exchange state changes, so a refused entry leaves
// an outstanding exchange as it was. Of two bad entries the address is reported first.
void PeekPokeDialog::write_reg()
{
    set_status(QString());
    if (camera_ip == 0) {
        set_status(tr("No IP address!"));
        return;
    }
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    const bool zcp = pp_tab->currentIndex() == kZcpTab;
    const auto address = take_entry(zcp ? ebReg : fpga_reg, true);
    if (!address)
        return;
    const auto value = take_entry(zcp ? ebValue : fpga_value, false);
    if (!value)
        return;
    asked_register = *address;
    // The operator has moved on: an answer to an earlier read is no longer shown.
    own_read.reset();
    if (zcp) {
        pending_address = *address;
        const int result = hub->start_write_reg(camera_ip, *address, *value, &own_write);
        if (result != 0)
            set_status(tr("start_write_reg() failed: %1").arg(result));
        return;
    }
    // After a poke write_done() only reports the status; a flag left true by a peek that did not
    // finish would start a read of the reply.
    read_back = false;
    pending_address = GIGE_REG_PEEK_POKE_JSON;
    hub->start_write_mem(camera_ip, GIGE_REG_PEEK_POKE_JSON, peek_poke_request(true, *address, *value), &own_write);
}

void PeekPokeDialog::write_done(uint32_t ip_addr, uint32_t reg_addr, quint16 request, quint32 write_status)
{
    // Only the end of the console's own write: a write of the same register that another writer
    // queued before it is acknowledged first.
    if (ip_addr != camera_ip || !own_write || request != *own_write || !pending_address
        || reg_addr != *pending_address)
        return;
    own_write.reset();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // Compared at full 32 bits, before the narrowing below drops the upper half: no answer and a
    // camera's error code are different outcomes.
    if (write_status == KX_COMM::KxWriteQueue::no_status) {
        set_status(tr("Write of register 0x%1 got no answer.").arg(hex_address(asked_register)));
        return;
    }
    // The status comes with the end of this very write; what the hub keeps for the register may
    // already be a later writer's.
    const uint16_t status = static_cast<uint16_t>(write_status);
    if (status != 0) {
        set_status(tr("Write error = %1").arg(status));
        return;
    }
    set_status(tr("Write completed successfully!"));
    // pending_address still holds 0xC0DC, so the read started here passes the address check in
    // read_done(). The address is tested as well as the flag because a write from the ZCP tab
    // leaves read_back untouched.
    if (reg_addr == GIGE_REG_PEEK_POKE_JSON && read_back) {
        read_back = false;
        // The reply is the camera's answer to this request, never an older copy.
        hub->invalidate_cache(camera_ip, GIGE_REG_PEEK_POKE_JSON);
        const int result = hub->start_read_mem(camera_ip, GIGE_REG_PEEK_POKE_JSON, DOCUMENT_BYTES, &own_read);
        if (result == 0 && !own_read) // answered by the hub at once
            show_own_read(camera_ip, GIGE_REG_PEEK_POKE_JSON);
    }
}

void PeekPokeDialog::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // The console's own reads are shown by read_done(); here only the temperatures, whoever read them.
    if (ip_addr != camera_ip || reg_addr != GIGE_REG_BOARD_TEMPS)
        return;
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // One register carries both sides: 0x01C501A4 splits into 0x01C5 = 453 and 0x01A4 = 420, shown
    // as 45.3 and 42.0 degrees.
    const uint32_t value = hub->read_reg_cache(ip_addr, GIGE_REG_BOARD_TEMPS, nullptr);
    const QString component = board_temperature_text(value >> 16);
    const QString imager = board_temperature_text(value & 0xFFFF);
    eb_comp_side_temp->setText(component);
    eb_img_side_temp->setText(imager);
    KX_LOG_INFO() << Q_FUNC_INFO << QHostAddress(KX_COMM::ZCP::host_order_from_key(ip_addr)).toString()
                  << "component_side:" << component << "imager_side:" << imager;
}

void PeekPokeDialog::read_done(uint32_t ip_addr, uint32_t reg_addr, quint16 request, bool answered)
{
    // Only the outcome of the console's own outstanding read: the camera window reads some of the
    // same registers for itself, and a read of its that was queued or under way before the
    // console's ends first, with the value from before.
    if (ip_addr != camera_ip || !own_read || request != *own_read || !pending_address
        || reg_addr != *pending_address)
        return;
    // Cleared on failure as well, so this read is finished either way; after a failure the value
    // field stays as read_reg() left it, or as the operator has typed.
    own_read.reset();
    if (!answered) {
        set_status(tr("Read of register 0x%1 failed.").arg(hex_address(asked_register)));
        return;
    }
    show_own_read(ip_addr, reg_addr);
}

// Called from read_done(), or straight from read_reg() and write_done() when the hub had the
// answer at once. The address picks the target: 0xC0DC holds a JSON document for fpga_value, other
// addresses a plain number for ebValue.
void PeekPokeDialog::show_own_read(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    if (reg_addr != GIGE_REG_PEEK_POKE_JSON) {
        show_read_value(ebValue, hex8(hub->read_reg_cache(ip_addr, reg_addr, nullptr)));
        return;
    }
    const std::unique_ptr<QByteArray> copy = hub->read_mem_cache(ip_addr, GIGE_REG_PEEK_POKE_JSON, nullptr);
    if (!copy)
        return;
    const QString text = reply_text(*copy);
    if (text.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Got a parse err:" << KX_LOG::errorName(error);
        return;
    }
    // Valid JSON that is not an object, such as [1,2], gives an empty object here and so ends in
    // the no-value message. A value of 255 shows as "000000ff".
    const std::optional<QString> value = reply_value_text(document.object());
    if (!value) {
        set_status(tr("The reply holds no value."));
        return;
    }
    show_read_value(fpga_value, *value);
}

// If "1f" is typed while the camera answers "000000ff", "1f" stays and the status says so.
void PeekPokeDialog::show_read_value(QLineEdit* entry, const QString& value)
{
    // A value typed while the read was under way is the operator's: it is neither replaced nor
    // written over by what the camera answered.
    if (entry->isModified()) {
        set_status(tr("Read completed; the value typed meanwhile was kept."));
        return;
    }
    entry->setText(value);
    set_status(tr("Read completed successfully!"));
}

// Runs on the timer and once right after construction. No id is requested, so own_read and an
// operator's read under way stay untouched; read_complete() picks up the result by address.
void PeekPokeDialog::update_camera_info()
{
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    if (camera_ip == 0)
        return;
    hub->invalidate_cache(camera_ip, GIGE_REG_BOARD_TEMPS);
    hub->start_read_reg(camera_ip, GIGE_REG_BOARD_TEMPS);
}

#include "moc_PeekPokeDialog.cpp"
