// Reading the page's end-of-run summary.

// The balance the run started from: what it ended with, less what it earned, plus what it spent.
export function startingMoney(summary) {
  return summary.money - summary.money_earned + summary.money_spent;
}

export function upgradeLevels(summary) {
  return { ...summary.upgrades };
}

export function totalUpgrades(summary) {
  return Object.values(summary.upgrades).reduce((a, b) => a + b, 0);
}
