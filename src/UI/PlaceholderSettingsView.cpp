#include "UI/PlaceholderSettingsView.h"

#include "Core/EventTap/EventMonitor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderSettingsView::PlaceholderSettingsView(EventMonitor& monitor, QWidget* parent)
    : QWidget(parent)
    , m_monitor(monitor)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Quillmarsh"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    m_status = new QLabel(this);
    auto* quit = new QPushButton(QStringLiteral("Quit"), this);
    layout->addWidget(title);
    layout->addWidget(m_status);
    layout->addStretch();
    layout->addWidget(quit, 0, Qt::AlignRight);

    connect(quit, &QPushButton::clicked, qApp, &QApplication::quit);
    connect(&m_monitor, &EventMonitor::isRunningChanged, this, &PlaceholderSettingsView::updateStatus);
    updateStatus();
}

void PlaceholderSettingsView::updateStatus()
{
    m_status->setText(m_monitor.isRunning() ? QStringLiteral("Event tap running") : QStringLiteral("Event tap stopped"));
}
