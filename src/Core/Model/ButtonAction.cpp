#include "Core/Model/ButtonAction.h"

namespace {

// Raw texts in declaration order. Written in precomposed UTF-8.
const char* const actionRawTexts[ButtonActions::caseCount] = {
    "Ninguna",
    "Atrás",
    "Adelante",
    "Mission Control",
    "App Exposé",
    "Launchpad",
    "Abrir carpeta",
    "Mostrar Escritorio",
    "Mover escritorio izquierda",
    "Mover escritorio derecha",
    "Copiar",
    "Pegar",
    "Cortar",
    "Deshacer",
    "Captura de Área",
    "Captura Completa",
    "Volumen +",
    "Volumen -",
    "Silencio",
    "Play/Pause",
    "Open Explorer",
    "New Note",
    "Emoji",
    "Iniciar dictado",
    "Explore AI",
    "Screenshot",
    "Lock Workstation",
    "Smart Button",
    "Click Izquierdo",
    "Click Derecho",
    "Click Medio",
    "Atajo Personalizado",
    "Abrir Aplicación",
};

const char* const triggerRawTexts[ButtonModifierTriggers::caseCount] = {
    "Ninguno", "Shift", "Option", "Control", "Command", "Fn",
};

template <std::size_t N>
std::array<QString, N> build(const char* const (&raw)[N])
{
    std::array<QString, N> result;
    for (std::size_t i = 0; i < N; ++i)
        result[i] = QString::fromUtf8(raw[i]);
    return result;
}

// Built once; copies of these strings share their data, so handing them out is cheap.
const std::array<QString, ButtonActions::caseCount>& actionTexts()
{
    static const auto built = build(actionRawTexts);
    return built;
}

const std::array<QString, ButtonModifierTriggers::caseCount>& triggerTexts()
{
    static const auto built = build(triggerRawTexts);
    return built;
}

template <class E, std::size_t N>
std::optional<E> lookUp(const std::array<QString, N>& table, const QString& text)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == text)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

template <class E, std::size_t N>
std::array<E, N> enumerate()
{
    std::array<E, N> cases{};
    for (std::size_t i = 0; i < N; ++i)
        cases[i] = static_cast<E>(i);
    return cases;
}

} // namespace

namespace ButtonActions {

const std::array<ButtonAction, caseCount>& allCases()
{
    static const auto cases = enumerate<ButtonAction, caseCount>();
    return cases;
}

QString rawValue(ButtonAction action)
{
    return actionTexts()[static_cast<std::size_t>(action)];
}

std::optional<ButtonAction> fromRawValue(const QString& text)
{
    return lookUp<ButtonAction>(actionTexts(), text);
}

} // namespace ButtonActions

namespace ButtonModifierTriggers {

const std::array<ButtonModifierTrigger, caseCount>& allCases()
{
    static const auto cases = enumerate<ButtonModifierTrigger, caseCount>();
    return cases;
}

QString rawValue(ButtonModifierTrigger trigger)
{
    return triggerTexts()[static_cast<std::size_t>(trigger)];
}

std::optional<ButtonModifierTrigger> fromRawValue(const QString& text)
{
    return lookUp<ButtonModifierTrigger>(triggerTexts(), text);
}

QString displayName(ButtonModifierTrigger trigger)
{
    const QString raw = rawValue(trigger);
    return raw == QLatin1String("Option") ? QStringLiteral("Alt") : raw;
}

} // namespace ButtonModifierTriggers
