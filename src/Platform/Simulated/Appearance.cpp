#include "Platform/Appearance.h"

#include "Platform/Simulated/SimulatedPlatform.h"

#include <QGuiApplication>

namespace Platform {

struct Appearance::Watch {
    quint64 listener = 0;
};

Appearance::Appearance(QObject* parent)
    : QObject(parent)
    , m_systemScheme(SimulatedAppearance::systemScheme())
    , m_startupPalette(QGuiApplication::palette())
    , m_watch(std::make_unique<Watch>())
{
    m_watch->listener = SimulatedAppearance::addListener([this](ColorScheme scheme) { noteSystemScheme(scheme); });
}

Appearance::~Appearance()
{
    SimulatedAppearance::removeListener(m_watch->listener);
}

} // namespace Platform
