/*
 * Asks the user to confirm a camera software update and hands the answer back as the dialog
 * result; no command goes to the camera from here. The constructor has buildForm create the
 * widgets, then connects them and adapts texts and visibility to the camera's generation, so the
 * form must exist before the rest runs. Accepting means "go ahead"; Cancel or the closing camera
 * window rejects. The getters read the widgets and the updater on demand, and cope with a null
 * updater or a form that was never built.
 */
#include "CamUpdateDlg.h"

#include "KxUpdater.h"
#include "Logger.h"
#include "UpdateRules.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

// Virtual, so that deleting an implementation through this interface runs its own destructor too.
CamUpdateTarget::~CamUpdateTarget() = default;

namespace {

// Returns the pointer it was given, with its own type, so a widget or layout can be created, named
// and stored in one expression.
template <typename W> W* cud_named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

} // namespace

CamUpdateDlg::CamUpdateDlg(CamUpdateTarget* camera, const KxUpdater* updater)
    : QDialog(camera ? camera->update_window() : nullptr,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , updater(updater)
{
    // Returning here leaves the widget pointers null, which is why isNetworkUpdate and getMountDir
    // test them first.
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Need CameraMDI as parent!";
        return;
    }
    buildForm();
    connect(pb_update, &QPushButton::clicked, this, &CamUpdateDlg::startUpdate);
    connect(pb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The string-based connect is needed because update_window() returns a plain QWidget, which
    // declares no closing() signal; the name is looked up at run time, so a rename would not fail
    // the build.
    connect(camera->update_window(), SIGNAL(closing()), this, SLOT(reject()));
    lbl_icon->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxInformation));
    if (camera->is_vardo()) {
        // The SD card builder is a Windows program: it is not offered here, the label says where
        // the package lies.
        pb_build->hide();
        const QString folder = updater ? updater->getUpdatePath() : QString();
        lbl_builder->setText(builderText(QDir::toNativeSeparators(folder)));
        // buildForm left this label hidden. It already has the dialog as parent, so show() does
        // not open it as a window of its own.
        lbl_builder->show();
        update_location->hide();
        lbl_confirmation->setText(
            tr("Are you sure you want to update the camera?\n\nPlease make sure the update media is in the SDCARD "
               "slot. Communication will be lost and will need to be reestablished once the update is complete."));
    } else {
        rb_device->setEnabled(false);
        // The group is hidden, so this preset decides that isNetworkUpdate() returns true for this
        // generation.
        rb_network->setChecked(true);
        update_location->hide();
        pb_build->hide();
        lbl_confirmation->setText(tr("Are you sure you want to update the camera?\n\nCommunication will be lost and "
                                     "will need to be reestablished once the update is complete."));
    }
    // Comes after the hiding above, since hidden widgets take no room in the layout; it replaces
    // the initial 324 x 150 size.
    adjustSize();
    update();
}

void CamUpdateDlg::buildForm()
{
    setObjectName(QStringLiteral("CamUpdateDlg"));
    setWindowTitle(tr("Confirm Camera Update"));
    resize(324, 150);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    lbl_icon = cud_named(new QLabel, "lbl_icon");
    lbl_icon->setScaledContents(false);
    lbl_icon->setAlignment(Qt::AlignCenter);
    lbl_confirmation = cud_named(new QLabel(tr("Update confirmation message")), "lbl_confirmation");
    lbl_confirmation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_confirmation->setWordWrap(true);
    auto* first = cud_named(new QHBoxLayout, "horizontalLayout_2");
    first->addWidget(lbl_icon);
    first->addWidget(lbl_confirmation, 1);

    update_location = cud_named(new QGroupBox(tr("Update Location")), "update_location");
    rb_device = cud_named(new QRadioButton(tr("Device")), "rb_device");
    cb_devices = cud_named(new QComboBox, "cb_devices");
    cb_devices->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rb_network = cud_named(new QRadioButton(tr("Update From Network")), "rb_network");
    auto* device_row = cud_named(new QHBoxLayout, "horizontalLayout");
    device_row->addWidget(rb_device);
    device_row->addWidget(cb_devices, 1);
    // Built on the group box, this layout makes both radio buttons its children, and sharing a
    // parent makes them mutually exclusive.
    auto* inside = cud_named(new QVBoxLayout(update_location), "verticalLayout");
    inside->addLayout(device_row);
    inside->addWidget(rb_network);

    lbl_builder = cud_named(new QLabel, "lbl_builder");
    lbl_builder->setWordWrap(true);
    lbl_builder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbl_builder->hide();

    pb_update = cud_named(new QPushButton(tr("Start Update")), "pb_update");
    pb_update->setDefault(false);
    // Push buttons in a QDialog are auto-default unless told otherwise; switching it off keeps the
    // Enter key from starting an update.
    pb_update->setAutoDefault(false);
    pb_build = cud_named(new QPushButton(tr("Build SDCard")), "pb_build");
    pb_cancel = cud_named(new QPushButton(tr("Cancel")), "pb_cancel");
    auto* buttons = cud_named(new QHBoxLayout, "horizontalLayout_3");
    buttons->addStretch();
    buttons->addWidget(pb_update);
    buttons->addWidget(pb_build);
    buttons->addWidget(pb_cancel);

    // Installed on the dialog, this layout gives it ownership of the widgets and nested layouts
    // added below, which were created without a parent.
    auto* column = cud_named(new QVBoxLayout(this), "verticalLayout_2");
    column->addLayout(first);
    column->addWidget(update_location);
    column->addWidget(lbl_builder);
    column->addLayout(buttons);
}

bool CamUpdateDlg::isNetworkUpdate() const
{
    return rb_network && rb_network->isChecked();
}

QString CamUpdateDlg::getMountDir() const
{
    // the device list stays empty: an update always goes over the network
    if (!cb_devices || isNetworkUpdate() || cb_devices->currentIndex() < 0)
        return {};
    return cb_devices->currentData().toString();
}

QString CamUpdateDlg::getUpdateVersion() const
{
    return updater ? updater->getCamQNUpdateVersion().toString() : QString();
}

QString CamUpdateDlg::builderText(const QString& where)
{
    return tr("The SD card builder runs on Windows; the package is in %1.").arg(where);
}

// The result only tells whether the path exists; a null updater or an empty path gives false.
bool CamUpdateDlg::buildSDCard(const KxUpdater* updater)
{
    const QString path = updater ? updater->getUpdateFilePath(UPDATE_RULES::KIND_VARDO) : QString();
    const bool present = !path.isEmpty() && QFileInfo::exists(path);
    // Nothing downloaded is started on this system.
    KX_LOG_INFO() << Q_FUNC_INFO << "The SD card builder is not started here; the package:" << path
                  << (present ? "is present" : "is missing");
    return present;
}

void CamUpdateDlg::startUpdate()
{
    accept();
}

void CamUpdateDlg::doBuildSDCard()
{
    buildSDCard(updater);
    // Ends as rejected whether or not the package was found, so the caller does not take it for a
    // confirmed update.
    reject();
}

#include "moc_CamUpdateDlg.cpp"
