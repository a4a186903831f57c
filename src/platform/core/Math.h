/*
 * Supplies the inline value arithmetic for points, colours, rotations, affine matrices and
 * rectangles, plus scalar helpers in Mathf. The types are plain floats that hold no resources and
 * are passed around by value; a default vector is zero, a default colour opaque white, and a
 * default quaternion or matrix the identity. Vector2 and Vector3 convert into each other
 * implicitly, so 2D and 3D code can mix freely. Interpolation differs by type: vectors and colours
 * extrapolate when t leaves 0..1, while Mathf::Lerp clamps it.
 */
#pragma once
// Small vector and rotation types shared by the whole engine.
#include <cmath>
#include <string>

namespace vl {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison with no tolerance, so two results reached by different arithmetic may
    // differ in the last bit. Use Distance against a small limit to ask whether points are close.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, so compare it with a squared limit: (3, 4) gives 25, which is within
    // a radius of 5 because 5 * 5 is 25.
    float sqrMagnitude() const { return x * x + y * y; }
    // A vector of length 1e-6 or less becomes zero instead of being divided by a tiny number, so
    // callers can't count on a result of length 1.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit: a Vector2 passed where a Vector3 is expected lands on z = 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}
    // Implicit too, and it drops z silently. A Vector3 sent through a Vector2 and back loses its
    // depth.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(right, up) is (0, 0, 1), which is forward(),
    // and Cross(up, right) is (0, 0, -1).
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: 1.5 goes half the distance past b, and a negative t goes back behind a.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        // Returning target itself lets callers test for arrival with ==. The 1e-7 test also keeps
        // the division below from dividing by zero when the points coincide and maxDelta is
        // negative. From (0, 0, 0) to (10, 0, 0) with maxDelta 3 the length is 10, so the result
        // is (3, 0, 0).
        if (m <= maxDelta || m < 1e-7f) return target;
        return cur + d / m * maxDelta;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    // Multiplies channel by channel, alpha included, so white leaves a colour unchanged and clear
    // turns it into clear.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is blended like the other channels and t is not clamped: halfway from white to clear
    // is 0.5 in all four.
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); false when the text is not a colour.
    static bool FromHex(const std::string& text, Color& out);
    // "RRGGBB" upper case, no alpha.
    std::string ToHexRGB() const;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Degrees, applied z first, then x, then y.
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc, t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // The rotation whose forward (+z) is `forward` and whose up is as near `up` as it can be;
    // the identity for a zero forward, a turn about the world up when `up` is parallel to it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static float Angle(const Quaternion& a, const Quaternion& b);
    Vector3 eulerAngles() const;  // degrees in [0, 360)
    // Negating x, y and z gives the inverse only for a quaternion of length 1; normalise any other
    // first.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    // Compares components exactly. A quaternion and its negation turn a vector the same way, yet
    // they compare unequal here.
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// Column-major affine matrix for the transform chain.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // Columns lie one after another in m, so row 0 of column 3 is m[3 * 4 + 0] = m[12]. Indices
    // are not checked; both must be 0 to 3.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 inverseAffine() const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both. A negative width or height contains nothing.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

namespace Mathf {
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Returns 0 for an empty range rather than dividing by zero. The range may run downwards: a = 10,
// b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// The tolerance grows with the larger operand but never falls below 1e-5: values near 1000 match
// within about 0.01, values near zero within 0.00001.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::fmax(1.f, std::fmax(std::fabs(a), std::fabs(b))); }
// floor rounds down rather than towards zero, so negative t wraps upwards: t = -1, length = 3
// gives -1 - (-1 * 3) = 2.
inline float Repeat(float t, float length) { return length <= 0 ? 0 : t - std::floor(t / length) * length; }
// One cycle is length up and length down. With length 3, t = 4 gives r = 4 and 3 - |4 - 3| = 2,
// already on the way back.
inline float PingPong(float t, float length) { float r = Repeat(t, length * 2); return length - std::fabs(r - length); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returns target exactly once it is within reach, so the value neither overshoots nor jitters
    // around it.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace vl
