// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/simulationpool.h"

#include "lampowe/spice/ngspicelibrary.h"

#include <QDataStream>
#include <QIODevice>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace lampowe {

namespace {

// ngspice keeps a few kilobytes of every analysis; a worker is replaced before that adds up.
constexpr int DesignsPerWorker = 50;
// A design takes a second or two; one that ngspice keeps on for a minute ends its worker.
constexpr unsigned SecondsPerDesign = 60;

bool SendAll(int socket, const QByteArray &payload)
{
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream << payload;
    const char *data = frame.constData();
    qsizetype left = frame.size();
    while (left > 0) {
        const ssize_t sent = ::send(socket, data, size_t(left), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        left -= sent;
    }
    return true;
}

// One frame from `buffer`, as SendAll wrote it: false while it is incomplete.
bool TakeFrame(QByteArray &buffer, QByteArray &payload)
{
    if (buffer.size() < 4)
        return false;
    QDataStream in(buffer);
    quint32 length = 0;
    in >> length;
    if (length == 0xffffffffU) {
        payload.clear();
        buffer.remove(0, 4);
        return true;
    }
    if (buffer.size() < 4 + qsizetype(length))
        return false;
    payload = buffer.mid(4, qsizetype(length));
    buffer.remove(0, 4 + qsizetype(length));
    return true;
}

bool ReadFrame(int socket, QByteArray &payload)
{
    QByteArray buffer;
    char chunk[4096];
    while (!TakeFrame(buffer, payload)) {
        const ssize_t got = ::read(socket, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer.append(chunk, qsizetype(got));
    }
    return true;
}

[[noreturn]] void WorkerMain(int socket, const SimulationPool::Work &work)
{
    // Whatever ngspice or anything else prints never reaches the user from here.
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    QByteArray request;
    while (ReadFrame(socket, request)) {
        ::alarm(SecondsPerDesign);
        const QByteArray reply = work(request);
        ::alarm(0);
        if (!SendAll(socket, reply))
            break;
        if (NgspiceLibrary *ngspice = NgspiceLibrary::instance(); !ngspice || ngspice->broken())
            break;
    }
    ::_exit(0);
}

} // namespace

SimulationPool::SimulationPool(int workers, Work work)
    : m_work(std::move(work)), m_workers(size_t(std::max(1, workers)))
{
}

SimulationPool::~SimulationPool()
{
    for (Worker &worker : m_workers)
        retire(worker);
}

bool SimulationPool::spawn(Worker &worker)
{
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(sockets[0]);
        ::close(sockets[1]);
        return false;
    }
    if (pid == 0) {
        ::close(sockets[0]);
        for (const Worker &other : m_workers)
            if (other.socket >= 0)
                ::close(other.socket);
        WorkerMain(sockets[1], m_work);
    }
    ::close(sockets[1]);
    worker.pid = pid;
    worker.socket = sockets[0];
    worker.done = 0;
    worker.received.clear();
    return true;
}

int SimulationPool::retire(Worker &worker)
{
    int status = 0;
    if (worker.socket >= 0)
        ::close(worker.socket); // the worker reads the end and leaves
    worker.socket = -1;
    if (worker.pid > 0) {
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) { }
    }
    worker.pid = -1;
    return status;
}

void SimulationPool::lost(Worker &worker, const QString &why)
{
    const qint64 job = worker.job;
    worker.job = -1;
    const int status = retire(worker);
    if (job < 0)
        return;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        fail(job, QStringLiteral("symulacja trwała dłużej niż %1 s").arg(SecondsPerDesign));
    else
        fail(job, why);
}

void SimulationPool::fail(qint64 job, const QString &why)
{
    m_finished.emplace_back(job, Reply{QByteArray(), why});
}

void SimulationPool::submit(qint64 id, QByteArray request)
{
    m_queue.emplace_back(id, std::move(request));
    ++m_outstanding;
    dispatch();
}

void SimulationPool::dispatch()
{
    for (Worker &worker : m_workers) {
        if (m_queue.empty())
            return;
        if (worker.job >= 0)
            continue;
        if (worker.socket >= 0 && worker.done >= DesignsPerWorker)
            retire(worker);
        if (worker.socket < 0 && !spawn(worker)) {
            fail(m_queue.front().first,
                 QStringLiteral("nie można uruchomić procesu: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno))));
            m_queue.pop_front();
            continue;
        }
        auto [id, request] = std::move(m_queue.front());
        m_queue.pop_front();
        worker.job = id;
        if (!SendAll(worker.socket, request))
            lost(worker, QStringLiteral("proces symulacji nie przyjął projektu"));
    }
}

void SimulationPool::receive(Worker &worker)
{
    char chunk[4096];
    const ssize_t got = ::read(worker.socket, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR)
        return;
    if (got <= 0) {
        lost(worker, QStringLiteral("proces symulacji zakończył się przed wynikiem"));
        return;
    }
    worker.received.append(chunk, qsizetype(got));
    QByteArray reply;
    if (!TakeFrame(worker.received, reply))
        return;
    m_finished.emplace_back(worker.job, Reply{std::move(reply), QString()});
    worker.job = -1;
    ++worker.done;
}

void SimulationPool::waitForReplies()
{
    std::vector<pollfd> polled;
    std::vector<Worker *> busy;
    for (Worker &worker : m_workers) {
        if (worker.job < 0)
            continue;
        polled.push_back({worker.socket, POLLIN, 0});
        busy.push_back(&worker);
    }
    if (polled.empty())
        throw std::logic_error("SimulationPool lost track of its designs");
    if (::poll(polled.data(), polled.size(), -1) < 0) {
        if (errno == EINTR)
            return;
        throw std::runtime_error("poll() failed");
    }
    for (size_t i = 0; i < polled.size(); ++i)
        if (polled[i].revents != 0)
            this->receive(*busy[i]);
}

std::pair<qint64, SimulationPool::Reply> SimulationPool::take()
{
    if (m_outstanding <= 0)
        throw std::logic_error("SimulationPool::take() with nothing submitted");
    while (m_finished.empty()) {
        dispatch();
        if (m_finished.empty())
            waitForReplies();
    }
    // cppcheck-suppress containerOutOfBounds ; the loop above ends only when it holds one
    auto finished = std::move(m_finished.front());
    m_finished.pop_front();
    --m_outstanding;
    dispatch();
    return finished;
}

} // namespace lampowe
