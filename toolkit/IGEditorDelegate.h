#pragma once
// The editor delegate of the graphics toolkit: owns the graphics object while
// the editor is open and keeps its size and scale across openings.
#include <functional>

#include "base/IEditorDelegate.h"

namespace ifx {
namespace igfx {

class IGfx;

class IGEditorDelegate : public IEditorDelegate
{
public:
  using MakeGraphicsFunc = std::function<IGfx*()>;
  using LayoutFunc = std::function<void(IGfx*)>;

  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  void* OpenWindow(void* parent) override;
  void CloseWindow() override;
  void OnHostWindowResized(int width, int height) override;
  bool OnKeyDown(const IKeyEvent& key) override;
  bool OnKeyUp(const IKeyEvent& key) override;
  void PushControlValueToUI(int controlTag, double normalizedValue) override;
  void PushControlMessageToUI(int controlTag, int msgTag, int dataSize, const void* data) override;
  void PushMidiToUI(const IMidiMessage& msg) override;
  void PushParamValueToUI(int paramIdx, double value, bool normalized) override;
  // Width and height (int32) and draw scale (float): 12 bytes.
  bool WriteEditorState(IStateChunk& chunk) override;
  int ReadEditorState(const IStateChunk& chunk, int startPos) override;
  bool SetDisplayScale(float scale) override;

  virtual IGfx* MakeEditorGraphics();
  virtual void BuildEditorLayout(IGfx* gfx);
  // The open graphics object, or null.
  virtual IGfx* EditorGraphics() const noexcept { return mGraphics; }

  // The size and scale re-applied at the next opening (0 until a close, a
  // state read or a host's size while closed stored them).
  int SavedWidth() const noexcept { return mSavedWidth; }
  int SavedHeight() const noexcept { return mSavedHeight; }
  float SavedScale() const noexcept { return mSavedScale; }

  // The editor's size in units before it ever opens; the size hosts read is
  // its window's at the scale it will open at.
  void SetInitialEditorSize(int width, int height);
  // The screen scale the window opens at next: the host's display scale, or
  // the one it had at its last close, or the display's.
  float OpeningScale() const;
  // Brings a host's window size to the largest window the editor can make
  // inside it at its window's scale, within the limits (below them, their
  // minimum); true when it was one already.
  bool FitHostSize(int& width, int& height) const;
  // The host's window has width x height (the host resized it): the editor
  // takes the size FitHostSize gives, at zoom 1 unless it has that size
  // already (open or closed). True when that is the host's size exactly.
  bool TakeHostWindowSize(int width, int height);

  MakeGraphicsFunc makeGraphicsFunc;
  LayoutFunc layoutFunc;

protected:
  // The display's scale before the window knows its parent.
  virtual float DisplayScaleBeforeOpening() const;

private:
  // The size and zoom the editor opens with, in units: the saved ones, or
  // the initial size.
  void ClosedEditor(int& width, int& height, float& drawScale) const;
  // Keeps a size and zoom for the next opening, within the limits at the
  // opening scale, and stores the window size that gives as the editor's.
  void KeepClosedEditor(int width, int height, float drawScale);
  bool ForwardKey(const IKeyEvent& key, bool (IGfx::*handler)(float, float, const IKeyEvent&));

  IGfx* mGraphics = nullptr; // owned while the editor is open
  int mSavedWidth = 0;
  int mSavedHeight = 0;
  float mSavedScale = 0.f;
  int mInitialWidth = 0;
  int mInitialHeight = 0;
  float mSavedScreenScale = 0.f; // 0: none yet, the display's applies
  bool mHostSetScale = false;
  bool mClosing = false;
};

} // namespace igfx

using igfx::IGEditorDelegate;

} // namespace ifx
