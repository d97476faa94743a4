/*
 * Turns SIGTERM and SIGINT into event-loop work. The signals are blocked with pthread_sigmask and
 * then read from a signalfd watched by a QSocketNotifier. EndProgram drains the descriptor,
 * records the request, closes the control panel or the start-up windows, and exits the loop.
 * EndOnSignals needs the application object to exist and acts only on its first call.
 */
#include "endsignals.h"

#include "application.h"
#include "untMenu.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t EndSignals()
{
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    return held;
}

int signalFd = -1;
bool endRequested = false;

void EndProgram()
{
    signalfd_siginfo info;
    // Reads until the non-blocking descriptor is empty, so several queued signals cause a single
    // end and the notifier does not fire again for them.
    while (::read(signalFd, &info, sizeof info) == ssize_t(sizeof info)) {
    }
    endRequested = true;
    // frmMenu being set means the control panel exists and can run its own ending.
    if (frmMenu)
        frmMenu->EndProgram();
    else
        // Still starting: a message box of start-up is open.
        QApplication::closeAllWindows();
    // A window that refuses to close does not keep the program running.
    QCoreApplication::exit(0);
}

} // namespace

void HoldEndSignals()
{
    const sigset_t held = EndSignals();
    ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

void EndOnSignals()
{
    // A second call leaves the first descriptor and notifier in place.
    if (signalFd >= 0)
        return;
    // signalfd only sees signals that are blocked, so blocking them here also covers a caller that
    // skipped HoldEndSignals.
    HoldEndSignals();
    const sigset_t held = EndSignals();
    signalFd = ::signalfd(-1, &held, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signalFd < 0)
        return;
    // Parented to qApp, so the notifier lives as long as the application.
    auto *notifier = new QSocketNotifier(signalFd, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] { Guard(EndProgram); });
}

bool EndRequested() { return endRequested; }

void ReleaseEndSignals()
{
    const sigset_t held = EndSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}
