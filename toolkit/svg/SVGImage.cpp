/*
 * Frees a parsed SVG image by walking its shape list, each shape's path list and its fill and
 * stroke paints, and answers size and validity queries about whatever image GetImage returns.
 * Gradient stops are reference counted: deleting a paint drops one hold on its stops, so stops
 * still shared with other paints stay alive. W and H give 0 when there is no image.
 */
#include "toolkit/svg/SVGImage.h"
#include "toolkit/IGfxResources.h"

namespace ifx {
namespace igfx {

namespace {
void DeletePaint(SVGPaint& paint)
{
  if (paint.gradient)
  {
    // Other paints made from the same gradient definition may still hold these stops; only the
    // last release frees them.
    ReleaseSVGGradientStops(paint.gradient->stops);
    delete paint.gradient;
    paint.gradient = nullptr;
  }
}
} // namespace

SVGGradientStops* RetainSVGGradientStops(SVGGradientStops* stops)
{
  if (stops)
    ++stops->refs;
  return stops;
}

void ReleaseSVGGradientStops(SVGGradientStops* stops)
{
  if (!stops || --stops->refs > 0)
    return;
  delete[] stops->stops;
  delete stops;
}

void DeleteSVGShape(SVGShape* shape)
{
  if (!shape)
    return;
  SVGPath* path = shape->paths;
  while (path)
  {
    // The link has to be read before the path is deleted.
    SVGPath* nextPath = path->next;
    delete[] path->pts;
    delete path;
    path = nextPath;
  }
  DeletePaint(shape->fill);
  DeletePaint(shape->stroke);
  delete shape;
}

void DeleteSVGImage(SVGImage* image)
{
  if (!image)
    return;
  SVGShape* shape = image->shapes;
  while (shape)
  {
    SVGShape* nextShape = shape->next;
    DeleteSVGShape(shape);
    shape = nextShape;
  }
  delete image;
}

SVGHolder::~SVGHolder() { DeleteSVGImage(mImage); }

float ISvgDocument::W() const
{
  const SVGImage* img = GetImage();
  return img ? img->width : 0.f;
}

float ISvgDocument::H() const
{
  const SVGImage* img = GetImage();
  return img ? img->height : 0.f;
}

bool ISvgDocument::IsValid() const
{
  const SVGImage* img = GetImage();
  return img && img->width > 0.f && img->height > 0.f;
}

} // namespace igfx
} // namespace ifx
