#include "Platform/Linux/KeyAccelerators.h"

#include "Platform/InputEvent.h"
#include "Platform/KeyCodes.h"

#include <algorithm>
#include <array>

namespace Platform::KeyAccelerators {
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
    KeyName{"Print", Qt::Key_Print},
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

} // namespace Platform::KeyAccelerators
