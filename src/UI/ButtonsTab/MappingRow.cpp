#include "UI/ButtonsTab/MappingRow.h"

#include "Core/Model/ButtonNumbers.h"
#include "Core/Profiles/ProfileManager.h"
#include "Core/Settings/Language.h"
#include "UI/ButtonsTab/ExtraActionOptions.h"
#include "UI/ButtonsTab/MappingCardControls.h"
#include "UI/ButtonsTab/MappingCardLook.h"
#include "UI/ButtonsTab/MappingSlotRow.h"
#include "UI/ButtonsTab/MappingVocabulary.h"
#include "UI/ButtonsTab/ShortcutDetailsLine.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/RecorderGroup.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ElidedLabel.h"
#include "UI/SettingsView/SettingsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The stroke drawn over the group box; it takes no clicks.
class CardOutline : public QWidget {
public:
    explicit CardOutline(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("cardOutline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setColour(const QColor& colour)
    {
        if (colour == m_colour)
            return;
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_colour, 1));
        painter.setBrush(Qt::NoBrush);
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(card, MappingCardLook::cornerRadius, MappingCardLook::cornerRadius);
    }

private:
    QColor m_colour;
};

const char16_t* const kShortcutTitles[] = {u"Shortcut 1:", u"Shortcut 2:", u"Shortcut 3:", u"Shortcut 4:"};
const char16_t* const kRecorderSuffixes[] = {u"-main", u"-secondary", u"-tertiary", u"-quaternary"};

} // namespace

MappingRow::MappingRow(SettingsView& view, const QUuid& profileID, const QUuid& mappingID, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_profileID(profileID)
    , m_mappingID(mappingID)
    , m_recorders(new UI::RecorderGroup(this))
{
    setObjectName(QStringLiteral("mappingRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    buildCollapsed();
    connectControls();

    SettingsViewState& state = view.state();
    connect(&state, &SettingsViewState::languageChanged, this, [this] { showStored(); });
    connect(&state, &SettingsViewState::themeChanged, this, [this] { showStored(); });
    connect(&state, &SettingsViewState::useLightGlassChanged, this, [this] { showStored(); });
    showStored(true);
}

MappingRow::~MappingRow() = default;

void MappingRow::buildCollapsed()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_box = new UI::GlassGroupBox(QString(), this);
    m_box->setObjectName(QStringLiteral("mappingCardBox"));
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_box->follow(m_view.glassLook());
    outer->addWidget(m_box);

    m_body = new QWidget(m_box);
    m_body->setObjectName(QStringLiteral("mappingCardBody"));
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(4, 4, 4, 4);
    body->setSpacing(8);
    m_box->contentLayout()->addWidget(m_body);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    const int headline = UI::TextStyles::metrics(UI::TextStyle::headline).pixelSize;
    m_icon = new UI::SymbolLabel(QString(), headline, Qt::black, m_body);
    m_icon->setObjectName(QStringLiteral("mappingIcon"));
    m_title = new QLabel(m_body);
    m_title->setObjectName(QStringLiteral("mappingTitle"));
    m_title->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(m_title, UI::TextStyle::headline);
    m_headerSpacer = new QWidget(m_body);
    m_headerSpacer->setObjectName(QStringLiteral("headerSpacer"));
    header->addWidget(m_icon, 0, Qt::AlignTop);
    header->addWidget(m_title, 0, Qt::AlignTop);
    header->addStretch(1);
    header->addWidget(m_headerSpacer, 0, Qt::AlignTop);
    body->addLayout(header);

    m_summary = new ElidedLabel(m_body);
    m_summary->setObjectName(QStringLiteral("functionSummary"));
    UI::TextStyles::apply(m_summary, UI::TextStyle::caption);
    body->addWidget(m_summary);

    m_outline = new CardOutline(this);
    m_controls = new MappingCardControls(this);
    placeOverlays();
}

void MappingRow::buildExpanded()
{
    if (m_expandedBody)
        return;
    m_expandedBody = new QWidget(m_body);
    m_expandedBody->setObjectName(QStringLiteral("expandedContent"));
    auto* stack = new QVBoxLayout(m_expandedBody);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    const QString id = m_mappingID.toString(QUuid::WithoutBraces).toUpper();
    Platform::KeyEventMonitors& monitors = m_view.services().keyMonitors;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            auto* divider = new QWidget(m_expandedBody);
            divider->setObjectName(QStringLiteral("slotDivider"));
            divider->setFixedHeight(1);
            divider->setAutoFillBackground(true);
            m_dividers[i - 1] = divider;
            stack->addWidget(divider);
        }
        m_slotRows[i] = new MappingSlotRow(MappingSlotRules::kSlots[i], m_expandedBody);
        stack->addWidget(m_slotRows[i]);
        m_shortcutLines[i] = new ShortcutDetailsLine(QString::fromUtf16(kShortcutTitles[i]), monitors, *m_recorders,
                                                     id + QString::fromUtf16(kRecorderSuffixes[i]), m_expandedBody);
        m_shortcutLines[i]->setObjectName(QStringLiteral("shortcutDetails%1").arg(i + 1));
        stack->addWidget(m_shortcutLines[i]);
    }
    m_options = new ExtraActionOptions(m_expandedBody);
    stack->addWidget(m_options);
    static_cast<QVBoxLayout*>(m_body->layout())->addWidget(m_expandedBody);
    connectExpanded();
}

void MappingRow::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // A press lights the card at pointer rate: only its fill and outline change, in the
    // colours last shown, which follow every theme change; reading the stored theme here
    // would cost the heap at each press.
    static_cast<CardOutline*>(m_outline)->setColour(MappingCardLook::outerStrokeColor(m_active, m_shownLight));
    update();
}

void MappingRow::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // Rows that appear show their values for the first time: no handler runs for them.
    if (const ButtonMapping* mapping = stored())
        m_shownRows = MappingSlotRules::shownRows(*mapping, m_expanded);
    else
        m_shownRows = {};
    if (expanded)
        buildExpanded();
    showStored(true);
}

bool MappingRow::isEnglish() const { return Language::cardIsEnglish(m_view.services().settings); }

QString MappingRow::text(const QString& english, const QString& spanish) const { return isEnglish() ? english : spanish; }

bool MappingRow::useLightGlass() const
{
    const SettingsViewState& state = m_view.state();
    return MappingCardLook::useLightGlass(state.generalThemeRawValue(),
                                          state.systemColorScheme() == SettingsViewState::ColorScheme::light);
}

std::optional<QString> MappingRow::activeShortcutRecorderID() const { return m_recorders->activeRecorderId(); }

MappingRow::Position MappingRow::position() const
{
    for (const TrackballProfile& profile : m_view.services().profiles.profiles()) {
        if (profile.id != m_profileID)
            continue;
        const QList<ButtonMapping>& mappings = profile.mappings;
        for (qsizetype i = 0; i < mappings.size(); ++i) {
            if (mappings.at(i).id == m_mappingID)
                return {i > 0, i < mappings.size() - 1};
        }
        return {};
    }
    return {};
}

void MappingRow::showStored(bool force)
{
    if (const ButtonMapping* mapping = stored())
        show(*mapping, force);
}

void MappingRow::show(const ButtonMapping& mapping, bool force)
{
    const bool english = isEnglish();
    const bool light = useLightGlass();
    const Position where = position();
    m_shownRows = MappingSlotRules::shownRows(mapping, m_expanded);
    if (!force && m_shownMapping && *m_shownMapping == mapping && english == m_shownEnglish && light == m_shownLight
        && where.canMoveUp == m_shownPosition.canMoveUp && where.canMoveDown == m_shownPosition.canMoveDown)
        return;
    m_shownMapping = mapping;
    m_shownEnglish = english;
    m_shownLight = light;
    m_shownPosition = where;

    const QColor primary = UI::Colours::named(UI::NamedColour::primaryLabel, light);
    const QColor secondary = UI::Colours::named(UI::NamedColour::secondaryLabel, light);
    m_icon->setSymbolName(MappingVocabulary::buttonIcon(mapping.buttonNumber));
    m_icon->setColour(primary);
    m_title->setText(MappingVocabulary::mappingTitle(mapping));
    UI::Colours::setTextColour(m_title, primary);
    m_headerSpacer->setFixedSize(MappingVocabulary::headerSpacerWidth(mapping.buttonNumber), 1);

    m_summary->setVisible(!m_expanded);
    if (!m_expanded) {
        m_summary->setFullText(MappingVocabulary::functionSummary(mapping, english));
        UI::Colours::setTextColour(m_summary, secondary);
    }

    if (m_expandedBody) {
        m_expandedBody->setVisible(m_expanded);
        if (m_expanded) {
            // The platform's divider, at 0.45 of its own opacity.
            const QColor divider = UI::Colours::withOpacity(UI::Colours::withOpacity(light ? Qt::black : Qt::white, 0.2), 0.45);
            for (int i = 0; i < 4; ++i) {
                const FunctionSlot slot = MappingSlotRules::kSlots[i];
                const bool rowShown = MappingSlotRules::isRowShown(mapping, true, slot);
                m_slotRows[i]->setVisible(rowShown);
                if (rowShown)
                    m_slotRows[i]->sync(mapping, english, light);
                if (i > 0) {
                    m_dividers[i - 1]->setVisible(rowShown);
                    QPalette palette = m_dividers[i - 1]->palette();
                    palette.setColor(QPalette::Window, divider);
                    m_dividers[i - 1]->setPalette(palette);
                }
                const bool lineShown = rowShown && FunctionSlots::action(mapping, slot) == ButtonAction::customShortcut;
                m_shortcutLines[i]->setVisible(lineShown);
                if (lineShown)
                    m_shortcutLines[i]->sync(FunctionSlots::shortcut(mapping, slot), MappingSlotRules::shortcutName(mapping, slot),
                                             english, light);
            }
            m_options->sync(mapping, english, light);
        }
        // Lines and rows that came or went change the card's height.
        m_expandedBody->updateGeometry();
    }

    m_controls->sync({.expanded = m_expanded,
                      .locked = ButtonNumbers::isNonRemappable(mapping.buttonNumber),
                      .canMoveUp = where.canMoveUp,
                      .canMoveDown = where.canMoveDown,
                      .canAddFunction = mapping.functionSlots < 4,
                      .english = english,
                      .light = light});
    static_cast<CardOutline*>(m_outline)->setColour(MappingCardLook::outerStrokeColor(m_active, light));
    placeOverlays();
    update();
}

void MappingRow::placeOverlays()
{
    m_outline->setGeometry(rect());
    m_outline->raise();
    m_controls->adjustSize();
    const QSize size = m_controls->sizeHint();
    m_controls->setGeometry(width() - size.width() - 8, 4, size.width(), size.height());
    m_controls->raise();
}

void MappingRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), MappingCardLook::cornerRadius, MappingCardLook::cornerRadius);
    painter.fillPath(path, MappingCardLook::outerFillColor(m_active, m_shownLight));
}

void MappingRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

void MappingRow::mousePressEvent(QMouseEvent* event)
{
    // What no control inside took.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void MappingRow::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap)
        setExpanded(!m_expanded);
}
