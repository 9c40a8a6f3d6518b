#include "Core/Background/MicMuteNotifier.h"
#include "Platform/AudioInput.h"
#include "Platform/Clock.h"
#include "Platform/Notifications.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"

#include "support/PrivateSoundServer.h"
#include "support/SimulatedPlatformFixture.h"
#include "support/TempSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The desktop half of the audio input against a sound server of the test's own, driven with
// pactl as a user would mute the microphone. This binary links that half instead of the
// simulated one.

namespace Recorded = Platform::Notifications::Simulation;
using Reading = Platform::AudioInput::Reading;

namespace {

const QString kSource = QString::fromLatin1(PrivateSoundServer::kSource);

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
        ASSERT_TRUE(setMuted(false));
        ASSERT_TRUE(s_server->pactl({QStringLiteral("set-source-volume"), kSource, QStringLiteral("65536")}));
    }

    static bool setMuted(bool muted)
    {
        return s_server->pactl({QStringLiteral("set-source-mute"), kSource, muted ? QStringLiteral("1") : QStringLiteral("0")});
    }

    static PrivateSoundServer* s_server;
};

PrivateSoundServer* SoundServerMicrophone::s_server = nullptr;

// A socket that listens and never reads: connecting succeeds, nothing ever answers.
struct SilentSocket {
    explicit SilentSocket(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        qstrncpy(address.sun_path, bytes.constData(), sizeof address.sun_path);
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        listening = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                    && ::listen(fd, 4) == 0;
    }
    ~SilentSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
    bool listening = false;
};

} // namespace

TEST_F(SoundServerMicrophone, TheReadersFollowTheDefaultSourcesMuteSwitch)
{
    const Platform::AudioInput audio;
    const SystemStatusReaders readers;
    for (bool muted : {true, false, true, false}) {
        SCOPED_TRACE(muted ? "muted" : "unmuted");
        ASSERT_TRUE(setMuted(muted));
        EXPECT_EQ(MicMuteNotifier::currentMicMuteState(audio), muted);
        EXPECT_EQ(readers.micMuted(), muted);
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

    ASSERT_TRUE(setMuted(true));
    clock.advance(1);
    ASSERT_TRUE(setMuted(false));
    clock.advance(1);
    clock.advance(1);

    QStringList bodies;
    for (const auto& delivered : Recorded::delivered(center))
        bodies << delivered.request.content.body;
    EXPECT_EQ(bodies, (QStringList{"Microphone muted", "Microphone unmuted"}));
}

TEST(SoundServerMissing, NoServerOrOneThatNeverAnswersIsUnknown)
{
    QTemporaryDir dir;
    // Accepts connections (the kernel does, for a listening socket) but never answers.
    const SilentSocket silent(dir.filePath(QStringLiteral("silent")));
    ASSERT_TRUE(silent.listening);

    // The client library reads its configuration at every connection and its cookie once
    // connected: private ones, so the user's are neither read nor made.
    QFile configuration(dir.filePath(QStringLiteral("client.conf")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.close();
    qputenv("PULSE_CLIENTCONFIG", configuration.fileName().toLocal8Bit());
    qputenv("PULSE_COOKIE", dir.filePath(QStringLiteral("cookie")).toLocal8Bit());
    const QByteArray saved = qgetenv("PULSE_SERVER");
    for (const QString& server : {QStringLiteral("unix:") + dir.filePath(QStringLiteral("nothing-here")),
                                  QStringLiteral("unix:") + dir.filePath(QStringLiteral("silent"))}) {
        SCOPED_TRACE(server.toStdString());
        qputenv("PULSE_SERVER", server.toLocal8Bit());
        EXPECT_EQ(Platform::AudioInput().defaultInput(), std::nullopt);
        EXPECT_EQ(SystemStatusReaders().micMuted(), std::nullopt);
    }
    qputenv("PULSE_SERVER", saved);
}
