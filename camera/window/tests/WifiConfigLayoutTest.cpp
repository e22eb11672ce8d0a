// The Wi-Fi settings dialog as the camera window runs it, in English and in the longer German and
// Russian texts: no control is drawn over another or cut, the security box included.

#include "CameraAsker.h"
#include "CameraMDI.h"
#include "KX_comm.h"
#include "TranslationCatalogue.h"
#include "WifiConfig.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The program's catalogue of a language, read from its Linguist source.
class CatalogueTranslator final : public QTranslator {
public:
    // Reads and parses the whole catalogue at construction. A failure is not thrown but left in
    // catalogue.error, which the test checks before it installs the translator.
    explicit CatalogueTranslator(const QString& language)
        : catalogue(selvane_test::read_catalogue(
            QStringLiteral(SELVANE_TRANSLATIONS_DIR "/selvane_%1.ts").arg(language)))
    {
    }
    // Qt asks this on installation. The base class has no .qm file loaded and would answer true,
    // and Qt would then send no LanguageChange event.
    bool isEmpty() const override { return catalogue.messages.empty(); }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString english = QString::fromUtf8(source);
        const QString text = catalogue.text(QString::fromLatin1(context), english);
        // A null string tells Qt that this translator has no entry, so it goes on to the next
        // translator or the source text.
        return text == english ? QString() : text;
    }
    selvane_test::Catalogue catalogue;
};

// Maps to dialog coordinates, so that controls with different parents can be compared.
QRect in_dialog(QDialog& dialog, QWidget* widget)
{
    return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
}

// Shows the dialog the window runs and checks its layout instead of waiting for the operator.
// With SELVANE_WIFI_SHOT_DIR set, its picture is saved there as wifi-<language>.png.
class LayoutAsker final : public CameraAsker {
public:
    // Registered for the object's lifetime; the destructor takes the pointer out again so that
    // none is left dangling.
    LayoutAsker() { install(this); }
    ~LayoutAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton fallback) override
    {
        // Answers at once with the default button, so a message box cannot block the test.
        return fallback;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString&) override { }

    int exec(QDialog& dialog) override
    {
        // Counted before the early returns, so a dialog that fails a check still ends the wait in
        // the test.
        ++shown;
        dialog.show();
        // Applies the layout now and lets pending events run; the sizes read below would otherwise
        // be those from before the layout.
        dialog.layout()->activate();
        QCoreApplication::processEvents();
        if (const QString dir = qEnvironmentVariable("SELVANE_WIFI_SHOT_DIR"); !dir.isEmpty())
            dialog.grab().save(QDir(dir).filePath(QStringLiteral("wifi-%1.png").arg(language)));

        auto* security = dialog.findChild<QComboBox*>(QStringLiteral("cb_security"));
        auto* adhoc = dialog.findChild<QAbstractButton*>(QStringLiteral("chk_adhoc"));
        if (!security || !adhoc) {
            ADD_FAILURE() << "no security box or ad hoc choice";
            return QDialog::Rejected;
        }
        // Without this check a translator that is not consulted would leave English texts, and the
        // German and Russian rounds would prove nothing.
        if (language != QLatin1String("en")) {
            EXPECT_NE(adhoc->text(), QStringLiteral("Ad Hoc")) << "the catalogue is in use";
        }
        EXPECT_FALSE(in_dialog(dialog, security).intersects(in_dialog(dialog, adhoc)))
            << "the security box is drawn over the ad hoc choice";

        // Every text and entry control of the dialog (the address editors' own fields are theirs).
        QList<QWidget*> controls;
        // The search is recursive, so fields inside an address editor turn up too; the parent test
        // drops them and keeps the editor as one control.
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)
                || qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget)
                || widget->inherits("IPCtrl");
            if (control && widget->isVisible() && !widget->parentWidget()->inherits("IPCtrl"))
                controls << widget;
        }
        // A fixed count, so that a control that is hidden or lost fails the test instead of
        // leaving the loops with less to check.
        EXPECT_EQ(controls.size(), 19);
        for (QWidget* widget : controls) {
            const std::string name = widget->objectName().toStdString();
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << name << " is narrower than its text";
            EXPECT_TRUE(dialog.rect().contains(in_dialog(dialog, widget))) << name << " leaves the dialog";
            // Ordering by object name takes a pair once and never compares a control with itself.
            for (QWidget* other : controls)
                if (widget->objectName() < other->objectName()) {
                    EXPECT_FALSE(in_dialog(dialog, widget).intersects(in_dialog(dialog, other)))
                        << name << " overlaps " << other->objectName().toStdString();
                }
        }
        return QDialog::Rejected;
    }

    QString language;
    int shown = 0;
};

TEST(WifiConfigLayout, NoControlOverlapsAnotherOrIsCutInEnglishGermanAndRussian)
{
    KX_comm hub(0, 0, 1.0);
    KX_COMM::KX_CAMERA_INFO info {};
    // The first octet sits in the lowest byte: 0x0A is 10, 0x4D is 77, 0x00 is 0 and 0x0B is 11.
    info.ip_addr = 0x0B004D0A; // 10.77.0.11
    // The record starts zeroed, so leaving out the last byte keeps the text terminated.
    std::strncpy(info.model, "Pyrel AX-8", sizeof(info.model) - 1);
    info.offline = 1; // nothing is sent to it
    CameraMDI camera;
    camera.follow_hub(&hub);
    camera.set_camera_record(&info);
    LayoutAsker asker;

    for (const char* language : { "en", "de", "ru" }) {
        SCOPED_TRACE(language);
        asker.language = QString::fromLatin1(language);
        std::unique_ptr<CatalogueTranslator> translator;
        if (asker.language != QLatin1String("en")) {
            translator = std::make_unique<CatalogueTranslator>(asker.language);
            // Leaves the test before a broken catalogue is installed.
            ASSERT_TRUE(translator->catalogue.error.isEmpty()) << translator->catalogue.error.toStdString();
            QCoreApplication::installTranslator(translator.get());
        }
        // the network name has been read: the window runs the dialog
        const int before = asker.shown;
        camera.read_complete(info.ip_addr, WifiConfig::BUFFER_SSID);
        // The count was taken before read_complete, so this holds whether the dialog runs inside
        // that call or later from the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return asker.shown > before; }, 3000)) << "the dialog was not run";
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
    }
}

} // namespace
