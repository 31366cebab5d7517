/*
 * Counts frames over fixed periods, shows the rate as text and lets three keys change the time
 * scale. Start sets the end of the first period, which Update then moves forward.
 */
#include "foundation/FpsUI.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void FpsUI::Awake() { m_Num = GetComponent<engine::ui::Text>(); }

void FpsUI::Start() { m_FpsNextPeriod = engine::Time::realtimeSinceStartup() + fpsMeasurePeriod; }

void FpsUI::Update() {
  ++m_FpsAccumulator;
  if (engine::Time::realtimeSinceStartup() > m_FpsNextPeriod) {
    // With a period of 0.5, 30 counted frames give 30 / 0.5 = 60.
    m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    // Advances from the planned end, not the current time, so a late frame does not shift later
    // periods.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (engine::ui::Text* t = m_Num.get()) t->set_text(std::to_string(m_CurrentFps));
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Equals)) {
    engine::Time::set_timeScale(engine::Time::timeScale() * 2.0f);
  } else if (engine::Input::GetKeyDown(engine::KeyCode::Minus)) {
    engine::Time::set_timeScale(engine::Time::timeScale() / 2.0f);
  } else if (engine::Input::GetKeyDown(engine::KeyCode::Alpha0)) {
    engine::Time::set_timeScale(1.0f);
  }
}
