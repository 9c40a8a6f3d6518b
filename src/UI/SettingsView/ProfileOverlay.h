#pragma once

#include "UI/SettingsView/CardShadow.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// What the three profile overlays share: a dimmed backdrop over the whole settings view, whose
// click cancels, and a centred card of fixed width with a title, a body and a button row of
// Cancel and the primary button. While shown it is modal for the view: Escape cancels, Return
// presses the primary button when it is enabled, and Tab keeps the focus on the card, so no key
// reaches a widget under the backdrop.
//
// An overlay is a child of the view and covers it. Overlays stack in one fixed order whatever
// the order they are made or shown in: delete under new profile under rename. Keys go to the
// topmost shown overlay, which holds the focus; when it closes, the focus goes back to where
// it was before it opened.
class ProfileOverlay : public QWidget {
    Q_OBJECT
public:
    // From the bottom up.
    enum class Layer { deleteProfile, newProfile, renameProfile };

    Layer layer() const { return m_layer; }
    // 10 for the delete overlay, 11 for the two name overlays.
    int stackingOrder() const { return m_layer == Layer::deleteProfile ? 10 : 11; }

    // Shows or removes the overlay at once, without a fade.
    void setPresent(bool present);

    // The light or dark rim and material of the card.
    void setLight(bool light);

    QWidget* card() const { return m_card; }

protected:
    ProfileOverlay(Layer layer, int cardWidth, Qt::Alignment alignment, int spacing, QWidget* view);

    // Escape, the backdrop and the Cancel button.
    virtual void cancel() = 0;
    // Return and the primary button; never called while the primary button is disabled.
    virtual void accept() = 0;

    QLabel* titleLabel() const { return m_title; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* primaryButton() const { return m_primary; }
    // Where the body goes, between the title and the button row.
    void setBody(QWidget* body);
    // Where the focus goes when the overlay opens: the body's field, or the card itself.
    void setInitialFocus(QWidget* widget) { m_initialFocus = widget; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void pressPrimary();
    // The overlays of the view, this one included.
    QList<ProfileOverlay*> siblingOverlays() const;
    // Raises the shown overlays of the view in their fixed order.
    void restackOverlays();

    Layer m_layer;
    QWidget* m_card = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_primary = nullptr;
    QPointer<QWidget> m_initialFocus;
    QPointer<QWidget> m_focusBefore;
    CardShadow m_shadow;
    bool m_pressedOnBackdrop = false;
};
