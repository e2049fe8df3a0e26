#pragma once
// RoleState: the hero animation states of the frame-sync role machines and of the lobby's hero
// display machine. A member is both a number (the key states are registered and requested under,
// the value scripts pass, the value timeline clip names stand for) and a text (its member name,
// which is the animator bool parameter its state switches). Numbers run 0..78 without gaps and are
// never renumbered or reordered. Not the simulation's QFSMAnimatorEnum.
//
// The member list is written once, below; the enumeration and its name table are both generated
// from it, so a name can never drift from its value.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace FrameSync {

#define FRAMESYNC_ROLE_STATES(X)                                                                            \
  X(None) X(Default) X(Idle) X(TingQiu) X(ReadySlowShootRun) X(SlowShoot) X(ReadyShootRun) X(Shoot)         \
  X(XiaoSuiBuPaoBu) X(XiaoSuiBuDaiQiu) X(BenPaoDaiQiu) X(ZhanLiYuBeiQiangQiu) X(PassBall) X(ChanQiu)        \
  X(NoTingQiuPassBall) X(QingZhu) X(QingZhu2) X(QingZhu3) X(ReadyNoDirShoot) X(NoRunShoot)                  \
  X(ReadyNoDirSlowShoot) X(NoRunSlowShoot) X(GiveMeFootBallStand) X(GiveMeFootBallWalk) X(RuChang)          \
  X(RuChangIdle) X(AnyDirForwardMove) X(AnyDirForwardFastMove) X(Fall01) X(Fall02) X(GiveMeFootBallRun)     \
  X(ChanQiuUp) X(ChanQiuStalled) X(ShootReadyStalled) X(ShootStateFall01) X(ShootStateFall02)               \
  X(ShootStrength) X(BaiBuChuanYangShootStrength) X(Interception) X(InterceptionStalled) X(InterceptionUp)  \
  X(FancyTingQiu) X(BenPaoDaiQiu2) X(QiangQiu) X(QiangQiu2) X(BeiQiangQiu) X(NoRunSlowShoot2) X(YanWu)      \
  X(YinDaoDuiHua1) X(YinDaoDuiHua2) X(XingQiuYuanDaiJi) X(Stepover) X(QiangQiuReady)                        \
  X(PassBallOfMediumPower) X(PassBallOfLowerPower) X(PassBallToLeft) X(PassBallToLeftOfMediumPower)         \
  X(PassBallToLeftOfLowerPower) X(PassBallToRight) X(PassBallToRightOfMediumPower)                          \
  X(PassBallToRightOfLowerPower) X(PassBallToBack) X(PassBallToBackOfMediumPower)                           \
  X(PassBallToBackOfLowerPower) X(BenPaoDaiQiuRun) X(FancyFootBall) X(TestFancy01) X(TestFancy02)           \
  X(TestFancy03) X(TingQiuWalk) X(TingQiuRun) X(TingQiuStandByForwardRight) X(TingQiuStandByForwardLeft)    \
  X(TingQiuStandByForward) X(TingQiuStandByBack) X(TingQiuStandByBack2) X(TingQiuStandByBack3)              \
  X(CatchFootBallWalk) X(CatchFootBallRun)

enum class RoleState : std::int32_t {
#define FRAMESYNC_ROLE_STATE_MEMBER(name) name,
  FRAMESYNC_ROLE_STATES(FRAMESYNC_ROLE_STATE_MEMBER)
#undef FRAMESYNC_ROLE_STATE_MEMBER
};

inline constexpr std::array kRoleStateNames{
#define FRAMESYNC_ROLE_STATE_NAME(name) std::string_view{#name},
    FRAMESYNC_ROLE_STATES(FRAMESYNC_ROLE_STATE_NAME)
#undef FRAMESYNC_ROLE_STATE_NAME
};

#undef FRAMESYNC_ROLE_STATES

inline constexpr int kRoleStateCount = static_cast<int>(kRoleStateNames.size());

// The member name of `state` (case as declared); empty for a value outside 0..78.
[[nodiscard]] constexpr std::string_view RoleStateName(RoleState state) noexcept {
  const auto index = static_cast<std::int32_t>(state);
  return index >= 0 && index < kRoleStateCount ? kRoleStateNames[static_cast<std::size_t>(index)] : std::string_view{};
}

// The member with exactly this name (case matters); none for any other text.
[[nodiscard]] constexpr std::optional<RoleState> ParseRoleState(std::string_view name) noexcept {
  for (std::size_t i = 0; i < kRoleStateNames.size(); ++i)
    if (kRoleStateNames[i] == name) return static_cast<RoleState>(i);
  return std::nullopt;
}

// The member name, or the decimal number of a value outside 0..78 (as logs show it).
[[nodiscard]] std::string ToString(RoleState state);

}  // namespace FrameSync
