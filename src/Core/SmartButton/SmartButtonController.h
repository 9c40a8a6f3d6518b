#pragma once

#include "Core/Model/SmartButtonConfiguration.h"
#include "Core/SmartButton/SmartButtonGeometry.h"

#include <QList>
#include <QObject>

#include <functional>

class QWidget;
class SmartButtonPresenter;

// What the radial view is built from at one showing of the launcher.
struct SmartButtonRadialContent {
    // All of the configuration's items; the view shows the first eight.
    QList<SmartButtonApp> apps;
    // The pointer and the screen at the moment the overlay was built, with the two radii.
    SmartButtonGeometry geometry;
    std::function<void(const SmartButtonApp&)> onLaunch;
    std::function<void()> onEdit;
    std::function<void()> onOpenApplications;
    std::function<void()> onDismiss;
};

// The Smart Button launcher: shows the radial overlay on the screen under the pointer,
// carries out the item picked in it, and opens the editor panel that shows the settings
// view a second time. Main thread only; it publishes nothing.
//
// Core knows no widgets: the two panels are the presenter's, and what they show comes from
// builders the application shell sets, one for the radial view, one for the editor's settings
// view. The controller hands each built view to the presenter and keeps none.
class SmartButtonController : public QObject {
    Q_OBJECT
public:
    using EditorContentProvider = std::function<QWidget*()>;
    using RadialViewBuilder = std::function<QWidget*(const SmartButtonRadialContent&)>;

    static constexpr double radius = SmartButtonGeometry::defaultRadius;
    static constexpr double outerRingRadius = SmartButtonGeometry::defaultOuterRingRadius;

    // The presenter must outlive the controller.
    explicit SmartButtonController(SmartButtonPresenter& presenter, QObject* parent = nullptr);

    // Shows the overlay with the configuration's items, replacing one already shown.
    // With no items it only warns, and an overlay already shown stays.
    void show(const SmartButtonConfiguration& configuration);

    // Builds a new editor content at each opening of the editor; replaces any earlier one.
    void setEditorContentProvider(EditorContentProvider provider) { m_editorContentProvider = std::move(provider); }
    // Builds the overlay's view at each showing. Without it, or without a view from it, the
    // launcher shows nothing rather than an invisible panel that would catch every click.
    void setRadialViewBuilder(RadialViewBuilder builder) { m_radialViewBuilder = std::move(builder); }

    // Whether the overlay is up.
    bool isOverlayShown() const { return m_overlayShown; }

private:
    void launch(const SmartButtonApp& item);
    void openEditor();
    void dismiss();
    void openApplications();

    SmartButtonPresenter& m_presenter;
    bool m_overlayShown = false;
    EditorContentProvider m_editorContentProvider;
    RadialViewBuilder m_radialViewBuilder;
};
