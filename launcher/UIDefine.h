#pragma once
// The launcher panels by id, and the table of their templates and component classes.
#include <cstdint>
#include <map>
#include <string>

enum class UIDefine : int32_t {
  eNone = 0,
  eConfirmPanel = 1,
  eOkPanel = 2,
  eProgressPanel = 3,
  eLaunchPanel = 4,
  eFPSPanel = 5,
  eBlackPanel = 6,
};

// The id's name ("eProgressPanel"); the number for values outside the enumeration.
std::string ToString(UIDefine id);

struct UIData {
  std::string path;       // content path of the panel template
  std::string className;  // registered component class added to the loaded panel
};

class UIDataSetting {
 public:
  // Made, with its table filled, on first use.
  static UIDataSetting& Instance();

  std::map<UIDefine, UIData> UIPrefabs;

 private:
  UIDataSetting();
};
