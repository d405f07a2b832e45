#pragma once
// The tables a profile refers to by id: park objects, awards, tutorial tips and comic
// dialogs. Their owners (the park, the awards, the tutorial, the comic dialogs) load
// them at start-up and fill these look-ups; a profile stores only ids and resolves
// them here when it loads. An unfilled look-up finds nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/TDialog.h"
#include "campaign/TParkObj.h"
#include "campaign/TTutorialTip.h"

// The fields of each shared record that the profile reads; each owner's class holds
// the rest. The tips and dialogs are the tutorial's and the comic dialogs' own.
// One award in one hero's words (each hero's list has its own record per id).
class TAward {
 public:
  virtual ~TAward() = default;
  int id = 0;
  std::string title;
  std::string descr;
};

using AwardPtr = std::shared_ptr<TAward>;
using TipPtr = std::shared_ptr<TTutorialTip>;
using DialogPtr = std::shared_ptr<TDialog>;

struct TCampaignTables {
  // From the male list when male is set, else from the female list.
  std::function<AwardPtr(int id, bool male)> getAwardById;
  std::function<TipPtr(const std::string& id)> getTipById;
  std::function<DialogPtr(int id)> getDialogById;
  // A new campaign: the tutorial and the dialogs load again, and every one of them
  // becomes pending; the story screen sets itself up again.
  std::function<std::vector<TipPtr>()> reloadTips;
  std::function<std::vector<DialogPtr>()> reloadDialogs;
  std::function<void()> restartStory;
  // The stage view's "show the levels" switch, set when additional levels unlock.
  std::function<void(int)> setStageViewShowLevels;
};

// The look-ups in use; the start-up and tests fill them.
TCampaignTables& CampaignTables();

// Each look-up, answering null (or nothing) while its owner has not filled it.
AwardPtr GetAwardById(int id, bool male);
TipPtr GetTipById(const std::string& id);
DialogPtr GetDialogById(int id);
