#include "Platform/AudioInput.h"

#include <algorithm>

#include <pulse/glib-mainloop.h>
#include <pulse/pulseaudio.h>

#include <glib.h>

// One connection for the object's life, on GLib's default main context. Once ready it
// subscribes to the server's source and server events; each one that may concern the default
// source asks for it again, and the last reply is what readings answer. A connection that
// fails or is lost stays dead until a timer on the same main context replaces it: readings
// never connect.
namespace Platform {
namespace {

// How long the first reading waits for the connection's first answer.
constexpr guint kFirstAnswerDeadlineMs = 100;
// From a failed or lost connection to the next attempt, doubling while no server answers, so a
// machine without one is not asked every few seconds for good.
constexpr guint kRetrySeconds = 3;
constexpr guint kLongestRetrySeconds = 48;

float scalarOf(pa_volume_t volume) { return float(double(volume) / double(PA_VOLUME_NORM)); }

AudioInput::Reading readingOf(const pa_source_info& info)
{
    AudioInput::Reading reading;
    reading.mute[0] = info.mute ? 1 : 0;
    if (info.volume.channels > 0) {
        reading.volumeScalar[0] = scalarOf(pa_cvolume_max(&info.volume));
        for (quint32 channel = 0; channel < info.volume.channels; ++channel)
            reading.volumeScalar[channel + 1] = scalarOf(info.volume.values[channel]);
    }
    return reading;
}

} // namespace

struct AudioInput::Connection {
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void connect();
    // Forgets what was known and schedules the next attempt; the dead context is released then.
    void fail();
    void release();
    void askForDefaultSource();
    void waitForFirstAnswer();

    static void stateChanged(pa_context* context, void* userdata);
    static void serverChanged(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                              void* userdata);
    static void sourceInfoArrived(pa_context* context, const pa_source_info* info, int eol, void* userdata);
    static gboolean retryDue(gpointer userdata);

    pa_glib_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    bool failed = false;
    guint retryTimer = 0;
    guint retrySeconds = kRetrySeconds;
    // Set by the first answer about the default source, or by a failure.
    bool answered = false;
    bool firstReadingTaken = false;
    std::optional<quint32> defaultSourceIndex;
    std::optional<Reading> reading;
};

AudioInput::Connection::Connection()
{
    loop = pa_glib_mainloop_new(nullptr);
    if (!loop) {
        answered = true;
        return;
    }
    connect();
}

AudioInput::Connection::~Connection()
{
    if (retryTimer != 0)
        g_source_remove(retryTimer);
    release();
    if (loop)
        pa_glib_mainloop_free(loop);
}

void AudioInput::Connection::connect()
{
    failed = false;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Quillmarsh");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "quillmarsh");
    context = pa_context_new_with_proplist(pa_glib_mainloop_get_api(loop), "Quillmarsh", properties);
    pa_proplist_free(properties);
    if (!context) {
        fail();
        return;
    }
    pa_context_set_state_callback(context, stateChanged, this);
    // A missing server fails here at once, through the state callback too.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        fail();
}

void AudioInput::Connection::fail()
{
    if (failed)
        return;
    failed = true;
    answered = true;
    defaultSourceIndex.reset();
    reading.reset();
    // Released by the retry rather than here: this mostly runs inside the context's callbacks.
    if (context) {
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
    }
    retryTimer = g_timeout_add_seconds(retrySeconds, retryDue, this);
    retrySeconds = std::min(retrySeconds * 2, kLongestRetrySeconds);
}

void AudioInput::Connection::release()
{
    if (!context)
        return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

gboolean AudioInput::Connection::retryDue(gpointer userdata)
{
    auto* self = static_cast<Connection*>(userdata);
    self->retryTimer = 0;
    self->release();
    self->connect();
    return G_SOURCE_REMOVE;
}

void AudioInput::Connection::stateChanged(pa_context* context, void* userdata)
{
    auto* self = static_cast<Connection*>(userdata);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: {
        self->retrySeconds = kRetrySeconds;
        pa_context_set_subscribe_callback(context, serverChanged, self);
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation* operation = pa_context_subscribe(context, mask, nullptr, nullptr))
            pa_operation_unref(operation);
        self->askForDefaultSource();
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        self->fail();
        break;
    default:
        break;
    }
}

// The server's events name what changed, not how. Its own change covers a new default
// source; a source's change matters only for the default one, or while none is known.
void AudioInput::Connection::serverChanged(pa_context*, pa_subscription_event_type_t type, uint32_t index,
                                           void* userdata)
{
    auto* self = static_cast<Connection*>(userdata);
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER
        || (facility == PA_SUBSCRIPTION_EVENT_SOURCE
            && (!self->defaultSourceIndex || *self->defaultSourceIndex == index)))
        self->askForDefaultSource();
}

// One question per event: the answers come in order, so the last one is the latest state.
void AudioInput::Connection::askForDefaultSource()
{
    // None when the context is failing, which its state callback reports.
    if (pa_operation* operation =
            pa_context_get_source_info_by_name(context, "@DEFAULT_SOURCE@", sourceInfoArrived, this))
        pa_operation_unref(operation);
}

void AudioInput::Connection::sourceInfoArrived(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* self = static_cast<Connection*>(userdata);
    if (eol == 0) {
        if (info) {
            self->reading = readingOf(*info);
            self->defaultSourceIndex = info->index;
        }
        return;
    }
    // An error instead of the list's end: there is no default source.
    if (eol < 0) {
        self->reading.reset();
        self->defaultSourceIndex.reset();
    }
    self->answered = true;
}

// Runs the whole main context, the only way to reach the connection's own sources on it,
// until the first answer or the deadline.
void AudioInput::Connection::waitForFirstAnswer()
{
    if (answered)
        return;
    bool late = false;
    GSource* deadline = g_timeout_source_new(kFirstAnswerDeadlineMs);
    g_source_set_callback(
        deadline,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &late, nullptr);
    g_source_attach(deadline, nullptr);
    while (!answered && !late)
        g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(deadline);
    g_source_unref(deadline);
}

AudioInput::AudioInput()
    : m_connection(std::make_unique<Connection>())
{
}

AudioInput::~AudioInput() = default;

std::optional<AudioInput::Reading> AudioInput::defaultInput() const
{
    // Marked first, so that a reading made by an event delivered during the wait never waits.
    if (!m_connection->firstReadingTaken) {
        m_connection->firstReadingTaken = true;
        m_connection->waitForFirstAnswer();
    }
    return m_connection->reading;
}

} // namespace Platform
