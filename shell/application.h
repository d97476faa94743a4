#pragma once

#include <QApplication>
#include <exception>

// The application object. Every error that an event handler lets through
// ends here and is shown in an error box; the silent abort is dropped.
class TApplication : public QApplication
{
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The default error handler: shows the text of the error in an error box
// with OK, ignores EAbort. Call it with the exception being handled.
void HandleException(std::exception_ptr error);
