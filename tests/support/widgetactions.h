#pragma once

#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <source_location>

// Clicks the middle of a widget with the left button.
inline void ClickCentre(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// How long a modal window handled by WhenModal may take to open, be acted on
// and close: 5 s, or PRAVIK_MODAL_DEADLINE_MS milliseconds when that is set
// (slow builds such as the sanitizer one).
std::chrono::milliseconds ModalDeadline();

// Runs `action` with the next modal window as soon as it is up; schedule it
// before the click that opens the window, since exec() does not return
// until the window closes.
// A test never hangs on the window: when a check inside `action` fails and
// leaves it open, it is closed at once; when it is still open at the
// deadline, or none opened by then, the test fails saying so, and the window
// and every modal window above it are closed.
void WhenModal(std::function<void(QWidget *)> action, std::chrono::milliseconds deadline = ModalDeadline(),
               std::source_location where = std::source_location::current());
