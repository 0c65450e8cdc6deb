#pragma once

#include <QRectF>
#include <functional>

class PictureBox;

// Drawing that the owner of a picture box keeps back from the box's image
// until its pixels are needed: for the part of the box being painted on
// screen, or for all of it when the image is read. An owner that knows its
// shapes (where each one lies, and which ones a later one covers) can keep
// them for much less than drawing them costs, and draw only the last of
// each and only what is shown. See PictureBox::holdDrawing().
//
// Areas are in the box's user scale. A held shape lies within the area that
// the owner gives for it, to within a device pixel, the most that placing a
// shape on whole pixels moves it.
class HeldDrawing {
public:
    // Draws into the image, with PictureBox::drawHeldCircle(), every held
    // shape that may meet `area`, and holds it no longer. It may draw more;
    // it must draw what it holds in the order it was drawn where shapes
    // overlap.
    virtual void drawHeld(PictureBox& box, const QRectF& area) = 0;

    // Calls `show` with areas, within `area`, that together cover every held
    // shape that meets it: what the next repaint must paint.
    virtual void forEachHeldArea(const QRectF& area,
                                 const std::function<void(const QRectF&)>& show) const = 0;

    // The image was wiped or made anew: whatever is held is gone with it.
    virtual void dropHeld() = 0;

protected:
    ~HeldDrawing() = default;
};
