"""Charts and a summary of the balance report's runs (see scripts/balance-report).

Reads RUNS/<variant>/seed-N.csv (the traces: a row at 0 s, one per game minute, one at the end)
and seed-N.json (the summaries), and RUNS/failed.json (runs that failed twice), and writes into
the output folder, every curve the median across the seeds with the band from the 10th to the
90th percentile, the variants side by side (each its own colour and line style, at most eight
series a chart):
  money.png        the balance and the money earned so far, on a logarithmic axis
  level.png        the player's level
  upgrades.png     the four upgrades, one panel each
  level_gaps.png   game minutes between one level and the next
  income_share.png the share of the income by source, over time (one panel per variant)
  counters.png     every other counter of the trace, eight series a panel
  reward_money.png the reward windows' money offered and paid, on a logarithmic axis
  summary.md       milestones (first upgrade, levels 10, 50, 100, 500), income per hour by
                   source, and every column at the end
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
# Eight series a chart at most, each with its own colour and line style.
STYLES = [("#1f77b4", "-"), ("#d62728", "--"), ("#2ca02c", "-."), ("#9467bd", ":"),
          ("#ff7f0e", (0, (5, 1))), ("#8c564b", (0, (3, 1, 1, 1, 1, 1))), ("#e377c2", (0, (1, 2))),
          ("#17becf", (0, (7, 2, 2, 2)))]
MAX_SERIES = len(STYLES)
SOURCES = ["main_gun", "side_guns", "level_up_clear", "fire_bonus", "crystal", "offline", "level_reward", "chest",
           "other"]
SOURCE_COLUMNS = {"main_gun": "earned_mining_main_gun", "side_guns": "earned_mining_side_guns"}


def source_column(source):
    return SOURCE_COLUMNS.get(source, "earned_" + source)


def read_variant(folder):
    runs = []
    paths = sorted(glob.glob(os.path.join(folder, "seed-*.csv")),
                   key=lambda p: int(re.search(r"seed-(\d+)\.csv$", p).group(1)))
    for path in paths:
        with open(path, newline="") as f:
            rows = list(csv.DictReader(f))
        if not rows:
            sys.exit(f"balance-report: {path} has no rows")
        columns = {name: np.array([float(r[name]) for r in rows]) for name in rows[0]}
        with open(path[:-4] + ".json") as f:
            summary = json.loads(f.read())
        seed = int(re.search(r"seed-(\d+)\.csv$", path).group(1))
        runs.append({"seed": seed, "columns": columns, "summary": summary})
    return runs


def grid(runs):
    """The common time axis (the shortest run's rows) and each column as runs x times."""
    length = min(len(r["columns"]["seconds"]) for r in runs)
    seconds = runs[0]["columns"]["seconds"][:length]
    names = [n for n in runs[0]["columns"] if all(n in r["columns"] for r in runs)]
    return seconds, {n: np.vstack([r["columns"][n][:length] for r in runs]) for n in names}


class Variant:
    def __init__(self, name, runs, failed, seeds):
        self.name, self.runs, self.failed, self.seeds = name, runs, failed, seeds
        self.seconds, self.table = grid(runs)

    @property
    def label(self):
        missing = f", {len(self.failed)} failed: seeds {', '.join(map(str, self.failed))}" if self.failed else ""
        return f"{self.name} ({len(self.runs)} of {self.seeds} seeds{missing})"


TIME = {"unit": "game hours", "scale": 1 / 3600}


def percentiles(values):
    return np.percentile(values, [10, 50, 90], axis=0)


def band(ax, x, values, label, style, log=False):
    lo, med, hi = percentiles(values)
    color, dash = style
    if log:  # nothing to draw at 0 on a logarithmic axis
        lo, med, hi = (np.where(v > 0, v, np.nan) for v in (lo, med, hi))
    ax.fill_between(x, lo, hi, color=color, alpha=0.18, linewidth=0)
    ax.plot(x, med, color=color, linestyle=dash, label=label, linewidth=1.8)


def finish(fig, ax_list, out, name, title):
    fig.suptitle(title, fontsize=11)
    for ax in ax_list:
        ax.grid(True, alpha=0.3)
    fig.tight_layout()
    path = os.path.join(out, name)
    fig.savefig(path, dpi=110)
    plt.close(fig)
    return name


def band_note(variants):
    return "median of the seeds, band 10-90 %"


def chart_money(variants, out):
    fig, ax = plt.subplots(figsize=(9, 5))
    # A colour per variant; the balance solid, the money earned dashed (two series a variant).
    for i, v in enumerate(variants[:MAX_SERIES // 2]):
        for column, what, dash in (("money", "balance", "-"), ("money_earned", "earned so far", "--")):
            band(ax, v.seconds * TIME["scale"], v.table[column], f"{what}: {v.label}", (STYLES[i][0], dash), log=True)
    ax.set_yscale("log")
    ax.set_xlabel(TIME["unit"])
    ax.set_ylabel("money (log)")
    ax.legend(loc="lower right", fontsize=8)
    note = "" if len(variants) <= MAX_SERIES // 2 else f"; the first {MAX_SERIES // 2} variants"
    return finish(fig, [ax], out, "money.png", f"Money over time ({band_note(variants)}{note})")


def chart_level(variants, out):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for i, v in enumerate(variants[:MAX_SERIES]):
        band(ax, v.seconds * TIME["scale"], v.table["level"], v.label, STYLES[i])
    ax.set_xlabel(TIME["unit"])
    ax.set_ylabel("level shown")
    ax.legend(loc="upper left", fontsize=8)
    return finish(fig, [ax], out, "level.png", f"Player level ({band_note(variants)})")


def chart_upgrades(variants, out):
    fig, axes = plt.subplots(2, 2, figsize=(10, 7), sharex=True)
    for ax, column in zip(axes.flat, UPGRADES):
        for i, v in enumerate(variants[:MAX_SERIES]):
            if column in v.table:
                band(ax, v.seconds * TIME["scale"], v.table[column], v.label, STYLES[i])
        ax.set_title(column.replace("upgrade_", "").replace("_", " "), fontsize=10)
        ax.set_ylabel("level")
        ax.set_xlabel(TIME["unit"])
    axes.flat[0].legend(loc="upper left", fontsize=7)
    return finish(fig, list(axes.flat), out, "upgrades.png", f"Upgrade levels ({band_note(variants)})")


def level_minutes(run, top):
    """Game minutes at which each level 2..top was reached (nan when not), interpolated within the
    trace's minute: levels reached in the same minute share it evenly."""
    s, level = run["columns"]["seconds"], run["columns"]["level"]
    reached = np.full(top + 1, np.nan)
    for lv in range(2, top + 1):
        hit = np.nonzero(level >= lv)[0]
        if not len(hit):
            break
        i = hit[0]
        if i == 0:
            reached[lv] = s[0] / 60.0
            continue
        before, after = level[i - 1], level[i]
        part = (lv - before) / (after - before) if after > before else 1.0
        reached[lv] = (s[i - 1] + part * (s[i] - s[i - 1])) / 60.0
    return reached


def chart_level_gaps(variants, out):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    drawn = False
    for i, v in enumerate(variants[:MAX_SERIES]):
        top = int(v.table["level"][:, -1].max())
        if top < 3:
            continue
        # Level L -> L + 1 from L = 2; past 100 levels, the mean over stretches of `step` levels.
        step = max(1, -(-(top - 2) // 100))
        marks = np.arange(2, top + 1, step)
        gaps = np.vstack([np.diff(level_minutes(r, top)[marks]) / step for r in v.runs])
        levels = marks[:-1]
        ok = np.sum(~np.isnan(gaps), axis=0) >= max(1, (len(v.runs) + 1) // 2)  # reached by half the seeds
        if not ok.any():
            continue
        lo, med, hi = np.nanpercentile(gaps[:, ok], [10, 50, 90], axis=0)
        color, dash = STYLES[i]
        ax.fill_between(levels[ok], lo, hi, color=color, alpha=0.18, linewidth=0)
        ax.plot(levels[ok], med, color=color, linestyle=dash, label=v.label, linewidth=1.4)
        drawn = True
    if drawn:
        ax.legend(loc="upper left", fontsize=8)
        ax.set_ylim(bottom=0)
    else:
        ax.text(0.5, 0.5, "fewer than three levels reached", ha="center", transform=ax.transAxes)
    ax.set_xlabel("level L")
    ax.set_ylabel("game minutes from L to L + 1")
    return finish(fig, [ax], out, "level_gaps.png",
                  f"Time between level-ups ({band_note(variants)}; past 100 levels the mean over\n"
                  "stretches of levels; levels reached within one trace minute share it evenly)")


def income_shares(v, bins=96):
    """Each source's share of the income of all the seeds together, in at most `bins` stretches
    of the run (sources x stretches), and the stretches' ends in seconds."""
    columns = {s: v.table[source_column(s)].sum(axis=0) for s in SOURCES if source_column(s) in v.table}
    edges = np.unique(np.linspace(0, len(v.seconds) - 1, min(bins, len(v.seconds) - 1) + 1).astype(int))
    deltas = {s: np.diff(c[edges]) for s, c in columns.items()}
    total = sum(deltas.values())
    with np.errstate(invalid="ignore", divide="ignore"):
        shares = {s: np.where(total > 0, d / total, np.nan) for s, d in deltas.items()}
    return v.seconds[edges[1:]], shares


def chart_income_share(variants, out):
    shown = variants[:MAX_SERIES]
    fig, axes = plt.subplots(len(shown), 1, figsize=(9, 3.2 * len(shown) + 0.6), sharex=True, squeeze=False)
    colors = plt.get_cmap("tab10")
    for ax, v in zip(axes[:, 0], shown):
        ends, shares = income_shares(v)
        x = ends * TIME["scale"]
        names = [s for s in SOURCES if s in shares and np.nansum(shares[s]) > 0]
        if names:
            ax.stackplot(x, [np.nan_to_num(shares[s]) for s in names], labels=[s.replace("_", " ") for s in names],
                         colors=[colors(SOURCES.index(s)) for s in names], alpha=0.9)
            ax.legend(loc="center left", bbox_to_anchor=(1.0, 0.5), fontsize=8)
        ax.set_ylim(0, 1)
        ax.set_ylabel("share of income")
        ax.set_title(v.label, fontsize=9)
    axes[-1, 0].set_xlabel(TIME["unit"])
    return finish(fig, list(axes[:, 0]), out, "income_share.png",
                  "Share of the income by source (all seeds together, in up to 96 stretches of the run)")


def is_money(name):
    return name.endswith(("_offered", "_paid"))


def chart_counters(variants, out, money):
    """Every other column, counts or money (log axis): a colour per counter, a line style per
    variant, eight series a panel at most."""
    v0 = variants[0]
    others = [n for n in v0.table if n not in CORE and not n.startswith("earned_") and is_money(n) == money
              and any(v.table[n].max() > 0 for v in variants if n in v.table)]
    shown = variants[:MAX_SERIES]
    per_panel = max(1, MAX_SERIES // len(shown))
    panels = [others[i:i + per_panel] for i in range(0, len(others), per_panel)] or [[]]
    cols = 2 if len(panels) > 1 else 1
    rows = (len(panels) + cols - 1) // cols
    fig, axes = plt.subplots(rows, cols, figsize=(7 * cols, 3.3 * rows + 0.6), squeeze=False)
    for ax, names in zip(axes.flat, panels):
        for c, n in enumerate(names):
            for d, v in enumerate(shown):
                if n in v.table:
                    style = (STYLES[c][0], STYLES[d][1])
                    band(ax, v.seconds * TIME["scale"], v.table[n], n if len(shown) == 1 else f"{n}: {v.name}",
                         style, log=money)
        if names:
            ax.legend(loc="upper left", fontsize=7)
        if money:
            ax.set_yscale("log")
        ax.set_xlabel(TIME["unit"])
        ax.set_ylabel("money so far (log)" if money else "count so far")
    for ax in list(axes.flat)[len(panels):]:
        ax.axis("off")
    what = "Reward money offered and paid" if money else "Other counters"
    return finish(fig, list(axes.flat), out, "reward_money.png" if money else "counters.png",
                  f"{what} ({band_note(variants)})")


def spread(values, fmt="{:,.0f}"):
    values = np.asarray(values, dtype=float)
    lo, med, hi = np.percentile(values, [10, 50, 90])
    return f"{fmt.format(med)} ({fmt.format(lo)} to {fmt.format(hi)})"


def first_time(runs, test):
    """Game minutes at which test(columns) first holds, for the runs where it does."""
    times = []
    for r in runs:
        hit = np.nonzero(test(r["columns"]))[0]
        if len(hit):
            times.append(r["columns"]["seconds"][hit[0]] / 60.0)
    return times


def milestone(runs, test):
    times = first_time(runs, test)
    if not times:
        return "not reached"
    text = spread(times, "{:,.1f}") + " min"
    if len(times) < len(runs):
        text += f"; in {len(times)} of {len(runs)} runs"
    return text


def level_milestone(runs, level):
    times = [t for t in (level_minutes(r, level)[level] for r in runs) if not np.isnan(t)]
    if not times:
        return "not reached"
    text = spread(times, "{:,.1f}") + " min"
    if len(times) < len(runs):
        text += f"; in {len(times)} of {len(runs)} runs"
    return text


def summary(variants, seconds, charts, out):
    lines = ["# Balance report", "",
             f"Autoplay runs of {seconds:,} game seconds each, each on a fresh data folder, one trace row per "
             "game minute (a level's time is interpolated within its minute). Figures are the median of the "
             "seeds with the 10th to 90th percentile in brackets.", ""]
    for v in variants:
        tuning = sorted({r["summary"].get("tuning", "?") for r in v.runs})
        lines.append(f"- **{v.name}**: seeds {', '.join(str(r['seed']) for r in v.runs)}; tuning {', '.join(tuning)}"
                     + (f"; **failed twice, not in the charts: seeds {', '.join(map(str, v.failed))}**"
                        if v.failed else ""))
    names = [v.name for v in variants]
    lines += ["", "## Milestones (game minutes)", "", "| | " + " | ".join(names) + " |",
              "|---|" + "---|" * len(variants)]
    first = lambda c: (c["upgrade_gun_main"] + c["upgrade_xp"] + c["upgrade_speed"] + c["upgrade_offline"]) > 0  # noqa: E731
    lines.append("| first upgrade (the first trace row with one) | "
                 + " | ".join(milestone(v.runs, first) for v in variants) + " |")
    for lv in (10, 50, 100, 500):
        lines.append(f"| level {lv} | " + " | ".join(level_milestone(v.runs, lv) for v in variants) + " |")
    lines += ["", "## Income per game hour by source (over the whole run)", "",
              "| source | " + " | ".join(names) + " |", "|---|" + "---|" * len(variants)]
    for source in SOURCES + ["all"]:
        cells = []
        for v in variants:
            column = "money_earned" if source == "all" else source_column(source)
            if column not in v.table:
                cells.append("-")
                continue
            hours = v.seconds[-1] / 3600.0
            cells.append(spread(v.table[column][:, -1] / hours if hours > 0 else v.table[column][:, -1]))
        lines.append(f"| {source.replace('_', ' ')} | " + " | ".join(cells) + " |")
    lines += ["", "## At the end of the runs", "", "| column | " + " | ".join(names) + " |",
              "|---|" + "---|" * len(variants)]
    for name in variants[0].table:
        if name == "seconds":
            continue
        lines.append(f"| `{name}` | " + " | ".join(
            spread(v.table[name][:, -1]) if name in v.table else "-" for v in variants) + " |")
    walls = [r["summary"].get("wall_seconds", 0) for v in variants for r in v.runs]
    allocs = [r["summary"].get("allocations_per_frame", 0) for v in variants for r in v.runs]
    lines += ["", f"Wall time per run: {spread(walls, '{:,.1f}')} s; allocations per frame: max {max(allocs):g}.", ""]
    lines += [f"![{c[:-4]}]({c})" for c in charts] + [""]
    with open(os.path.join(out, "summary.md"), "w") as f:
        f.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seconds", type=int, required=True)
    parser.add_argument("--seeds", type=int, required=True)
    parser.add_argument("--variant", action="append", default=[], help="variant names, in order")
    args = parser.parse_args()
    failed = []
    failed_path = os.path.join(args.runs, "failed.json")
    if os.path.exists(failed_path):
        with open(failed_path) as f:
            failed = json.load(f)
    variants = []
    for name in args.variant or ["defaults"]:
        runs = read_variant(os.path.join(args.runs, name))
        lost = sorted(x["seed"] for x in failed if x["variant"] == name)
        # Nothing goes missing unsaid: every seed asked for is either drawn or named as failed.
        got = {r["seed"] for r in runs}
        unaccounted = set(range(1, args.seeds + 1)) - got - set(lost)
        if unaccounted:
            sys.exit(f"balance-report: {name}: no trace and no failure for seeds {sorted(unaccounted)}")
        if not runs:
            sys.exit(f"balance-report: {name}: every run failed")
        variants.append(Variant(name, runs, lost, args.seeds))
    if variants[0].seconds[-1] < 2 * 3600:
        TIME.update(unit="game minutes", scale=1 / 60)
    for v in variants:
        for needed in ("money", "money_earned", "level", *UPGRADES):
            if needed not in v.table:
                sys.exit(f"balance-report: the traces of {v.name} have no column {needed}")
    charts = [chart_money(variants, args.out), chart_level(variants, args.out), chart_upgrades(variants, args.out),
              chart_level_gaps(variants, args.out), chart_income_share(variants, args.out),
              chart_counters(variants, args.out, money=False), chart_counters(variants, args.out, money=True)]
    summary(variants, args.seconds, charts, args.out)
    for name in charts + ["summary.md"]:
        path = os.path.join(args.out, name)
        if not os.path.getsize(path):
            sys.exit(f"balance-report: {path} is empty")
    print(f"balance-report: charts and summary in {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
