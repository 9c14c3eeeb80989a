#include "view3d/gl_replay.h"

namespace morvalin {

void replayFrame(const GlFrame& frame, const std::function<void()>& swap) {
  for (const GlCommand& c : frame) {
    const float* f = c.f;
    switch (c.op) {
      case GlCommand::Op::ClearColor:
        glClearColor(f[0], f[1], f[2], f[3]);
        break;
      case GlCommand::Op::Clear:
        glClear(c.e[0]);
        break;
      case GlCommand::Op::LoadIdentity:
        glLoadIdentity();
        break;
      case GlCommand::Op::Translate:
        glTranslatef(f[0], f[1], f[2]);
        break;
      case GlCommand::Op::Rotate:
        glRotatef(f[0], f[1], f[2], f[3]);
        break;
      case GlCommand::Op::Begin:
        glBegin(c.e[0]);
        break;
      case GlCommand::Op::End:
        glEnd();
        break;
      case GlCommand::Op::Color3:
        glColor3f(f[0], f[1], f[2]);
        break;
      case GlCommand::Op::Color4:
        glColor4f(f[0], f[1], f[2], f[3]);
        break;
      case GlCommand::Op::Vertex:
        glVertex3f(f[0], f[1], f[2]);
        break;
      case GlCommand::Op::Enable:
        glEnable(c.e[0]);
        break;
      case GlCommand::Op::Disable:
        glDisable(c.e[0]);
        break;
      case GlCommand::Op::BlendFunc:
        glBlendFunc(c.e[0], c.e[1]);
        break;
      case GlCommand::Op::DepthMask:
        glDepthMask(static_cast<GLboolean>(c.e[0]));
        break;
      case GlCommand::Op::Swap:
        if (swap) swap();
        break;
    }
  }
}

void setupProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();  // the context serves again: never stack a second frustum
  glFrustum(-0.1, 0.1, -0.1, 0.1, 0.3, 25.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LINE_SMOOTH);
}

void drawFrame(const GlFrame& frame, int width, int height) {
  setupProjection();
  glViewport(0, 0, width, height);
  // The caller presents the picture: on screen by swapping, off screen by reading it back.
  replayFrame(frame, [] { glFlush(); });
}

}  // namespace morvalin
