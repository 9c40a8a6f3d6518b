#pragma once

#include "Core/Profiles/ProfileManager.h"
#include "Platform/InputEvent.h"
#include "UI/ButtonsTab/ActivityPill.h"
#include "UI/ButtonsTab/ButtonActivityBar.h"
#include "UI/ButtonsTab/MappingList.h"
#include "UI/ButtonsTab/MappingRow.h"

#include "support/SettingsViewFixture.h"

#include <QCoreApplication>
#include <QStringList>

#include <initializer_list>

// Settings views opened on the Buttons & Scroll tab, with helpers to give the active profile
// its mappings, feed the input engine events and read the pills and cards back.
class ButtonsTabFixture : public SettingsViewFixture {
protected:
    SettingsView& openButtonsTab()
    {
        SettingsView& view = makeView();
        view.state().setSelectedTab(SettingsView::Tab::buttons);
        view.show();
        settle();
        return view;
    }

    // Until lazily built cards and what they change in the layout have settled.
    static void settle()
    {
        for (int i = 0; i < 8; ++i)
            QCoreApplication::processEvents();
    }

    void giveActiveMappings(const QList<ButtonMapping>& mappings)
    {
        TrackballProfile profile = profiles.activeProfile();
        profile.mappings = mappings;
        profiles.replaceProfile(profile);
        settle();
    }

    static QList<ButtonMapping> mappingsNumbered(std::initializer_list<qint64> numbers)
    {
        QList<ButtonMapping> mappings;
        for (qint64 number : numbers)
            mappings.append(ButtonMapping{.buttonNumber = number, .buttonLabel = QStringLiteral("M%1").arg(number)});
        return mappings;
    }

    // A button press or release as the tap sees it; published one turn later.
    void press(Platform::EventType type, qint64 button)
    {
        Platform::InputEvent event(type, QPointF(-20000, -20000));
        event.setIntegerValueField(Platform::EventField::mouseEventButtonNumber, button);
        monitor.handle(type, event);
        settle();
    }

    // A wheel step away from our windows, which the engine passes on and records as -1.
    void scrollStep(qint64 lines)
    {
        Platform::InputEvent event(Platform::EventType::scrollWheel, QPointF(-20000, -20000));
        event.setIntegerValueField(Platform::EventField::scrollWheelEventDeltaAxis1, lines);
        monitor.handle(Platform::EventType::scrollWheel, event);
        settle();
    }

    static ButtonActivityBar* bar(const SettingsView& view) { return view.findChild<ButtonActivityBar*>(); }
    static MappingList* list(const SettingsView& view) { return view.findChild<MappingList*>(); }

    static QStringList pillLabels(const SettingsView& view)
    {
        QStringList labels;
        for (const ActivityPill* pill : bar(view)->pills())
            labels << pill->label();
        return labels;
    }

    static QStringList litPills(const SettingsView& view)
    {
        QStringList labels;
        for (const ActivityPill* pill : bar(view)->pills()) {
            if (pill->isActive())
                labels << pill->label();
        }
        return labels;
    }

    static QList<MappingRow*> cards(const SettingsView& view) { return list(view)->cards(); }

    static QList<QUuid> cardMappingIDs(const SettingsView& view)
    {
        QList<QUuid> ids;
        for (const MappingRow* card : cards(view))
            ids << card->mappingID();
        return ids;
    }

    QList<qint64> activeNumbers() const
    {
        QList<qint64> numbers;
        for (const ButtonMapping& mapping : profiles.activeProfile().mappings)
            numbers << mapping.buttonNumber;
        return numbers;
    }
};
