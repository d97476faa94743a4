#include "application.h"

#include "dialogs.h"
#include "errors.h"

namespace {
int unguardedErrors = 0;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pravik20Tavo"));
}

int TApplication::UnguardedErrors() { return unguardedErrors; }

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++unguardedErrors;
        qCritical("An error reached the application object unguarded (event type %d)", int(event->type()));
        HandleException(std::current_exception());
        // The handler ran and failed: the event is not handed on to anyone
        // else (a parent widget must not act on it a second time).
        return true;
    }
}

void HandleException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        MessageError(e.Message());
    } catch (const std::exception &e) {
        MessageError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        MessageError(QStringLiteral("Erro desconhecido."));
    }
}
