/*
 * Checks rotation maths and the clock that tests can fix. Rotations are judged mostly by where
 * they send the axes or by the angle between them, since a quaternion and its negation are the
 * same rotation. The clock test sets a time and offset, reads them back through DateTime and then
 * returns to system time.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/Math.h"
#include "platform/core/WallClock.h"
#include "services/DateTime.h"

using namespace vl;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(LookRotation, ForwardAndUpLandWhereAsked) {
    struct Case {
        Vector3 forward, up;
    };
    // Forward need not have unit length, and up need not be square to it, as the last case shows.
    for (const Case& c : {Case{{0, 0, 1}, {0, 1, 0}}, Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {0, 1, 0}},
                          Case{{0, 1, 0}, {0, 0, -1}}, Case{{1, 1, 0}, {0, 0, 1}}, Case{{0.3f, -0.2f, 0.9f}, {1, 1, 0}}}) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 f = c.forward.normalized();
        // Turning the unit forward axis must give the asked direction, normalised.
        ExpectNear(q * Vector3::forward(), f);
        // Up is the asked up made square to forward.
        Vector3 wantUp = (c.up - f * Vector3::Dot(c.up, f)).normalized();
        ExpectNear(q * Vector3::up(), wantUp);
    }
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 1}, {0, 1, 0}), Quaternion::identity());
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}, {0, 1, 0}), Quaternion::identity()) << "no direction, no turn";
    // Up along forward still gives a rotation that looks the right way.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}, {0, 1, 0}) * Vector3::forward(), {0, 1, 0});
}

TEST(QuaternionLerp, NormalisedAlongTheShorterArcAndClamped) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::AngleAxis(90, {0, 0, 1});
    Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(mid, Quaternion::AngleAxis(45, {0, 0, 1})), 0, 0.1f);
    // A plain mix of two quaternions is shorter than 1, so the result has to be normalised to
    // remain a rotation.
    EXPECT_NEAR(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z + mid.w * mid.w, 1, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 2.f), b), 0, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, -1.f), a), 0, 0.1f);
    // The same rotation written negated is not the long way round.
    Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    // Without flipping the sign, the halfway point between a and the negated b would lie on the
    // longer arc.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, nb, 0.5f), mid), 0, 0.1f);
}

TEST(WallClock, ATestCanFixTheDateTheGameReads) {
    using namespace std::chrono;
    std::int64_t at = duration_cast<microseconds>((sys_days{year{2020} / March / 14} + 9h + 26min + 53s).time_since_epoch()).count();
    // The time is given in UTC microseconds and the offset in minutes: 60 turns 09:26:53 into
    // 10:26:53+01:00.
    WallClock::Set(at, 60);
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.ToXml(), "2020-03-14T10:26:53+01:00");
    EXPECT_EQ(DateTime::UtcNow().ToXml(), "2020-03-14T09:26:53+00:00");
    // The fixed time is static and would otherwise carry over into later tests.
    WallClock::Reset();
    EXPECT_FALSE(WallClock::isFixed());
    EXPECT_GE(DateTime::UtcNow().Year(), 2024) << "the system clock again";
}
