#include "Platform/Appearance.h"

#include "Utilities/Logger.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>

#include <optional>

// The desktop portal's appearance setting: "color-scheme" under "org.freedesktop.appearance",
// 0 no preference, 1 dark, 2 light. Without a portal, or with no preference, the scheme is the
// one of the palette the application started with.
namespace Platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
constexpr int kReadTimeoutMs = 1000;

// The value comes wrapped once by Read (a variant in a variant) and once by the signal.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<ColorScheme> schemeOfPortalValue(const QVariant& value)
{
    bool ok = false;
    const uint raw = unwrapped(value).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    if (raw == 1)
        return ColorScheme::dark;
    if (raw == 2)
        return ColorScheme::light;
    return std::nullopt;
}

// Receives the portal's SettingChanged signal; Qt D-Bus delivers signals to slots only.
class PortalListener : public QObject {
    Q_OBJECT
public:
    explicit PortalListener(std::function<void(const QVariant&)> changed) : m_changed(std::move(changed)) {}

public Q_SLOTS:
    void settingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value)
    {
        if (settingNamespace == kNamespace && key == kKey)
            m_changed(value.variant());
    }

private:
    std::function<void(const QVariant&)> m_changed;
};

} // namespace

struct Appearance::Watch {
    std::unique_ptr<PortalListener> listener;
};

Appearance::Appearance(QObject* parent)
    : QObject(parent)
    , m_startupPalette(QGuiApplication::palette())
    , m_watch(std::make_unique<Watch>())
{
    const ColorScheme fallback = schemeOf(m_startupPalette);
    m_systemScheme = fallback;

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    m_watch->listener = std::make_unique<PortalListener>([this, fallback](const QVariant& value) {
        noteSystemScheme(schemeOfPortalValue(value).value_or(fallback));
    });
    // The slot's variant argument resolves by its registered type, which Qt D-Bus does not
    // register by itself before the first message carrying one.
    qRegisterMetaType<QDBusVariant>();
    if (!bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), m_watch->listener.get(),
                     SLOT(settingChanged(QString,QString,QDBusVariant))))
        AppLogger.warning(QStringLiteral("No se puede seguir el esquema de color del escritorio"));

    // Asked once, at construction, so the first window already opens in the right scheme; a
    // portal that does not answer within the timeout counts as none.
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    const QDBusMessage reply = bus.call(read, QDBus::Block, kReadTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        m_systemScheme = schemeOfPortalValue(reply.arguments().constFirst()).value_or(fallback);
}

Appearance::~Appearance()
{
    if (m_watch->listener)
        QDBusConnection::sessionBus().disconnect(kService, kPath, kInterface, QStringLiteral("SettingChanged"),
                                                 m_watch->listener.get(),
                                                 SLOT(settingChanged(QString,QString,QDBusVariant)));
}

} // namespace Platform

// The listener's meta-object, generated into the build tree.
#include <Appearance.moc>
