#pragma once

// What a viewer sees in a frame of the scene, worked out independently of
// OpenGL: the ray through each pixel, where it meets the room or the slab, and
// how much of it runs inside the slab's shadow volume.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "image/image.h"
#include "scene/room.h"
#include "scene/shadow_volume.h"
#include "scene/shadowfog_scene.h"

struct PixelRay {
    Vector3 origin, dir; // dir of unit length
};

inline PixelRay pixelRay(const ShadowfogScene &s, int px, int py, int w, int h) {
    const float nx = (px + 0.5f) / w * 2.0f - 1.0f, ny = (py + 0.5f) / h * 2.0f - 1.0f;
    const Matrix4 &v = s.viewMatrix;
    const Vector3 right(v[0], v[4], v[8]), up(v[1], v[5], v[9]), fwd(v[2], v[6], v[10]);
    const Vector3 d = (nx / s.projectionMatrix[0]) * right + (ny / s.projectionMatrix[5]) * up + fwd;
    return PixelRay{s.position, normalized(d)};
}

// Distance along the ray to the room's wall, floor or ceiling (camera inside).
inline float roomDistance(const PixelRay &r) {
    const float lo[3] = {-512, -256, -512}, hi[3] = {512, 512, 512};
    const float o[3] = {r.origin.x, r.origin.y, r.origin.z}, d[3] = {r.dir.x, r.dir.y, r.dir.z};
    float t = 1e30f;
    for (int a = 0; a < 3; ++a) {
        if (d[a] > 0)
            t = std::min(t, (hi[a] - o[a]) / d[a]);
        else if (d[a] < 0)
            t = std::min(t, (lo[a] - o[a]) / d[a]);
    }
    return t;
}

// True when the ray meets one of the slab's faces before `limit`.
inline bool hitsSlab(const PixelRay &r, float limit) {
    for (float y : {0.0f, -2.0f}) {
        if (r.dir.y == 0)
            continue;
        const float t = (y - r.origin.y) / r.dir.y;
        if (t <= 0 || t >= limit)
            continue;
        const Vector3 p = r.origin + t * r.dir;
        if (std::fabs(p.x) <= 120 && std::fabs(p.z) <= 120)
            return true;
    }
    return false;
}

// The volume as six outward planes (normal, point).
struct VolumePlanes {
    Vector3 normal[6], point[6];
};

inline VolumePlanes volumePlanes(const QuadRecord &caster, const Vector3 &light) {
    VolumePlanes p;
    Vector3 f[4];
    for (int i = 0; i < 4; ++i)
        f[i] = extrudedCorner(caster.corners[i], light);
    const Vector3 *c = caster.corners;
    p.normal[0] = cross(c[1] - c[0], c[2] - c[0]); // near cap, towards the light
    p.point[0] = c[0];
    p.normal[1] = cross(f[3] - f[0], f[2] - f[0]); // far cap
    p.point[1] = f[0];
    for (int j = 0; j < 4; ++j) {
        const int k = (j + 1) % 4;
        p.normal[2 + j] = cross(f[j] - c[j], c[k] - c[j]);
        p.point[2 + j] = c[j];
    }
    return p;
}

// Length of the ray's stretch [0, limit] inside the volume.
inline float lengthInside(const VolumePlanes &v, const PixelRay &r, float limit) {
    float t0 = 0.0f, t1 = limit;
    for (int i = 0; i < 6; ++i) {
        const float denom = dot(v.normal[i], r.dir);
        const float dist = dot(v.normal[i], r.origin - v.point[i]); // > 0 outside
        if (denom == 0) {
            if (dist > 0)
                return 0.0f;
            continue;
        }
        const float t = -dist / denom;
        if (denom < 0)
            t0 = std::max(t0, t); // entering
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return 0.0f;
    }
    return t1 - t0;
}

// Where a world point lands in the window, in pixels from the bottom left.
inline bool projectToWindow(const ShadowfogScene &s, const Vector3 &p, int w, int h, float &x,
                            float &y) {
    const Matrix4 &v = s.viewMatrix, &m = s.projectionMatrix;
    const float ex = v[0] * p.x + v[4] * p.y + v[8] * p.z + v[12];
    const float ey = v[1] * p.x + v[5] * p.y + v[9] * p.z + v[13];
    const float ez = v[2] * p.x + v[6] * p.y + v[10] * p.z + v[14];
    if (ez <= 0)
        return false;
    x = (ex * m[0] / ez + 1.0f) * 0.5f * w;
    y = (ey * m[5] / ez + 1.0f) * 0.5f * h;
    return true;
}

// Saves a bottom-row-first RGBA frame as a PNG for looking at.
inline bool saveFrame(const std::vector<unsigned char> &rgba, int w, int h,
                      const std::string &path) {
    Image image;
    if (!image.create(w, h, FORMAT_RGB8, false))
        return false;
    image.nMipMaps = 1;
    unsigned char *out = image.getPixels(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                out[((h - 1 - y) * w + x) * 3 + c] = rgba[(static_cast<size_t>(y) * w + x) * 4 + c];
    return image.saveImage(path.c_str(), true, 90);
}
