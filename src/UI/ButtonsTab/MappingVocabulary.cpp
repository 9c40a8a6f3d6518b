#include "UI/ButtonsTab/MappingVocabulary.h"

#include "Core/Model/ButtonNumbers.h"
#include "Core/Model/FunctionSlot.h"

#include <QStringList>

namespace MappingVocabulary {
namespace {

struct EnglishName {
    ButtonAction action;
    const char16_t* name;
};

// In case order; the Spanish name of every action is its raw value.
constexpr EnglishName kEnglishNames[] = {
    {ButtonAction::none, u"None"},
    {ButtonAction::back, u"Back"},
    {ButtonAction::forward, u"Forward"},
    {ButtonAction::missionControl, u"Mission Control"},
    {ButtonAction::appExpose, u"App Expose"},
    {ButtonAction::launchpad, u"Launchpad"},
    {ButtonAction::openFolder, u"Open Folder"},
    {ButtonAction::showDesktop, u"Show Desktop"},
    {ButtonAction::moveDesktopLeft, u"Move Desktop Left"},
    {ButtonAction::moveDesktopRight, u"Move Desktop Right"},
    {ButtonAction::copy, u"Copy"},
    {ButtonAction::paste, u"Paste"},
    {ButtonAction::cut, u"Cut"},
    {ButtonAction::undo, u"Undo"},
    {ButtonAction::screenshotArea, u"Area Screenshot"},
    {ButtonAction::screenshotFull, u"Full Screenshot"},
    {ButtonAction::volumeUp, u"Volume +"},
    {ButtonAction::volumeDown, u"Volume -"},
    {ButtonAction::mute, u"Mute"},
    {ButtonAction::playPause, u"Play/Pause"},
    {ButtonAction::openExplorer, u"Open Explorer"},
    {ButtonAction::newNote, u"New Note"},
    {ButtonAction::emojiPanel, u"Emoji"},
    {ButtonAction::dictation, u"Start Dictation"},
    {ButtonAction::exploreAI, u"Explore AI"},
    {ButtonAction::screenshotTool, u"Screenshot"},
    {ButtonAction::lockWorkstation, u"Lock Workstation"},
    {ButtonAction::smartButton, u"Smart Button"},
    {ButtonAction::leftClick, u"Left Click"},
    {ButtonAction::rightClick, u"Right Click"},
    {ButtonAction::middleClick, u"Middle Click"},
    {ButtonAction::customShortcut, u"Custom Shortcut"},
    {ButtonAction::launchApp, u"Open App"},
};
static_assert(std::size(kEnglishNames) == ButtonActions::caseCount);

} // namespace

QString mappingTitle(const ButtonMapping& mapping)
{
    if (ButtonNumbers::isScrollVirtual(mapping.buttonNumber)) {
        const QString label = mapping.buttonLabel.trimmed();
        return label.isEmpty() ? QStringLiteral("Scroll") : label;
    }
    return QStringLiteral("B") + QString::number(mapping.buttonNumber) + QLatin1Char(':');
}

QString buttonIcon(qint64 buttonNumber)
{
    if (ButtonNumbers::isScrollVirtual(buttonNumber))
        return QStringLiteral("arrow.up.arrow.down.circle");
    switch (buttonNumber) {
    case 0: return QStringLiteral("cursorarrow.click");
    case 1: return QStringLiteral("cursorarrow.click.2");
    case 2: return QStringLiteral("circle.circle");
    case 3: return QStringLiteral("1.circle");
    case 4: return QStringLiteral("2.circle");
    default: return QStringLiteral("circle");
    }
}

QString actionDisplayName(ButtonAction action, bool english)
{
    if (!english)
        return ButtonActions::rawValue(action);
    return QString::fromUtf16(kEnglishNames[static_cast<std::size_t>(action)].name);
}

const QList<ButtonAction>& allActions()
{
    static const QList<ButtonAction> actions = [] {
        QList<ButtonAction> list;
        for (ButtonAction action : ButtonActions::allCases()) {
            if (action != ButtonAction::dictation)
                list.append(action);
        }
        return list;
    }();
    return actions;
}

QList<ButtonAction> secondaryActions(ButtonAction mainAction)
{
    QList<ButtonAction> list;
    list.reserve(allActions().size());
    for (ButtonAction action : allActions()) {
        if (action != mainAction || action == ButtonAction::customShortcut)
            list.append(action);
    }
    return list;
}

QString functionSummary(const ButtonMapping& mapping, bool english)
{
    QStringList names;
    for (FunctionSlot slot : {FunctionSlot::primary, FunctionSlot::secondary, FunctionSlot::tertiary, FunctionSlot::quaternary}) {
        const ButtonAction action = FunctionSlots::action(mapping, slot);
        if (action != ButtonAction::none)
            names.append(actionDisplayName(action, english));
    }
    if (names.isEmpty())
        return english ? QStringLiteral("No actions configured") : QStringLiteral("Sin acciones configuradas");
    return names.join(QStringLiteral(" \u00B7 "));
}

int headerSpacerWidth(qint64 buttonNumber) { return ButtonNumbers::isNonRemappable(buttonNumber) ? 120 : 170; }

} // namespace MappingVocabulary
