#include "UI/Controls/KeyRecorderView.h"

#include "Platform/Appearance.h"
#include "Platform/InputEvent.h"
#include "Platform/KeyCodes.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/RecorderGroup.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "Utilities/Logger.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace UI {
namespace {

constexpr int kButtonWidth = 150;
constexpr double kOutlineRadius = 6;
constexpr double kOutlineWidth = 2;

struct Modifier {
    quint64 bit;
    const char* glyph;
};

// The five modifiers a shortcut can hold, in the order their glyphs are written.
constexpr std::array kModifiers{
    Modifier{Platform::EventFlags::control, "\u2303"}, Modifier{Platform::EventFlags::option, "\u2325"},
    Modifier{Platform::EventFlags::shift, "\u21E7"},   Modifier{Platform::EventFlags::command, "\u2318"},
    Modifier{Platform::EventFlags::secondaryFn, "fn"},
};

struct KeyName {
    quint16 keyCode;
    const char* name;
};

constexpr std::array kKeyNames{
    KeyName{Platform::KeyCodes::leftArrow, "\u2190"}, KeyName{Platform::KeyCodes::rightArrow, "\u2192"},
    KeyName{Platform::KeyCodes::downArrow, "\u2193"}, KeyName{Platform::KeyCodes::upArrow, "\u2191"},
    KeyName{Platform::KeyCodes::returnKey, "\u21A9"}, KeyName{Platform::KeyCodes::tab, "\u21E5"},
    KeyName{Platform::KeyCodes::space, "Space"},      KeyName{Platform::KeyCodes::backspace, "\u232B"},
    KeyName{Platform::KeyCodes::escape, "Esc"},
};

// A small indeterminate progress indicator: a ring of ticks whose brightest tick goes round.
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(12, 12);
        m_timer.setInterval(80);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_step = (m_step + 1) % kTicks;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_timer.start(); }
    void hideEvent(QHideEvent*) override { m_timer.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        // The platform's small indicator, drawn at 0.65 of its size.
        painter.scale(0.65, 0.65);
        const QColor base = palette().color(QPalette::WindowText);
        for (int i = 0; i < kTicks; ++i) {
            QColor tick = base;
            tick.setAlphaF(0.25f + 0.75f * static_cast<float>((i - m_step + kTicks) % kTicks) / (kTicks - 1));
            painter.setPen(QPen(tick, 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -4.5), QPointF(0, -8));
            painter.rotate(360.0 / kTicks);
        }
    }

private:
    static constexpr int kTicks = 8;
    QTimer m_timer;
    int m_step = 0;
};

// The bordered button, with the recording outline drawn over its edge.
class RecorderButton : public QPushButton {
public:
    explicit RecorderButton(QWidget* parent) : QPushButton(parent) {}

    void setOutline(const QColor& colour)
    {
        if (colour == m_outline)
            return;
        m_outline = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        if (m_outline.alpha() == 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const double inset = kOutlineWidth / 2;
        path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kOutlineRadius, kOutlineRadius);
        painter.setPen(QPen(m_outline, kOutlineWidth));
        painter.drawPath(path);
    }

private:
    QColor m_outline = Qt::transparent;
};

} // namespace

KeyRecorderView::KeyRecorderView(Platform::KeyEventMonitors& monitors, RecorderGroup& group, const QString& recorderId,
                                 QWidget* parent)
    : QWidget(parent)
    , m_monitors(monitors)
    , m_group(&group)
    , m_recorderId(recorderId)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new RecorderButton(this);
    m_button->setObjectName(QStringLiteral("keyRecorderButton"));
    m_button->setFixedWidth(kButtonWidth);
    m_button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_button, 0, Qt::AlignLeft);

    auto* row = new QHBoxLayout(m_button);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(6);
    const int captionPixels = TextStyles::metrics(TextStyle::caption).pixelSize;
    m_spinner = new Spinner(m_button);
    m_keyboard = new SymbolLabel(QStringLiteral("keyboard"), captionPixels, Qt::gray, m_button);
    m_keyboard->setObjectName(QStringLiteral("keyRecorderSymbol"));
    m_text = new QLabel(m_button);
    m_text->setObjectName(QStringLiteral("keyRecorderText"));
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_spinner, 0, Qt::AlignVCenter);
    row->addWidget(m_keyboard, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 1, Qt::AlignVCenter);

    connect(m_button, &QPushButton::clicked, this, &KeyRecorderView::toggleRecording);
    connect(&group, &RecorderGroup::activeRecorderIdChanged, this, &KeyRecorderView::groupChanged);
    refresh();
}

KeyRecorderView::~KeyRecorderView()
{
    stopRecording();
}

void KeyRecorderView::setShortcut(const CustomShortcut& shortcut)
{
    m_shortcut = shortcut;
    refresh();
}

bool KeyRecorderView::isBlockedByAnotherRecorder() const
{
    return m_group && m_group->activeRecorderId() && *m_group->activeRecorderId() != m_recorderId;
}

quint64 KeyRecorderView::normalizedFlags(quint64 flags)
{
    quint64 kept = 0;
    for (const Modifier& modifier : kModifiers)
        kept |= flags & modifier.bit;
    return kept;
}

QString KeyRecorderView::displayString(quint16 keyCode, quint64 modifierFlags, const QString& characters)
{
    QString text;
    for (const Modifier& modifier : kModifiers)
        if (modifierFlags & modifier.bit)
            text += QString::fromUtf8(modifier.glyph);
    for (const KeyName& key : kKeyNames)
        if (key.keyCode == keyCode)
            return text + QString::fromUtf8(key.name);
    return text + (characters.isEmpty() ? QStringLiteral("?") : characters.toUpper());
}

void KeyRecorderView::hideEvent(QHideEvent* event)
{
    stopRecording();
    QWidget::hideEvent(event);
}

void KeyRecorderView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void KeyRecorderView::toggleRecording()
{
    if (m_isRecording)
        stopRecording();
    else if (!isBlockedByAnotherRecorder())
        startRecording();
}

void KeyRecorderView::startRecording()
{
    if (m_group)
        m_group->setActiveRecorderId(m_recorderId);
    m_isRecording = true;
    m_pendingModifierFlags = 0;
    const quint64 session = ++m_session;

    // Each handler decides at once and does its work a turn later; the work checks that this
    // same recording is still on, so nothing queued before a stop lands after it.
    auto later = [this, session](auto work) {
        QMetaObject::invokeMethod(
            this,
            [this, session, work] {
                if (m_isRecording && m_session == session)
                    work();
            },
            Qt::QueuedConnection);
    };
    m_localKeyDownMonitor = m_monitors.addLocalKeyDownMonitor(
        [this, later](const Platform::KeyEvent& event) {
            if (!m_isRecording)
                return Platform::EventDisposition::pass;
            later([this, event] {
                if (event.keyCode == Platform::KeyCodes::escape) {
                    stopRecording();
                } else if (event.keyCode == Platform::KeyCodes::backspace && normalizedFlags(event.modifierFlags) == 0) {
                    writeShortcut(CustomShortcut());
                    stopRecording();
                } else {
                    capture(event);
                }
            });
            return Platform::EventDisposition::consume;
        },
        Platform::KeyEventMonitors::Shortcuts::take);
    m_localFlagsMonitor = m_monitors.addLocalFlagsChangedMonitor([this, later](const Platform::FlagsChangedEvent& event) {
        if (m_isRecording)
            later([this, event] { captureModifierFlags(event); });
    });
    m_globalKeyDownMonitor = m_monitors.addGlobalKeyDownMonitor([this, later](const Platform::KeyEvent& event) {
        if (m_isRecording)
            later([this, event] { capture(event); });
    });
    m_globalFlagsMonitor = m_monitors.addGlobalFlagsChangedMonitor([this, later](const Platform::FlagsChangedEvent& event) {
        if (m_isRecording)
            later([this, event] { captureModifierFlags(event); });
    });
    refresh();
    Q_EMIT recordingChanged(true);
}

void KeyRecorderView::stopRecording()
{
    const bool wasRecording = m_isRecording;
    m_isRecording = false;
    m_pendingModifierFlags = 0;
    if (m_group && m_group->activeRecorderId() == m_recorderId)
        m_group->setActiveRecorderId(std::nullopt);
    for (auto* token : {&m_localKeyDownMonitor, &m_localFlagsMonitor, &m_globalKeyDownMonitor, &m_globalFlagsMonitor}) {
        if (*token) {
            m_monitors.removeMonitor(**token);
            token->reset();
        }
    }
    if (!wasRecording)
        return;
    refresh();
    Q_EMIT recordingChanged(false);
}

void KeyRecorderView::capture(const Platform::KeyEvent& event)
{
    const quint64 modifiers =
        normalizedFlags(event.modifierFlags | m_monitors.currentModifierFlags() | m_pendingModifierFlags);
    const QString display = displayString(event.keyCode, modifiers, event.charactersIgnoringModifiers);
    writeShortcut(CustomShortcut(event.keyCode, modifiers, display));
    AppLogger.debug(QStringLiteral("Shortcut grabado: %1 keyCode=%2 flags=%3")
                        .arg(display, QString::number(event.keyCode), QString::number(modifiers)));
    stopRecording();
}

void KeyRecorderView::captureModifierFlags(const Platform::FlagsChangedEvent& event)
{
    m_pendingModifierFlags = normalizedFlags(event.modifierFlags);
}

void KeyRecorderView::writeShortcut(const CustomShortcut& shortcut)
{
    m_shortcut = shortcut;
    refresh();
    Q_EMIT shortcutRecorded(shortcut);
}

void KeyRecorderView::groupChanged()
{
    const auto& active = m_group ? m_group->activeRecorderId() : std::nullopt;
    if (m_isRecording && active && *active != m_recorderId)
        stopRecording();
    refresh();
}

void KeyRecorderView::refresh()
{
    const bool light = Platform::Appearance::schemeOf(palette()) == Platform::ColorScheme::light;
    const QColor secondary = Colours::named(NamedColour::secondaryLabel, light);
    const QColor primary = Colours::named(NamedColour::primaryLabel, light);
    const QColor orange = Colours::named(NamedColour::orange, light);

    m_button->setEnabled(!isBlockedByAnotherRecorder());
    m_spinner->setVisible(m_isRecording);
    m_keyboard->setVisible(!m_isRecording);
    m_keyboard->setColour(secondary);

    QPalette textPalette = m_text->palette();
    if (m_isRecording) {
        m_text->setFont(TextStyles::font(TextStyle::caption));
        m_text->setText(QStringLiteral("Presiona teclas\u2026"));
        textPalette.setColor(QPalette::WindowText, orange);
    } else {
        m_text->setFont(TextStyles::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), TextStyle::caption));
        const bool empty = m_shortcut.isEmpty();
        m_text->setText(empty ? QStringLiteral("Clic para asignar")
                              : QStringLiteral("%1 [%2]").arg(m_shortcut.displayString, QString::number(m_shortcut.keyCode)));
        textPalette.setColor(QPalette::WindowText, empty ? secondary : primary);
    }
    m_text->setPalette(textPalette);
    static_cast<RecorderButton*>(m_button)->setOutline(m_isRecording ? orange : QColor(Qt::transparent));
    m_button->setToolTip(m_isRecording ? QStringLiteral("Esc = cancelar | Backspace = borrar atajo")
                                       : QStringLiteral("Clic para asignar un atajo"));
}

} // namespace UI
