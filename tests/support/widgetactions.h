#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>

// Clicks the middle of a widget with the left button.
inline void ClickCentre(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Runs `action` with the next modal window as soon as it is up; schedule it
// before the click that opens the window, since exec() does not return
// until the window closes.
template <class Action>
void WhenModal(Action action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}
