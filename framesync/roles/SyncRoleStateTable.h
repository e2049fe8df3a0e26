#pragma once
// The states every frame-sync machine registers, in registration order: the RoleState key and the
// member its state class is named after (SyncRoleState + member name). They differ where one class
// serves two keys: TingQiuWalk runs a second, separate TingQiuRun state.
#include <array>

#include "framesync/RoleState.h"

namespace FrameSync {

struct SyncRoleStateEntry {
  RoleState key;
  RoleState stateClass;
};

namespace detail {
constexpr SyncRoleStateEntry Same(RoleState s) noexcept { return {s, s}; }
}  // namespace detail

inline constexpr std::array kSyncRoleStates = [] {
  using R = RoleState;
  using detail::Same;
  return std::array{Same(R::Idle),
                    Same(R::ZhanLiYuBeiQiangQiu),
                    Same(R::NoRunSlowShoot),
                    Same(R::NoRunShoot),
                    Same(R::TingQiuStandByForward),
                    Same(R::TingQiuStandByForwardLeft),
                    Same(R::TingQiuStandByForwardRight),
                    Same(R::TingQiuStandByBack),
                    Same(R::TingQiuStandByBack2),
                    Same(R::TingQiuStandByBack3),
                    Same(R::TingQiuRun),
                    SyncRoleStateEntry{R::TingQiuWalk, R::TingQiuRun},
                    Same(R::Interception),
                    Same(R::InterceptionStalled),
                    Same(R::InterceptionUp),
                    Same(R::QiangQiu),
                    Same(R::QiangQiu2),
                    Same(R::ChanQiu),
                    Same(R::ChanQiuStalled),
                    Same(R::ChanQiuUp),
                    Same(R::XiaoSuiBuDaiQiu),
                    Same(R::BenPaoDaiQiu),
                    Same(R::BenPaoDaiQiu2),
                    Same(R::FancyTingQiu),
                    Same(R::BenPaoDaiQiuRun),
                    Same(R::AnyDirForwardMove),
                    Same(R::AnyDirForwardFastMove),
                    Same(R::PassBall),
                    Same(R::PassBallOfMediumPower),
                    Same(R::PassBallOfLowerPower),
                    Same(R::PassBallToLeft),
                    Same(R::PassBallToLeftOfMediumPower),
                    Same(R::PassBallToLeftOfLowerPower),
                    Same(R::PassBallToRight),
                    Same(R::PassBallToRightOfMediumPower),
                    Same(R::PassBallToRightOfLowerPower),
                    Same(R::PassBallToBack),
                    Same(R::PassBallToBackOfMediumPower),
                    Same(R::PassBallToBackOfLowerPower),
                    Same(R::NoTingQiuPassBall),
                    Same(R::CatchFootBallWalk),
                    Same(R::CatchFootBallRun),
                    Same(R::Fall01),
                    Same(R::Fall02),
                    Same(R::ShootStateFall01),
                    Same(R::ShootStateFall02),
                    Same(R::BeiQiangQiu),
                    Same(R::RuChang),
                    Same(R::RuChangIdle)};
}();

// Registered after the base list by the special hero's machine.
inline constexpr std::array kKestrovanSyncRoleStates{detail::Same(RoleState::TestFancy01),
                                                     detail::Same(RoleState::TestFancy02),
                                                     detail::Same(RoleState::TestFancy03)};

static_assert(kSyncRoleStates.size() == 49);

}  // namespace FrameSync
