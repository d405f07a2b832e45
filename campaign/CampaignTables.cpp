/*
 * Keeps one shared set of look-ups, built on first use, and tests each before calling it, because
 * calling an empty std::function throws.
 */
#include "campaign/CampaignTables.h"

TCampaignTables& CampaignTables() {
  static TCampaignTables tables;
  return tables;
}

AwardPtr GetAwardById(int id, bool male) {
  const auto& f = CampaignTables().getAwardById;
  return f ? f(id, male) : nullptr;
}

TipPtr GetTipById(const std::string& id) {
  const auto& f = CampaignTables().getTipById;
  return f ? f(id) : nullptr;
}

DialogPtr GetDialogById(int id) {
  const auto& f = CampaignTables().getDialogById;
  return f ? f(id) : nullptr;
}
