#pragma once

#include <QApplication>
#include <exception>
#include <type_traits>
#include <utility>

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

template <class Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto &&...args) mutable {
        Guard([&] {
            if constexpr (std::is_invocable_v<Handler &, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}
