#include "platform/physics/sprung_mass.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A Gram matrix is dropped as singular when its determinant is this small against its diagonal's product
// (which bounds it from above).
constexpr double kSingular = 1e-6;
} // namespace

void distributeSprungMass(float mass, std::span<const glm::vec2> offsets, std::span<float> out) {
    const std::size_t n = std::min(offsets.size(), out.size());
    if (n == 0)
        return;
    // Shares m = Aᵀy with (A Aᵀ) y = (mass, 0, 0), A's rows being 1, x and z: the smallest m (least
    // squares) whose sum is the mass and whose moments about the centre of mass vanish.
    double sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = offsets[i].x, z = offsets[i].y;
        sx += x;
        sz += z;
        sxx += x * x;
        sxz += x * z;
        szz += z * z;
    }
    const double sn = double(n);
    double y0 = mass / sn, yx = 0, yz = 0;
    const double det3 =
        sn * (sxx * szz - sxz * sxz) - sx * (sx * szz - sxz * sz) + sz * (sx * sxz - sxx * sz);
    const double detZ = sn * szz - sz * sz;
    const double detX = sn * sxx - sx * sx;
    if (std::abs(det3) > kSingular * sn * sxx * szz) {
        // Cramer's rule on the first column of the inverse: only the first right-hand side is non-zero.
        y0 = mass * (sxx * szz - sxz * sxz) / det3;
        yx = mass * -(sx * szz - sxz * sz) / det3;
        yz = mass * (sx * sxz - sxx * sz) / det3;
    } else if (std::abs(detZ) > kSingular * sn * szz) {
        y0 = mass * szz / detZ;
        yz = mass * -sz / detZ;
    } else if (std::abs(detX) > kSingular * sn * sxx) {
        y0 = mass * sxx / detX;
        yx = mass * -sx / detX;
    }
    for (std::size_t i = 0; i < n; ++i)
        out[i] = float(std::max(0.0, y0 + yx * offsets[i].x + yz * offsets[i].y));
}

} // namespace engine
