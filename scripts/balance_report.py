"""Charts and a summary of the balance report's runs (see scripts/balance-report).

Reads runs/seed-N.csv (the traces: a row per game minute) and runs/seed-N.json (the summaries),
and writes into the output folder:
  money_level.png  money and level over time: the median of the runs, and their min-max band
  upgrades.png     each upgrade's level over time (median, min-max band)
  earnings.png     money earned by source over time (medians, stacked)
  counters.png     every other counter of the trace (bonuses, adverts, ...), median over time
  summary.md       time to level 10, 50 and 100; money earned per hour at hours 1, 6 and 24;
                   the medians of every column at the end
Columns are taken by name, so counters that later parts of the game add show up by themselves.
"""
import argparse
import csv
import glob
import json
import os
import re
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

UPGRADES = ["upgrade_gun_main", "upgrade_xp", "upgrade_speed", "upgrade_offline"]
CORE = {"seconds", "money", "money_earned", "money_spent", "level", "xp", "meteors_destroyed", *UPGRADES}


def read_runs(folder):
    runs = []
    for path in sorted(glob.glob(os.path.join(folder, "seed-*.csv")),
                       key=lambda p: int(re.search(r"seed-(\d+)\.csv$", p).group(1))):
        with open(path, newline="") as f:
            rows = list(csv.DictReader(f))
        if not rows:
            sys.exit(f"balance-report: {path} has no rows")
        columns = {name: np.array([float(r[name]) for r in rows]) for name in rows[0]}
        summary_path = path[:-4] + ".json"
        with open(summary_path) as f:
            summary = json.loads(f.read())
        runs.append({"name": os.path.basename(path)[:-4], "columns": columns, "summary": summary})
    if not runs:
        sys.exit(f"balance-report: no traces in {folder}")
    return runs


def grid(runs):
    """The common time axis (minutes of the shortest run) and each column as runs x times."""
    length = min(len(r["columns"]["seconds"]) for r in runs)
    hours = runs[0]["columns"]["seconds"][:length] / 3600.0
    names = [n for n in runs[0]["columns"] if all(n in r["columns"] for r in runs)]
    table = {n: np.vstack([r["columns"][n][:length] for r in runs]) for n in names}
    return hours, table


def band(ax, hours, values, label, color):
    ax.fill_between(hours, values.min(axis=0), values.max(axis=0), color=color, alpha=0.2, linewidth=0)
    ax.plot(hours, np.median(values, axis=0), color=color, label=label, linewidth=1.8)


TIME_UNIT = ["game hours", 1.0]  # minutes instead for runs under two hours (set in main)


def style(ax, ylabel, title):
    ax.set_xlabel(TIME_UNIT[0])
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    ax.grid(True, alpha=0.3)


def chart_money_level(hours, table, runs, out):
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 7), sharex=True)
    band(top, hours, table["money"], "balance", "#1f77b4")
    band(top, hours, table["money_earned"], "earned so far", "#2ca02c")
    style(top, "money", f"Money over time: median of {len(runs)} runs, band from min to max")
    top.set_yscale("symlog", linthresh=1000)
    top.legend(loc="upper left")
    band(bottom, hours, table["level"], "level", "#d62728")
    style(bottom, "level shown", "Player level")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "money_level.png"), dpi=110)
    plt.close(fig)


def chart_upgrades(hours, table, out):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    colors = ["#1f77b4", "#ff7f0e", "#2ca02c", "#9467bd"]
    for name, color in zip(UPGRADES, colors):
        if name in table:
            band(ax, hours, table[name], name.replace("upgrade_", ""), color)
    style(ax, "level", "Upgrade levels (median, min-max band)")
    ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "upgrades.png"), dpi=110)
    plt.close(fig)


def chart_earnings(hours, table, out):
    sources = [n for n in table if n.startswith("earned_") and table[n][:, -1].max() > 0]
    fig, ax = plt.subplots(figsize=(9, 4.5))
    if sources:
        medians = [np.median(table[n], axis=0) for n in sources]
        ax.stackplot(hours, medians, labels=[n.replace("earned_", "").replace("_", " ") for n in sources], alpha=0.85)
        ax.legend(loc="upper left", fontsize=8)
    else:
        ax.text(0.5, 0.5, "no earnings by source in the traces", ha="center", transform=ax.transAxes)
    style(ax, "money earned so far", "Earnings per source (medians, stacked)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "earnings.png"), dpi=110)
    plt.close(fig)


def chart_counters(hours, table, out):
    others = [n for n in table if n not in CORE and not n.startswith("earned_")]
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for n in others:
        ax.plot(hours, np.median(table[n], axis=0), label=n, linewidth=1.2)
    if others:
        ax.legend(loc="upper left", fontsize=7, ncol=2)
    style(ax, "count so far", "Other counters (medians)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "counters.png"), dpi=110)
    plt.close(fig)


def spread(values, unit=""):
    values = sorted(values)
    med = float(np.median(values))
    return f"{med:,.0f}{unit} (min {values[0]:,.0f}, max {values[-1]:,.0f})"


def level_times(runs, level):
    times = []
    for r in runs:
        reached = np.nonzero(r["columns"]["level"] >= level)[0]
        if len(reached):
            times.append(r["columns"]["seconds"][reached[0]] / 60.0)
    return times


def hourly_earnings(runs, hour):
    """Money earned during the hour that ends at `hour`, for the runs that lasted that long."""
    rates = []
    for r in runs:
        s, earned = r["columns"]["seconds"], r["columns"]["money_earned"]
        end = np.nonzero(s >= hour * 3600)[0]
        if not len(end):
            continue
        start_earned = 0.0
        if hour > 1:
            start = np.nonzero(s >= (hour - 1) * 3600)[0]
            start_earned = earned[start[0]]
        rates.append(earned[end[0]] - start_earned)
    return rates


def summary(runs, table, seconds, out):
    n = len(runs)
    lines = [
        "# Balance report",
        "",
        f"{n} autoplay runs (seeds {', '.join(r['name'][5:] for r in runs)}) of {seconds:,} game seconds each, "
        "one trace row per game minute. Medians over the runs, with the smallest and largest.",
        "",
        "![money and level](money_level.png)",
        "",
        "| | |",
        "|---|---|",
    ]
    for level in (10, 50, 100):
        times = level_times(runs, level)
        text = spread(times, " min") if times else "not reached"
        if times and len(times) < n:
            text += f"; reached in {len(times)} of {n} runs"
        lines.append(f"| time to level {level} | {text} |")
    for hour in (1, 6, 24):
        rates = hourly_earnings(runs, hour)
        text = spread(rates) if rates else f"the runs are shorter than {hour} h"
        lines.append(f"| money earned in hour {hour} | {text} |")
    lines += ["", "## At the end of the runs", "", "| column | median | min | max |", "|---|---|---|---|"]
    for name, values in table.items():
        if name == "seconds":
            continue
        last = values[:, -1]
        lines.append(f"| `{name}` | {np.median(last):,.0f} | {last.min():,.0f} | {last.max():,.0f} |")
    allocs = [r["summary"].get("allocations_per_frame", 0) for r in runs]
    walls = [r["summary"].get("wall_seconds", 0) for r in runs]
    lines += ["", f"Wall time per run: {spread(walls, ' s')}; allocations per frame: max {max(allocs):g}.", "",
              "![upgrades](upgrades.png)", "", "![earnings](earnings.png)", "", "![counters](counters.png)", ""]
    with open(os.path.join(out, "summary.md"), "w") as f:
        f.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seconds", type=int, required=True)
    args = parser.parse_args()
    runs = read_runs(args.runs)
    hours, table = grid(runs)
    if hours[-1] < 2:
        TIME_UNIT[:] = ["game minutes", 60.0]
    hours = hours * TIME_UNIT[1]
    for needed in ("money", "money_earned", "level"):
        if needed not in table:
            sys.exit(f"balance-report: the traces have no column {needed}")
    chart_money_level(hours, table, runs, args.out)
    chart_upgrades(hours, table, args.out)
    chart_earnings(hours, table, args.out)
    chart_counters(hours, table, args.out)
    summary(runs, table, args.seconds, args.out)
    for name in ("money_level.png", "upgrades.png", "earnings.png", "counters.png", "summary.md"):
        path = os.path.join(args.out, name)
        if not os.path.getsize(path):
            sys.exit(f"balance-report: {path} is empty")
    print(f"balance-report: charts and summary in {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
