#pragma once

// "Event Marker Control": which frames of a capture count as events. The caller hands its state in
// (set_event_enable, set_graph_display, set_logic_and, set_selections), runs exec() and on 1 reads
// the state back. The lines shown follow the generation of the parent window (ReviewGeneration):
// the older generation has seven named I/O lines, the newer the record start, three channels and
// the video trigger. GUI thread only.

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;

class eventFilterDlg : public QDialog {
    Q_OBJECT

public:
    explicit eventFilterDlg(QWidget* parent = nullptr);
    ~eventFilterDlg() override;

    void set_event_enable(bool on);
    void set_graph_display(bool on);
    void set_logic_and(bool on);
    // Eight codes or more in line order; a shorter list leaves the controls as they are.
    void set_selections(const QList<int>& codes);

    bool get_event_enable() const { return eventEnable; }
    bool get_graph_display() const { return graphDisplay; }
    bool get_logic_and() const { return logicAnd; }
    const QList<int>& get_selections() const { return selections; }

    bool is_vardo() const;

    // The line columns by prefix ("rs", "ti", "to", "si", "so", "ai", "ao"), for tests.
    QComboBox* select(const char* prefix) const;

public slots:
    void accept() override;

private:
    struct Column {
        const char* prefix;
        QFrame* frame = nullptr;
        QComboBox* select = nullptr;
        QLabel* label = nullptr;
    };

    void build_form();
    void set_io_labels();
    Column* column(const char* prefix);
    const Column* column(const char* prefix) const;

    bool vardo = true;
    bool eventEnable = false;
    bool graphDisplay = false;
    bool logicAnd = true;
    QList<int> selections;

    QCheckBox* event_enable = nullptr;
    QCheckBox* graph_display = nullptr;
    QRadioButton* and_rb = nullptr;
    QRadioButton* or_rb = nullptr;
    Column columns[7] = {{"rs"}, {"ti"}, {"to"}, {"si"}, {"so"}, {"ai"}, {"ao"}};
};
