/*
 * Two constant tables pair RoleState keys with functions that build the state objects; a machine
 * walks them while it is constructed and passes itself to each maker. The class list feeds a macro
 * that declares the classes and their makers, so the tables can take the makers' addresses without
 * a class definition. A new state class therefore needs its name in that list, a table entry, an
 * explicit instantiation of its maker in some source and, for the base table, a new count in the
 * assertion.
 */
#pragma once
// The states every frame-sync machine registers, in registration order: the RoleState key and the
// maker of its state class (SyncRoleState + member name). One class serves two keys: TingQiuWalk
// runs a second, separate TingQiuRun state.
//
// The state classes are only declared here, with their makers declared as instantiated elsewhere:
// each state's source instantiates its own, so this table needs none of their headers.
#include <array>
#include <memory>

#include "framesync/RoleState.h"

namespace FrameSync {

class SyncRoleFSMMgr;
// May stay incomplete here: unique_ptr needs the full type only where it destroys the object, not
// where a declaration names it as a return type.
class SyncRoleStateAbstract;

// Defined in framesync/states/SyncRoleStateMaker.h, instantiated beside each state class.
template <class State>
std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState(SyncRoleFSMMgr* fsm);
using SyncRoleStateMaker = std::unique_ptr<SyncRoleStateAbstract> (*)(SyncRoleFSMMgr*);

// Every state class the table makes.
#define FRAMESYNC_MADE_ROLE_STATES(X)                                                                     \
  X(SyncRoleStateIdle) X(SyncRoleStateAnyDirForwardMove) X(SyncRoleStateAnyDirForwardFastMove)            \
  X(SyncRoleStateRuChang) X(SyncRoleStateRuChangIdle) X(SyncRoleStateTestFancy01)                         \
  X(SyncRoleStateTestFancy02) X(SyncRoleStateTestFancy03) X(SyncRoleStateTingQiuRun)                      \
  X(SyncRoleStateTingQiuStandByForward) X(SyncRoleStateTingQiuStandByForwardLeft)                         \
  X(SyncRoleStateTingQiuStandByForwardRight) X(SyncRoleStateTingQiuStandByBack)                           \
  X(SyncRoleStateTingQiuStandByBack2) X(SyncRoleStateTingQiuStandByBack3) X(SyncRoleStateFancyTingQiu)    \
  X(SyncRoleStateXiaoSuiBuDaiQiu) X(SyncRoleStateBenPaoDaiQiu) X(SyncRoleStateBenPaoDaiQiu2)              \
  X(SyncRoleStateBenPaoDaiQiuRun) X(SyncRoleStateCatchFootBallWalk) X(SyncRoleStateCatchFootBallRun)      \
  X(SyncRoleStatePassBall) X(SyncRoleStatePassBallOfMediumPower) X(SyncRoleStatePassBallOfLowerPower)     \
  X(SyncRoleStatePassBallToLeft) X(SyncRoleStatePassBallToLeftOfMediumPower)                              \
  X(SyncRoleStatePassBallToLeftOfLowerPower) X(SyncRoleStatePassBallToRight)                              \
  X(SyncRoleStatePassBallToRightOfMediumPower) X(SyncRoleStatePassBallToRightOfLowerPower)                \
  X(SyncRoleStatePassBallToBack) X(SyncRoleStatePassBallToBackOfMediumPower)                              \
  X(SyncRoleStatePassBallToBackOfLowerPower) X(SyncRoleStateNoTingQiuPassBall)                            \
  X(SyncRoleStateZhanLiYuBeiQiangQiu) X(SyncRoleStateNoRunSlowShoot) X(SyncRoleStateNoRunShoot)           \
  X(SyncRoleStateInterception) X(SyncRoleStateInterceptionStalled) X(SyncRoleStateInterceptionUp)         \
  X(SyncRoleStateQiangQiu) X(SyncRoleStateQiangQiu2) X(SyncRoleStateChanQiu)                              \
  X(SyncRoleStateChanQiuStalled) X(SyncRoleStateChanQiuUp) X(SyncRoleStateFall1) X(SyncRoleStateFall2)    \
  X(SyncRoleStateShootStateFall1) X(SyncRoleStateShootStateFall2) X(SyncRoleStateBeiQiangQiu)

// For SyncRoleStateIdle this yields the forward declaration of the class, then the extern template
// line for MakeSyncRoleState<SyncRoleStateIdle>. If no source instantiates that maker, the tables
// still compile and the link fails on the missing symbol.
#define FRAMESYNC_DECLARE_ROLE_STATE(name) \
  class name;                              \
  extern template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<name>(SyncRoleFSMMgr*);
// Expands to 51 declarations: the 48 distinct classes of the base table and the three TestFancy
// classes. A class used in a table but absent from the list is an undeclared name and does not
// compile. Both macros are undefined right after, so including files never see them.
FRAMESYNC_MADE_ROLE_STATES(FRAMESYNC_DECLARE_ROLE_STATE)
#undef FRAMESYNC_DECLARE_ROLE_STATE
#undef FRAMESYNC_MADE_ROLE_STATES

struct SyncRoleStateEntry {
  // Becomes the key in the machine's map, so it must be unique across the tables that one machine
  // registers.
  RoleState key;
  // Receives the machine and nothing else, so the new state is not told which key it is filed
  // under. Register calls it unchecked; it must not be null.
  SyncRoleStateMaker make;
};

namespace detail {
// The class is a template argument and the key an ordinary value, which lets one class be filed
// under several keys.
template <class State>
constexpr SyncRoleStateEntry Made(RoleState s) noexcept {
  return {s, &MakeSyncRoleState<State>};
}
}  // namespace detail

// The lambda runs at compile time and gives the short names R and Made a scope of their own.
// std::array deduces its length from the entries, so the table grows without a size to edit here.
inline constexpr std::array kSyncRoleStates = [] {
  using R = RoleState;
  using detail::Made;
  // The order sets only the order of construction, because the map sorts by key. The classes
  // numbered Fall1, Fall2, ShootStateFall1 and ShootStateFall2 go with keys ending in 01 and 02.
  // For TingQiuRun and TingQiuWalk the same maker runs twice, so each key has its own object and
  // its own endActionNetFrame.
  return std::array{Made<SyncRoleStateIdle>(R::Idle),
                    Made<SyncRoleStateZhanLiYuBeiQiangQiu>(R::ZhanLiYuBeiQiangQiu),
                    Made<SyncRoleStateNoRunSlowShoot>(R::NoRunSlowShoot),
                    Made<SyncRoleStateNoRunShoot>(R::NoRunShoot),
                    Made<SyncRoleStateTingQiuStandByForward>(R::TingQiuStandByForward),
                    Made<SyncRoleStateTingQiuStandByForwardLeft>(R::TingQiuStandByForwardLeft),
                    Made<SyncRoleStateTingQiuStandByForwardRight>(R::TingQiuStandByForwardRight),
                    Made<SyncRoleStateTingQiuStandByBack>(R::TingQiuStandByBack),
                    Made<SyncRoleStateTingQiuStandByBack2>(R::TingQiuStandByBack2),
                    Made<SyncRoleStateTingQiuStandByBack3>(R::TingQiuStandByBack3),
                    Made<SyncRoleStateTingQiuRun>(R::TingQiuRun),
                    Made<SyncRoleStateTingQiuRun>(R::TingQiuWalk),
                    Made<SyncRoleStateInterception>(R::Interception),
                    Made<SyncRoleStateInterceptionStalled>(R::InterceptionStalled),
                    Made<SyncRoleStateInterceptionUp>(R::InterceptionUp),
                    Made<SyncRoleStateQiangQiu>(R::QiangQiu),
                    Made<SyncRoleStateQiangQiu2>(R::QiangQiu2),
                    Made<SyncRoleStateChanQiu>(R::ChanQiu),
                    Made<SyncRoleStateChanQiuStalled>(R::ChanQiuStalled),
                    Made<SyncRoleStateChanQiuUp>(R::ChanQiuUp),
                    Made<SyncRoleStateXiaoSuiBuDaiQiu>(R::XiaoSuiBuDaiQiu),
                    Made<SyncRoleStateBenPaoDaiQiu>(R::BenPaoDaiQiu),
                    Made<SyncRoleStateBenPaoDaiQiu2>(R::BenPaoDaiQiu2),
                    Made<SyncRoleStateFancyTingQiu>(R::FancyTingQiu),
                    Made<SyncRoleStateBenPaoDaiQiuRun>(R::BenPaoDaiQiuRun),
                    Made<SyncRoleStateAnyDirForwardMove>(R::AnyDirForwardMove),
                    Made<SyncRoleStateAnyDirForwardFastMove>(R::AnyDirForwardFastMove),
                    Made<SyncRoleStatePassBall>(R::PassBall),
                    Made<SyncRoleStatePassBallOfMediumPower>(R::PassBallOfMediumPower),
                    Made<SyncRoleStatePassBallOfLowerPower>(R::PassBallOfLowerPower),
                    Made<SyncRoleStatePassBallToLeft>(R::PassBallToLeft),
                    Made<SyncRoleStatePassBallToLeftOfMediumPower>(R::PassBallToLeftOfMediumPower),
                    Made<SyncRoleStatePassBallToLeftOfLowerPower>(R::PassBallToLeftOfLowerPower),
                    Made<SyncRoleStatePassBallToRight>(R::PassBallToRight),
                    Made<SyncRoleStatePassBallToRightOfMediumPower>(R::PassBallToRightOfMediumPower),
                    Made<SyncRoleStatePassBallToRightOfLowerPower>(R::PassBallToRightOfLowerPower),
                    Made<SyncRoleStatePassBallToBack>(R::PassBallToBack),
                    Made<SyncRoleStatePassBallToBackOfMediumPower>(R::PassBallToBackOfMediumPower),
                    Made<SyncRoleStatePassBallToBackOfLowerPower>(R::PassBallToBackOfLowerPower),
                    Made<SyncRoleStateNoTingQiuPassBall>(R::NoTingQiuPassBall),
                    Made<SyncRoleStateCatchFootBallWalk>(R::CatchFootBallWalk),
                    Made<SyncRoleStateCatchFootBallRun>(R::CatchFootBallRun),
                    Made<SyncRoleStateFall1>(R::Fall01),
                    Made<SyncRoleStateFall2>(R::Fall02),
                    Made<SyncRoleStateShootStateFall1>(R::ShootStateFall01),
                    Made<SyncRoleStateShootStateFall2>(R::ShootStateFall02),
                    Made<SyncRoleStateBeiQiangQiu>(R::BeiQiangQiu),
                    Made<SyncRoleStateRuChang>(R::RuChang),
                    Made<SyncRoleStateRuChangIdle>(R::RuChangIdle)};
}();

// Registered after the base list by the special hero's machine.
inline constexpr std::array kKestrovanSyncRoleStates{
    detail::Made<SyncRoleStateTestFancy01>(RoleState::TestFancy01),
    detail::Made<SyncRoleStateTestFancy02>(RoleState::TestFancy02),
    detail::Made<SyncRoleStateTestFancy03>(RoleState::TestFancy03)};

// The 49 keys use 48 classes, as one maker serves two keys; the special hero's machine ends up
// with 49 + 3 = 52 objects. Only the count is checked: a repeated key, or a key paired with
// another state's class, still passes.
static_assert(kSyncRoleStates.size() == 49);

}  // namespace FrameSync
