#pragma once
// The title and talent cells: a title the player can wear (with its stars and the worn mark), a
// title line, and one talent with its two level bars. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Lobby {

class DesignationPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> m_DesignationIcon;
  engine::Ref<ui::Text> m_DesignationName;
  engine::Ref<ui::Text> m_DesignationDesc;
  engine::Ref<ui::Image> m_Biaoji;  // the mark of the title being worn
  std::vector<engine::Ref<ui::Image>> m_Start;  // the stars
  std::int32_t m_CurStartNum = 0;  // for the scripts

  // Every element is needed.
  void SetName(const std::string& name);
  void SetIcon(const std::string& icon);
  void SetDesc(const std::string& desc);
  // The mark shown exactly when `state` is 0.
  void SetSelect(std::int32_t state);
  // Star i shown exactly when i < n (n is not stored); stars the template left empty are skipped.
  void SetStartNum(std::int32_t n);
};

class TittlePrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Text> m_TittleDesc;
  void SetTittleDesc(const std::string& desc);
};

class UITalentPrefab : public engine::Behaviour {
 public:
  engine::Ref<ui::Image> m_TalentIcon;
  engine::Ref<ui::Text> m_TalentName;
  engine::Ref<ui::Text> m_TalentNum;
  engine::Ref<ui::Image> m_TalentBiaoJi1;  // filled level bars
  engine::Ref<ui::Image> m_TalentBiaoJi2;
  engine::Ref<ui::Button> m_Btn;  // wired by the scripts
  std::int32_t m_TalentId = 0;
  std::int32_t m_CurLevel = 0;

  // Every element is needed.
  void SetTalentIcon(const std::string& icon);
  void SetTalentName(const std::string& name);
  void SetTalentNum(const std::string& num);
  // The fill of the first and of the second bar (kept within 0..1).
  void SetBiaoShi(float fill);
  void SetBiaoShi1(float fill);
};

}  // namespace Lobby
