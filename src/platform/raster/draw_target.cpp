/*
 * Checks a whole batch before it is drawn, so one bad count or index rejects the entire call.
 */
#include "platform/raster/draw_target.h"

namespace rb::sdl {

bool GeometryIsValid(const RasterVertex* vertices, int vertexCount, const int* indices, int indexCount) {
    if (vertexCount < 0 || indexCount < 0) return false;
    if (!indices) return indexCount == 0 && vertexCount % 3 == 0 && (vertexCount == 0 || vertices);
    if (indexCount % 3 != 0) return false;
    if (indexCount > 0 && !vertices) return false;
    // With 4 vertices, index 3 passes and 4 fails.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    return true;
}

}  // namespace rb::sdl
