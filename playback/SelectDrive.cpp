// The drive chooser and its form.

#include "SelectDrive.h"

#include "Logger.h"
#include "kxRawDrive.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

// The dialog owns the widgets made here and deletes them. They get their object names before
// connectSlotsByName runs, since it finds the children by name.
void Ui_SelectDrive::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("SelectDrive"));
    dialog->resize(457, 118);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    drive_table = new QTableWidget(dialog);
    drive_table->setObjectName(QStringLiteral("drive_table"));
    drive_table->setColumnCount(3);
    drive_table->setRowCount(1);
    drive_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    drive_table->setAlternatingRowColors(true);
    drive_table->setSelectionMode(QAbstractItemView::SingleSelection);
    drive_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    drive_table->horizontalHeader()->setStretchLastSection(true);
    drive_table->verticalHeader()->setVisible(false);
    verticalLayout->addWidget(drive_table);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    verticalLayout->addWidget(buttonBox);
    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_SelectDrive::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("SelectDrive", "Select Tervik Raw Drive"));
}

namespace {

// A fixed-width text field up to its first zero byte.
QString fieldText(const char* field, std::size_t width)
{
    // The length is bounded by the field's width, so a field filled to its last byte without a
    // zero still ends there.
    return QString::fromUtf8(field, qsizetype(qstrnlen(field, uint(width))));
}

} // namespace

SelectDrive::SelectDrive(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_SelectDrive)
{
    ui->setupUi(this);
    ui->drive_table->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Drive Path")));
    ui->drive_table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Serial Number")));
    ui->drive_table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Camera Name")));
}

SelectDrive::~SelectDrive()
{
    // Frees the struct of pointers only; the widgets go with the dialog as its children.
    delete ui;
}

void SelectDrive::set_drive_list(const QStringList& drives)
{
    constexpr auto kSignature = "void SelectDrive::set_drive_list(const QStringList&)";
    QTableWidget* table = ui->drive_table;
    // The form starts with one row, so three drives grow the table to three, while an empty list
    // leaves the single blank row.
    if (table->rowCount() < drives.size())
        table->setRowCount(int(drives.size()));
    for (int i = 0; i < drives.size(); ++i) {
        const QString& path = drives[i];
        // The path goes in before the drive is opened, so a drive that cannot be opened or read
        // stays in the list and can still be picked; this pass then adds no serial number or
        // camera name.
        table->setItem(i, 0, new QTableWidgetItem(path));
        auto drive = std::make_unique<kxRawDrive>();
        if (!drive->open(path)) {
            KX_LOG_ERROR() << kSignature << "Unable to open:" << path;
            continue;
        }
        pm_metadata_type record {};
        if (!drive->readPmMetadata(&record)) {
            KX_LOG_ERROR() << kSignature << "Unable to read pm_metadata from:" << path;
            drive->close();
            continue;
        }
        // The record is a copy in memory, so the drive can be closed before the fields are used.
        drive->close();
        table->setItem(i, 1, new QTableWidgetItem(fieldText(record.serial_number, sizeof(record.serial_number))));
        table->setItem(i, 2, new QTableWidgetItem(fieldText(record.camera_name, sizeof(record.camera_name))));
    }
    table->resizeRowsToContents();
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // Makes the first row current, so that accepting at once gives the first drive.
    table->setCurrentCell(0, 0);
    fitToTable();
}

void SelectDrive::fitToTable()
{
    // The form's size shows a short path only: the dialog grows until every column and row of the
    // list is seen, within the screen.
    QTableWidget* table = ui->drive_table;
    const int frame = 2 * table->frameWidth();
    const QSize content(table->horizontalHeader()->length() + frame + 2,
        table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + frame + 2);
    // What the dialog needs around the table: margins, spacing and buttons. With hints of 280x250
    // for the dialog and 256x192 for the table this is 24x58, added to the content's size.
    const QSize extra = sizeHint() - table->sizeHint();
    // Taking the larger of this and the current size keeps a short list from shrinking the dialog;
    // only the screen bound below can, to 1728x972 for an available area of 1920x1080.
    QSize wanted = (content + extra).expandedTo(size());
    if (const QScreen* s = screen())
        wanted = wanted.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

void SelectDrive::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QTableWidget* table = ui->drive_table;
    if (table->rowCount() == 0)
        return;
    table->resizeRowsToContents();
    table->resizeColumnsToContents();
    fitToTable();
}

QString SelectDrive::selected_drive() const
{
    // With no current cell the row is -1 and item() returns null, as it does for the blank row of
    // an empty list; both give an empty string.
    const int row = ui->drive_table->currentIndex().row();
    const QTableWidgetItem* item = ui->drive_table->item(row, 0);
    return item ? item->text() : QString();
}

#include "moc_SelectDrive.cpp"
