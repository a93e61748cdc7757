#pragma once
// Screen scaling. The windows are laid out in pixels to match their pixel
// background pictures and outlines, so on any screen a control keeps its
// pixel size; only font sizes, which Qt gives in points, need the factor.
class QWidget;

namespace kv {

// 96 divided by the screen's logical dots per inch (1.0 at 96, 0.8 at 120).
double screenDpiScale();

// Multiplies the font size of every control of `form` by `DpiScale`, so that
// text keeps its pixel height; positions and sizes are pixels already and
// stay. The form itself is not changed; controls with a pixel-sized font are
// left alone. Windows call it at load only when `DpiScale` is not exactly 1.
void ScaleFormForDpi(QWidget* form, double DpiScale);

} // namespace kv
