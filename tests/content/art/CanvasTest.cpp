// The art canvas: coverage anti-aliasing, fill rules, paints, compositing, clips and effects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/art/ArtRandom.h"
#include "content/art/Canvas.h"

namespace chipfall {
namespace {

constexpr Color white{1, 1, 1, 1};

// Adds up every fourth byte, the alpha, as a share of 255. For opaque paint the sum is the covered
// area in pixels: a full pixel adds 1, one with alpha 128 about a half.
float AlphaSum(const Image& image) {
    float sum = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) sum += float(image.rgba[i]) / 255.0f;
    return sum;
}

int Alpha(const Image& image, int x, int y) {
    return image.Pixel(x, y).a;
}

TEST(CanvasTest, CircleEdgesHavePartialCoverageAndTheAreaIsExact) {
    Canvas canvas(64, 64);
    canvas.Fill(Path::Circle({0.5f, 0.5f}, 0.4f), white);
    const Image image = canvas.ToImage();
    // One canvas unit is 64 pixels here, so the radius is 25.6 pixels around (32, 32).
    const float radius = 0.4f * 64;
    int partial = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Measured from the pixel's centre, hence the added half. No point of a pixel is more
            // than about 0.71 from its centre, so a pixel whose centre is over 1 away from the rim
            // cannot be touched by it and must be full or empty.
            const float distance = std::hypot(float(x) + 0.5f - 32, float(y) + 0.5f - 32);
            const int a = Alpha(image, x, y);
            if (distance < radius - 1) {
                EXPECT_EQ(a, 255) << x << "," << y;
            }
            if (distance > radius + 1) {
                EXPECT_EQ(a, 0) << x << "," << y;
            }
            if (a > 0 && a < 255) {
                ++partial;
                EXPECT_NEAR(distance, radius, 1.0f) << x << "," << y;
            }
        }
    }
    // Every pixel the rim crosses is shaded, not just a few.
    EXPECT_GT(partial, 120);
    // The area is about 2059 pixels and may be off by about 10.
    EXPECT_NEAR(AlphaSum(image), pi * radius * radius, pi * radius * radius * 0.005f);
}

TEST(CanvasTest, PolygonEdgeCoverageFollowsTheShareOfThePixel) {
    // A rectangle edge through the middle of column 10 and a quarter into row 20.
    Canvas canvas(32, 32);
    // The edges lie at x = 10.5 and y = 20.25 pixels. Column 10 is half covered (127.5 of 255),
    // row 20 a quarter (63.75), and the pixel where they meet 0.5 * 0.25 = 0.125 (about 32).
    canvas.Fill(Path::Rect({0, 0}, {10.5f / 32, 20.25f / 32}), white);
    const Image image = canvas.ToImage();
    EXPECT_EQ(Alpha(image, 5, 5), 255);
    EXPECT_NEAR(Alpha(image, 10, 5), 128, 1);
    EXPECT_NEAR(Alpha(image, 5, 20), 64, 1);
    EXPECT_NEAR(Alpha(image, 10, 20), 32, 1);
    EXPECT_EQ(Alpha(image, 11, 5), 0);
    EXPECT_EQ(Alpha(image, 5, 21), 0);
}

TEST(CanvasTest, FillRulesDecideWhetherANestedContourIsAHole) {
    struct Case {
        FillRule rule;
        int centreAlpha;
    };
    for (const Case& c : {Case{FillRule::NonZero, 255}, Case{FillRule::EvenOdd, 0}}) {
        Canvas canvas(40, 40);
        Path rings = Path::Circle({0.5f, 0.5f}, 0.45f);
        // Both circles come from the same function and run the same way round, so the centre is
        // enclosed twice: not zero, hence filled, but even, hence a hole under the other rule. The
        // radii are 18 and 8 pixels, and pixel (20, 5) lies 14.5 from the centre, between them.
        rings.Append(Path::Circle({0.5f, 0.5f}, 0.2f));
        canvas.Fill(rings, Paint::Solid(white), c.rule);
        const Image image = canvas.ToImage();
        EXPECT_EQ(Alpha(image, 20, 20), c.centreAlpha);
        EXPECT_EQ(Alpha(image, 20, 5), 255) << "between the rings";
        EXPECT_EQ(Alpha(image, 0, 0), 0);
    }
}

TEST(CanvasTest, SourceOverCompositesAndTheImageKeepsStraightAlpha) {
    Canvas canvas(4, 4);
    // Covers rows 0 and 1 of four, so the second fill meets an opaque ground above and an empty
    // one below.
    canvas.Fill(Path::Rect({0, 0}, {1, 0.5f}), Color{0, 0, 1, 1});
    canvas.Fill(Path::Rect({0, 0}, {1, 1}), Color{1, 0, 0, 0.5f});
    const Image image = canvas.ToImage();
    // Half red over opaque blue.
    EXPECT_EQ(image.Pixel(1, 0), (Rgba8{128, 0, 128, 255}));
    // Half red over nothing stays full red at half alpha: the colour is not premultiplied.
    EXPECT_EQ(image.Pixel(1, 3), (Rgba8{255, 0, 0, 128}));
}

TEST(CanvasTest, StartsFromAnImageAndGivesItBack) {
    Image image(3, 2);
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(2, 1, {10, 200, 30, 128});
    // The second pixel has alpha 128, so this also shows that a colour at partial alpha comes
    // through the canvas unchanged.
    const Image copy = Canvas(image).ToImage();
    EXPECT_EQ(copy.Pixel(0, 0), image.Pixel(0, 0));
    EXPECT_EQ(copy.Pixel(2, 1), image.Pixel(2, 1));
    EXPECT_EQ(copy.Pixel(1, 1).a, 0);
}

TEST(CanvasTest, LinearGradientsRunFromTheirFirstPointToTheirLast) {
    struct Case {
        Point from, to;
        int firstX, firstY, lastX, lastY;  // pixels expected nearest the first and last stop
    };
    const Case cases[] = {
        {{0, 0}, {0, 1}, 16, 0, 16, 31},  // top to bottom
        {{1, 0}, {0, 0}, 31, 16, 0, 16},  // right to left
        {{0, 0}, {1, 1}, 0, 0, 31, 31},   // diagonal
    };
    for (const Case& c : cases) {
        Canvas canvas(32, 32);
        canvas.Fill(Path::Rect({0, 0}, {1, 1}),
                    Paint::Linear(c.from, c.to, {{0.0f, {0, 0, 0, 1}}, {1.0f, white}}));
        const Image image = canvas.ToImage();
        // The ends are not quite 0 and 255 because a pixel is coloured at its centre: half a pixel
        // into 32 gives 0.5 / 32 * 255, about 4, at the first end and about 251 at the last. Pixel
        // 16 lies half a pixel off the middle too, which the tolerance of 8 takes in.
        EXPECT_LT(image.Pixel(c.firstX, c.firstY).r, 10);
        EXPECT_GT(image.Pixel(c.lastX, c.lastY).r, 245);
        const int middle = image.Pixel(16, 16).r;
        EXPECT_NEAR(middle, 128, 8);
    }
}

TEST(CanvasTest, RadialGradientsRunFromTheCentreOutAndHoldBeyondTheRadius) {
    // With an odd size the centre of pixel 20 is exactly the middle of the canvas, so the first
    // stop can be read there almost pure.
    Canvas canvas(41, 41);
    canvas.Fill(Path::Rect({0, 0}, {1, 1}),
                Paint::Radial({0.5f, 0.5f}, 0.25f, {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}}));
    const Image image = canvas.ToImage();
    EXPECT_GT(image.Pixel(20, 20).r, 245);
    EXPECT_LT(image.Pixel(20, 20).b, 10);
    int previousBlue = -1;
    // The radius is 0.25 * 41 = 10.25 pixels, so these steps, up to 10 pixels from the centre,
    // stay inside the gradient.
    for (int x = 20; x <= 30; ++x) {
        EXPECT_GE(image.Pixel(x, 20).b, previousBlue) << "blue grows outwards at " << x;
        previousBlue = image.Pixel(x, 20).b;
    }
    // The corner is about 28 pixels from the centre, far past the radius, and takes the last
    // stop's colour.
    EXPECT_EQ(image.Pixel(0, 0), (Rgba8{0, 0, 255, 255}));
}

TEST(CanvasTest, GradientStopsNeedNotBeSortedButMustExist) {
    // The stops are given last first; positions 0 and 1 must still return the colours that belong
    // to them.
    const Paint paint = Paint::Linear({0, 0}, {1, 0}, {{1.0f, white}, {0.0f, {0, 0, 0, 1}}});
    EXPECT_LT(paint.At(0).r, 0.01f);
    EXPECT_GT(paint.At(1).r, 0.99f);
    // Without stops there is no colour to return, and a radius of 0 leaves no distance to spread
    // them over.
    EXPECT_THROW(Paint::Linear({0, 0}, {1, 0}, {}), std::invalid_argument);
    EXPECT_THROW(Paint::Radial({0, 0}, 0, {{0.0f, white}}), std::invalid_argument);
}

TEST(CanvasTest, ShapesReachingPastTheBordersAreClippedToTheImage) {
    Canvas canvas(32, 32);
    // The left half of the image, from a rectangle that starts far outside it.
    canvas.Fill(Path::Rect({-100, -100}, {0.5f, 100}), white);
    // Wholly outside, absurdly large, and not finite: all must be skipped or clipped safely.
    canvas.Fill(Path::Circle({5, 5}, 1), Color{1, 0, 0, 1});
    canvas.Fill(Path::Circle({0.5f, 0.5f}, 1e9f), Color{0, 1, 0, 0.5f});
    // Comparisons with NaN are false, so a NaN coordinate can slip through an ordinary "is it
    // outside" test and needs handling of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    canvas.Fill(Path::Circle({nan, 0.5f}, 0.2f), Color{1, 0, 0, 1});
    canvas.Stroke(Path::Circle({0, 0}, 0.5f), 0.2f, white);
    canvas.FillSoft(Path::Circle({1, 1}, 0.3f), Paint::Solid(white), 0.1f);
    const Image image = canvas.ToImage();
    EXPECT_EQ(image.Pixel(15, 16).a, 255);
    // The pixel lies just right of the white half and outside both the stroked ring and the soft
    // circle, so its green is the huge circle's.
    EXPECT_GT(image.Pixel(16, 16).g, 0) << "the huge circle still covers the image";

    // A canvas of no size is allowed: drawing on it does nothing and its image has no bytes.
    Canvas empty(0, 0);
    empty.Fill(Path::Circle({0.5f, 0.5f}, 0.5f), white);
    EXPECT_EQ(empty.ToImage().rgba.size(), 0u);
}

TEST(CanvasTest, ClipsAndSoftFillsThatMissTheImageDrawNothing) {
    // Beside the image, level with its rows: the box is empty across but not down.
    Canvas canvas(30, 30);
    canvas.DropShadow(Path::Rect({2, 0.2f}, {3, 0.4f}), {0.1f, 0}, 0.05f, Color{0, 0, 0, 1});
    canvas.IntersectClip(Path::Rect({2, 0.2f}, {3, 0.4f}));
    // The clip is already empty, and intersecting it with a circle inside the image must not open
    // it again. Both fills below cover the whole canvas and would show any gap.
    canvas.IntersectClip(Path::Circle({0.5f, 0.5f}, 0.3f));
    canvas.Fill(Path::Rect({0, 0}, {1, 1}), white);
    canvas.FillSoft(Path::Rect({0, 0}, {1, 1}), Paint::Solid(white), 0.1f);
    EXPECT_EQ(AlphaSum(canvas.ToImage()), 0);
}

// Seeded random drawing over the edges of small canvases, for the sanitiser builds to check
// that nothing reads or writes outside its buffers.
TEST(CanvasTest, RandomShapesAcrossTheBordersStayInsideTheirBuffers) {
    // The fixed seed repeats the same shapes on each run, so a failure can be reproduced.
    ArtRandom random(5);
    for (int round = 0; round < 150; ++round) {
        // The cast cuts off the fraction, so a side can come out as 0 and empty canvases are drawn
        // on too.
        Canvas canvas(static_cast<int>(random.Range(0, 40)), static_cast<int>(random.Range(0, 40)));
        for (int k = 0; k < 6; ++k) {
            // The shorter side of the image is one unit, so points from -1.5 to 2.5 fall inside,
            // on and well beyond its borders.
            const Point p{random.Range(-1.5f, 2.5f), random.Range(-1.5f, 2.5f)};
            const Point q{random.Range(-1.5f, 2.5f), random.Range(-1.5f, 2.5f)};
            const float size = random.Range(0.01f, 1.5f);
            const Paint paint = k % 2 == 0 ? Paint::Linear(p, q, {{0.0f, white}, {1.0f, {0, 0, 1, 0.2f}}})
                                           : Paint::Radial(p, size, {{0.0f, white}, {1.0f, {1, 0, 0, 0.5f}}});
            const Point corners[] = {p, q, {q.x, p.y}, {p.y, q.x}};
            // Clips add up over the six steps until the default case resets them, so the other
            // kinds of drawing also run under clips that are narrow or empty.
            switch (static_cast<int>(random.Range(0, 6))) {
                case 0:
                    canvas.Fill(Path::Polygon(corners, size * 0.2f), paint, FillRule::EvenOdd);
                    break;
                case 1:
                    canvas.Stroke(Path::Smooth(corners), size * 0.3f, paint, LineCap::Butt);
                    break;
                case 2:
                    canvas.FillSoft(Path::Star(p, size, size * 0.5f, 5), paint, size * 0.2f);
                    break;
                case 3:
                    canvas.IntersectClip(Path::RoundedRect(p, q, size * 0.3f));
                    break;
                case 4:
                    canvas.DropShadow(Path::Circle(p, size), q, size * 0.1f, Color{0, 0, 0, 0.5f});
                    break;
                default:
                    canvas.ResetClip();
                    canvas.Gloss(p, size, size * 0.5f, q.x, 0.8f);
                    break;
            }
        }
        const Image image = canvas.ToImage();
        // Four bytes a pixel, which is 0 when either side is 0.
        ASSERT_EQ(image.rgba.size(), size_t(canvas.Width()) * size_t(canvas.Height()) * 4);
    }
}

TEST(CanvasTest, StrokesHaveTheirWidthAndCapsDecideTheEnds) {
    struct Case {
        LineCap cap;
        float reach;  // how far past the end point, in pixels
    };
    for (const Case& c : {Case{LineCap::Butt, 0.0f}, Case{LineCap::Round, 5.0f}}) {
        Canvas canvas(100, 40);
        // Canvas units are the height here: 40 pixels.
        const Point ends[] = {{0.5f, 0.5f}, {2.0f, 0.5f}};
        // The line runs from x = 20 to 80 pixels and is 0.25 * 40 = 10 wide. A column through it
        // therefore adds up to 10 and a row along it to 60; round caps add half the width, 5
        // pixels, at each end and make it 70.
        canvas.Stroke(Path::Polyline(ends), 0.25f, Paint::Solid(white), c.cap);
        const Image image = canvas.ToImage();
        float column = 0;
        for (int y = 0; y < 40; ++y) column += float(Alpha(image, 50, y)) / 255.0f;
        EXPECT_NEAR(column, 10.0f, 0.05f);
        float row = 0;
        for (int x = 0; x < 100; ++x) row += float(Alpha(image, x, 20)) / 255.0f;
        EXPECT_NEAR(row, 60.0f + 2 * c.reach, 0.6f);
    }
}

TEST(CanvasTest, ClosedStrokesAreRingsWithRoundCorners) {
    Canvas canvas(60, 60);
    // The outline runs at 12 and 48 pixels with 3 to either side, so the ring covers 9 to 51 and
    // leaves 15 to 45 open.
    canvas.Stroke(Path::Rect({0.2f, 0.2f}, {0.8f, 0.8f}), 0.1f, white);
    const Image image = canvas.ToImage();
    EXPECT_EQ(Alpha(image, 30, 30), 0) << "the middle stays open";
    EXPECT_EQ(Alpha(image, 30, 12), 255) << "on the top edge";
    // Outside the corner the join is round: a mitred corner would cover pixel (9, 9) whole.
    EXPECT_LT(Alpha(image, 9, 9), 100);
    EXPECT_EQ(Alpha(image, 12, 12), 255);
    EXPECT_EQ(Alpha(image, 8, 8), 0);
}

TEST(CanvasTest, ClipLimitsLaterDrawingUntilReset) {
    Canvas canvas(40, 40);
    canvas.IntersectClip(Path::Rect({0, 0}, {0.5f, 1}));
    // A second clip narrows the first and does not replace it: the left half and the upper half
    // leave the upper left quarter. The pixels read below lie in it, to its right and beneath it.
    canvas.IntersectClip(Path::Rect({0, 0}, {1, 0.5f}));
    canvas.Fill(Path::Rect({0, 0}, {1, 1}), white);
    // Soft fills go through the clip as well; the checks come after both kinds of fill, so paint
    // leaking from either would show.
    canvas.FillSoft(Path::Rect({0, 0}, {1, 1}), Paint::Solid(white), 0.05f);
    Image image = canvas.ToImage();
    EXPECT_EQ(Alpha(image, 5, 5), 255);
    EXPECT_EQ(Alpha(image, 30, 5), 0);
    EXPECT_EQ(Alpha(image, 5, 30), 0);
    canvas.ResetClip();
    canvas.Fill(Path::Rect({0, 0}, {1, 1}), white);
    image = canvas.ToImage();
    EXPECT_EQ(Alpha(image, 30, 30), 255);
}

TEST(CanvasTest, DropShadowFallsSoftlyAlongItsOffset) {
    Canvas canvas(80, 80);
    // A square of 24 pixels centred at 0.45; the offset of 0.1 moves the middle of its shadow to
    // 0.55, which is pixel position 44.
    const Path square = Path::Rect({0.3f, 0.3f}, {0.6f, 0.6f});
    canvas.DropShadow(square, {0.1f, 0.1f}, 0.03f, Color{0, 0, 0, 1});
    const Image image = canvas.ToImage();
    float sum = 0, sumX = 0, sumY = 0;
    int partial = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const float a = float(Alpha(image, x, y)) / 255.0f;
            sum += a;
            // Weights each pixel's centre by its alpha, so dividing by the sum gives the shadow's
            // centre of gravity, which an even blur does not move.
            sumX += a * (float(x) + 0.5f);
            sumY += a * (float(y) + 0.5f);
            if (a > 0.05f && a < 0.95f) ++partial;
        }
    }
    EXPECT_NEAR(sumX / sum, 0.55f * 80, 0.5f);
    EXPECT_NEAR(sumY / sum, 0.55f * 80, 0.5f);
    EXPECT_NEAR(sum, 24.0f * 24.0f, 24.0f * 24.0f * 0.02f) << "blurring keeps the shadow's weight";
    // The outline is 4 * 24 = 96 pixels long, so more than 288 partly shaded pixels mean a band
    // over three pixels wide on average.
    EXPECT_GT(partial, 4 * 24 * 3) << "the edge is a soft band, not a line";
}

TEST(CanvasTest, SoftFillsBlurOnlyWhereTheShapeEndsNotAtTheImageBorder) {
    Canvas canvas(40, 40);
    // The left half, running far off the image on three sides.
    canvas.FillSoft(Path::Rect({-1, -1}, {0.5f, 2}), Paint::Solid(white), 0.05f);
    const Image image = canvas.ToImage();
    // The shape goes on past the border, and the blur has to count that part; if it took the
    // outside as empty, the corners would fade.
    EXPECT_EQ(Alpha(image, 0, 0), 255);
    EXPECT_EQ(Alpha(image, 0, 39), 255);
    // The edge lies at x = 20, between these two pixels. A symmetric blur takes from one what it
    // gives to the other, so together they make one full pixel.
    EXPECT_NEAR(Alpha(image, 19, 20) + Alpha(image, 20, 20), 255, 4) << "the edge blurs symmetrically";
    EXPECT_GT(Alpha(image, 22, 20), 0);
    EXPECT_LT(Alpha(image, 17, 20), 255);
    EXPECT_EQ(Alpha(image, 39, 20), 0);
}

TEST(CanvasTest, GlossIsBrightAtItsTopAndFadesDown) {
    Canvas canvas(60, 60);
    canvas.Gloss({0.5f, 0.5f}, 0.4f, 0.3f, 0, 0.9f);
    const Image image = canvas.ToImage();
    // Three rows of the same column, from top to bottom, must each be fainter than the one before.
    EXPECT_GT(Alpha(image, 30, 15), Alpha(image, 30, 30));
    EXPECT_GT(Alpha(image, 30, 30), Alpha(image, 30, 44));
    // The image keeps straight alpha, so white reads as 255 even where the sheen is partly
    // transparent.
    EXPECT_EQ(image.Pixel(30, 20).r, 255) << "a sheen is white";
    EXPECT_EQ(Alpha(image, 2, 2), 0);
}

TEST(CanvasTest, OneUnitIsTheShorterSideSoCirclesStayRound) {
    Canvas canvas(90, 30);
    EXPECT_FLOAT_EQ(canvas.Scale(), 30);
    EXPECT_EQ(canvas.Extent(), (Point{3, 1}));
    canvas.Fill(Path::Circle({1.5f, 0.5f}, 0.4f), white);
    const Image image = canvas.ToImage();
    int across = 0, down = 0;
    // Counts the pixels more than half covered. The diameter is 2 * 0.4 * 30 = 24 pixels both
    // ways; scaling by each side separately would make the circle three times as wide as it is
    // high.
    for (int x = 0; x < 90; ++x) across += Alpha(image, x, 15) > 127;
    for (int y = 0; y < 30; ++y) down += Alpha(image, 45, y) > 127;
    EXPECT_EQ(across, down);
    EXPECT_EQ(across, 24);
}

TEST(CanvasTest, NegativeSizesAreRefused) {
    EXPECT_THROW(Canvas(-1, 4), std::invalid_argument);
    EXPECT_THROW(Image(4, -1), std::invalid_argument);
}

TEST(ImageTest, PixelAccessIsBoundsChecked) {
    Image image(2, 3);
    image.SetPixel(1, 2, {1, 2, 3, 4});
    EXPECT_EQ(image.Pixel(1, 2), (Rgba8{1, 2, 3, 4}));
    // Pixels are stored row by row, four bytes each: (y * width + x) * 4 + channel gives byte 22
    // here, the blue of pixel (1, 2).
    EXPECT_EQ(image.rgba[(2 * 2 + 1) * 4 + 2], 3);
    // Each coordinate has to be checked by itself: with a width of 2, x = 2 in row 0 would give
    // the offset of pixel (0, 1), which is still inside the buffer.
    EXPECT_THROW(image.Pixel(2, 0), std::out_of_range);
    EXPECT_THROW(image.SetPixel(0, -1, {}), std::out_of_range);
}

TEST(ImageTest, BleedingGivesClearNeighboursTheEdgeColourButNoAlpha) {
    Image image(3, 1);
    image.SetPixel(0, 0, {200, 10, 20, 255});
    // Colour must be taken from pixels that were visible beforehand. If the pass also read the
    // ones it has just filled, it would carry the colour on to pixel (2, 0).
    BleedEdgeColours(image);
    EXPECT_EQ(image.Pixel(1, 0), (Rgba8{200, 10, 20, 0}));
    EXPECT_EQ(image.Pixel(2, 0), (Rgba8{0, 0, 0, 0})) << "only the ring next to visible pixels";
}

}  // namespace
}  // namespace chipfall
