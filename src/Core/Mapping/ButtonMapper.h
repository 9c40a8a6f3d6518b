#pragma once

#include "Core/Model/FunctionSlot.h"
#include "Core/Model/TrackballProfile.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class SmartButtonController;

// Turns one button press, or one scroll step, into at most one action of the active profile:
// picks the button's mapping, chooses a function slot by the modifiers held, performs its
// action and answers whether the event is consumed. Keeps no state between presses, so an
// edit of the profile takes effect on the next one. Main thread; anything slow is queued.
//
// Made only through `create`: the delayed new-note keystroke keeps the mapper alive for its
// 0.25 s, while the Smart Button block only watches it.
class ButtonMapper : public std::enable_shared_from_this<ButtonMapper> {
    struct Passkey {};

public:
    using FunctionSlot = ::FunctionSlot;
    using ResolvedFunction = ::ResolvedFunction;
    // Answers the active profile at the moment of the call, by reference: never a copy.
    using ProfileProvider = std::function<const TrackballProfile&()>;

    static inline const QString exploreAIAddress = QStringLiteral("https://duck.ai/");
    static inline const QString missionControlAppPath = QStringLiteral("/System/Applications/Mission Control.app");

    static std::shared_ptr<ButtonMapper> create(ProfileProvider profileProvider,
                                                SmartButtonController* smartButtonController);
    ButtonMapper(Passkey, ProfileProvider profileProvider, SmartButtonController* smartButtonController);

    ButtonMapper(const ButtonMapper&) = delete;
    ButtonMapper& operator=(const ButtonMapper&) = delete;

    // The one entry point, from the event tap's hook. `eventFlags` are the event's modifier
    // flags; the session's held modifiers count as well. True when the event is consumed.
    bool execute(qint64 buttonNumber, quint64 eventFlags);

private:
    void performAction(ButtonAction action, const ButtonMapping& mapping, FunctionSlot slot);
    void showSmartButton();
    void createNewNote();

    static void openFolder(const QString& path);
    static void openFinder();
    static void openApp(const QString& bundleID);
    static void launchApp(const QString& appPath);
    static void lockWorkstation();
    static void triggerDictation(const CustomShortcut& shortcut);
    static void openExploreAI();
    static void openMissionControlApp();
    static void openLaunchpadDirectly();

    static void triggerMissionControl();
    static void triggerAppExpose();
    static void triggerLaunchpad();
    static void triggerShowDesktop();
    static void triggerMoveDesktopLeft();
    static void triggerMoveDesktopRight();

    ProfileProvider m_profile;
    QPointer<SmartButtonController> m_smartButtonController;
};
