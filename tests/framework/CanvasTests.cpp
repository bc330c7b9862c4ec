// A canvas's backdrop on devices of several pixel ratios: at a ratio of 1 the picture's own
// pixels; at any other the picture scaled with smoothing, its sharp edges blended instead of
// drawn as stair steps.

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

#include "framework/Canvas.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

constexpr int kWidth = 40, kHeight = 20;

// Black on its left half and white on its right, a sharp edge between them, as the lettering
// of a picture has.
QImage EdgePicture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth / 2; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// The canvas drawn on a device with `ratio` device pixels to each of the window's.
QImage DrawnAt(fw::Canvas& canvas, qreal ratio) {
    QImage image(QSize(kWidth, kHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    canvas.render(&image);
    return image;
}

// The pixels of a row that are neither black nor white (nor another colour): those that blend
// the two.
int BlendedPixels(const QImage& image, int y) {
    int blended = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        const bool grey = qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
        if (grey && qRed(p) > 0 && qRed(p) < 255) ++blended;
    }
    return blended;
}

// A canvas of the test's size at the window's top left corner.
fw::Canvas& CanvasOn(fw::Window& window) {
    auto& canvas = window.NewControl<fw::Canvas>(QStringLiteral("Canvas"));
    canvas.ApplyRecord(RecordBuilder(RecordClass::Canvas)
                           .Set("Left", 0).Set("Top", 0).Set("Width", kWidth).Set("Height", kHeight)
                           .Set("Visible", true).Build());
    return canvas;
}

TEST(CanvasBackdrop, IsScaledSmoothlyAtAnyRatioButOne) {
    fw::Window window;
    fw::Canvas& canvas = CanvasOn(window);
    const QImage picture = EdgePicture();
    canvas.SetBackdrop(std::make_shared<fw::Picture>(picture));

    // The window's own drawing at the test platform's ratio of 1, and a device of that ratio.
    ASSERT_EQ(canvas.devicePixelRatio(), 1.0);
    EXPECT_EQ(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(DrawnAt(canvas, 1.0), picture);

    for (const qreal ratio : {1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage drawn = DrawnAt(canvas, ratio);
        for (const int y : {0, drawn.height() / 2, drawn.height() - 1}) {
            EXPECT_GT(BlendedPixels(drawn, y), 0) << "row " << y;
            // The whole picture, to the canvas's edges.
            EXPECT_EQ(drawn.pixel(0, y), qRgb(0, 0, 0)) << "row " << y;
            EXPECT_EQ(drawn.pixel(drawn.width() - 1, y), qRgb(255, 255, 255)) << "row " << y;
        }
    }
}

// A frame drawn round the whole canvas (the info panel's border) shows on each of its four sides
// at every ratio: the outermost device pixels all round are the frame's.
TEST(CanvasPaint, AFrameRoundTheCanvasShowsOnEverySideAtAnyRatio) {
    fw::Window window;
    fw::Canvas& canvas = CanvasOn(window);
    canvas.Paint = [](fw::Canvas&, fw::Graphics& g) {
        g.SetForeColor(fw::Color::FromRGB(0x8C8C8C));
        g.DrawRect(0, 0, g.Width(), g.Height());
    };
    const QRgb frame = qRgb(0x8C, 0x8C, 0x8C);
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage drawn = DrawnAt(canvas, ratio);
        const int right = drawn.width() - 1, bottom = drawn.height() - 1;
        int missing[4] = {}; // top, left, bottom, right
        for (int x = 0; x <= right; ++x) {
            missing[0] += drawn.pixel(x, 0) != frame;
            missing[2] += drawn.pixel(x, bottom) != frame;
        }
        for (int y = 0; y <= bottom; ++y) {
            missing[1] += drawn.pixel(0, y) != frame;
            missing[3] += drawn.pixel(right, y) != frame;
        }
        EXPECT_EQ(missing[0], 0) << "top";
        EXPECT_EQ(missing[1], 0) << "left";
        EXPECT_EQ(missing[2], 0) << "bottom";
        EXPECT_EQ(missing[3], 0) << "right";
        EXPECT_NE(drawn.pixel(drawn.width() / 2, drawn.height() / 2), frame) << "a frame, not a fill";
    }
}

} // namespace
