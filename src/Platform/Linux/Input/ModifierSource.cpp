#include "Platform/Linux/Input/ModifierSource.h"

#include "Platform/InputEvent.h"
#include "Platform/Linux/Input/KeyboardWatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
// The header names a field `explicit`, which C++ reserves.
#define explicit xkbExplicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace Platform::Input {

// The core keyboard's state from the X server's keyboard extension. Qt selects its state
// changes on its own connection; they come to every client regardless of the focus, so a
// filter on that connection sees each change once, and the state is read once at the start.
class ModifierSource::XkbState : public QAbstractNativeEventFilter {
public:
    static std::unique_ptr<XkbState> attach()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return nullptr;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
        if (!extension || !extension->present)
            return nullptr;
        std::unique_ptr<XkbState> state(new XkbState(extension->first_event));
        xcb_xkb_get_state_reply_t* reply =
            xcb_xkb_get_state_reply(connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
        if (reply) {
            state->store(reply->mods, reply->lockedMods);
            std::free(reply);
        }
        QCoreApplication::instance()->installNativeEventFilter(state.get());
        return state;
    }

    ~XkbState() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    quint64 flags() const { return m_flags.load(std::memory_order_relaxed); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != m_firstEvent)
            return false;
        // Every event of the extension carries its own type in the byte after the code.
        if (event->pad0 != XCB_XKB_STATE_NOTIFY)
            return false;
        const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
        store(state->mods, state->lockedMods);
        return false;
    }

private:
    explicit XkbState(quint8 firstEvent) : m_firstEvent(firstEvent) {}

    void store(quint8 mods, quint8 lockedMods)
    {
        quint64 flags = 0;
        if (mods & XCB_MOD_MASK_SHIFT)
            flags |= EventFlags::shift;
        if (mods & XCB_MOD_MASK_CONTROL)
            flags |= EventFlags::command;
        if (mods & XCB_MOD_MASK_1)
            flags |= EventFlags::option;
        if (mods & XCB_MOD_MASK_4)
            flags |= EventFlags::control;
        if (lockedMods & XCB_MOD_MASK_LOCK)
            flags |= EventFlags::alphaShift;
        m_flags.store(flags, std::memory_order_relaxed);
    }

    quint8 m_firstEvent;
    std::atomic<quint64> m_flags{0};
};

ModifierSource::ModifierSource(DesktopSession::Kind session)
{
    if (session == DesktopSession::Kind::x11)
        m_xkb = XkbState::attach();
    if (!m_xkb)
        m_keyboards = std::make_unique<KeyboardWatch>();
}

ModifierSource::~ModifierSource() = default;

quint64 ModifierSource::flags() const
{
    if (m_xkb)
        return m_xkb->flags();
    return m_keyboards ? m_keyboards->flags() : 0;
}

std::optional<bool> ModifierSource::capsLock() const
{
    if (!m_xkb && m_readableKeyboards == 0)
        return std::nullopt;
    return (flags() & EventFlags::alphaShift) != 0;
}

void ModifierSource::keyboardAvailable(const QString& devnode)
{
    if (m_keyboards && m_keyboards->add(devnode))
        ++m_readableKeyboards;
}

void ModifierSource::keyboardGone(const QString& devnode)
{
    if (m_keyboards && m_keyboards->remove(devnode))
        --m_readableKeyboards;
}

bool ModifierSource::keyboardsUnreadable() const
{
    return m_keyboards && m_readableKeyboards == 0;
}

} // namespace Platform::Input
