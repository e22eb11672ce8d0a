/*
 * Edits the event-marker settings as a copy. The set methods fill both the stored values and the
 * controls, the user changes just the controls, and accept() copies them back into the stored
 * values that the getters return; a cancelled dialog therefore still returns what the caller
 * passed in. The parent's generation is asked once, in the constructor, and decides which columns
 * are shown, how they are labelled and which entry of the code list the last column uses.
 */
#include "eventFilterDlg.h"

#include "IoChannelNames.h"

#include "Logger.h"
#include "ReviewGeneration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The older generation's label of each column.
const char* vardoLabel(const char* prefix)
{
    // The texts are only marked for translation here and pass through tr() in build_form(). The
    // line break puts the signal name above its pin.
    static const std::pair<const char*, const char*> labels[] = {
        {"rs", QT_TRANSLATE_NOOP("eventFilterDlg", "Rec\nStart")},
        {"ti", QT_TRANSLATE_NOOP("eventFilterDlg", "T-I\nP7")},
        {"to", QT_TRANSLATE_NOOP("eventFilterDlg", "T-O\nP4")},
        {"si", QT_TRANSLATE_NOOP("eventFilterDlg", "S-I\nP8")},
        {"so", QT_TRANSLATE_NOOP("eventFilterDlg", "S-O\nP3")},
        {"ai", QT_TRANSLATE_NOOP("eventFilterDlg", "A-I\nP6")},
        {"ao", QT_TRANSLATE_NOOP("eventFilterDlg", "A-O\nP5")},
    };
    for (const auto& [p, text] : labels)
        if (std::strcmp(p, prefix) == 0)
            return text;
    // An unknown prefix gives an empty label rather than null, so the result can go straight to
    // tr().
    return "";
}

} // namespace

// build_form() makes all seven columns with the older generation's labels; a newer window then
// hides two of them and relabels the rest apart from "rs". The hidden combo boxes still exist, so
// set_selections() and accept() can go through the same prefixes in both generations.
eventFilterDlg::eventFilterDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    vardo = is_vardo();
    build_form();
    if (!vardo) {
        for (const char* hidden : {"so", "ai"}) {
            Column* c = column(hidden);
            c->frame->hide();
            c->select->setCurrentIndex(0);
        }
        column("ao")->label->setText(QStringLiteral("VT"));
        set_io_labels();
    }
}

eventFilterDlg::~eventFilterDlg() = default;

void eventFilterDlg::build_form()
{
    setObjectName(QStringLiteral("eventFilterDlg"));
    setWindowTitle(tr("Event Marker Control"));
    resize(289, 168);
    auto* verticalLayout_10 = new QVBoxLayout(this);
    verticalLayout_10->setObjectName(QStringLiteral("verticalLayout_10"));

    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto* verticalLayout_7 = new QVBoxLayout();
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));
    event_enable = new QCheckBox(tr("Event Markers Enable"), this);
    event_enable->setObjectName(QStringLiteral("event_enable"));
    graph_display = new QCheckBox(tr("I/O Graph Display"), this);
    graph_display->setObjectName(QStringLiteral("graph_display"));
    verticalLayout_7->addWidget(event_enable);
    verticalLayout_7->addWidget(graph_display);
    horizontalLayout_2->addLayout(verticalLayout_7);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* logicOps = new QGroupBox(tr("Logical Operation"), this);
    logicOps->setObjectName(QStringLiteral("logicOps"));
    auto* horizontalLayout = new QHBoxLayout(logicOps);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    and_rb = new QRadioButton(tr("And"), logicOps);
    and_rb->setObjectName(QStringLiteral("and_rb"));
    and_rb->setChecked(true);
    or_rb = new QRadioButton(tr("Or"), logicOps);
    or_rb->setObjectName(QStringLiteral("or_rb"));
    horizontalLayout->addWidget(and_rb);
    horizontalLayout->addWidget(or_rb);
    horizontalLayout_2->addWidget(logicOps);
    verticalLayout_10->addLayout(horizontalLayout_2);

    auto* horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(1);
    // The position in this list is the code that set_selections() takes and accept() returns: "X"
    // is 0, "0" is 1, the down arrow 2, "1" is 3, the up arrow 4, "C" is 5 and "G" is 6.
    // Reordering the items would change the meaning of codes the caller holds.
    const QStringList items = {QStringLiteral("X"), QStringLiteral("0"), QString::fromUtf8("\u2193"),
                               QStringLiteral("1"), QString::fromUtf8("\u2191"), QStringLiteral("C"),
                               QStringLiteral("G")};
    for (Column& c : columns) {
        const QString prefix = QString::fromLatin1(c.prefix);
        c.frame = new QFrame(this);
        c.frame->setObjectName(prefix + QStringLiteral("_frame"));
        auto* layout = new QVBoxLayout(c.frame);
        layout->setObjectName(prefix + QStringLiteral("_layout"));
        c.select = new QComboBox(c.frame);
        c.select->setObjectName(prefix + QStringLiteral("_select"));
        c.select->addItems(items);
        c.select->setMaxVisibleItems(10);
        c.select->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        c.label = new QLabel(tr(vardoLabel(c.prefix)), c.frame);
        c.label->setObjectName(prefix + QStringLiteral("_label"));
        c.label->setAlignment(Qt::AlignCenter);
        layout->addWidget(c.select);
        layout->addWidget(c.label);
        horizontalLayout_3->addWidget(c.frame);
    }
    verticalLayout_10->addLayout(horizontalLayout_3);
    verticalLayout_10->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setCenterButtons(true);
    verticalLayout_10->addWidget(buttonBox);
    // Connected to this class's accept(), which stores the controls before the dialog closes.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &eventFilterDlg::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void eventFilterDlg::set_io_labels()
{
    // Each channel with the function the recording controls give it ("T-I", a line break, "Ch0"),
    // or its name alone.
    const char* const prefixes[] = {"si", "to", "ti"};
    // The channel number is the index into prefixes: channel 0 is the "si" column, 1 is "to" and 2
    // is "ti". The columns stand in the order ti, to, si, so the channels read 2, 1, 0 from left
    // to right.
    for (int channel = 0; channel < 3; ++channel) {
        const QString name = tr("Ch%1").arg(channel);
        const QString function = REVIEW_IO::function_label(0, channel);
        column(prefixes[channel])->label->setText(function.isEmpty() ? name : function + QLatin1Char('\n') + name);
    }
}

// Finds a column by the text of its prefix and gives null for an unknown one. The callers in this
// class that use the result unchecked pass prefixes from the fixed set in columns.
eventFilterDlg::Column* eventFilterDlg::column(const char* prefix)
{
    for (Column& c : columns)
        if (std::strcmp(c.prefix, prefix) == 0)
            return &c;
    return nullptr;
}

const eventFilterDlg::Column* eventFilterDlg::column(const char* prefix) const
{
    for (const Column& c : columns)
        if (std::strcmp(c.prefix, prefix) == 0)
            return &c;
    return nullptr;
}

QComboBox* eventFilterDlg::select(const char* prefix) const
{
    const Column* c = column(prefix);
    return c ? c->select : nullptr;
}

bool eventFilterDlg::is_vardo() const
{
    // A cross-cast: the parent is known as a QWidget and is asked whether it also implements
    // ReviewGeneration. Without a parent the cast gives null as well, and the answer is the older
    // generation.
    if (const auto* source = dynamic_cast<const ReviewGeneration*>(parentWidget()))
        return source->review_is_vardo();
    KX_LOG_DEBUG() << "bool eventFilterDlg::is_vardo()" << "Unknown parent object!";
    return true;
}

void eventFilterDlg::set_event_enable(bool on)
{
    eventEnable = on;
    event_enable->setChecked(on);
}

void eventFilterDlg::set_graph_display(bool on)
{
    graphDisplay = on;
    graph_display->setChecked(on);
}

void eventFilterDlg::set_logic_and(bool on)
{
    // Checking one radio button unchecks the other, as both share a group box and Qt makes such
    // siblings exclusive; so the button to check is chosen instead of unchecking one.
    logicAnd = on;
    (on ? and_rb : or_rb)->setChecked(true);
}

// The list runs against the order on screen: index 0 is "ao", then "ai", "so", "si", "to", "ti",
// and 6 is "rs". Index 7 is the "ao" column of a newer window, where the two hidden columns are
// held at 0.
void eventFilterDlg::set_selections(const QList<int>& codes)
{
    if (codes.size() < 8)
        return;
    // Stored as given, including extra entries and codes out of range; until accept() the getter
    // returns this list and not what the boxes show.
    selections = codes;
    // A code without an item falls back to 0: with seven items, both -1 and 7 select "X".
    auto set = [](QComboBox* box, int code) { box->setCurrentIndex(code >= 0 && code < box->count() ? code : 0); };
    set(column("rs")->select, codes[6]);
    set(column("ti")->select, codes[5]);
    set(column("to")->select, codes[4]);
    set(column("si")->select, codes[3]);
    if (vardo) {
        set(column("so")->select, codes[2]);
        set(column("ai")->select, codes[1]);
        set(column("ao")->select, codes[0]);
    } else {
        set(column("ao")->select, codes[7]);
        set(column("so")->select, 0);
        set(column("ai")->select, 0);
    }
}

void eventFilterDlg::accept()
{
    eventEnable = event_enable->isChecked();
    graphDisplay = graph_display->isChecked();
    logicAnd = and_rb->isChecked();
    // Rebuilt from the boxes in the index order set_selections() reads, always with eight entries.
    // In an older window with "rs" on the up arrow and the rest on "X" the list is 0, 0, 0, 0, 0,
    // 0, 4, 0.
    selections.clear();
    for (const char* prefix : {"ao", "ai", "so", "si", "to", "ti", "rs"})
        selections.append(column(prefix)->select->currentIndex());
    // A newer window's "ao" choice goes to index 7, the entry read back for that generation; an
    // older window puts 0 there.
    selections.append(vardo ? 0 : column("ao")->select->currentIndex());
    // Comes last because it closes the dialog and ends exec(), after which the caller reads the
    // getters.
    QDialog::accept();
}

#include "moc_eventFilterDlg.cpp"
