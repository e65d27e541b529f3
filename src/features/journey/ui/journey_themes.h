// The four themes of the journey's cycles. Each is a map panel, a segment view and a welcome popup that only
// name their own assets: Desert (2), Wanju, the toys (1), Garden (3) and Beach (4).
#pragma once

#include "features/journey/ui/journey_base_main.h"
#include "features/journey/ui/journey_welcome.h"

namespace purlwick {

class JourneyBeachMain : public JourneyBaseMain {
 public:
  const JourneyTheme& Theme() const override;
};
class JourneyDesertMain : public JourneyBaseMain {
 public:
  const JourneyTheme& Theme() const override;
};
class JourneyGardenMain : public JourneyBaseMain {
 public:
  const JourneyTheme& Theme() const override;
};
class JourneyWanjuMain : public JourneyBaseMain {
 public:
  const JourneyTheme& Theme() const override;
};

class JourneyBeachWelcome : public JourneyWelcome {
 protected:
  void OnDlgShow(bool from_home) override;
};
class JourneyDesertWelcome : public JourneyWelcome {
 protected:
  void OnDlgShow(bool from_home) override;
};
class JourneyGardenWelcome : public JourneyWelcome {
 protected:
  void OnDlgShow(bool from_home) override;
};
class JourneyWanjuWelcome : public JourneyWelcome {
 protected:
  void OnDlgShow(bool from_home) override;
};

}  // namespace purlwick
