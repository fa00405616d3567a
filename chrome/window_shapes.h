#pragma once
// How a window is cut to an outline on this window system. With X's shape extension and no
// compositing manager the window system cuts it to a mask, whole window pixels only. A native
// Wayland client cannot be cut, nor an X client of a server without the shape extension: there a
// window that wants an outline draws a transparent background outside it instead. Where a
// compositing manager runs on X the window is translucent too, so that a picture's own alpha
// gives its edge, finer than the mask at a high device pixel ratio; only the input shape is set.

#include <QAbstractNativeEventFilter>
#include <QBitmap>
#include <QObject>
#include <QPixmap>
#include <QRegion>

class QWidget;

bool WindowShapesWork();

// Whether a compositing manager runs on the X screen (owns its _NET_WM_CM_Sn selection); false
// off X11.
bool CompositorRuns();

enum class OutlineWay {
  Mask,     // the window system cuts the window to the outline
  Drawn,    // transparent outside the outline; the outline is the window's input region where
            // the window system has one (a Wayland surface's)
  Blended,  // transparent outside the outline, the picture's alpha at its edge, an X input shape
};
OutlineWay ChooseOutlineWay(bool shapesWork, bool compositing);

// The picture with everything outside the outline (the outline's color0, and all beyond its
// size) made transparent; the picture stands at `at` in the outline's pixels.
QPixmap CutToOutline(const QPixmap& picture, const QBitmap& outline, QPoint at = {});

// Where the pointer reaches an X window: only inside the region (window pixels); an empty region
// gives the whole window back. Does nothing off X11 or before the window has its native window.
void SetInputShape(QWidget* window, const QRegion& region);

// A hidden top-level gets a new native window at its next show. Only a new native window takes
// a change of translucency (a visual with or without alpha). X11 only: on Wayland the companion
// windows are child surfaces of the main window's, and would go with it.
void RemakeNativeWindow(QWidget* window);

// Tells when a compositing manager starts or stops on the X screen; off X11 it never does.
class CompositorWatch : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  explicit CompositorWatch(QObject* parent = nullptr);
  ~CompositorWatch() override;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 signals:
  void changed(bool runs);

 private:
  unsigned selection_ = 0;  // the _NET_WM_CM_Sn atom
  int notifyType_ = -1;     // XFixes' SelectionNotify event code on this server
};
