#pragma once
// A check of what one frame draws, worked out from its draw list (not from
// its pixels): the faults a person would see on the screen, each named by
// the object's path from its root.
//
//   text-overflow   a text's laid-out lines pass its rectangle, or lines
//                   that did not fit in it were left out (the window cuts a
//                   text to its rectangle: what passes it is not drawn); or
//                   a placeholder sprite's label wider than the sprite
//                   even when set at the smallest size;
//   text-overlap    a text drawn over another one, both visible there;
//   text-covered    a text under a picture drawn over it (not a modal's
//                   layer over the whole screen);
//   button-covered  an active, interactable control whose centre is on the
//                   screen, where the pointer's raycast hits something that
//                   is not the control nor part of it;
//   cut-by-edge     a quad or a text smaller than the screen in an axis and
//                   cut by the screen's edge in that axis;
//   not-drawn       a graphic left out of the frame: under no canvas, or
//                   without a rectangle.
//
// What is not drawn is not judged: invisible items (alpha 0), the parts a
// scroll view clips away, and things wholly off the screen (the other pages
// of a page strip).
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"

namespace Platform::Render {

struct LayoutFinding {
    std::string Rule;    // one of the names above
    std::string Object;  // "Root/Canvas/Window/Label"
    std::string Detail;  // where and by how much, in screen pixels
    friend bool operator==(const LayoutFinding&, const LayoutFinding&) = default;
};

// An object's path from its root, its names joined by "/".
std::string ObjectPath(const SceneObject& object);

// The faults of `list`, a frame of `engine` just built (the objects its
// items point at are alive and as they were drawn), rule by rule in drawing
// order; one finding per rule and object (per pair for text-overlap). The
// placeholder labels are measured only given the list's sprite catalogue
// and the window's text measure.
std::vector<LayoutFinding> AuditLayout(const DrawList& list, const Engine& engine,
                                       const SpriteCatalogue* sprites = nullptr, const ITextMeasure* measure = nullptr);

}  // namespace Platform::Render
