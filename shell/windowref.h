#pragma once

#include <QPointer>
#include <QWidget>

// Every window class has one global reference. A window is created when its
// reference is empty, shown modally, frees itself when it closes, and its
// reference empties itself when it is destroyed (QPointer), so each opening
// starts with a fresh window.
template <class Window>
Window *CreateWindowIfEmpty(QPointer<Window> &reference, QWidget *parent = nullptr)
{
    if (!reference) {
        reference = new Window(parent);
        reference->setAttribute(Qt::WA_DeleteOnClose);
    }
    return reference;
}

template <class Window>
void ShowModalWindow(QPointer<Window> &reference, QWidget *parent = nullptr)
{
    CreateWindowIfEmpty(reference, parent)->exec();
}
