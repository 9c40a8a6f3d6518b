#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// The application's two kinds of panel. Main thread only.
namespace UI {

// The launcher's overlay: frameless, translucent, without shadow, above other windows and on
// every desktop, covering one whole screen. It is shown without taking focus, so the
// application that was active stays active while the overlay is up.
class OverlayPanel : public QWidget {
    Q_OBJECT
public:
    // `frame` in desktop coordinates: origin at the top left of the main screen, y down.
    explicit OverlayPanel(const QRect& frame);

    // The view that fills the panel; the panel owns it and drops any earlier one.
    void setContentView(QWidget* view);
    QWidget* contentView() const { return m_content; }

    // Brings the panel to the front without making it the key window.
    void orderFrontRegardless();
    void orderOut();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_content;
};

// The reusable editor window. Closing it only hides it, so it can be shown again.
class EditorPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize minimumContentSize{780, 860};

    EditorPanel();

    // Puts `view` in the panel and destroys the view it held before, so that view's timers
    // and monitors stop with it.
    void setContentView(QWidget* view);
    QWidget* contentView() const { return m_content; }

    // Centres the panel on its screen (the main screen before it was first shown).
    void center();
    // Shows the panel in front and makes it the key window.
    void makeKeyAndOrderFront();

private:
    QPointer<QWidget> m_content;
};

namespace Panels {

inline const QString editorTitle = QStringLiteral("Quillmarsh — Smart Button");

// Brings the application forward, ahead of whichever application was active.
void activateApplication();

} // namespace Panels
} // namespace UI
