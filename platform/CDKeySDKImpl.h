#pragma once
// The gift-code service: one component found or created on first use on its own persistent object.
// Of its services this holds the choice of the mainland gift-code server, made once per process by
// the launcher's environment step.
#include "foundation/GameObjectSingleton.h"

class CDKeySDKImpl : public Vorkelgame::GameObjectSingleton<CDKeySDKImpl> {
  ENGINE_TYPE("CDKeySDKImpl")
 public:
  // Whether gift-code requests go to the mainland gift-code server.
  void Init(bool china) { isChina = china; }

  bool isChina = true;
  // True while a request is in flight.
  bool isInvoking = false;
};
