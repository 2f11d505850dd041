// A node whose children show only inside (or, inverted, only outside) the rectangle of a stencil node.
#pragma once

#include "engine/core/node.h"

namespace engine {

// The stencil is any node placed in the clipping node's space (it is not a child and is never drawn);
// its content box, through its own and the clipping node's transforms, gives the clip rectangle (the
// box around it, when rotated). Clips nest with the clips of enclosing clipping nodes.
//
// Inverted, the children are drawn everywhere except inside the rectangle: they are drawn once per
// band of the current clip around the rectangle (up to four), so a full-screen dark layer under an
// inverted clipping node darkens all but the rectangle.
//
// The alpha threshold is accepted for compatibility and not used: every stencil is a solid rectangle.
// Without a stencil the children are drawn unclipped.
class ClippingNode : public Node {
 public:
  ClippingNode() = default;
  ~ClippingNode() override;
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);

  bool init() override;
  bool init(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  // The clip rectangle in world space for a clipping node whose node-to-world transform is `toWorld`.
  Rect stencilWorldRect(const AffineTransform& toWorld) const;

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

 private:
  Node* stencil_ = nullptr;  // retained
  bool inverted_ = false;
  float alphaThreshold_ = 1.f;
};

}  // namespace engine
