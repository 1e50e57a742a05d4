// The plug-in's real editor window in a host's window under wine, at each
// display scale: the host gives its window sizes of its own, the editor's
// corner zoom asks the host (granted or refused), and the host gives a size
// of its own inside the request. After each, the editor's child window and
// the size the host reads agree, and the child fills the host's window:
// exactly where the host's size is one the editor can make, else short of it
// by less than a pixel of the scale.
#include <windows.h>

#include <cmath>

#include "toolkit/IGfx.h"
#include "wrappers/shared/WrapperFixture.h"

namespace wrappertest {

namespace {

SIZE ClientOf(HWND window)
{
  RECT r{};
  GetClientRect(window, &r);
  return SIZE{r.right, r.bottom};
}

// The host's window: a child of a hidden top-level window, so that no screen
// keeps it from any size.
class HostWindow
{
public:
  HostWindow()
  {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"EditorWindowTestHost";
    RegisterClassW(&wc);
    mFrame = CreateWindowExW(0, wc.lpszClassName, L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                             wc.hInstance, nullptr);
    mWindow = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100,
                              mFrame, nullptr, wc.hInstance, nullptr);
  }
  ~HostWindow() { DestroyWindow(mFrame); }
  HWND Handle() const { return mWindow; }
  bool Resize(int width, int height)
  {
    return SetWindowPos(mWindow, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
  }

private:
  HWND mFrame = nullptr;
  HWND mWindow = nullptr;
};

class EditorWindowSize : public WrapperTest
{
};

TEST_P(EditorWindowSize, TheChildTheHostsWindowAndTheSizeReadAgreeAtEveryScale)
{
  for (double scale : {1., 1.25, 1.5, 2.})
  {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    auto p = Make();
    HostWindow host;
    ASSERT_TRUE(host.Handle());
    p->SetHostWindow([&host](int w, int h) { return host.Resize(w, h); });
    ASSERT_TRUE(p->CreateEditor());
    ASSERT_TRUE(p->SetScale(scale));
    // As hosts do: the window from the size read, then the editor in it.
    const EditorSize read = p->HostReadsSize();
    host.Resize(read.width, read.height);
    ASSERT_TRUE(p->OpenEditorIn(host.Handle()));
    HWND child = FindWindowExW(host.Handle(), nullptr, L"IFxWndClass", nullptr);
    ASSERT_TRUE(child);
    ifx::igfx::IGfx* g = p->Plugin().EditorGraphics();
    ASSERT_TRUE(g);

    const LONG gap = static_cast<LONG>(std::ceil(scale));
    auto expectAgreement = [&](const char* step, bool exact) {
      SCOPED_TRACE(step);
      const SIZE editor = ClientOf(child), hosts = ClientOf(host.Handle());
      EXPECT_EQ(p->HostReadsSize(), (EditorSize{editor.cx, editor.cy}));
      EXPECT_TRUE(editor.cx <= hosts.cx && hosts.cx - editor.cx < gap) << editor.cx << " in " << hosts.cx;
      EXPECT_TRUE(editor.cy <= hosts.cy && hosts.cy - editor.cy < gap) << editor.cy << " in " << hosts.cy;
      if (exact)
      {
        EXPECT_EQ(editor.cx, hosts.cx);
        EXPECT_EQ(editor.cy, hosts.cy);
      }
    };
    expectAgreement("opened", true);

    // A size of the host's own for its window, then a corner zoom granted
    // and one refused.
    host.Resize(894, 566);
    expectAgreement("the host's window", p->HostSizes(894, 566));
    p->AnswerResizeRequests(true);
    g->Resize(g->Width(), g->Height(), 1.2f, true);
    expectAgreement("zoom granted", true);
    const EditorSize zoomed = p->HostReadsSize();
    p->AnswerResizeRequests(false);
    g->Resize(g->Width(), g->Height(), 1.4f, true);
    expectAgreement("zoom refused", true);
    EXPECT_EQ(p->HostReadsSize(), zoomed);

    // The host gives its window a size of its own inside the request: the
    // editor fits it, granted or refused.
    for (bool accept : {true, false})
    {
      p->AnswerResizeRequests(accept, EditorSize{1001, 701});
      g->Resize(g->Width(), g->Height(), accept ? 1.1f : 1.3f, true);
      expectAgreement(accept ? "the host's size, granted" : "the host's size, refused", false);
      EXPECT_FLOAT_EQ(g->GetDrawScale(), 1.f);
    }
    p->CloseEditor();
    ExpectNoComplaints(*p);
  }
}

INSTANTIATE_TEST_SUITE_P(Built, EditorWindowSize, ::testing::ValuesIn(BuiltFormats()), FormatName);

} // namespace

} // namespace wrappertest
