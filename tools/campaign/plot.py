"""Draws the progression of the campaigns in OUT (seed-S/campaign.csv for S = 1..SEEDS):
levels.png, the highest level cleared and the level played (o cleared, x game over) against runs; power.png, the hero's
attack, defence and life on the first day of each run against runs. One line per seed."""
import csv
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def main():
    out = Path(sys.argv[1])
    seeds = int(sys.argv[2])
    campaigns = {}
    for seed in range(1, seeds + 1):
        path = out / f"seed-{seed}" / "campaign.csv"
        if path.exists():
            campaigns[seed] = read_rows(path)
    if not campaigns:
        sys.exit(f"plot.py: no campaign.csv under {out}")

    fig, ax = plt.subplots(figsize=(11, 5.5))
    for seed, rows in campaigns.items():
        runs = [int(r["run"]) for r in rows]
        best, cleared = [], 0
        for r in rows:
            if r["result"] == "clear":
                cleared = max(cleared, int(r["level"]))
            best.append(cleared)
        line = ax.step(runs, best, where="post", linewidth=2, label=f"seed {seed}: highest level cleared")[0]
        for result, marker in (("clear", "o"), ("game over", "x"), ("stopped", "|")):
            played = [r for r in rows if r["result"] == result]
            ax.scatter([int(r["run"]) for r in played], [int(r["level"]) + 0.08 * (seed - 1) for r in played], s=12,
                       color=line.get_color(), marker=marker, alpha=0.6)
    ax.set_xlabel("run")
    ax.set_ylabel("level")
    ax.set_ylim(0, 6.6)
    ax.set_title("Campaign progression: highest level cleared (lines); level played, o cleared, x game over")
    ax.grid(alpha=0.3)
    ax.legend(loc="lower right")
    fig.tight_layout()
    fig.savefig(out / "levels.png", dpi=100)

    fig, axes = plt.subplots(1, 3, figsize=(15, 5))
    for column, (key, title) in enumerate([("hero_atk", "attack"), ("hero_def", "defence"), ("hero_hp", "life")]):
        ax = axes[column]
        for seed, rows in campaigns.items():
            ax.plot([int(r["run"]) for r in rows], [int(r[key]) for r in rows], label=f"seed {seed}")
        ax.set_title(f"hero's {title} on day 1")
        ax.set_xlabel("run")
        ax.grid(alpha=0.3)
        ax.legend()
    fig.suptitle("Hero power against runs")
    fig.tight_layout()
    fig.savefig(out / "power.png", dpi=100)
    print(f"plot.py: {out / 'levels.png'} and {out / 'power.png'}")


main()
