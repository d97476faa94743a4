#include "serverprobe.h"

#include "connection.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QtEndian>

#include <cerrno>
#include <climits>
#include <memory>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The Firebird wire protocol's first request, in XDR: every number a
// big-endian 32-bit word, every string its length and its bytes padded to
// a whole word.
constexpr quint32 OpConnect = 1;
constexpr quint32 OpAttach = 19;
constexpr quint32 ConnectVersion3 = 3;
constexpr quint32 ArchGeneric = 1;
constexpr quint32 ProtocolVersion13 = 0x8000 | 13;
constexpr quint32 PtypeRpc = 2;
constexpr quint32 PtypeLazySend = 5;

void AddWord(QByteArray &packet, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    packet.append(reinterpret_cast<const char *>(&big), sizeof big);
}

void AddString(QByteArray &packet, const QByteArray &value)
{
    AddWord(packet, quint32(value.size()));
    packet.append(value);
    packet.append((4 - value.size() % 4) % 4, '\0');
}

// Which database the conversation is about and the protocol offered, as
// the client library starts it. The user identification stays empty: the
// server answers before anyone logs in.
QByteArray ConnectRequest(const QByteArray &database)
{
    QByteArray packet;
    for (const quint32 word : {OpConnect, OpAttach, ConnectVersion3, ArchGeneric})
        AddWord(packet, word);
    AddString(packet, database);
    AddWord(packet, 1); // protocols offered
    AddString(packet, QByteArray());
    for (const quint32 word : {ProtocolVersion13, ArchGeneric, PtypeRpc, PtypeLazySend, quint32(1)})
        AddWord(packet, word);
    return packet;
}

class Socket
{
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

enum class Wait { Ready, TimedOut, Failed };

Wait WaitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        // -1 (no deadline) waits for ever, as poll() understands it.
        const int timeout = int(qMin<qint64>(deadline.remainingTime(), INT_MAX));
        const int ready = ::poll(&entry, 1, timeout);
        if (ready > 0)
            return Wait::Ready;
        if (ready == 0)
            return Wait::TimedOut;
        if (errno != EINTR)
            return Wait::Failed;
    }
}

TServerAnswer Ask(const addrinfo &address, const QByteArray &request, const QDeadlineTimer &deadline)
{
    const Socket socket(::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                 address.ai_protocol));
    const int fd = socket.Fd();
    if (fd < 0)
        return TServerAnswer::Unreachable;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
        if (errno != EINPROGRESS && errno != EINTR)
            return TServerAnswer::Unreachable;
        const Wait connected = WaitFor(fd, POLLOUT, deadline);
        if (connected == Wait::TimedOut)
            return TServerAnswer::Silent;
        int error = 0;
        socklen_t length = sizeof error;
        if (connected == Wait::Failed || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return TServerAnswer::Unreachable;
    }
    if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size())
        return TServerAnswer::Unreachable;
    const Wait answered = WaitFor(fd, POLLIN, deadline);
    if (answered == Wait::TimedOut)
        return TServerAnswer::Silent;
    // A reply, the server hanging up, an error: the server is not silent,
    // and the driver finds out the rest. Hang up in order: what arrived is
    // read first, or closing would reset the connection under the server.
    ::shutdown(fd, SHUT_WR);
    char reply[256];
    while (::recv(fd, reply, sizeof reply, 0) > 0) {
    }
    return TServerAnswer::Answered;
}

} // namespace

TServerAnswer ProbeServer(const ConnectionParams &params, int timeoutSeconds)
{
    const QDeadlineTimer deadline = timeoutSeconds > 0 ? QDeadlineTimer(qint64(timeoutSeconds) * 1000)
                                                       : QDeadlineTimer(QDeadlineTimer::Forever);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(params.Server.toUtf8().constData(), QByteArray::number(params.Port).constData(), &hints, &found)
        != 0)
        return TServerAnswer::Unreachable;
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
    // The same path the driver sends, in the same encoding.
    const QByteArray request = ConnectRequest(params.Database.toLocal8Bit());
    // Every address the name stands for, in order, as the client library
    // tries them (a name may stand for an IPv6 address the server does not
    // listen on).
    for (const addrinfo *address = found; address; address = address->ai_next) {
        const TServerAnswer answer = Ask(*address, request, deadline);
        if (answer != TServerAnswer::Unreachable)
            return answer;
        if (deadline.hasExpired())
            return TServerAnswer::Silent;
    }
    return TServerAnswer::Unreachable;
}
