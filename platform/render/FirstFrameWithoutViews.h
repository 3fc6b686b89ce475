#pragma once
// The first view of a run costs the software renderer dearly (each shader's machine code is
// compiled the first time it draws, the meshes are uploaded): hundreds of milliseconds with
// nothing new on the screen. Put on a camera, this keeps the camera off for the first frame of
// the first scene of the run that has it, so that frame shows at once (the screens over the
// sky's colour) and the view arrives with the next frame. Later loads of a scene draw the view
// from their first frame, as the shaders are made by then.
#include "platform/core/Component.h"

namespace furrow {

class FirstFrameWithoutViews : public Component {
  public:
    void Awake() override;
    void Update() override;

    /// Forgets that a view was drawn in this run (each test's world starts afresh).
    static void ResetForTests();

  private:
    bool holding_ = false;
    int updates_ = 0;
};

}  // namespace furrow
