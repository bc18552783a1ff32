/*
 * Scales a window and its hand-placed controls to a percentage of their designed size. On the
 * first zoom, each widget's designed geometry, fixed size and font are stored as dynamic
 * properties. Every later zoom scales from those stored values, not from the current, already
 * scaled ones. SetZoom records the percent on the window, and ZoomOf finds it by walking up the
 * parents. applyZoom then handles the window, and zoomControls recurses through its child
 * controls. At 100 % the Zoom methods return designed values unchanged.
 */
#include "ui/widgets/Zoom.h"

#include "render/Twips.h"

#include <QLayout>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace fbs {

namespace {

// These property names keep the zoom and each widget's designed state on the widgets themselves.
constexpr const char* ZoomPercent = "zoomPercent";
constexpr const char* DesignedGeometry = "designedGeometry";
constexpr const char* DesignedFont = "designedFont";
constexpr const char* DesignedSize = "designedSize";

// Rounds to the nearest integer: 15 at factor 1.25 is 18.75, which becomes 19.
int scaled(double length, double factor) {
    return static_cast<int>(std::lround(length * factor));
}

bool placedByLayout(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    return parent && parent->layout();
}

// Equal minimum and maximum sizes mean the size was fixed. Only windows fixed this way have their
// size kept and rescaled.
bool hasFixedSize(const QWidget& widget) {
    return widget.minimumSize() == widget.maximumSize();
}

// The first time a window changes size, each widget notes how it was designed.
void keepDesign(QWidget& widget, bool isWindow) {
    // Once recorded, the design stays the baseline for every later zoom, so repeated zooms do not
    // pile up rounding.
    if (widget.property(DesignedGeometry).isValid())
        return;
    widget.setProperty(DesignedGeometry, widget.geometry());
    if (isWindow && hasFixedSize(widget))
        widget.setProperty(DesignedSize, widget.size());
    // The window's own font is the one its controls inherit; a control's font counts only when
    // set on the control itself.
    if (isWindow || widget.testAttribute(Qt::WA_SetFont))
        widget.setProperty(DesignedFont, widget.testAttribute(Qt::WA_SetFont)
                                             ? QVariant(widget.font())
                                             : QVariant(QFont()));
}

void applyZoom(QWidget& widget, Zoom zoom, bool isWindow) {
    keepDesign(widget, isWindow);
    // A fixed-size window is resized, a control inside a layout is left to the layout, and any
    // other control gets its designed rectangle scaled. A window without a fixed size is not
    // resized here.
    if (const QVariant size = widget.property(DesignedSize); size.isValid())
        widget.setFixedSize(zoom.size(size.toSize()));
    else if (!isWindow && !placedByLayout(widget))
        widget.setGeometry(zoom.rect(widget.property(DesignedGeometry).toRect()));
    const QVariant font = widget.property(DesignedFont);
    if (!font.isValid())
        return;
    // An inherited font (the application's) is inherited again at the designed size.
    const QFont designed = font.value<QFont>();
    // A font with an empty resolve mask is a default QFont. At 100 % it is reset to QFont(), so
    // the widget inherits again instead of holding a copy.
    const bool inherited = designed.resolveMask() == 0;
    widget.setFont(inherited && zoom == Zoom() ? QFont() : zoom.font(designed));
}

// A control made of other controls (a list, a spin box, a combo box) places its parts itself.
bool placesItsParts(const QWidget& control) {
    return control.inherits("QAbstractScrollArea") || control.inherits("QAbstractSpinBox") ||
           control.inherits("QComboBox");
}

void zoomControls(QWidget& parent, Zoom zoom) {
    for (QObject* child : parent.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Top-level children are skipped because they are windows of their own, not controls.
        if (!control || control->isWindow())
            continue;
        applyZoom(*control, zoom, false);
        // The parts of composite controls are not recursed into, so the control keeps arranging
        // them.
        if (!placesItsParts(*control))
            zoomControls(*control, zoom);
    }
}

} // namespace

int Zoom::pixels(int designed) const {
    return percent_ == 100 ? designed : scaled(designed, factor());
}

int Zoom::fromTwips(int twips) const {
    // The division by TwipsPerPixel happens in double before scaling, so only one rounding takes
    // place.
    return percent_ == 100 ? fbs::pixels(twips) : scaled(twips / double(TwipsPerPixel), factor());
}

int Zoom::toTwips(int shown) const {
    // This is the inverse of fromTwips: the shown pixels become twips, which are then divided by
    // the factor. At 150 %, for example, twips(30) / 1.5.
    return percent_ == 100 ? twips(shown) : scaled(twips(shown), 1.0 / factor());
}

QRect Zoom::rect(const QRect& designed) const {
    if (percent_ == 100)
        return designed;
    const int left = pixels(designed.x());
    const int top = pixels(designed.y());
    // Width and height come from the scaled edges, not from scaling them separately. At 150 %, x 1
    // with width 1 gives left 2 and right pixels(2) = 3, so width 1, and a neighbour at x 2 starts
    // exactly at 3.
    return {left, top, pixels(designed.x() + designed.width()) - left,
            pixels(designed.y() + designed.height()) - top};
}

QSize Zoom::size(const QSize& designed) const {
    return {pixels(designed.width()), pixels(designed.height())};
}

QFont Zoom::font(const QFont& designed) const {
    if (percent_ == 100)
        return designed;
    QFont font = designed;
    // Pixel-sized fonts scale their pixel size with rounding; point-sized fonts scale by the
    // factor without rounding.
    if (designed.pixelSize() > 0)
        font.setPixelSize(pixels(designed.pixelSize()));
    else
        font.setPointSizeF(designed.pointSizeF() * factor());
    return font;
}

Zoom ZoomOf(const QWidget& widget) {
    for (const QWidget* shown = &widget; shown; shown = shown->parentWidget()) {
        if (const QVariant percent = shown->property(ZoomPercent); percent.isValid())
            return Zoom(percent.toInt());
    }
    return Zoom();
}

void SetZoom(QWidget& window, Zoom zoom) {
    // Nothing changes when the zoom is already the stored one. This includes a first call at 100 %
    // while no widget up the parent chain has a zoom, in which case no design is recorded yet.
    if (ZoomOf(window) == zoom)
        return;
    window.setProperty(ZoomPercent, zoom.percent());
    applyZoom(window, zoom, true);
    zoomControls(window, zoom);
}

QPixmap ZoomedPicture(const QImage& picture, const QWidget& shownOn) {
    const double ratio = shownOn.devicePixelRatioF();
    // Zoom and device pixel ratio combine: at 150 % on a ratio-2 screen, a 16-pixel picture
    // becomes 48 device pixels, shown as 24 logical pixels.
    const double scale = ZoomOf(shownOn).factor() * ratio;
    if (scale == 1.0)
        return QPixmap::fromImage(picture);
    QImage shown = picture.scaled(scaled(picture.width(), scale), scaled(picture.height(), scale),
                                  Qt::IgnoreAspectRatio, Qt::FastTransformation);
    shown.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(shown);
}

} // namespace fbs
