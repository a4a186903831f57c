/*
 * Converts colours to and from hex text and does the quaternion and affine matrix arithmetic for
 * rotations and transforms. A product a * b applies b first, for quaternions and matrices alike;
 * Euler builds on that order and eulerAngles undoes it. Matrices are stored column by column, with
 * the translation in m[12] to m[14]. Near-zero quaternions, forward directions and determinants
 * get a fixed fallback instead of a division by almost nothing.
 */
#include "platform/core/Math.h"

#include <cstdio>
#include <cctype>
#include <cstdlib>

namespace vl {

// Leaves `out` untouched on failure. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502, 0, and
// alpha 1 because no fourth pair is present.
bool Color::FromHex(const std::string& text, Color& out) {
    std::string s = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
    if (s.size() != 6 && s.size() != 8) return false;
    // strtol would accept signs and spaces and stop quietly at a bad character, so the digits are
    // checked first.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byteAt = [&](size_t i) { return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
    out = Color(byteAt(0), byteAt(2), byteAt(4), s.size() == 8 ? byteAt(6) : 1.f);
    return true;
}

std::string Color::ToHexRGB() const {
    // Clamping keeps each channel at two digits, which the buffer relies on: 1.2 would otherwise
    // become 306, or "132" in hex. 0.5 gives 127.5, rounded to 128, or "80".
    auto to = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", to(r), to(g), to(b));
    return buf;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // A quaternion holds the half angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Rotation about z, then x, then y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(ex, {1, 0, 0});
    Quaternion qy = AngleAxis(ey, {0, 1, 0});
    Quaternion qz = AngleAxis(ez, {0, 0, 1});
    return (qy * qx * qz).normalized();
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-9f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Computes v + 2w(u x v) + 2u x (u x v) without building a matrix. It holds for unit quaternions;
// other lengths distort the result.
Vector3 Quaternion::operator*(const Vector3& v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

// Brings an angle into 0 up to, but not including, 360. fmod keeps the sign, so -450 becomes -90
// and then 270; values a hair below 360 snap to 0 so that rounding noise does not show as a full
// turn.
static float WrapDegrees(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f - 1e-4f) a = 0;
    return a;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): extract for the y * x * z order.
    Quaternion q = normalized();
    float sinx = 2.f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // With x near +90 or -90 degrees, y and z turn about the same axis and cannot be told apart,
    // so the whole turn goes to y. Euler(90, 30, 10) comes back as (90, 20, 0). The branch also
    // keeps asin away from inputs above 1.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(kPi / 2, sinx);
        ey = 2.f * std::atan2(q.y, q.w);
        ez = 0;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2.f * (q.w * q.y + q.x * q.z), 1.f - 2.f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.x * q.x + q.z * q.z));
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = b0;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Here th is under about 0.032 radians and sin(th) nears zero, so a normalized straight blend
    // replaces the division.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
    }
    float th = std::acos(d);
    float s0 = std::sin((1 - t) * th) / std::sin(th), s1 = std::sin(t * th) / std::sin(th);
    return {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
}

// Follows the same shorter arc as Slerp without its trigonometry, but the turning speed varies
// along the way.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = b0;
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up along forward: any right will do; take one that keeps a level turn when it can.
        r = Vector3::Cross(std::fabs(f.y) < 0.999f ? Vector3::up() : Vector3::forward(), f);
        if (r.sqrMagnitude() < 1e-12f) r = Vector3::right();
    }
    r = r.normalized();
    // Recomputed from f and r, so the three axes are perpendicular even when `up` leans towards
    // `forward`.
    Vector3 u = Vector3::Cross(f, r);
    // The matrix with columns r, u, f to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // trace + 1 equals 4w², so this branch divides by a w above one half. The others divide by the
    // largest of x, y and z, which keeps s well away from zero. A half turn about y has trace -1
    // and m11 = 1: s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, and fmin stops rounding above 1 from making
    // acos return NaN. The result lies between 0 and 180.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.f * std::acos(std::fmin(d, 1.f)) * kRad2Deg;
}

// Scales, then rotates, then moves. With scale 2, no rotation and t = (5, 0, 0), the point (1, 0,
// 0) lands on (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3{1, 0, 0} * s.x;
    Vector3 cy = r * Vector3{0, 1, 0} * s.y;
    Vector3 cz = r * Vector3{0, 0, 1} * s.z;
    out.m[0] = cx.x; out.m[1] = cx.y; out.m[2] = cx.z; out.m[3] = 0;
    out.m[4] = cy.x; out.m[5] = cy.y; out.m[6] = cy.z; out.m[7] = 0;
    out.m[8] = cz.x; out.m[9] = cz.y; out.m[10] = cz.z; out.m[11] = 0;
    out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
            r.at(rr, c) = s;
        }
    return r;
}

// Assumes an affine matrix: the bottom row is not read and there is no perspective divide.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves the translation out, as suits directions and offsets.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverseAffine() const {
    // Inverse of the 3x3 part, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    // Cofactors of the first row; they give the determinant and, divided by it, the first column
    // of the inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // The test is on the determinant, so a uniform scale below about 0.0001 lands here as well.
    if (std::fabs(det) < 1e-12f) {
        // A zero scale has no inverse: map everything onto the origin of the object.
        for (float& v : r.m) v = 0;
        r.m[15] = 1;
        return r;
    }
    float inv = 1.f / det;
    r.at(0, 0) = A * inv; r.at(0, 1) = -(b * i - c * h) * inv; r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv; r.at(1, 1) = (a * i - c * g) * inv; r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv; r.at(2, 1) = -(a * h - b * g) * inv; r.at(2, 2) = (a * e - b * d) * inv;
    // From p = M * x + t follows x = inverse(M) * p - inverse(M) * t. Scale 2 with offset 5
    // inverts to scale 0.5 with offset -2.5, which takes 7 back to 1. MultiplyVector does not read
    // the translation column, which is still unset in r at this point.
    Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
    Vector3 it = r.MultiplyVector(t);
    r.at(0, 3) = -it.x; r.at(1, 3) = -it.y; r.at(2, 3) = -it.z;
    r.at(3, 0) = r.at(3, 1) = r.at(3, 2) = 0; r.at(3, 3) = 1;
    return r;
}

}  // namespace vl
