/*
 * Builds two constant tables of state registrations at compile time: one shared list and a short
 * extra list for one special hero. Rows built with Own name the state class as a type, so its
 * header has to be included here; rows built with Same give just the key. Adding a state therefore
 * means a row, the include for an Own row and the new size in the assertion at the end. The arrays
 * have static storage, so spans over them stay valid for the whole run.
 */
#pragma once
// The states every frame-sync machine registers, in registration order: the RoleState key and the
// member its state class is named after (SyncRoleState + member name). They differ where one class
// serves two keys: TingQiuWalk runs a second, separate TingQiuRun state.
#include <array>

#include "framesync/RoleState.h"
#include "framesync/roles/SyncRoleStateEntry.h"
#include "framesync/states/defence/SyncRoleStateBeiQiangQiu.h"
#include "framesync/states/defence/SyncRoleStateChanQiu.h"
#include "framesync/states/defence/SyncRoleStateFall.h"
#include "framesync/states/defence/SyncRoleStateInterception.h"
#include "framesync/states/defence/SyncRoleStateQiangQiu.h"
#include "framesync/states/shoot/SyncRoleStateNoRunShoot.h"
#include "framesync/states/shoot/SyncRoleStateShootStateFall.h"

namespace FrameSync {

// The table comes from a lambda called on the spot, so the short names R, Own and Same stay inside
// it and do not leak into files that include this header.
inline constexpr std::array kSyncRoleStates = [] {
  using R = RoleState;
  using detail::Own;
  using detail::Same;
  // Type and length are deduced from the rows, which works only while all of them have the type
  // SyncRoleStateEntry. The TingQiuWalk row is spelled out because its two members differ: its own
  // key, but the class of TingQiuRun.
  return std::array{Same(R::Idle),
                    Own<SyncRoleStateZhanLiYuBeiQiangQiu>(R::ZhanLiYuBeiQiangQiu),
                    Own<SyncRoleStateNoRunSlowShoot>(R::NoRunSlowShoot),
                    Own<SyncRoleStateNoRunShoot>(R::NoRunShoot),
                    Same(R::TingQiuStandByForward),
                    Same(R::TingQiuStandByForwardLeft),
                    Same(R::TingQiuStandByForwardRight),
                    Same(R::TingQiuStandByBack),
                    Same(R::TingQiuStandByBack2),
                    Same(R::TingQiuStandByBack3),
                    Same(R::TingQiuRun),
                    SyncRoleStateEntry{R::TingQiuWalk, R::TingQiuRun},
                    Own<SyncRoleStateInterception>(R::Interception),
                    Own<SyncRoleStateInterceptionStalled>(R::InterceptionStalled),
                    Same(R::InterceptionUp),
                    Own<SyncRoleStateQiangQiu>(R::QiangQiu),
                    Own<SyncRoleStateQiangQiu2>(R::QiangQiu2),
                    Own<SyncRoleStateChanQiu>(R::ChanQiu),
                    Own<SyncRoleStateChanQiuStalled>(R::ChanQiuStalled),
                    Own<SyncRoleStateChanQiuUp>(R::ChanQiuUp),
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
                    Own<SyncRoleStateFall1>(R::Fall01),
                    Own<SyncRoleStateFall2>(R::Fall02),
                    Own<SyncRoleStateShootStateFall1>(R::ShootStateFall01),
                    Own<SyncRoleStateShootStateFall2>(R::ShootStateFall02),
                    Own<SyncRoleStateBeiQiangQiu>(R::BeiQiangQiu),
                    Same(R::RuChang),
                    Same(R::RuChangIdle)};
}();

// Registered after the base list by the special hero's machine.
inline constexpr std::array kKestrovanSyncRoleStates{detail::Same(RoleState::TestFancy01),
                                                     detail::Same(RoleState::TestFancy02),
                                                     detail::Same(RoleState::TestFancy03)};

// Catches a row dropped or added by accident; a duplicate key or a changed order goes unnoticed.
// With the three extra rows the special hero's machine gets 49 + 3 = 52 entries.
static_assert(kSyncRoleStates.size() == 49);

}  // namespace FrameSync
