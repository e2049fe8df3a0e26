/*
 * Passes values from the scripts straight to the text and image elements of three kinds of cell.
 * The setters keep no state and depend on no call order. Most go through Need, so an unassigned
 * element stops the call with an error naming the field, while the star loop skips empty entries.
 */
#include "lobby/views/TitleCells.h"

#include "lobby/views/TileElements.h"

namespace Lobby {

void DesignationPrefab::SetName(const std::string& name) {
  Need(m_DesignationName, "DesignationPrefab.m_DesignationName").SetText(name);
}

void DesignationPrefab::SetIcon(const std::string& icon) {
  Need(m_DesignationIcon, "DesignationPrefab.m_DesignationIcon").SetSprite(icon);
}

void DesignationPrefab::SetDesc(const std::string& desc) {
  Need(m_DesignationDesc, "DesignationPrefab.m_DesignationDesc").SetText(desc);
}

void DesignationPrefab::SetSelect(std::int32_t state) { SetShown(m_Biaoji, "DesignationPrefab.m_Biaoji", state == 0); }

void DesignationPrefab::SetStartNum(std::int32_t n) {
  // The index is widened to a signed type so that a negative n compares correctly and hides the
  // stars. With five stars and n = 3, stars 0 to 2 are shown and 3 and 4 hidden; n above 5 shows
  // all five.
  for (std::size_t i = 0; i < m_Start.size(); ++i)
    if (m_Start[i]) m_Start[i]->GetGameObject()->SetActive(static_cast<std::int64_t>(i) < n);
}

void TittlePrefab::SetTittleDesc(const std::string& desc) { Need(m_TittleDesc, "TittlePrefab.m_TittleDesc").SetText(desc); }

void UITalentPrefab::SetTalentIcon(const std::string& icon) {
  Need(m_TalentIcon, "UITalentPrefab.m_TalentIcon").SetSprite(icon);
}

void UITalentPrefab::SetTalentName(const std::string& name) {
  Need(m_TalentName, "UITalentPrefab.m_TalentName").SetText(name);
}

void UITalentPrefab::SetTalentNum(const std::string& num) { Need(m_TalentNum, "UITalentPrefab.m_TalentNum").SetText(num); }

void UITalentPrefab::SetBiaoShi(float fill) { Need(m_TalentBiaoJi1, "UITalentPrefab.m_TalentBiaoJi1").SetFillAmount(fill); }

void UITalentPrefab::SetBiaoShi1(float fill) {
  Need(m_TalentBiaoJi2, "UITalentPrefab.m_TalentBiaoJi2").SetFillAmount(fill);
}

}  // namespace Lobby
