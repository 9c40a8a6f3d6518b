#include "Utilities/LineOutput.h"

#include "Platform/ProcessSignals.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Two connected ends: lines go in at `writer` and come out at `reader`.
struct Channel {
    int reader = -1;
    int writer = -1;
    ~Channel()
    {
        closeReader();
        if (writer >= 0)
            close(writer);
    }
    void closeReader()
    {
        if (reader >= 0)
            close(reader);
        reader = -1;
    }
    // Everything written so far, without waiting for more.
    std::string drain() const
    {
        const int flags = fcntl(reader, F_GETFL);
        fcntl(reader, F_SETFL, flags | O_NONBLOCK);
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(reader, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        fcntl(reader, F_SETFL, flags);
        return text;
    }
};

struct Kind {
    const char* name;
    std::function<void(Channel&)> open;
};

const Kind kinds[] = {
    {"pipe",
     [](Channel& c) {
         int fds[2];
         ASSERT_EQ(pipe(fds), 0);
         c.reader = fds[0];
         c.writer = fds[1];
     }},
    {"socket",
     [](Channel& c) {
         int fds[2];
         ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
         c.reader = fds[0];
         c.writer = fds[1];
     }},
};

// The program's signal set-up, so a pipe without a reader fails the write as it does there.
class LineOutputTest : public ::testing::Test {
protected:
    Platform::ProcessSignals signals;
};

} // namespace

TEST_F(LineOutputTest, EachLineArrivesWholeWithItsNewline)
{
    for (const Kind& kind : kinds) {
        Channel channel;
        kind.open(channel);
        const LineOutput output(channel.writer);
        EXPECT_TRUE(output.write("uno"));
        EXPECT_TRUE(output.write(""));
        EXPECT_TRUE(output.write("dos\ntres"));
        EXPECT_EQ(channel.drain(), "uno\n\ndos\ntres\n") << kind.name;
    }
}

// A reader that stopped reading: once there is no room the lines are dropped at once, never
// waited on, and those that did go in are whole.
TEST_F(LineOutputTest, LinesFindingNoRoomAreDroppedWithoutWaiting)
{
    const std::string line(200, 'x');
    for (const Kind& kind : kinds) {
        Channel channel;
        kind.open(channel);
        const LineOutput output(channel.writer);
        int written = 0;
        int dropped = 0;
        for (int i = 0; i < 20000 && dropped < 10; ++i)
            output.write(line) ? ++written : ++dropped;
        EXPECT_EQ(dropped, 10) << kind.name << ": the buffer never filled";

        const std::string text = channel.drain();
        ASSERT_FALSE(text.empty()) << kind.name;
        EXPECT_EQ(text.back(), '\n') << kind.name << ": a line was cut";
        EXPECT_EQ(text.size() % (line.size() + 1), 0u) << kind.name;
        EXPECT_TRUE(output.write("despues")) << kind.name << ": room again once read";
    }
}

TEST_F(LineOutputTest, LinesWithoutAReaderAreDroppedAndTheProgramLivesOn)
{
    for (const Kind& kind : kinds) {
        Channel channel;
        kind.open(channel);
        const LineOutput output(channel.writer);
        channel.closeReader();
        EXPECT_FALSE(output.write("nadie lee")) << kind.name;
        EXPECT_FALSE(output.write("nadie lee")) << kind.name;
    }
}

// The writer's own description is made non-blocking; the one the parent shares is left as it was.
TEST_F(LineOutputTest, TheSharedDescriptionKeepsItsFlags)
{
    Channel channel;
    kinds[0].open(channel);
    const int before = fcntl(channel.writer, F_GETFL);
    const LineOutput output(channel.writer);
    output.write("linea");
    EXPECT_EQ(fcntl(channel.writer, F_GETFL), before);
    EXPECT_EQ(before & O_NONBLOCK, 0);
}
