#pragma once

// The gallery's main window: every reusable widget in its states, side by side.

#include <QTimer>
#include <QWidget>

class QGroupBox;

class GalleryWindow : public QWidget {
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget* parent = nullptr);

private:
    QGroupBox* progressBars();
    QGroupBox* countDowns();
    QGroupBox* textEditor();
    QGroupBox* switches();
    QGroupBox* addressEditors();
    QGroupBox* spanSliders();
    QGroupBox* playbackSliders();
    QGroupBox* smallWidgets();
    QGroupBox* curveEditor();
    QGroupBox* thermometers();

    // Stands in for a camera window's time-trigger timer.
    QTimer timeTriggerTimer;
};
