// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/simulationpool.h"

#include "common/calccore/systemerrortext.h"

#include <QDataStream>
#include <QIODevice>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <thread>

namespace lampowe {

namespace {

// ngspice keeps a few kilobytes of every analysis; a worker is replaced before that adds up.
constexpr int DesignsPerWorker = 50;
// A worker sends this byte when it takes a design up: one that ends before it has not
// started the design, which then goes to another worker.
constexpr char Started = 'S';
// How often a design goes back to the queue because its worker ended before taking it up.
constexpr int MaxTries = 3;
// A fork that failed is tried again after this.
constexpr std::chrono::milliseconds ForkPause(100);
// With no worker alive, the forks that fail for this long fail the design at the front.
constexpr std::chrono::seconds NoWorkerLimit(10);
// The descriptor a worker's socket takes: the first after the standard streams.
constexpr int WorkerSocket = 3;
// How often the workers' CPU time is read while they work, and so the longest wait in take()
// before the run's own work while waiting.
constexpr std::chrono::milliseconds CpuCheck(200);

// A process's CPU time in s; NaN once it cannot be read: the process has ended and been
// reaped, by the kernel itself where this process ignores SIGCHLD.
double CpuSeconds(clockid_t clock)
{
    timespec now{};
    if (::clock_gettime(clock, &now) != 0)
        return std::numeric_limits<double>::quiet_NaN();
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Whether a read of `socket` would not wait: there is data, or its other end has closed.
bool Readable(int socket)
{
    pollfd polled{socket, POLLIN, 0};
    while (::poll(&polled, 1, 0) < 0)
        if (errno != EINTR)
            return true; // the read that follows says what is wrong
    return polled.revents != 0;
}

bool SendAll(int socket, const char *data, qsizetype left)
{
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

bool SendFrame(int socket, const QByteArray &payload)
{
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream << payload;
    return SendAll(socket, frame.constData(), frame.size());
}

// One frame from `buffer`, as SendFrame wrote it: false while it is incomplete.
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

// The worker's side of the fork, before anything else runs in it.
void BecomeWorker(pid_t parent, int socket)
{
    // Killed when the parent ends, by a signal (SIGKILL too) or otherwise; a parent that
    // ended before this took effect is seen as a new parent.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
        ::_exit(0);
    // The program's own handling of the signals that end a run is its, not the worker's.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
            std::signal(signal, SIG_DFL);
    }
    // Nothing of the program's but the socket: not its plot, batch or other workers' files.
    if (socket != WorkerSocket && ::dup2(socket, WorkerSocket) != WorkerSocket)
        ::_exit(0);
    ::close_range(WorkerSocket + 1, ~0U, 0);
    // Whatever ngspice or anything else prints never reaches the user from here.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
}

[[noreturn]] void WorkerMain(const SimulationPool::Work &work, const SimulationPool::Spent &spent)
{
    QByteArray request;
    while (ReadFrame(WorkerSocket, request)) {
        if (!SendAll(WorkerSocket, &Started, 1))
            break;
        const QByteArray reply = work(request);
        if (!SendFrame(WorkerSocket, reply))
            break;
        if (spent && spent())
            break;
    }
    ::_exit(0);
}

} // namespace

SimulationPool::SimulationPool(int workers, Work work, Spent spent, int secondsPerDesign)
    : m_work(std::move(work)),
      m_spent(std::move(spent)),
      m_seconds(std::max(1, secondsPerDesign)),
      m_parent(::getpid()),
      m_workers(size_t(std::max(1, workers)))
{
}

SimulationPool::~SimulationPool()
{
    // A run that ends early (a failed write) ends at once: no design is waited for.
    for (Worker &worker : m_workers)
        reap(worker, true);
}

bool SimulationPool::anyAlive() const
{
    return std::any_of(m_workers.begin(), m_workers.end(),
                       [](const Worker &w) { return w.pid > 0; });
}

int SimulationPool::start()
{
    Worker &first = m_workers.front();
    for (int attempt = 0; first.pid < 0; ++attempt) {
        if (spawn(first))
            break;
        if ((m_forkError != EAGAIN && m_forkError != ENOMEM) || attempt >= 10)
            return m_forkError;
        std::this_thread::sleep_for(ForkPause);
    }
    return 0;
}

bool SimulationPool::spawn(Worker &worker)
{
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        m_forkError = errno;
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        m_forkError = errno;
        ::close(sockets[0]);
        ::close(sockets[1]);
        return false;
    }
    if (pid == 0) {
        if (m_start)
            m_start();
        BecomeWorker(m_parent, sockets[1]);
        WorkerMain(m_work, m_spent);
    }
    ::close(sockets[1]);
    if (::clock_getcpuclockid(pid, &worker.cpuClock) != 0) {
        // Without its CPU time no limit could hold it: no worker rather than one unbounded.
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
        ::close(sockets[0]);
        m_forkError = ESRCH;
        return false;
    }
    worker.pid = pid;
    worker.socket = sockets[0];
    worker.job = Job();
    worker.started = false;
    worker.done = 0;
    worker.received.clear();
    return true;
}

int SimulationPool::reap(Worker &worker, bool kill)
{
    int status = 0;
    if (worker.socket >= 0)
        ::close(worker.socket);
    worker.socket = -1;
    if (worker.pid > 0) {
        if (kill)
            ::kill(worker.pid, SIGKILL);
        // A worker whose socket has closed is ending: a moment for its status, which tells a
        // design that ran out of time, and then it is ended.
        for (int wait = 0; !kill && wait < 1000; ++wait) {
            const pid_t got = ::waitpid(worker.pid, &status, WNOHANG);
            if (got == worker.pid || (got < 0 && errno != EINTR)) {
                worker.pid = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(worker.pid, SIGKILL);
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) { }
    }
    worker.pid = -1;
    return status;
}

void SimulationPool::ended(Worker &worker)
{
    Job job = std::move(worker.job);
    worker.job = Job();
    const bool started = worker.started;
    worker.started = false;
    reap(worker, false);
    if (job.id < 0)
        return;
    if (!started && ++job.tries < MaxTries) {
        m_queue.push_front(std::move(job));
        return;
    }
    fail(job.id, QStringLiteral("proces symulacji zakończył się przed wynikiem"));
}

void SimulationPool::fail(qint64 job, const QString &why)
{
    m_finished.emplace_back(job, Reply{QByteArray(), why});
}

void SimulationPool::submit(qint64 id, QByteArray request)
{
    m_queue.push_back(Job{id, std::move(request), 0});
    ++m_outstanding;
    dispatch();
}

void SimulationPool::dispatch()
{
    const Clock::time_point now = Clock::now();
    for (Worker &worker : m_workers) {
        if (m_queue.empty())
            break;
        if (worker.job.id >= 0)
            continue;
        // Renewed only once its successor is there: a system without room for one more
        // process keeps the old worker.
        if (worker.pid > 0 && worker.done >= DesignsPerWorker && now >= m_nextFork) {
            Worker successor;
            if (spawn(successor)) {
                reap(worker, true);
                worker = std::move(successor);
            } else {
                m_nextFork = now + ForkPause;
            }
        }
        if (worker.pid < 0) {
            if (now < m_nextFork || !spawn(worker)) {
                if (now >= m_nextFork)
                    m_nextFork = now + ForkPause;
                continue;
            }
        }
        worker.job = std::move(m_queue.front());
        m_queue.pop_front();
        worker.started = false;
        worker.cpuAtStart = CpuSeconds(worker.cpuClock);
        worker.cpuSeen = worker.cpuAtStart;
        worker.progressAt = now;
        // A worker whose clock is gone ended while idle: the design goes to another.
        if (std::isnan(worker.cpuAtStart) || !SendFrame(worker.socket, worker.job.request))
            ended(worker);
    }
    if (anyAlive() || m_queue.empty()) {
        m_noWorkerSince = {};
        return;
    }
    // No worker at all: the front design fails once none could be forked for a while.
    if (m_noWorkerSince == Clock::time_point{})
        m_noWorkerSince = now;
    else if (now - m_noWorkerSince >= NoWorkerLimit) {
        // And every one after it, until a fork succeeds again.
        fail(m_queue.front().id,
             QStringLiteral("nie można uruchomić procesu symulacji: %1")
                 .arg(calc::SystemErrorText(m_forkError)));
        m_queue.pop_front();
    }
}

void SimulationPool::receive(Worker &worker)
{
    char chunk[4096];
    const ssize_t got = ::read(worker.socket, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR)
        return;
    if (got <= 0) {
        ended(worker);
        return;
    }
    worker.received.append(chunk, qsizetype(got));
    if (!worker.started && !worker.received.isEmpty()) {
        if (worker.received.front() != Started) {
            ended(worker);
            return;
        }
        worker.started = true;
        worker.received.remove(0, 1);
    }
    QByteArray reply;
    if (!worker.started || !TakeFrame(worker.received, reply))
        return;
    m_finished.emplace_back(worker.job.id, Reply{std::move(reply), QString()});
    worker.job = Job();
    worker.started = false;
    ++worker.done;
}

void SimulationPool::waitForReplies()
{
    std::vector<pollfd> polled;
    std::vector<size_t> polledWorkers; // their places in m_workers
    const Clock::time_point now = Clock::now();
    Clock::time_point wake = now + CpuCheck;
    for (size_t w = 0; w < m_workers.size(); ++w) {
        const Worker &worker = m_workers[w];
        if (worker.job.id < 0)
            continue;
        polled.push_back({worker.socket, POLLIN, 0});
        polledWorkers.push_back(w);
    }
    // Designs wait for a worker that could not be forked yet.
    if (!m_queue.empty())
        wake = std::min(wake, std::max(m_nextFork, now + std::chrono::milliseconds(1)));
    if (polled.empty() && m_queue.empty())
        throw std::logic_error("SimulationPool lost track of its designs");
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
    if (::poll(polled.data(), polled.size(), int(std::max<qint64>(0, timeout))) < 0) {
        if (errno == EINTR)
            return;
        throw std::runtime_error("poll() failed");
    }
    for (size_t i = 0; i < polled.size(); ++i)
        if (polled[i].revents != 0)
            receive(m_workers[polledWorkers[i]]);
    checkLimits();
}

void SimulationPool::checkLimits()
{
    const Clock::time_point now = Clock::now();
    for (Worker &worker : m_workers) {
        if (worker.job.id < 0)
            continue;
        const double cpu = CpuSeconds(worker.cpuClock);
        if (std::isnan(cpu)) {
            // Its process is gone, whatever still holds its socket: the worker has ended, and
            // is never taken for one idle for the limit, nor for one under it. What it wrote
            // before is read to its end first, after which receive() ends it.
            if (!Readable(worker.socket))
                ended(worker);
            continue;
        }
        QString why;
        if (cpu - worker.cpuAtStart > m_seconds) {
            why = QStringLiteral("symulacja zajęła więcej niż %1 s czasu procesora").arg(m_seconds);
        } else if (cpu > worker.cpuSeen) {
            worker.cpuSeen = cpu;
            worker.progressAt = now;
        } else if (now - worker.progressAt >= std::chrono::seconds(m_seconds)) {
            why = QStringLiteral("proces symulacji nie pracował przez %1 s").arg(m_seconds);
        }
        if (why.isEmpty())
            continue;
        const qint64 id = worker.job.id;
        worker.job = Job();
        reap(worker, true);
        fail(id, why);
    }
}

std::pair<qint64, SimulationPool::Reply> SimulationPool::take()
{
    if (m_outstanding <= 0)
        throw std::logic_error("SimulationPool::take() with nothing submitted");
    while (m_finished.empty()) {
        dispatch();
        if (!m_finished.empty())
            break;
        waitForReplies();
        if (m_finished.empty() && m_waiting)
            m_waiting();
    }
    // cppcheck-suppress containerOutOfBounds ; the loop above ends only when it holds one
    auto finished = std::move(m_finished.front());
    m_finished.pop_front();
    --m_outstanding;
    dispatch();
    return finished;
}

} // namespace lampowe
