/*
 * Lets the operator choose a time zone and either a time server or a manual date and time, and
 * converts between the wall time shown and UTC seconds. Form builds the widgets; the other methods
 * read their state straight from those widgets, so there is no second copy to keep in step.
 * Choosing a zone runs update_fields, which overwrites the date and time fields, so set_time_zone
 * has to come before set_camera_time. On OK, accept lets input_problem check the texts and the
 * time, and stores the server list only if nothing is wrong.
 */
#include "TimeDateDLG.h"

#include "CameraAsker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVBoxLayout>

// Holds plain pointers: the widgets belong to the dialog through Qt's parent tree, and deleting
// the Form deletes none of them.
struct TimeDateDLG::Form {
    QGroupBox* groupBox = nullptr;
    QLabel* timeZoneLabel = nullptr;
    QComboBox* timeZoneComboBox = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* countryLabel = nullptr;
    QCheckBox* hasDaylightTimeCheckBox = nullptr;
    QCheckBox* isDaylightTimeCheckBox = nullptr;
    QCheckBox* hasTransitionsCheckBox = nullptr;
    QLabel* nextTransitionLabel = nullptr;
    QLabel* utcOffsetLabel = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QCheckBox* ntpServerEnable = nullptr;
    QFrame* ntpServerGroup = nullptr;
    QLabel* ntpServerLabel = nullptr;
    QComboBox* ntpServerComboBox = nullptr;
    QFrame* time_and_date = nullptr;
    QLabel* currentTimeLabel = nullptr;
    QDateEdit* dateEdit = nullptr;
    QTimeEdit* timeEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Creates the widget without a parent; it gets one when the layout holding it is attached to a
    // widget. A widget left out of the layouts would stay a separate window and leak.
    template <typename W, typename... A>
    static W* named(const char* name, A&&... args)
    {
        auto* widget = new W(std::forward<A>(args)...);
        widget->setObjectName(QLatin1StringView(name));
        return widget;
    }

    void setup(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("TimeDateDLG"));
        dialog->resize(471, 323);
        dialog->setWindowTitle(TimeDateDLG::tr("Time And Date"));
        auto* layout = new QVBoxLayout(dialog);

        groupBox = named<QGroupBox>("groupBox", TimeDateDLG::tr("Time Zone Settings"));
        auto* zone_layout = new QVBoxLayout(groupBox);
        auto* zone_row = new QHBoxLayout;
        timeZoneLabel = named<QLabel>("timeZoneLabel", TimeDateDLG::tr("Time Zone:"));
        timeZoneComboBox = named<QComboBox>("timeZoneComboBox");
        timeZoneComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        zone_row->addWidget(timeZoneLabel);
        zone_row->addWidget(timeZoneComboBox);
        zone_layout->addLayout(zone_row);
        // Sample text, replaced by update_fields as soon as a valid zone is selected.
        descriptionLabel = named<QLabel>("descriptionLabel", QStringLiteral("<b>Description:</b> America/New_York"));
        countryLabel = named<QLabel>("countryLabel", QStringLiteral("<b>Country:</b> United States"));
        zone_layout->addWidget(descriptionLabel);
        zone_layout->addWidget(countryLabel);
        auto* checks = new QHBoxLayout;
        hasDaylightTimeCheckBox = named<QCheckBox>("hasDaylightTimeCheckBox", TimeDateDLG::tr("Has daylight time?"));
        isDaylightTimeCheckBox = named<QCheckBox>("isDaylightTimeCheckBox", TimeDateDLG::tr("Is daylight time?"));
        hasTransitionsCheckBox = named<QCheckBox>("hasTransitionsCheckBox", TimeDateDLG::tr("Has transitions?"));
        for (QCheckBox* box : { hasDaylightTimeCheckBox, isDaylightTimeCheckBox, hasTransitionsCheckBox }) {
            box->setChecked(true);
            // facts about the zone, not choices
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Without focus the keyboard cannot toggle them either. They are not disabled, so they
            // are still drawn in their normal colours while update_fields sets their state.
            box->setFocusPolicy(Qt::NoFocus);
            checks->addWidget(box);
        }
        zone_layout->addLayout(checks);
        nextTransitionLabel = named<QLabel>("nextTransitionLabel", QStringLiteral("<b>Next transition:</b> none"));
        utcOffsetLabel = named<QLabel>("utcOffsetLabel", QStringLiteral("<b>UTC Offset:</b> UTC-400"));
        zone_layout->addWidget(nextTransitionLabel);
        zone_layout->addWidget(utcOffsetLabel);
        layout->addWidget(groupBox);

        groupBox_2 = named<QGroupBox>("groupBox_2", TimeDateDLG::tr("NTP Server"));
        auto* ntp_layout = new QHBoxLayout(groupBox_2);
        ntpServerEnable = named<QCheckBox>("ntpServerEnable", TimeDateDLG::tr("Enable NTP"));
        ntpServerGroup = named<QFrame>("ntpServerGroup");
        auto* server_row = new QHBoxLayout(ntpServerGroup);
        server_row->setContentsMargins(0, 0, 0, 0);
        ntpServerLabel = named<QLabel>("ntpServerLabel", TimeDateDLG::tr("Server URL:"));
        ntpServerComboBox = named<QComboBox>("ntpServerComboBox");
        // A server outside the list can be typed in; get_ntp_server therefore reads the current
        // text, not a list index.
        ntpServerComboBox->setEditable(true);
        ntpServerComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        ntpServerComboBox->addItems({ QStringLiteral("time.nist.gov"), QStringLiteral("north-america.pool.ntp.org"),
            QStringLiteral("europe.pool.ntp.org"), QStringLiteral("asia.pool.ntp.org"),
            QStringLiteral("oceania.pool.ntp.org"), QStringLiteral("south-america.pool.ntp.org"),
            QStringLiteral("africa.pool.ntp.org") });
        server_row->addWidget(ntpServerLabel);
        server_row->addWidget(ntpServerComboBox);
        ntp_layout->addWidget(ntpServerEnable);
        ntp_layout->addWidget(ntpServerGroup, 1);
        layout->addWidget(groupBox_2);

        time_and_date = named<QFrame>("time_and_date");
        auto* time_row = new QHBoxLayout(time_and_date);
        currentTimeLabel = named<QLabel>("currentTimeLabel", TimeDateDLG::tr("Current Time:"));
        dateEdit = named<QDateEdit>("dateEdit");
        dateEdit->setCalendarPopup(true);
        timeEdit = named<QTimeEdit>("timeEdit");
        // Stepping up from the last value of a section goes on at its first, such as from 59 to
        // 00.
        timeEdit->setWrapping(true);
        timeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        time_row->addWidget(currentTimeLabel);
        time_row->addWidget(dateEdit, 1);
        time_row->addWidget(timeEdit, 1);
        layout->addWidget(time_and_date);

        buttonBox = named<QDialogButtonBox>("buttonBox", QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
            Qt::Horizontal);
        layout->addWidget(buttonBox);
    }
};

namespace {

const char* const kNtpGroup = "NTPServers";
const char* const kNtpKey = "serverList";

} // namespace

TimeDateDLG::TimeDateDLG(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Form>())
{
    ui->setup(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &TimeDateDLG::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &TimeDateDLG::reject);

    // The built-in servers stay in the list only while the settings hold none; a stored list
    // replaces them completely.
    QSettings settings;
    settings.beginGroup(QLatin1StringView(kNtpGroup));
    const QStringList servers = settings.value(QLatin1StringView(kNtpKey)).toStringList();
    settings.endGroup();
    if (!servers.isEmpty()) {
        ui->ntpServerComboBox->clear();
        ui->ntpServerComboBox->addItems(servers);
    }

    ui->timeZoneComboBox->clear();
    const QByteArray system_zone = QTimeZone::systemTimeZoneId();
    // Ids such as "UTC" and "UTC+03:00" are left out, so the list holds the remaining, mostly
    // regional, ids.
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        if (!id.startsWith("UTC"))
            ui->timeZoneComboBox->addItem(QString::fromUtf8(id));
    // A system zone that is not in the list gives index -1 and no selection; the other methods
    // then see an empty id and treat the zone as invalid.
    ui->timeZoneComboBox->setCurrentIndex(
        ui->timeZoneComboBox->findText(QString::fromUtf8(system_zone), Qt::MatchExactly | Qt::MatchCaseSensitive));

    // Connected after the list is filled, so that filling it does not run update_fields; the call
    // at the end of the constructor does it once.
    connect(ui->timeZoneComboBox, &QComboBox::currentIndexChanged, this, &TimeDateDLG::update_fields);
    // clicked is emitted for the operator's action but not for setChecked, which is why
    // set_ntp_server switches the enabled states itself.
    connect(ui->ntpServerEnable, &QCheckBox::clicked, this, &TimeDateDLG::ntp_enable);
    update_fields();
}

// Defined here because unique_ptr needs the complete Form to delete it, and the header only
// declares that type.
TimeDateDLG::~TimeDateDLG() = default;

// Shows the facts of the selected zone and puts this computer's current time, as wall time there,
// into the date and time fields. A time entered before a zone change is lost by this. Without a
// valid zone the fields are left as they are.
void TimeDateDLG::update_fields()
{
    const QTimeZone zone(ui->timeZoneComboBox->currentText().toUtf8());
    if (!zone.isValid())
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ui->descriptionLabel->setText(tr("<b>Description:</b> ") + QString::fromUtf8(zone.id()));
    ui->countryLabel->setText(tr("<b>Country:</b> ") + QLocale::territoryToString(zone.territory()));
    ui->hasDaylightTimeCheckBox->setChecked(zone.hasDaylightTime());
    ui->isDaylightTimeCheckBox->setChecked(zone.isDaylightTime(now));
    ui->hasTransitionsCheckBox->setChecked(zone.hasTransitions());
    const QDateTime wall = now.toTimeZone(zone);
    ui->dateEdit->setDate(wall.date());
    ui->timeEdit->setTime(wall.time());
    ui->utcOffsetLabel->setText(tr("<b>UTC Offset:</b> ") + zone.displayName(now, QTimeZone::OffsetName, QLocale()));
    // A default OffsetData has an invalid time, so a zone without transitions and a zone with no
    // further transition both end in the "none" branch.
    const QTimeZone::OffsetData next = zone.hasTransitions() ? zone.nextTransition(now) : QTimeZone::OffsetData();
    if (!next.atUtc.isValid()) {
        ui->nextTransitionLabel->setEnabled(false);
        ui->nextTransitionLabel->setText(tr("<b>Next transition:</b> none"));
    } else {
        ui->nextTransitionLabel->setEnabled(true);
        // The moment of the change is shown in UTC, not in the zone's wall time.
        ui->nextTransitionLabel->setText(tr("<b>Next transition:</b> %1").arg(next.atUtc.toString(Qt::TextDate)));
    }
}

// The server and the manual time exclude each other: one group is enabled exactly when the other
// is not.
void TimeDateDLG::ntp_enable()
{
    const bool on = ui->ntpServerEnable->isChecked();
    ui->ntpServerGroup->setEnabled(on);
    ui->time_and_date->setEnabled(!on);
}

void TimeDateDLG::set_time_zone(const QString& zone)
{
    if (zone.isEmpty())
        return;
    const int index = ui->timeZoneComboBox->findText(zone, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    ui->timeZoneComboBox->setCurrentIndex(index);
    // Needed when the zone was already selected: the index then does not change and no signal runs
    // update_fields. After a real change it merely runs a second time.
    update_fields();
}

void TimeDateDLG::set_ntp_server(const QString& server)
{
    if (server.isEmpty()) {
        // Enabled states and check mark are set together here, giving the same result as a click
        // handled by ntp_enable.
        ui->ntpServerGroup->setEnabled(false);
        ui->ntpServerEnable->setChecked(false);
        ui->time_and_date->setEnabled(true);
        return;
    }
    ui->ntpServerGroup->setEnabled(true);
    ui->ntpServerEnable->setChecked(true);
    ui->time_and_date->setEnabled(false);
    int index = ui->ntpServerComboBox->findText(server, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        // The camera's own server joins the list and is therefore stored with it when the dialog
        // is accepted.
        ui->ntpServerComboBox->addItem(server);
        index = ui->ntpServerComboBox->count() - 1;
    }
    ui->ntpServerComboBox->setCurrentIndex(index);
}

// For example, 1700000000 is 22:13:20 UTC on 14 November 2023 and shows as 17:13:20 in
// America/New_York. Without a valid zone the UTC time itself is shown.
void TimeDateDLG::set_camera_time(uint32_t utc)
{
    const QTimeZone zone(ui->timeZoneComboBox->currentText().toUtf8());
    QDateTime when = QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc());
    if (zone.isValid())
        when = when.toTimeZone(zone);
    ui->dateEdit->setDate(when.date());
    ui->timeEdit->setTime(when.time());
}

QString TimeDateDLG::get_ntp_server() const
{
    return ui->ntpServerEnable->isChecked() ? ui->ntpServerComboBox->currentText() : QString();
}

uint32_t TimeDateDLG::get_utc() const
{
    const QTimeZone zone(ui->timeZoneComboBox->currentText().toUtf8());
    if (!zone.isValid())
        return 0;
    // Kept separately, so that the result can be compared with what was entered. In
    // America/New_York, 02:30 on 10 March 2024 does not exist, as clocks go from 02:00 to 03:00,
    // and gives 0. A wall time that occurs twice in autumn passes, and QDateTime picks one of the
    // two moments.
    const QDate date = ui->dateEdit->date();
    const QTime time = ui->timeEdit->time();
    const QDateTime when(date, time, zone);
    // A wall time the zone skips is no time there: taken as invalid, or moved by the library to
    // another wall time, depending on its version.
    if (!when.isValid() || when.date() != date || when.time() != time)
        return 0;
    const qint64 seconds = when.toSecsSinceEpoch();
    // 0 is the failure value, so the very first second of 1970 is refused too. The upper limit is
    // the largest 32-bit value, reached on 7 February 2106.
    if (seconds <= 0 || seconds > qint64(UINT32_MAX))
        return 0;
    return static_cast<uint32_t>(seconds);
}

QString TimeDateDLG::current_zone_name() const
{
    return ui->timeZoneComboBox->currentText();
}

QString TimeDateDLG::zone_offset_name() const
{
    const QTimeZone zone(ui->timeZoneComboBox->currentText().toUtf8());
    if (!zone.isValid())
        return {};
    // Taken for this computer's present moment, not for the date in the fields: America/New_York
    // gives "UTC-05:00" in winter even if a summer date is entered.
    return zone.displayName(QDateTime::currentDateTimeUtc(), QTimeZone::OffsetName, QLocale());
}

QString TimeDateDLG::input_problem() const
{
    const QString server = get_ntp_server();
    // Counted in UTF-8 bytes, since one character can take several. Exactly 63 bytes still pass
    // and 64 are refused.
    if (server.toUtf8().size() > max_text_bytes)
        return tr("The time server name is %1 bytes long in UTF-8; the camera keeps at most %2 bytes.")
            .arg(server.toUtf8().size())
            .arg(max_text_bytes);
    // Zone id and offset are measured as one text joined by a semicolon:
    // "America/New_York;UTC-04:00" takes 16 + 1 + 9 = 26 bytes.
    const QString zone = current_zone_name() + QLatin1Char(';') + zone_offset_name();
    if (zone.toUtf8().size() > max_text_bytes)
        return tr("The time zone text \"%1\" is %2 bytes long in UTF-8; the camera keeps at most %3 bytes.")
            .arg(zone)
            .arg(zone.toUtf8().size())
            .arg(max_text_bytes);
    // The fields matter only while no server is set, so an impossible time does not block OK with
    // NTP on.
    if (server.isEmpty() && get_utc() == 0)
        return tr("%1 %2 is not a time in the time zone %3 (a daylight-saving change skips it, or no zone is "
                  "selected). Please enter a valid date and time.")
            .arg(QLocale().toString(ui->dateEdit->date(), QLocale::ShortFormat),
                QLocale().toString(ui->timeEdit->time(), QStringLiteral("HH:mm:ss")), current_zone_name());
    return {};
}

// Overrides the virtual QDialog::accept, so closing with OK cannot bypass the check. On a problem
// the dialog stays open with the input unchanged.
void TimeDateDLG::accept()
{
    const QString problem = input_problem();
    if (!problem.isEmpty()) {
        CameraAsker::current().tell(this, QMessageBox::Warning, windowTitle(), problem);
        return;
    }
    // The whole list is written back in its present order, and the constructor offers it the next
    // time.
    QStringList servers;
    for (int i = 0; i < ui->ntpServerComboBox->count(); ++i)
        servers << ui->ntpServerComboBox->itemText(i);
    QSettings settings;
    settings.beginGroup(QLatin1StringView(kNtpGroup));
    settings.setValue(QLatin1StringView(kNtpKey), servers);
    settings.endGroup();
    QDialog::accept();
}

#include "moc_TimeDateDLG.cpp"
