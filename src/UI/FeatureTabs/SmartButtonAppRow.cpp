#include "UI/FeatureTabs/SmartButtonAppRow.h"

#include "Core/Profiles/ProfileManager.h"
#include "Core/SmartButton/SmartButtonItemEdits.h"
#include "Platform/Symbols.h"
#include "Platform/Workspace.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/KeyRecorderView.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/FeatureTabs/SmartButtonTab.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/ElidedLabel.h"
#include "UI/SettingsView/SettingsView.h"
#include "UI/SmartButton/CustomIconCache.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int iconSide = 28;
constexpr QSize buttonSymbolSize(15, 15);

QPushButton* borderlessSymbolButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

SmartButtonAppRow::SmartButtonAppRow(SmartButtonTab& tab, SettingsView& view, UI::RecorderGroup& recorders,
                                     CustomIconCache& icons, const SmartButtonApp& item, QWidget* parent)
    : QWidget(parent)
    , m_tab(tab)
    , m_view(view)
    , m_icons(icons)
    , m_item(item)
{
    setObjectName(QStringLiteral("smartButtonAppRow"));
    setProperty("itemID", item.id.toString(QUuid::WithoutBraces));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(10);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("itemIcon"));
    m_icon->setFixedSize(iconSide, iconSide);
    m_icon->setAlignment(Qt::AlignCenter);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("itemName"));
    m_name->setFixedWidth(180);
    // Left-aligned, so the fixed field does not hold the path below it to its own width.
    column->addWidget(m_name, 0, Qt::AlignLeft);
    m_recorder = new UI::KeyRecorderView(view.services().keyMonitors, recorders,
                                         QStringLiteral("smart-") + item.id.toString(QUuid::WithoutBraces).toUpper(), this);
    m_recorder->setObjectName(QStringLiteral("itemShortcut"));
    column->addWidget(m_recorder, 0, Qt::AlignLeft);
    m_path = new ElidedLabel(this);
    m_path->setObjectName(QStringLiteral("itemPath"));
    UI::TextStyles::apply(m_path, UI::TextStyle::caption2);
    column->addWidget(m_path);
    row->addLayout(column, 1);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("itemKind"));
    m_kind->setFixedWidth(100);
    // The same in both languages.
    m_kind->addItem(QStringLiteral("App"), SmartButtonItemKinds::rawValue(SmartButtonItemKind::application));
    m_kind->addItem(QStringLiteral("Shortcut"), SmartButtonItemKinds::rawValue(SmartButtonItemKind::shortcut));
    row->addWidget(m_kind, 0, Qt::AlignVCenter);

    m_chooseIcon = borderlessSymbolButton(QStringLiteral("chooseItemIcon"), this);
    row->addWidget(m_chooseIcon, 0, Qt::AlignVCenter);
    m_remove = borderlessSymbolButton(QStringLiteral("removeItem"), this);
    row->addWidget(m_remove, 0, Qt::AlignVCenter);

    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        SmartButtonApp edited = current();
        edited.name = text;
        write(edited);
    });
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        const auto kind = SmartButtonItemKinds::fromRawValue(m_kind->itemData(index).toString());
        if (!kind)
            return;
        SmartButtonApp edited = current();
        edited.kind = *kind;
        write(edited);
    });
    connect(m_recorder, &UI::KeyRecorderView::shortcutRecorded, this, [this](const CustomShortcut& shortcut) {
        SmartButtonApp edited = current();
        edited.shortcut = shortcut;
        write(edited);
    });
    connect(m_chooseIcon, &QPushButton::clicked, this, [this] { m_tab.chooseSmartButtonIcon(m_item.id); });
    connect(m_remove, &QPushButton::clicked, this, [this] { m_tab.removeSmartButtonApp(m_item.id); });

    m_light = view.state().useLightGlass();
    retranslate();
    restyle(m_light);
    refresh(item);
}

SmartButtonApp SmartButtonAppRow::current() const
{
    for (const SmartButtonApp& item : m_view.services().profiles.activeProfile().smartButton.apps) {
        if (item.id == m_item.id)
            return item;
    }
    return m_item;
}

void SmartButtonAppRow::write(const SmartButtonApp& item)
{
    SmartButtonTab::editItems(m_view.services().profiles, [&item](QList<SmartButtonApp>& apps) {
        return SmartButtonItemEdits::replaceItem(apps, item);
    });
}

void SmartButtonAppRow::refresh(const SmartButtonApp& item)
{
    m_item = item;
    // Only a text that differs is set, so the field being typed in keeps its cursor.
    if (m_name->text() != item.name) {
        const QSignalBlocker blocker(m_name);
        m_name->setText(item.name);
        // A long name not being typed shows its start.
        if (!m_name->hasFocus())
            m_name->setCursorPosition(0);
    }
    const bool shortcut = item.kind == SmartButtonItemKind::shortcut;
    m_recorder->setShortcut(item.shortcut);
    m_recorder->setVisible(shortcut);
    m_path->setFullText(item.path);
    m_path->setVisible(!shortcut);
    {
        const QSignalBlocker blocker(m_kind);
        m_kind->setCurrentIndex(m_kind->findData(SmartButtonItemKinds::rawValue(item.kind)));
    }
    showIcon();
}

void SmartButtonAppRow::retranslate()
{
    const SettingsViewState& state = m_view.state();
    m_name->setPlaceholderText(state.text(QStringLiteral("Name"), QStringLiteral("Nombre")));
    m_chooseIcon->setToolTip(state.text(QStringLiteral("Choose icon"), QStringLiteral("Elegir icono")));
    m_remove->setToolTip(state.text(QStringLiteral("Remove"), QStringLiteral("Eliminar")));
}

void SmartButtonAppRow::restyle(bool light)
{
    m_light = light;
    ButtonLooks::roundedField(m_name, light);
    UI::Colours::setTextColour(m_path, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
    UI::setButtonSymbol(m_chooseIcon, QStringLiteral("photo"), UI::Colours::named(UI::NamedColour::blue, light),
                        buttonSymbolSize);
    UI::setButtonSymbol(m_remove, QStringLiteral("trash"), UI::Colours::named(UI::NamedColour::red, light),
                        buttonSymbolSize);
    showIcon();
}

QImage SmartButtonAppRow::iconImage() const { return m_iconImage; }

void SmartButtonAppRow::showIcon()
{
    // A custom image is looked at on every refresh (the cache reads the file only when it
    // changed), so a deleted one falls back to the kind's image at once.
    const QImage custom = m_icons.image(m_item.iconPath);
    const ShownIcon wanted{m_item.kind, m_item.path, custom.isNull() ? 0 : custom.cacheKey(), m_light};
    if (m_shownIcon == wanted)
        return;
    m_shownIcon = wanted;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qRound(iconSide * ratio), qRound(iconSide * ratio));
    if (!custom.isNull())
        m_iconImage = custom;
    else if (m_item.kind == SmartButtonItemKind::shortcut)
        m_iconImage = Platform::Symbols::image(QStringLiteral("keyboard"), pixels,
                                               UI::Colours::named(UI::NamedColour::primaryLabel, m_light));
    else
        m_iconImage = Platform::Workspace::icon(m_item.path).pixmap(pixels).toImage();
    QPixmap pixmap = QPixmap::fromImage(m_iconImage.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    m_icon->setPixmap(pixmap);
}
