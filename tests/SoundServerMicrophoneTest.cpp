#include "Core/Background/MicMuteNotifier.h"
#include "Platform/AudioInput.h"
#include "Platform/Clock.h"
#include "Platform/Notifications.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"

#include "support/PrivateSoundServer.h"
#include "support/SimulatedPlatformFixture.h"
#include "support/TempSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The desktop half of the audio input against a sound server of the test's own, driven with
// pactl as a user would mute the microphone. This binary links that half instead of the
// simulated one. The connection hears of changes on the main loop, so a test runs the loop
// until the reading shows what pactl did.

namespace Recorded = Platform::Notifications::Simulation;
using Reading = Platform::AudioInput::Reading;

namespace {

const QString kSource = QString::fromLatin1(PrivateSoundServer::kSource);
const QString kOtherSource = QString::fromLatin1(PrivateSoundServer::kOtherSource);

// Runs the main loop until the condition holds; false if it never does.
bool eventually(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

std::optional<bool> muted(const Platform::AudioInput& audio)
{
    const std::optional<Reading> reading = audio.defaultInput();
    if (!reading || !reading->mute.count(0))
        return std::nullopt;
    return reading->mute.at(0) != 0;
}

// True when a zero timer started now has not fired by the time `read` is done: `read` ran
// nothing of the main loop.
bool runsNothingOfTheMainLoop(const std::function<void()>& read)
{
    QObject scope;
    bool fired = false;
    QTimer::singleShot(0, &scope, [&] { fired = true; });
    read();
    return !fired;
}

class SoundServerMicrophone : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new PrivateSoundServer; }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_server->isRunning()) << s_server->log().toStdString();
        s_server->useInThisProcess();
        ASSERT_TRUE(s_server->pactl({QStringLiteral("set-default-source"), kSource}));
        for (const QString& source : {kSource, kOtherSource}) {
            ASSERT_TRUE(s_server->pactl({QStringLiteral("set-source-mute"), source, QStringLiteral("0")}));
            ASSERT_TRUE(s_server->pactl({QStringLiteral("set-source-volume"), source, QStringLiteral("65536")}));
        }
    }

    static bool setMuted(bool muted, const QString& source = kSource)
    {
        return s_server->pactl({QStringLiteral("set-source-mute"), source, muted ? QStringLiteral("1") : QStringLiteral("0")});
    }

    // The server's indexes of its clients that are ours: one per connection ever made.
    static std::vector<int> ourClients()
    {
        std::vector<int> indexes;
        const std::optional<QByteArray> json =
            s_server->pactlOutput({QStringLiteral("--format=json"), QStringLiteral("list"), QStringLiteral("clients")});
        if (!json)
            return indexes;
        for (const QJsonValue& client : QJsonDocument::fromJson(*json).array()) {
            const QJsonObject object = client.toObject();
            if (object.value(QStringLiteral("properties")).toObject().value(QStringLiteral("application.name")).toString()
                == QStringLiteral("Quillmarsh"))
                indexes.push_back(object.value(QStringLiteral("index")).toInt());
        }
        return indexes;
    }

    static PrivateSoundServer* s_server;
};

PrivateSoundServer* SoundServerMicrophone::s_server = nullptr;

} // namespace

TEST_F(SoundServerMicrophone, TheFirstReadingWaitsForTheConnectionAndNoLaterOneWaits)
{
    const Platform::AudioInput audio;
    // Made just now: the first reading waits for the server's answer instead of saying none.
    EXPECT_EQ(muted(audio), false);

    // A change is on its way; readings answer what is known and leave it to the main loop.
    ASSERT_TRUE(setMuted(true));
    EXPECT_TRUE(runsNothingOfTheMainLoop([&] {
        for (int i = 0; i < 10; ++i)
            audio.defaultInput();
    }));
    EXPECT_TRUE(eventually([&] { return muted(audio) == true; }));
}

TEST_F(SoundServerMicrophone, ChangesOfMuteAndVolumeArriveOverTheOneConnection)
{
    const Platform::AudioInput audio;
    ASSERT_TRUE(audio.defaultInput());
    const std::vector<int> clients = ourClients();
    ASSERT_EQ(clients.size(), 1u);

    const struct {
        const char* what;
        QStringList command;
        Reading expected;
    } changes[] = {
        {"muted", {QStringLiteral("set-source-mute"), kSource, QStringLiteral("1")}, {{{0, 1}}, {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}}}},
        // Element 0 carries the loudest channel.
        {"left silent, right at half",
         {QStringLiteral("set-source-volume"), kSource, QStringLiteral("0"), QStringLiteral("32768")},
         {{{0, 1}}, {{0, 0.5f}, {1, 0.0f}, {2, 0.5f}}}},
        {"unmuted", {QStringLiteral("set-source-mute"), kSource, QStringLiteral("0")}, {{{0, 0}}, {{0, 0.5f}, {1, 0.0f}, {2, 0.5f}}}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(s_server->pactl(change.command));
        EXPECT_TRUE(eventually([&] { return audio.defaultInput() == change.expected; }));
    }
    EXPECT_EQ(ourClients(), clients);
}

TEST_F(SoundServerMicrophone, ANewDefaultSourceIsFollowed)
{
    const Platform::AudioInput audio;
    ASSERT_EQ(muted(audio), false);
    ASSERT_TRUE(setMuted(true, kOtherSource));

    ASSERT_TRUE(s_server->pactl({QStringLiteral("set-default-source"), kOtherSource}));
    EXPECT_TRUE(eventually([&] { return muted(audio) == true; }));
    // And then its own changes, not only those of the first default.
    ASSERT_TRUE(setMuted(false, kOtherSource));
    EXPECT_TRUE(eventually([&] { return muted(audio) == false; }));
    ASSERT_TRUE(setMuted(true, kOtherSource));
    EXPECT_TRUE(eventually([&] { return muted(audio) == true; }));

    ASSERT_TRUE(s_server->pactl({QStringLiteral("set-default-source"), kSource}));
    EXPECT_TRUE(eventually([&] { return muted(audio) == false; }));
}

TEST_F(SoundServerMicrophone, WhileTheServerIsGoneTheStateIsUnknownUntilItIsBack)
{
    const Platform::AudioInput audio;
    ASSERT_EQ(muted(audio), false);

    s_server->stop();
    EXPECT_TRUE(eventually([&] { return !audio.defaultInput(); }));
    EXPECT_TRUE(runsNothingOfTheMainLoop([&] { EXPECT_EQ(audio.defaultInput(), std::nullopt); }));

    ASSERT_TRUE(s_server->start()) << s_server->log().toStdString();
    ASSERT_TRUE(setMuted(true));
    // Found again by the retry, a few seconds after the loss.
    EXPECT_TRUE(eventually([&] { return muted(audio) == true; }, 15000));
}

TEST_F(SoundServerMicrophone, TheReadersFollowTheDefaultSourcesMuteSwitch)
{
    const Platform::AudioInput audio;
    const SystemStatusReaders readers;
    for (bool mute : {true, false, true, false}) {
        SCOPED_TRACE(mute ? "muted" : "unmuted");
        ASSERT_TRUE(setMuted(mute));
        EXPECT_TRUE(eventually([&] { return MicMuteNotifier::currentMicMuteState(audio) == mute; }));
        EXPECT_TRUE(eventually([&] { return readers.micMuted() == mute; }));
    }
}

TEST_F(SoundServerMicrophone, TheMuteFlagOnTheWholeDeviceAndTheVolumeOnEveryChannel)
{
    ASSERT_TRUE(s_server->pactl({QStringLiteral("set-source-volume"), kSource, QStringLiteral("0"),
                                 QStringLiteral("32768")}));
    const std::optional<Reading> reading = Platform::AudioInput().defaultInput();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->mute, (std::map<quint32, quint32>{{0, 0}}));
    EXPECT_EQ(reading->volumeScalar, (std::map<quint32, float>{{0, 0.5f}, {1, 0.0f}, {2, 0.5f}}));

    // Silent but not muted: the mute flag decides.
    ASSERT_TRUE(s_server->pactl({QStringLiteral("set-source-volume"), kSource, QStringLiteral("0")}));
    EXPECT_EQ(SystemStatusReaders().micMuted(), false);
}

TEST_F(SoundServerMicrophone, TheBackgroundNotifierAnnouncesEachChange)
{
    FreshPlatform fresh;
    TempSettings temp;
    Platform::NotificationCenter center;
    Platform::AudioInput audio;
    Platform::Clock clock(Platform::Clock::Mode::manual);
    MicMuteNotifier notifier(temp.settings(), center, audio, clock);
    notifier.start();

    // Each change reaches the connection first, then the next poll.
    ASSERT_TRUE(setMuted(true));
    ASSERT_TRUE(eventually([&] { return muted(audio) == true; }));
    clock.advance(1);
    ASSERT_TRUE(setMuted(false));
    ASSERT_TRUE(eventually([&] { return muted(audio) == false; }));
    clock.advance(1);
    clock.advance(1);

    QStringList bodies;
    for (const auto& delivered : Recorded::delivered(center))
        bodies << delivered.request.content.body;
    EXPECT_EQ(bodies, (QStringList{"Microphone muted", "Microphone unmuted"}));
}

namespace {

// A socket that listens and never reads: connecting succeeds, nothing ever answers.
struct ListeningSocket {
    explicit ListeningSocket(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        qstrncpy(address.sun_path, bytes.constData(), sizeof address.sun_path);
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        listening = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                    && ::listen(fd, 64) == 0;
    }
    ~ListeningSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }

    // Takes every connection waiting and hangs up on it; how many there were.
    int hangUpOnWaiting() const
    {
        int count = 0;
        for (int client; (client = ::accept(fd, nullptr, nullptr)) >= 0; ++count)
            ::close(client);
        return count;
    }

    int fd = -1;
    bool listening = false;
};

// Sound clients of this process pointed at addresses in a folder of the test's own.
class SoundServerMissing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The client library reads its configuration at every connection and its cookie once
        // connected: private ones, so the user's are neither read nor made.
        QFile configuration(m_dir.filePath(QStringLiteral("client.conf")));
        ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
        configuration.close();
        qputenv("PULSE_CLIENTCONFIG", configuration.fileName().toLocal8Bit());
        qputenv("PULSE_COOKIE", m_dir.filePath(QStringLiteral("cookie")).toLocal8Bit());
    }
    void TearDown() override { qputenv("PULSE_SERVER", m_savedServer); }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    static void useServerAt(const QString& path) { qputenv("PULSE_SERVER", ("unix:" + path).toLocal8Bit()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedServer = qgetenv("PULSE_SERVER");
};

} // namespace

TEST_F(SoundServerMissing, NoServerOrOneThatNeverAnswersIsUnknown)
{
    // Accepts connections (the kernel does, for a listening socket) but never answers.
    const ListeningSocket silent(path(QStringLiteral("silent")));
    ASSERT_TRUE(silent.listening);

    for (const QString& server : {path(QStringLiteral("nothing-here")), path(QStringLiteral("silent"))}) {
        SCOPED_TRACE(server.toStdString());
        useServerAt(server);
        const Platform::AudioInput audio;
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(audio.defaultInput(), std::nullopt);
        // The first reading's short deadline, not the client library's own 30 s.
        EXPECT_LT(elapsed.elapsed(), 2000);
        EXPECT_TRUE(runsNothingOfTheMainLoop([&] { EXPECT_EQ(audio.defaultInput(), std::nullopt); }));
        EXPECT_EQ(SystemStatusReaders().micMuted(), std::nullopt);
    }
}

TEST_F(SoundServerMissing, AServerThatHangsUpIsTriedAgainOnATimerNotAtEachReading)
{
    const ListeningSocket socket(path(QStringLiteral("hangs-up")));
    ASSERT_TRUE(socket.listening);
    useServerAt(path(QStringLiteral("hangs-up")));

    const Platform::AudioInput audio;
    EXPECT_EQ(audio.defaultInput(), std::nullopt);
    EXPECT_EQ(socket.hangUpOnWaiting(), 1);

    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(audio.defaultInput(), std::nullopt);
    EXPECT_EQ(socket.hangUpOnWaiting(), 0);

    // The hang-up is noticed on the main loop, and a new connection follows a few seconds on.
    int attempts = 0;
    EXPECT_TRUE(eventually([&] { return (attempts += socket.hangUpOnWaiting()) > 0; }, 15000));
    EXPECT_EQ(attempts, 1);
}
