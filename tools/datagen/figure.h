// The heroine as one posable figure: a skeleton (hips, spine, head, two legs, two arms and
// her staff) posed from a row of numbers and dressed with shaded cartoon parts. Every picture
// of her (the sprite sheet, the casting pose, the title picture) is a pose of this figure.
//
// Figure space: x forward (the way she faces), y up, in sprite pixels; (0, 0) is the middle of
// the ground line under her collision box.
#pragma once

#include <cairo.h>

#include "palette.h"

namespace hero {

constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x, y;
};

enum Face { kSmile, kFocus, kShout, kCalm, kJoy };

// One pose. Angles are in degrees.
struct Pose {
    double hipX, hipY;     // hip joint
    double lean;           // spine from upright, + leaning forward
    double nod;            // head from the spine, + nodding forward
    double nearFoot[3];    // sole point under the ankle: x, height above ground, toe angle (+ up)
    double farFoot[3];
    double nearHand[2];    // hand centres; the staff passes through the near hand
    double farHand[2];
    double staffAngle;     // staff from upright, + top forward
    double staffGrip;      // part of the staff below the near hand, 0..1
    double farGrip;        // the far hand on the staff at this part, or < 0 for a free hand
    double cape;           // cape from hanging straight down, + streaming backwards
    double hair;           // ponytail likewise
    Face face;
    double glow;           // light in the staff's gem, 0..1
};

// Where the parts ended up: for effects drawn around her.
struct Joints {
    Vec hip, neck, head, nearHand, farHand, staffBottom, staffTop;
};

// Drawing options: the title picture is larger and finer.
struct Look {
    double scale = 1.0;     // device pixels per figure unit
    double ink = 2.0;       // outline width in device pixels
    bool mirror = false;    // facing left
    bool detail = false;    // extra folds, trim and eye detail
};

// Draws the figure with its ground point at device (x, y). Fails when a foot that should
// stand on the ground cannot reach it. Returns the joints in figure space.
Joints DrawFigure(cairo_t* cr, const Pose& pose, double x, double y, const Look& look);

// Joint positions of a pose without drawing.
Joints SolvePose(const Pose& pose);

// The shared drawing kit (figure and effects).
Rgb Mix(Rgb a, Rgb b, double t);
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
// A round-ended limb, radius ra at a and rb at b.
void Capsule(cairo_t* cr, Vec a, double ra, Vec b, double rb);
// A four-pointed sparkle centred on (x, y).
void Sparkle(cairo_t* cr, double x, double y, double r, double waist, double turn);
// A soft round glow of colour c.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

// Sheet checks. Fails when a used tile has ink on its outermost pixels (the picture would be
// cut off in the game).
void CheckTileEdges(cairo_surface_t* sheet, int columns, int tileWidth, int tileHeight,
                    int count, const char* name);
// The lowest row (tile coordinates) of the solid ink of a tile between columns x0 and x1, or
// -1 for an empty tile.
int LowestSolidRow(cairo_surface_t* sheet, int columns, int tileWidth, int tileHeight, int tile,
                   int x0, int x1);

}  // namespace hero
