#include "Platform/Linux/SystemLogSocket.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A stand-in for the log daemon: a datagram socket bound where the daemon's would be.
class Daemon {
public:
    explicit Daemon(const std::string& path) : m_path(path)
    {
        m_fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        unlink(path.c_str());
        EXPECT_EQ(bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~Daemon()
    {
        close(m_fd);
        unlink(m_path.c_str());
    }
    // The next entry, none when nothing is waiting.
    std::optional<std::string> receive() const
    {
        char buffer[8192];
        const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0)
            return std::nullopt;
        return std::string(buffer, static_cast<size_t>(n));
    }

private:
    std::string m_path;
    int m_fd = -1;
};

class SystemLogSocketTest : public ::testing::Test {
protected:
    std::unique_ptr<Platform::SystemLogSocket> open()
    {
        return std::make_unique<Platform::SystemLogSocket>(path, "app.test", [this] { return now; });
    }

    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/log";
    std::int64_t now = 5000;
    const std::string header = "app.test[" + std::to_string(getpid()) + "]: ";
};

} // namespace

TEST_F(SystemLogSocketTest, EachEntryIsOneDatagramInTheTraditionalFormat)
{
    struct Case {
        int priority;
        std::string line;
        std::string prefix;
    };
    const Case cases[] = {
        {LOG_USER | LOG_DEBUG, "🔍 DEBUG uno", "<15>"},
        {LOG_USER | LOG_INFO, "", "<14>"},
        {LOG_USER | LOG_NOTICE, "100% %s %{public}@", "<13>"},
        {LOG_USER | LOG_ERR, "dos\nlíneas", "<11>"},
        {LOG_LOCAL7 | LOG_DEBUG, "x", "<191>"},
    };
    Daemon daemon(path);
    const auto systemLog = open();
    for (const Case& c : cases) {
        EXPECT_TRUE(systemLog->send(c.priority, c.line));
        EXPECT_EQ(daemon.receive(), c.prefix + header + c.line);
    }
    EXPECT_EQ(daemon.receive(), std::nullopt);
}

TEST_F(SystemLogSocketTest, WithoutADaemonEntriesAreDroppedAndConnectingIsRetriedOncePerInterval)
{
    const auto systemLog = open();
    EXPECT_FALSE(systemLog->send(LOG_INFO, "perdida"));

    Daemon daemon(path);
    now += Platform::SystemLogSocket::retryIntervalMs - 1;
    EXPECT_FALSE(systemLog->send(LOG_INFO, "perdida")) << "tried again before the interval was over";
    EXPECT_EQ(daemon.receive(), std::nullopt);

    now += 1;
    EXPECT_TRUE(systemLog->send(LOG_INFO, "llega"));
    EXPECT_EQ(daemon.receive(), "<6>" + header + "llega");
}

TEST_F(SystemLogSocketTest, ARestartedDaemonIsFoundAgainAtTheNextEntry)
{
    auto daemon = std::make_unique<Daemon>(path);
    const auto systemLog = open();
    ASSERT_TRUE(systemLog->send(LOG_INFO, "antes"));

    daemon.reset();
    daemon = std::make_unique<Daemon>(path); // a new socket at the same place
    EXPECT_FALSE(systemLog->send(LOG_INFO, "perdida"));
    EXPECT_TRUE(systemLog->send(LOG_INFO, "despues")) << "no wait for the retry interval";
    EXPECT_EQ(daemon->receive(), "<6>" + header + "despues");
}

TEST_F(SystemLogSocketTest, AFullQueueDropsEntriesWithoutWaitingAndKeepsTheConnection)
{
    Daemon daemon(path);
    const auto systemLog = open();
    const std::string line(100, 'x');
    int sent = 0;
    while (sent < 100000 && systemLog->send(LOG_INFO, line))
        ++sent;
    ASSERT_LT(sent, 100000) << "the queue never filled";
    EXPECT_FALSE(systemLog->send(LOG_INFO, line));

    int received = 0;
    while (daemon.receive())
        ++received;
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(systemLog->send(LOG_INFO, "sitio otra vez"));
    EXPECT_EQ(daemon.receive(), "<6>" + header + "sitio otra vez");
}
