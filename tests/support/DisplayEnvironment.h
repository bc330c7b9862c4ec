#pragma once
// Qt reads a screen's scale, the font DPI, the widget style, the platform theme, the input
// method and more from the environment. A test or benchmark run clears them before its
// application is made, so that it lays out and takes input alike whatever the desktop around
// it has set.

#include <QtGlobal>

inline void ClearDisplayEnvironment() {
    static const char* const kNames[] = {
        // Scale and DPI of the screen and of its fonts.
        "QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
        "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_DPI_ADJUSTMENT_POLICY",
        "QT_USE_PHYSICAL_DPI", "QT_WIDGETS_HIGHDPI_DOWNSCALE",
        // Fonts, palette and metrics of the controls.
        "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_NO_SYNTHESIZED_BOLD", "QT_NO_SYNTHESIZED_ITALIC",
        // How input reaches the widgets: an input method that takes keys, input devices read
        // beside the platform's, a native window for every widget, the double-click distance.
        "QT_IM_MODULE", "QT_QPA_GENERIC_PLUGINS", "QT_USE_NATIVE_WINDOWS", "QT_DBL_CLICK_DIST",
        // How a window's contents reach its surface.
        "QT_WIDGETS_RHI",
    };
    for (const char* name : kNames) qunsetenv(name);
}
