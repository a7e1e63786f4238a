#pragma once
// A line through points in its rectangle's local space (origin at the pivot): the route on the map.
// `resolution` subdivides each segment, smoothing it into a curve through the points when `smooth` is
// set; joints are mitred so the line stays one even band.

#include "platform/ui/graphic.h"

#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

class LineRenderer2D : public Graphic {
public:
    std::vector<glm::vec2> points;
    float lineThickness = 4.0f; ///< local units
    /// Pieces per segment (at least 1).
    float resolution = 1.0f;
    /// Passes a curve (Catmull-Rom) through the points instead of straight segments.
    bool smooth = false;

    const char* typeName() const override { return "LineRenderer2D"; }

    /// Rebuilds the line's mesh on the next draw even if its fields look unchanged.
    void setVerticesDirty() { m_dirty = true; }

    void populate(UiMeshSink& sink, const UiDrawContext& context) override;

    /// The points the line is drawn through after subdivision (and smoothing).
    std::vector<glm::vec2> tessellate() const;

private:
    std::vector<UiVertex> m_mesh;
    std::vector<glm::vec2> m_meshPoints;
    float m_meshThickness = -1;
    float m_meshResolution = -1;
    bool m_meshSmooth = false;
    glm::vec4 m_meshColor{-1.0f};
    bool m_dirty = true;
};

} // namespace engine::ui
