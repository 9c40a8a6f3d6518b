#include "Core/Mapping/ButtonMapper.h"

#include "Core/Mapping/SlotResolution.h"
#include "Core/SmartButton/SmartButtonController.h"
#include "Platform/EventSource.h"
#include "Utilities/Logger.h"

std::shared_ptr<ButtonMapper> ButtonMapper::create(ProfileProvider profileProvider,
                                                   SmartButtonController* smartButtonController)
{
    return std::make_shared<ButtonMapper>(Passkey{}, std::move(profileProvider), smartButtonController);
}

ButtonMapper::ButtonMapper(Passkey, ProfileProvider profileProvider, SmartButtonController* smartButtonController)
    : m_profile(std::move(profileProvider))
    , m_smartButtonController(smartButtonController)
{
}

bool ButtonMapper::execute(qint64 buttonNumber, quint64 eventFlags)
{
    // A modifier held on another keyboard shows only in the session state, so both count.
    const quint64 heldFlags
        = Platform::EventSource::flagsState(Platform::EventSourceState::combinedSession) | eventFlags;

    const SlotResolution::Press press = SlotResolution::resolvePress(m_profile(), buttonNumber, heldFlags);
    if (const auto line = SlotResolution::logLine(press, buttonNumber)) {
        if (line->isDebug)
            AppLogger.debug(line->text);
        else
            AppLogger.info(line->text);
    }
    if (press.mapping)
        performAction(press.function.action, *press.mapping, press.function.slot);
    return press.consumed();
}
