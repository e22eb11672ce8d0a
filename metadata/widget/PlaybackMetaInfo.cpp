/*
 * Shows a capture's metadata text and the line of one frame, and sends the metadata operations on
 * to a model it owns. Calls run in both directions: the widget's virtual operations run the
 * model's base implementations, and whatever virtual operation those use in turn comes back
 * through Bridge to the widget. An override in a subclass is therefore honoured even deep inside
 * the model. The widget's side must name the base class in each of these calls, or the two would
 * call each other without end.
 */
#include "PlaybackMetaInfo.h"

#include "CameraGeneration.h"
#include "ui_PlaybackMetaInfo.h"

#include <QEvent>
#include <QTextCursor>

// The model's virtual operations lead back to the widget's, so that a widget that overrides them
// (the long-record variant) is also asked when the model's own operations use them.
class PlaybackMetaInfo::Bridge final : public METADATA::PlaybackMetadata {
public:
    // Only the reference is stored, since the bridge is made while the widget's own members are
    // still being initialised; nothing may be called through it here.
    explicit Bridge(PlaybackMetaInfo& owner) : widget(owner) {}

    uint32_t getStartFrame() override { return widget.getStartFrame(); }
    uint32_t getEndFrame() override { return widget.getEndFrame(); }
    uint32_t getTriggerFrame() override { return widget.getTriggerFrame(); }
    uint32_t getFrameCount() override { return widget.getFrameCount(); }
    uint8_t* getRawEventFlags(int length, bool bigEndian) override { return widget.getRawEventFlags(length, bigEndian); }
    QByteArray* getRawPFMD(uint32_t frame, bool bigEndian) override { return widget.getRawPFMD(frame, bigEndian); }
    uint32_t getPfmdTime(uint32_t frame, uint32_t& usec, int length) override
    {
        return widget.getPfmdTime(frame, usec, length);
    }
    bool getPfmdTimeStr(uint32_t frame, QString& text, int length) override
    {
        return widget.getPfmdTimeStr(frame, text, length);
    }
    uint32_t findFrame(uint32_t sec, uint32_t usec, int length) override { return widget.findFrame(sec, usec, length); }
    // Loading a text through the model reference that metadata() hands out also lands in the
    // widget, so the view is refreshed along with the model.
    void setMetadataFile(const QString& path) override { widget.setMetadataFile(path); }

private:
    PlaybackMetaInfo& widget;
};

using Base = METADATA::PlaybackMetadata;

PlaybackMetaInfo::PlaybackMetaInfo(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PlaybackMetaInfo>()), model(std::make_unique<Bridge>(*this))
{
    // Creates the view and the line edit that setMetadataFile and showFrameMetadata write to, so
    // it must run before either.
    ui->setupUi(this);
    // While no metadata text is loaded, a camera window that owns this object tells the generation.
    model->setParentGeneration([this]() -> std::optional<bool> {
        // The parent is looked up at each call, so a new parent or a changed answer takes effect
        // at once. With no parent, or one that is not a CameraGeneration, the cast gives null and
        // the question stays open.
        if (const auto* camera = dynamic_cast<const METADATA::CameraGeneration*>(parentWidget()))
            return camera->is_vardo();
        return std::nullopt;
    });
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
PlaybackMetaInfo::~PlaybackMetaInfo() = default;

// The Base:: prefix turns off virtual dispatch. A plain model->getStartFrame() would enter Bridge,
// return here and recurse until the stack runs out; the same holds for the other forwarders.
uint32_t PlaybackMetaInfo::getStartFrame() { return model->Base::getStartFrame(); }
uint32_t PlaybackMetaInfo::getEndFrame() { return model->Base::getEndFrame(); }
uint32_t PlaybackMetaInfo::getTriggerFrame() { return model->Base::getTriggerFrame(); }
uint32_t PlaybackMetaInfo::getFrameCount() { return model->Base::getFrameCount(); }

uint8_t* PlaybackMetaInfo::getRawEventFlags(int length, bool bigEndian)
{
    return model->Base::getRawEventFlags(length, bigEndian);
}

QByteArray* PlaybackMetaInfo::getRawPFMD(uint32_t frame, bool bigEndian)
{
    return model->Base::getRawPFMD(frame, bigEndian);
}

uint32_t PlaybackMetaInfo::getPfmdTime(uint32_t frame, uint32_t& usec, int length)
{
    return model->Base::getPfmdTime(frame, usec, length);
}

bool PlaybackMetaInfo::getPfmdTimeStr(uint32_t frame, QString& text, int length)
{
    return model->Base::getPfmdTimeStr(frame, text, length);
}

uint32_t PlaybackMetaInfo::findFrame(uint32_t sec, uint32_t usec, int length)
{
    return model->Base::findFrame(sec, usec, length);
}

void PlaybackMetaInfo::setMetadataFile(const QString& path)
{
    model->Base::setMetadataFile(path);
    // Cleared before the check, so a missing file or one without groups does not leave the
    // previous capture's text on show.
    ui->eb_meta_file->clear();
    // The same bytes that were parsed, shown as stored.
    if (model->hasGroups()) {
        ui->eb_meta_file->insertPlainText(QString::fromUtf8(model->metadataText()));
        // Inserting leaves the cursor after the last character; moving it back shows the text from
        // its top.
        ui->eb_meta_file->moveCursor(QTextCursor::Start);
    }
}

void PlaybackMetaInfo::showFrameMetadata(int frame)
{
    ui->eb_meta_frame->setText(model->frameMetadataLine(frame));
    // setText puts the cursor at the end, which would scroll a long line to its tail and hide its
    // beginning.
    ui->eb_meta_frame->setCursorPosition(0);
}

void PlaybackMetaInfo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

#include "moc_PlaybackMetaInfo.cpp"
