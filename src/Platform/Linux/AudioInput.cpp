#include "Platform/AudioInput.h"

#include <pulse/pulseaudio.h>

#include <QElapsedTimer>

#include <algorithm>

// One short connection per reading, on a private main loop that runs only inside the call:
// connect (never spawning a server), ask for the default source and leave. A server that
// is missing fails at connect at once; one that does not answer is given up at the deadline.
namespace Platform {
namespace {

constexpr qint64 kDeadlineMs = 100;

struct Query {
    enum class Stage { connecting, asking, done } stage = Stage::connecting;
    std::optional<AudioInput::Reading> reading;
};

float scalarOf(pa_volume_t volume) { return float(double(volume) / double(PA_VOLUME_NORM)); }

void sourceInfoArrived(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* query = static_cast<Query*>(userdata);
    if (eol != 0) {
        // The end of the list, or an error such as no default source.
        query->stage = Query::Stage::done;
        return;
    }
    if (!info || query->reading)
        return;
    AudioInput::Reading reading;
    reading.mute[0] = info->mute ? 1 : 0;
    if (info->volume.channels > 0) {
        reading.volumeScalar[0] = scalarOf(pa_cvolume_max(&info->volume));
        for (quint32 channel = 0; channel < info->volume.channels; ++channel)
            reading.volumeScalar[channel + 1] = scalarOf(info->volume.values[channel]);
    }
    query->reading = std::move(reading);
}

void contextStateChanged(pa_context* context, void* userdata)
{
    auto* query = static_cast<Query*>(userdata);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        if (query->stage == Query::Stage::connecting) {
            query->stage = Query::Stage::asking;
            if (pa_operation* operation =
                    pa_context_get_source_info_by_name(context, "@DEFAULT_SOURCE@", sourceInfoArrived, query))
                pa_operation_unref(operation);
            else
                query->stage = Query::Stage::done;
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        query->stage = Query::Stage::done;
        break;
    default:
        break;
    }
}

} // namespace

std::optional<AudioInput::Reading> AudioInput::defaultInput() const
{
    QElapsedTimer elapsed;
    elapsed.start();

    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return std::nullopt;
    Query query;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Quillmarsh");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "quillmarsh");
    pa_context* context = pa_context_new_with_proplist(pa_mainloop_get_api(loop), "Quillmarsh", properties);
    pa_proplist_free(properties);
    if (context) {
        pa_context_set_state_callback(context, contextStateChanged, &query);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            query.stage = Query::Stage::done;
        while (query.stage != Query::Stage::done) {
            const qint64 left = kDeadlineMs - elapsed.elapsed();
            if (left <= 0)
                break;
            if (pa_mainloop_prepare(loop, int(left * 1000)) < 0 || pa_mainloop_poll(loop) < 0
                || pa_mainloop_dispatch(loop) < 0)
                break;
        }
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    // A reading cut short by the deadline is not trusted.
    return query.stage == Query::Stage::done ? query.reading : std::nullopt;
}

} // namespace Platform
