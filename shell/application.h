#pragma once

#include <QApplication>
#include <concepts>
#include <exception>
#include <utility>

// The program's title: the caption of its plain message boxes. Window
// titles are their captions alone; the toolkit would append an application
// display name to every one of them, so the program sets none.
inline constexpr char ApplicationTitle[] = "Pravik 2.0";

// The application object. Its notify() is the last resort for an error
// that a handler let through to the toolkit: such an error is shown in an
// error box like any other (the silent abort is dropped) and counted, but
// by then it has crossed the toolkit's own frames, which is a fault of the
// handler: every handler runs inside Guard below.
class TApplication : public QApplication
{
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // How many errors reached notify() since the program started; tests
    // fail when it is not 0.
    static int UnguardedErrors();
};

// The default error handler: shows the text of the error in an error box
// with OK, ignores EAbort. Call it with the exception being handled.
void HandleException(std::exception_ptr error);

// Runs a handler of ours and hands whatever it raises to the default error
// handler. Qt does not let exceptions pass through its own frames, so every
// slot, event override and timer callback we write runs inside this: the
// error is shown where it happened, with the same text, and the silent abort
// stays silent.
template <class Handler>
void Guard(Handler &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

// A guarded slot for connect(): Guarded(this, &TfrmX::btnFecharClick) or
// Guarded([this] { ... }). The slot may take fewer arguments than the signal.
template <class Object, class... Args>
auto Guarded(Object *object, void (Object::*method)(Args...))
{
    return [object, method](Args... args) { Guard([&] { (object->*method)(args...); }); };
}

// The call is constrained, so connect() finds how many of the signal's
// arguments the handler takes.
template <class Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)]<class... Args>(Args &&...args) mutable
        requires std::invocable<Handler &, Args...>
    {
        Guard([&] { handler(std::forward<Args>(args)...); });
    };
}
