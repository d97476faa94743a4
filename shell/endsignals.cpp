#include "endsignals.h"

#include "application.h"
#include "untMenu.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may do almost nothing: it writes a byte to this pair,
// and the event loop, watching the other end, does the work.
int signalPair[2] = {-1, -1};

void OnEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPair[1], &byte, 1);
    errno = saved;
}

bool endRequested = false;

void EndProgram()
{
    char buffer[16];
    while (::read(signalPair[0], buffer, sizeof buffer) > 0) {
    }
    endRequested = true;
    if (frmMenu)
        frmMenu->EndProgram();
    else
        // Still starting: a message box of start-up is open.
        QApplication::closeAllWindows();
    // A window that refuses to close does not keep the program running.
    QCoreApplication::exit(0);
}

} // namespace

void EndOnSignals()
{
    if (signalPair[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPair) != 0)
        return;
    for (const int fd : signalPair) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    auto *notifier = new QSocketNotifier(signalPair[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] { Guard(EndProgram); });

    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

bool EndRequested() { return endRequested; }
