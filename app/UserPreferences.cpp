/*
 * Shows the user's preferences as a list of page names beside a stack of three pages, and hands
 * the values over through setters and getters. The widgets themselves hold the state: a setter
 * writes into a widget, which may clamp the value, and a getter reads the widget back, so the
 * dialog stores nothing by itself. The constructor builds the pages, connects the signals and then
 * has retranslate fill in the texts, which happens again on each language change. A small second
 * dialog asks whether to restart.
 */
#include "UserPreferences.h"

#include "Logger.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDial>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace PREFERENCES {

// The knob runs opposite to the level: level 1 is position 4 and level 5 is position 0. A level
// outside 0 to 5 gives position 2, which stands for level 3.
int knob_from_log_level(int level)
{
    return (level >= 0 && level <= 5) ? 5 - level : 2;
}

// The inverse of knob_from_log_level. Its fallback of 3 is the level that the other function's
// fallback position 2 stands for, so both agree on the same default.
int log_level_from_knob(int position)
{
    return (position >= 0 && position <= 5) ? 5 - position : 3;
}

}  // namespace PREFERENCES

namespace {

constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint;

// The range is set before the value because a spin box clamps values to its current range, and a
// new one only reaches 99. Wrapping makes a step up from the maximum land on the minimum, and a
// step down from the minimum land on the maximum.
QSpinBox* make_spin(int minimum, int maximum, int value, const char* name)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1StringView(name));
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setWrapping(true);
    spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return spin;
}

// A wrapped text whose height follows its width. The page stack does not pass height-for-width on,
// so its layouts are not asked for it: the label's minimum height says what it needs.
class WrappedLabel final : public QLabel {
public:
    explicit WrappedLabel(int least_lines)
        : least_lines(least_lines)
    {
        setWordWrap(true);
    }
    bool hasHeightForWidth() const override { return false; }
    void fit()
    {
        // The larger of two heights wins: the least number of lines, or what the text needs when
        // wrapped at the present width. With a line spacing of 15, eight least lines hold the
        // label at 120 pixels even if the text needs only 60.
        const int needed = std::max(fontMetrics().lineSpacing() * least_lines, heightForWidth(width()));
        // A width of zero gives no usable wrapping, so nothing is set then. Setting the height can
        // cause another resize and so another call of fit; the comparison ends that cycle once the
        // height is settled.
        if (width() > 0 && minimumHeight() != needed)
            setMinimumHeight(needed);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    const int least_lines;
};

// Returns the pointer with its own type, so that creating, naming and assigning a widget fit in
// one expression.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

}  // namespace

// The order matters in several places. The pages must exist before anything touches their widgets,
// the first row is chosen before changePage is connected, and the texts come last because
// retranslate reaches into all three pages.
UserPreferences::UserPreferences(QWidget* parent)
    : QDialog(parent, kDialogFlags)
{
    setObjectName(QStringLiteral("UserPreferences"));
    resize(558, 686);

    setting_list = named(new QListWidget, "setting_list");
    // as wide as its longest entry (retranslate), never wider than the entries need
    setting_list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setting_list->setAlternatingRowColors(false);
    setting_list->setDragDropMode(QAbstractItemView::NoDragDrop);
    setting_list->setDropIndicatorShown(false);
    // The entries start empty and get their texts in retranslate. Their order must match the order
    // in which the pages are added to optionStack below, since changePage uses the row as the page
    // index.
    for (int i = 0; i < 3; ++i)
        setting_list->addItem(QString());

    page_label = named(new QLabel, "page_label");
    page_label->setTextFormat(Qt::RichText);
    optionStack = named(new QStackedWidget, "optionStack");
    optionStack->setFrameShape(QFrame::NoFrame);
    optionStack->addWidget(build_general_page());
    optionStack->addWidget(build_network_page());
    optionStack->addWidget(build_update_page());

    buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &UserPreferences::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &UserPreferences::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(page_label);
    right->addWidget(optionStack, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(setting_list);
    top->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addWidget(buttonBox);

    setTabOrder(net_buffers_spin, backoff_buffers_spin);
    setTabOrder(backoff_buffers_spin, buttonBox);

    // Values up to a second between packets; the form's own limit is lower.
    packet_delay_spin->setRange(10, 1000000);
    // changePage is not connected yet, so choosing the row does not switch the page; the stack is
    // set by hand on the next line and retranslate writes the heading.
    setting_list->setCurrentRow(0);
    optionStack->setCurrentIndex(0);

    connect(putty_browse, &QPushButton::clicked, this, &UserPreferences::browsePutty);
    connect(net_buffers_spin, &QSpinBox::valueChanged, this, &UserPreferences::updateBackoff);
    connect(setting_list, &QListWidget::currentItemChanged, this, &UserPreferences::changePage);
    connect(show_checkbox, &QCheckBox::clicked, this, &UserPreferences::showPassword);

    retranslate();
    // The spin box already holds its starting value, so no valueChanged signal will come for it.
    // Calling the slot directly sets the back-off limit that belongs to it: 40 buffers give 21.
    updateBackoff(net_buffers_spin->value());
    initUpdatePage();
    // Hidden before adjustSize, so that the group takes up no room in the size worked out for the
    // dialog.
    network_interface_group->hide();
    adjustSize();
}

UserPreferences::~UserPreferences()
{
    // the field loses the focus while the base class takes the widgets down: its editingFinished
    // must not reach this half-destroyed dialog
    if (download_path)
        disconnect(download_path, nullptr, this, nullptr);
}

// The widgets are created without a parent; the layouts installed on the page and its frames adopt
// them, so they are destroyed along with the dialog. Texts are left to retranslate.
QWidget* UserPreferences::build_general_page()
{
    auto* page = named(new QWidget, "generalOptions");
    statistics_enable = named(new QCheckBox, "statistics_enable");
    multicam_enable = named(new QCheckBox, "multicam_enable");
    autoconnect = named(new QCheckBox, "autoconnect");
    // An explicit hide, which is what getAutoConnect tests: the option counts as off until
    // setAutoConnect shows the box.
    autoconnect->setVisible(false);
    touch_enabled = named(new QCheckBox, "touch_enabled");

    auto* enables = named(new QFrame, "enablesLayout_2");
    enables_column = new QVBoxLayout(enables);
    enables_column->addWidget(statistics_enable);
    enables_column->addWidget(multicam_enable);
    enables_column->addWidget(autoconnect);
    enables_column->addWidget(touch_enabled);

    log_level_label = named(new QLabel, "log_level_label");
    // Six notched positions, 0 to 5: the log level the other way round.
    log_level_knob = named(new QDial, "log_level_knob");
    log_level_knob->setRange(0, 5);
    log_level_knob->setSingleStep(1);
    log_level_knob->setPageStep(1);
    log_level_knob->setNotchesVisible(true);
    log_level_knob->setNotchTarget(1.0);
    // Without wrapping the two ends of the dial stay apart, so a turn cannot jump from position 5
    // straight to 0.
    log_level_knob->setWrapping(false);
    log_level_knob->setFixedSize(96, 96);
    auto* knob_column = new QVBoxLayout;
    knob_column->addWidget(log_level_label, 0, Qt::AlignHCenter);
    knob_column->addWidget(log_level_knob, 0, Qt::AlignHCenter);
    knob_column->addStretch();

    auto* upper = new QHBoxLayout;
    upper->addWidget(enables);
    upper->addLayout(knob_column);
    upper->addStretch();

    auto* putty_frame = named(new QFrame, "frm_putty");
    label_putty = named(new QLabel, "label_2");
    putty_path = named(new QLineEdit, "putty_path");
    putty_browse = named(new QPushButton, "putty_browse");
    putty_browse->setMaximumWidth(23);
    auto* putty_row = new QHBoxLayout(putty_frame);
    putty_row->setContentsMargins(0, 0, 0, 0);
    putty_row->addWidget(label_putty);
    putty_row->addWidget(putty_path, 1);
    putty_row->addWidget(putty_browse);

    auto* column = new QVBoxLayout(page);
    column->addLayout(upper);
    column->addWidget(putty_frame);
    column->addStretch();
    return page;
}

// Builds the buffer counts, the interface choice and the default credentials. The ranges given
// here are not all final: the constructor widens the packet delay afterwards, and updateBackoff
// replaces the upper limit of the back-off.
QWidget* UserPreferences::build_network_page()
{
    auto* page = named(new QWidget, "networkOptions");
    net_settings_group = named(new QGroupBox, "net_settings_group");
    net_buffers_label = named(new QLabel, "net_buffers_label");
    // These limits equal kPoolMinimumBlocks and kMaxNetworkBufs of the start-up settings. A
    // smaller stored count is shown as 40, so the default of 20 reads back as 40 from
    // getNetworkBuffers.
    net_buffers_spin = make_spin(40, 80, 40, "net_buffers_spin");
    backoff_buffers_label = named(new QLabel, "backoff_buffers_label");
    // The 99 lasts only until the constructor calls updateBackoff, which brings the maximum down
    // to half the buffer count plus one.
    backoff_buffers_spin = make_spin(5, 99, 5, "backoff_buffers_spin");
    packet_delay_label = named(new QLabel, "packet_delay_label");
    packet_delay_spin = make_spin(10, 10000, 200, "packet_delay_spin");
    auto* form = new QFormLayout(net_settings_group);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(net_buffers_label, net_buffers_spin);
    form->addRow(backoff_buffers_label, backoff_buffers_spin);
    form->addRow(packet_delay_label, packet_delay_spin);

    network_interface_group = named(new QGroupBox, "network_interface_group");
    cb_ni = named(new QComboBox, "cb_ni");
    (new QVBoxLayout(network_interface_group))->addWidget(cb_ni);

    net_credentials_group = named(new QGroupBox, "net_credentials_group");
    label_user = named(new QLabel, "label_user");
    username_edit = named(new QLineEdit(QLatin1StringView(PREFERENCES::kDefaultCamUser)), "username_edit");
    label_workgroup = named(new QLabel, "label_workgroup");
    workgroup_edit = named(new QLineEdit(QLatin1StringView(PREFERENCES::kDefaultCamWorkgroup)), "workgroup_edit");
    label_pass = named(new QLabel, "label_pass");
    pass_edit = named(new QLineEdit(QLatin1StringView(PREFERENCES::kDefaultCamPass)), "pass_edit");
    pass_edit->setEchoMode(QLineEdit::Password);
    show_checkbox = named(new QCheckBox, "show_checkbox");
    auto* grid = new QGridLayout(net_credentials_group);
    grid->addWidget(label_user, 0, 0, Qt::AlignRight);
    grid->addWidget(username_edit, 0, 1);
    grid->addWidget(label_workgroup, 1, 0, Qt::AlignRight);
    grid->addWidget(workgroup_edit, 1, 1);
    grid->addWidget(label_pass, 2, 0, Qt::AlignRight);
    grid->addWidget(pass_edit, 2, 1);
    grid->addWidget(show_checkbox, 3, 1);

    auto* column = new QVBoxLayout(page);
    column->addWidget(net_settings_group);
    column->addWidget(network_interface_group);
    column->addWidget(net_credentials_group);
    column->addStretch();
    return page;
}

QWidget* UserPreferences::build_update_page()
{
    auto* page = named(new QWidget, "updateOptions");
    automatic_group = named(new QGroupBox, "automatic_group");
    // The group's own tick is the switch for automatic checks and is what getAutoCheck returns.
    // While it is unticked, Qt disables the widgets inside the group.
    automatic_group->setCheckable(true);
    label_3 = named(new WrappedLabel(0), "label_3");
    label_interval = named(new QLabel, "label_interval");
    cb_check_interval = named(new QComboBox, "cb_check_interval");
    // Three empty entries reserve the indexes that retranslate fills with daily, weekly and
    // monthly. Their position is the value getCheckInterval returns, so reordering them would
    // change the meaning of that number.
    cb_check_interval->addItems({ QString(), QString(), QString() });
    label_5 = named(new QLabel, "label_5");
    check_date = named(new QLabel, "check_date");
    label_6 = named(new QLabel, "label_6");
    last_check = named(new QLabel, "last_check");
    auto* schedule = new QGridLayout;
    schedule->addWidget(label_interval, 0, 0);
    schedule->addWidget(cb_check_interval, 0, 1);
    schedule->addWidget(label_5, 1, 0);
    schedule->addWidget(check_date, 1, 1);
    schedule->addWidget(label_6, 2, 0);
    schedule->addWidget(last_check, 2, 1);
    schedule->setColumnStretch(1, 1);
    auto* automatic = new QVBoxLayout(automatic_group);
    automatic->addWidget(label_3);
    automatic->addLayout(schedule);

    pb_check = named(new QPushButton, "pb_check");
    lbl_checking = named(new QLabel, "lbl_checking");
    lbl_checking->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* check_row = new QHBoxLayout;
    check_row->addWidget(pb_check);
    check_row->addWidget(lbl_checking, 1);

    grp_download = named(new QGroupBox, "grp_download");
    chk_selvane = named(new QCheckBox, "chk_selvane");
    chk_vardo = named(new QCheckBox, "chk_vardo");
    chk_tolvar = named(new QCheckBox, "chk_tolvar");
    // room for the wrapped text (eight lines at least, as the form has it)
    label_download = named(new WrappedLabel(8), "label");
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(chk_selvane);
    boxes->addWidget(chk_vardo);
    boxes->addWidget(chk_tolvar);
    auto* packages = new QHBoxLayout;
    packages->addLayout(boxes, 30);
    packages->addWidget(label_download, 70);
    label_7 = named(new QLabel, "label_7");
    download_path = named(new QLineEdit, "download_path");
    download_browse = named(new QPushButton, "download_browse");
    download_browse->setMaximumWidth(23);
    auto* path_row = new QHBoxLayout;
    path_row->addWidget(label_7);
    path_row->addWidget(download_path, 1);
    path_row->addWidget(download_browse);
    pb_download = named(new QPushButton, "pb_download");
    auto* download_row = new QHBoxLayout;
    download_row->addStretch();
    download_row->addWidget(pb_download);
    auto* download = new QVBoxLayout(grp_download);
    download->addLayout(packages);
    download->addLayout(path_row);
    download->addLayout(download_row);

    auto* column = new QVBoxLayout(page);
    column->addWidget(automatic_group);
    column->addLayout(check_row);
    column->addWidget(grp_download);
    column->addStretch();

    return page;
}

// Sets the texts again from scratch, so it can run any number of times. It needs all three pages
// and the three list entries to exist, which is why the constructor calls it only after building
// them.
void UserPreferences::retranslate()
{
    setWindowTitle(tr("User Preferences"));
    setting_list->item(0)->setText(tr("General"));
    setting_list->item(1)->setText(tr("Network"));
    setting_list->item(2)->setText(tr("Updates"));
    // The width follows the translated entries but never drops below 101. If the longest entry
    // needs 120 pixels and the frame is 1 pixel wide, the list becomes 120 + 2 + 8 = 130 wide.
    setting_list->setFixedWidth(std::max(101, setting_list->sizeHintForColumn(0) + 2 * setting_list->frameWidth() + 8));
    // The heading repeats the name of the current entry, so a language change keeps it in step
    // with the page on show.
    if (QListWidgetItem* item = setting_list->currentItem())
        page_label->setText(QStringLiteral("<h2>%1</h2>").arg(item->text()));
    else
        page_label->setText(QStringLiteral("<h2>%1</h2>").arg(tr("General")));

    statistics_enable->setText(tr("Enable Statistics"));
    multicam_enable->setText(tr("Enable Multi-Camera Control"));
    autoconnect->setText(tr("Enable AutoConnect"));
    // This box is created by setFactoryEnabled on first use and may not exist yet.
    if (factory_menu_enable)
        factory_menu_enable->setText(tr("Enable Factory Menu"));
    touch_enabled->setText(tr("Enable Touch Mode"));
    log_level_label->setText(tr("Logging Level:"));
    label_putty->setText(tr("PuTTY:"));
    putty_browse->setText(QStringLiteral(".."));

    net_settings_group->setTitle(tr("Network Settings"));
    net_buffers_label->setText(tr("Memory Buffers:"));
    backoff_buffers_label->setText(tr("Backoff Threshold:"));
    packet_delay_label->setText(tr("Packet Delay (uSec):"));
    network_interface_group->setTitle(tr("Network Interface"));
    net_credentials_group->setTitle(tr("Default Credentials"));
    label_user->setText(tr("Username:"));
    label_workgroup->setText(tr("Workgroup:"));
    label_pass->setText(tr("Password:"));
    show_checkbox->setText(tr("Show Password"));

    automatic_group->setTitle(tr("Automatic Check for Updates"));
    label_3->setText(tr("Automatically runs a scheduled check for updates on a time interval basis. The automatic "
                        "check for updates will be performed at the scheduled date, or the next startup following "
                        "it."));
    // A new text alone does not resize the label, so resizeEvent may not run; the minimum height
    // has to be worked out again here for the new translation. The cast holds because
    // build_update_page creates this label as a WrappedLabel.
    static_cast<WrappedLabel*>(label_3)->fit();
    label_interval->setText(tr("Check interval basis:"));
    cb_check_interval->setItemText(0, tr("Daily"));
    cb_check_interval->setItemText(1, tr("Weekly"));
    cb_check_interval->setItemText(2, tr("Monthly"));
    label_5->setText(tr("Next check date:"));
    label_6->setText(tr("Last check date:"));
    pb_check->setText(tr("Check Now"));
    // The server name is kept in server_text, so the line can be rebuilt in another language with
    // the name still in brackets.
    lbl_checking->setText(server_text.isEmpty() ? tr("Waiting...") : tr("Waiting...[%1]").arg(server_text));
    grp_download->setTitle(tr("Download Updates"));
    chk_selvane->setText(tr("Selvane: None available"));
    chk_vardo->setText(tr("JQ/WD: None available"));
    chk_tolvar->setText(tr("PX: None available"));
    label_download->setText(tr("<html><head/><body><p>Select the items you wish to update and where you want to save "
                               "the package. </p><p>Press the Download button to retrieve the selected "
                               "packages.</p></body></html>"));
    static_cast<WrappedLabel*>(label_download)->fit();
    label_7->setText(tr("Save Package To:"));
    download_browse->setText(QStringLiteral(".."));
    pb_download->setText(tr("Download"));
}

// The base class still gets the event after the texts are replaced, as it has its own work to do
// for this and other changes.
void UserPreferences::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void UserPreferences::setAutoConnect(bool visible, bool ticked)
{
    autoconnect->setVisible(visible);
    autoconnect->setChecked(ticked);
}

// isHidden reports only whether the box itself was hidden. isVisible would also be false while
// another page is shown or after the dialog has closed, and the tick would then be lost to the
// caller.
bool UserPreferences::getAutoConnect() const
{
    // A hidden box is never in force.
    return !autoconnect->isHidden() && autoconnect->isChecked();
}

// The box is made the first time the option is switched on and is kept from then on. Switching it
// off unticks and hides it, so getFactoryEnabled returns false, and switching it on again reuses
// the same box instead of adding a second one.
void UserPreferences::setFactoryEnabled(bool on)
{
    if (!on) {
        if (factory_menu_enable) {
            factory_menu_enable->setChecked(false);
            factory_menu_enable->hide();
        }
        return;
    }
    if (!factory_menu_enable) {
        factory_menu_enable = new QCheckBox(tr("Enable Factory Menu"), this);
        factory_menu_enable->setObjectName(QStringLiteral("factory_menu_enable"));
        // The touch box was added last and stays last. On first use the column holds four entries,
        // counting the hidden autoconnect box, so the new one goes in at index 3 and the touch box
        // moves to 4. The layout also takes over as the one placing the box, giving it the frame
        // as parent in place of the dialog.
        enables_column->insertWidget(enables_column->count() - 1, factory_menu_enable);
    }
    factory_menu_enable->setChecked(true);
    factory_menu_enable->show();
}

// False as well when the box was never created.
bool UserPreferences::getFactoryEnabled() const
{
    return factory_menu_enable && factory_menu_enable->isChecked();
}

void UserPreferences::setPuttyPath(const QString& path)
{
    putty_path->setText(QDir::toNativeSeparators(path));
}

// Returns the field as it stands, with native separators if it was set by code. A path typed by
// hand has not been through the file check in take_putty_choice.
QString UserPreferences::getPuttyPath() const { return putty_path->text(); }
// Clamped to 40 to 80. If the number changes, valueChanged runs updateBackoff at once, which may
// lower the back-off too.
void UserPreferences::setNetworkBuffers(int count) { net_buffers_spin->setValue(count); }
int UserPreferences::getNetworkBuffers() const { return net_buffers_spin->value(); }
// Call this after setNetworkBuffers, because the limit depends on the buffer count. At 40 buffers
// a back-off of 30 is cut to 21 and stays there when the count is later raised to 80; set in the
// other order, 30 is kept.
void UserPreferences::setBackoffBuffers(int count) { backoff_buffers_spin->setValue(count); }
int UserPreferences::getBackoffBuffers() const { return backoff_buffers_spin->value(); }
// In microseconds, clamped to the range the constructor sets, 10 to 1000000.
void UserPreferences::setPacketDelay(int microseconds) { packet_delay_spin->setValue(microseconds); }
int UserPreferences::getPacketDelay() const { return packet_delay_spin->value(); }
void UserPreferences::setStatistics(bool on) { statistics_enable->setChecked(on); }
bool UserPreferences::getStatistics() const { return statistics_enable->isChecked(); }
void UserPreferences::setMulticam(bool on) { multicam_enable->setChecked(on); }
bool UserPreferences::getMulticam() const { return multicam_enable->isChecked(); }
void UserPreferences::setTouchEnabled(bool on) { touch_enabled->setChecked(on); }
bool UserPreferences::getTouchEnabled() const { return touch_enabled->isChecked(); }

// A level outside 0 to 5 does not survive the round trip: 7 puts the knob at 2, and getLogLevel
// then returns 3.
void UserPreferences::setLogLevel(int level)
{
    log_level_knob->setValue(PREFERENCES::knob_from_log_level(level));
}

int UserPreferences::getLogLevel() const
{
    return PREFERENCES::log_level_from_knob(log_level_knob->value());
}

// Each field falls back by itself, so an empty user name with a given password shows the default
// name beside that password.
void UserPreferences::setCredentials(const QString& user, const QString& password, const QString& workgroup)
{
    username_edit->setText(user.isEmpty() ? QString::fromLatin1(PREFERENCES::kDefaultCamUser) : user);
    pass_edit->setText(password.isEmpty() ? QString::fromLatin1(PREFERENCES::kDefaultCamPass) : password);
    workgroup_edit->setText(
        workgroup.isEmpty() ? QString::fromLatin1(PREFERENCES::kDefaultCamWorkgroup) : workgroup);
}

// Returns the fields unchanged, without the fallback of setCredentials: a field the user has
// emptied comes back empty. The password is the real text even while the field shows it masked.
void UserPreferences::getCredentials(QString& user, QString& password, QString& workgroup) const
{
    user = username_edit->text();
    password = pass_edit->text();
    workgroup = workgroup_edit->text();
}

// 0 is daily, 1 weekly and 2 monthly, following the order of the entries.
int UserPreferences::getCheckInterval() const { return cb_check_interval->currentIndex(); }
bool UserPreferences::getAutoCheck() const { return automatic_group->isChecked(); }

// Qt passes a null current when the list loses its current entry; the previous one is then used,
// so the page and heading stay as they were. With neither there is nothing to show, and the call
// only logs.
void UserPreferences::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    QListWidgetItem* item = current ? current : previous;
    if (!item) {
        KX_LOG_DEBUG() << "void UserPreferences::changePage(QListWidgetItem*, QListWidgetItem*)"
                       << "No current, no previous?";
        return;
    }
    // The row number doubles as the page index, which relies on entries and pages being added in
    // the same order.
    optionStack->setCurrentIndex(setting_list->row(item));
    page_label->setText(QStringLiteral("<h2>") + item->text() + QStringLiteral("</h2>"));
}

// Changes only how the field is drawn. Its text stays the same, so getCredentials is not affected.
void UserPreferences::showPassword()
{
    pass_edit->setEchoMode(show_checkbox->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

// Keeps the back-off at no more than half the buffers plus one: 40 and 41 buffers both give 21, as
// the division drops the remainder, and 80 give 41. Raising the count only lifts the maximum and
// leaves the chosen back-off alone. The limit cannot fall below the minimum of 5, since the buffer
// count starts at 40.
void UserPreferences::updateBackoff(int num_net_buffers)
{
    const int limit = num_net_buffers / 2 + 1;
    if (backoff_buffers_spin->value() > limit)
        backoff_buffers_spin->setValue(limit);
    backoff_buffers_spin->setMaximum(limit);
}

void UserPreferences::browsePutty()
{
    // A cancelled file dialog returns an empty string, which take_putty_choice turns down, so the
    // old path stays in the field.
    take_putty_choice(QFileDialog::getOpenFileName(this, tr("PuTTY Path"), putty_path->text(), tr("Files (*)")));
}

// Accepts only a path that names an existing file; a folder, a missing file or an empty choice
// leaves the field untouched and returns false. It is separate from browsePutty, so the check
// works without opening a file dialog.
bool UserPreferences::take_putty_choice(const QString& chosen)
{
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return false;
    putty_path->setText(QDir::toNativeSeparators(chosen));
    return true;
}

void UserPreferences::accept()
{
    QDialog::accept();
}

// The answer is the dialog's result code: Yes ends it as accepted, while No ends it as rejected,
// as does closing the window. The dialog itself restarts nothing and leaves that to its caller.
RestartConfirmDlg::RestartConfirmDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RestartConfirmDlg"));
    setWindowTitle(tr("Restart Selvane?"));
    resize(260, 109);
    auto* label = new QLabel(tr("Restart Selvane to apply UI changes?"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // The button box sorts buttons by role, so Yes raises accepted and No raises rejected without
    // a connection for each button.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(buttons);
}

#include "moc_UserPreferences.cpp"
