#include "Platform/PreferenceDomains.h"

#include "Platform/InputEvent.h"
#include "Platform/KeyCodes.h"
#include "Platform/Linux/KeyAccelerators.h"

#include <QByteArrayList>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <array>

#include <gio/gio.h>

namespace Platform {
namespace KeyAccelerators {
namespace {

struct ModifierTag {
    const char* name;
    quint64 flag;
};

constexpr std::array kModifierTags{
    ModifierTag{"shift", EventFlags::shift},     ModifierTag{"shft", EventFlags::shift},
    ModifierTag{"control", EventFlags::command}, ModifierTag{"ctrl", EventFlags::command},
    ModifierTag{"ctl", EventFlags::command},     ModifierTag{"primary", EventFlags::command},
    ModifierTag{"alt", EventFlags::option},      ModifierTag{"mod1", EventFlags::option},
    ModifierTag{"super", EventFlags::control},   ModifierTag{"mod4", EventFlags::control},
};

struct KeyName {
    const char* name;
    int qtKey;
};

// X key names beyond letters, digits and function keys, for keys that type their name
// without Shift on a US layout.
constexpr std::array kKeyNames{
    KeyName{"Left", Qt::Key_Left},
    KeyName{"Right", Qt::Key_Right},
    KeyName{"Up", Qt::Key_Up},
    KeyName{"Down", Qt::Key_Down},
    KeyName{"Page_Up", Qt::Key_PageUp},
    KeyName{"Prior", Qt::Key_PageUp},
    KeyName{"Page_Down", Qt::Key_PageDown},
    KeyName{"Next", Qt::Key_PageDown},
    KeyName{"Home", Qt::Key_Home},
    KeyName{"End", Qt::Key_End},
    KeyName{"Insert", Qt::Key_Insert},
    KeyName{"Delete", Qt::Key_Delete},
    KeyName{"Return", Qt::Key_Return},
    KeyName{"Tab", Qt::Key_Tab},
    KeyName{"space", Qt::Key_Space},
    KeyName{"BackSpace", Qt::Key_Backspace},
    KeyName{"Escape", Qt::Key_Escape},
    KeyName{"Menu", Qt::Key_Menu},
    KeyName{"minus", Qt::Key_Minus},
    KeyName{"equal", Qt::Key_Equal},
    KeyName{"bracketleft", Qt::Key_BracketLeft},
    KeyName{"bracketright", Qt::Key_BracketRight},
    KeyName{"semicolon", Qt::Key_Semicolon},
    KeyName{"apostrophe", Qt::Key_Apostrophe},
    KeyName{"grave", Qt::Key_QuoteLeft},
    KeyName{"backslash", Qt::Key_Backslash},
    KeyName{"comma", Qt::Key_Comma},
    KeyName{"period", Qt::Key_Period},
    KeyName{"slash", Qt::Key_Slash},
    KeyName{"Super_L", Qt::Key_Super_L},
    KeyName{"Super_R", Qt::Key_Super_R},
};

std::optional<int> qtKeyOfName(const QString& name)
{
    if (name.size() == 1) {
        const char16_t c = name.at(0).unicode();
        if (c >= u'a' && c <= u'z')
            return Qt::Key_A + (c - u'a');
        if (c >= u'A' && c <= u'Z')
            return Qt::Key_A + (c - u'A');
        if (c >= u'0' && c <= u'9')
            return Qt::Key_0 + (c - u'0');
    }
    if (name.size() >= 2 && name.at(0) == QLatin1Char('F') && name.at(1) != QLatin1Char('0')) {
        bool ok = false;
        const int number = name.mid(1).toInt(&ok);
        if (ok && number >= 1 && number <= 20)
            return Qt::Key_F1 + (number - 1);
    }
    for (const KeyName& key : kKeyNames)
        if (name == QLatin1String(key.name))
            return key.qtKey;
    return std::nullopt;
}

} // namespace

std::optional<Keystroke> parse(const QString& accelerator)
{
    quint64 flags = 0;
    qsizetype at = 0;
    while (at < accelerator.size() && accelerator.at(at) == QLatin1Char('<')) {
        const qsizetype close = accelerator.indexOf(QLatin1Char('>'), at);
        if (close < 0)
            return std::nullopt;
        const QStringView tag = QStringView(accelerator).mid(at + 1, close - at - 1);
        const auto known = std::find_if(kModifierTags.begin(), kModifierTags.end(), [&](const ModifierTag& modifier) {
            return tag.compare(QLatin1String(modifier.name), Qt::CaseInsensitive) == 0;
        });
        if (known == kModifierTags.end())
            return std::nullopt;
        flags |= known->flag;
        at = close + 1;
    }
    const std::optional<int> qtKey = qtKeyOfName(accelerator.mid(at));
    if (!qtKey)
        return std::nullopt;
    const std::optional<quint16> keyCode = KeyCodes::fromQtKey(*qtKey);
    if (!keyCode)
        return std::nullopt;
    return Keystroke{*keyCode, flags};
}

} // namespace KeyAccelerators

namespace PreferenceDomains {
namespace {

using KeyAccelerators::Keystroke;

// The one domain answered here: the hot keys the button mapper replays for the window
// system's gestures, keyed by the ids it looks them up with.
const QString kHotKeysDomain = QStringLiteral("com.apple.symbolichotkeys");
const QString kHotKeysKey = QStringLiteral("AppleSymbolicHotKeys");

constexpr const char* kWindowManagerKeys = "org.gnome.desktop.wm.keybindings";
constexpr const char* kShellKeys = "org.gnome.shell.keybindings";

struct Binding {
    int id;
    const char* schema;
    const char* key;
    // Where GNOME's setting is not read: the binding most desktops ship, if they share one.
    const char* elsewhere;
};

// Only the first id of each gesture: the mapper tries the others only when it is missing.
// The lone Super key opens the overview or the launcher on most desktops; the application
// grid has no common key, so its gesture takes its own fallback there.
constexpr std::array kBindings{
    Binding{79, kWindowManagerKeys, "switch-to-workspace-left", "<Control><Alt>Left"},
    Binding{81, kWindowManagerKeys, "switch-to-workspace-right", "<Control><Alt>Right"},
    Binding{36, kWindowManagerKeys, "show-desktop", "<Super>d"},
    Binding{32, kShellKeys, "toggle-overview", "Super_L"},
    Binding{160, kShellKeys, "toggle-application-view", nullptr},
};

// The character code of an entry is never read; the system writes this for keys without one.
constexpr int kNoCharacter = 65535;

// Other desktops install GNOME's schemas too (GTK programs bring them), with GNOME's values
// that their own window manager does not follow: they are read only in a GNOME session.
bool inGnomeSession()
{
    const QByteArrayList desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return std::any_of(desktops.begin(), desktops.end(),
                       [](const QByteArray& desktop) { return desktop.compare("GNOME", Qt::CaseInsensitive) == 0; });
}

// The accelerators stored under the key, or none when the schema or the key does not exist.
// GSettings aborts the program on a schema or key it does not know, so both are looked up
// first.
std::optional<QStringList> gnomeAccelerators(const char* schemaId, const char* keyName)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return std::nullopt;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (!schema)
        return std::nullopt;
    std::optional<QStringList> accelerators;
    if (g_settings_schema_has_key(schema, keyName)) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, keyName);
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_STRING_ARRAY)) {
            GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
            gchar** values = g_settings_get_strv(settings, keyName);
            accelerators.emplace();
            for (gchar** value = values; *value; ++value)
                accelerators->append(QString::fromUtf8(*value));
            g_strfreev(values);
            g_object_unref(settings);
        }
        g_settings_schema_key_unref(key);
    }
    g_settings_schema_unref(schema);
    return accelerators;
}

QVariantMap hotKeyEntry(const Keystroke& keystroke)
{
    const QVariantList parameters{kNoCharacter, int(keystroke.keyCode), qlonglong(keystroke.flags)};
    return {{QStringLiteral("enabled"), true}, {QStringLiteral("value"), QVariantMap{{QStringLiteral("parameters"), parameters}}}};
}

} // namespace

std::optional<QVariantMap> persistentDomain(const QString& name)
{
    if (name != kHotKeysDomain)
        return std::nullopt;
    const bool gnome = inGnomeSession();
    QVariantMap hotKeys;
    for (const Binding& binding : kBindings) {
        std::optional<QStringList> accelerators = gnome ? gnomeAccelerators(binding.schema, binding.key) : std::nullopt;
        std::optional<Keystroke> keystroke;
        for (const QString& accelerator : accelerators.value_or(QStringList()))
            if ((keystroke = KeyAccelerators::parse(accelerator)))
                break;
        // A gesture the desktop leaves unbound (an empty list, "disabled") takes the common
        // default: the fallbacks behind a missing hot key are another desktop's keys, and
        // here F11 makes a window full screen and Super with an arrow tiles it.
        if (!keystroke && binding.elsewhere)
            keystroke = KeyAccelerators::parse(QString::fromLatin1(binding.elsewhere));
        if (keystroke)
            hotKeys.insert(QString::number(binding.id), hotKeyEntry(*keystroke));
    }
    return QVariantMap{{kHotKeysKey, hotKeys}};
}

} // namespace PreferenceDomains
} // namespace Platform
