#!/usr/bin/env python3
"""Prints the benchmark table from what bench/measure.sh left in RESULTS.

Each figure is the median of its repetitions, with their spread (lowest to highest), and the
budget from bench/README.md where one is set.

    bench/table.py RESULTS
"""

import json
import statistics
import sys
from pathlib import Path

MS = 1e-3
US = 1e-6

# (figure, source, benchmark or start-up label, unit in seconds or "MB", budget in that unit)
FIGURES = [
    ("Start-up, offscreen (TimGM6mb)", "startup-time", "offscreen-small", MS, 250),
    ("Start-up, Xvfb (TimGM6mb)", "startup-time", "xvfb-small", MS, None),
    ("Start-up, offscreen (FluidR3_GM)", "startup-time", "offscreen-large", MS, None),
    ("Start-up / bare Qt window, offscreen (TimGM6mb)", "startup-ratio",
     ("offscreen-small", "offscreen-bare"), "x", 1.5),
    ("Start-up / bare Qt window, offscreen (FluidR3_GM)", "startup-ratio",
     ("offscreen-large", "offscreen-bare"), "x", 1.5),
    ("Start-up / bare Qt window, Xvfb (TimGM6mb)", "startup-ratio", ("xvfb-small", "xvfb-bare"),
     "x", 1.5),
    ("Start-up, bare Qt window, offscreen", "startup-time", "offscreen-bare", MS, None),
    ("Peak memory, TimGM6mb", "startup-rss", "offscreen-small", "MB", 45),
    ("Peak memory, FluidR3_GM", "startup-rss", "offscreen-large", "MB", 60),
    ("Chord menu OK to viewer drawn", "program_bench", "BM_ShowChord", US, 1000),
    ("Step one alternative, drawn", "program_bench", "BM_StepAlternative", US, 1000),
    ("Read 1129-chord .gcc, list filled", "program_bench", "BM_ReadDocument", MS, 20),
    ("Write 1129-chord .gcc", "program_bench", "BM_WriteDocument", MS, 20),
    ("46 pages to PDF, in process", "printing_bench", "BM_ChartToPdfInProcess", MS, 1500),
    ("46 pages to PDF, --export-pdf", "printing_bench", "BM_ChartExportWholeProcess", MS, None),
    ("PlayChordNotes to first sample", "sound_bench", "BM_ChordToAudioStream", MS, 10),
    ("Chord to first sample, output resting", "sound_bench", "BM_ChordFromRestingOutput", MS,
     10),
    ("Chord to first sample, output playing", "sound_bench", "BM_ChordFromPlayingOutput", MS, 3),
    ("Idle: CPU time in 10 s, Xvfb", "idle-cpu", "xvfb-small", MS, 100),
    ("Idle: context switches per second", "idle-switches", "xvfb-small", "/s", 100),
    ("Open the MIDI output", "sound_bench", "BM_OpenMidiOutput", MS, None),
    ("Load the synthesiser (TimGM6mb)", "sound_bench", "BM_LoadSynthesiser", MS, None),
    ("Generate the fingering library", "program_bench", "BM_GenerateLibrary", MS, None),
    ("Load the fingering index", "program_bench", "BM_LoadChordIndex", US, None),
    ("Fingerings of a chord, any tuning (mean)", "fingerings_bench", "BM_ComputeAnyChord", US,
     None),
    ("Fingerings of the slowest chord", "fingerings_bench", "BM_ComputeSlowestChord", MS, 5),
    ("The same chord asked for again (kept)", "fingerings_bench", "BM_ComputeSlowestChordAgain",
     US, None),
    ("A strum heard: name and every string", "hearing_bench", "BM_StrumToNameAndVerdicts", MS,
     50),
    ("A 2 s recording heard (--hear's work)", "hearing_bench", "BM_RecordingToName", MS, None),
]

UNIT_NAMES = {MS: "ms", US: "µs", "MB": "MB", "/s": "/s", "x": "x"}

# Benchmarks that time another process: their CPU time is only the waiting parent's.
OTHER_PROCESS = {"BM_ChartExportWholeProcess"}


def benchmark_samples(results, source, name):
    """(wall, CPU) seconds per repetition; the chord-to-stream figure's wall time is its
    per-repetition median. CPU time is left out where it is not the measured work's."""
    path = results / f"{source}.json"
    if not path.exists():
        return []
    samples = []
    for run in json.loads(path.read_text())["benchmarks"]:
        # The name carries suffixes such as "/real_time" or "/iterations:50/manual_time".
        if run.get("run_type") != "iteration" or run["run_name"].split("/")[0] != name:
            continue
        if run.get("error_occurred"):
            return []
        scale = {"ns": 1e-9, "us": US, "ms": MS, "s": 1}[run["time_unit"]]
        wall = run["median_ms"] * MS if "median_ms" in run else run["real_time"] * scale
        cpu = None if "median_ms" in run or name in OTHER_PROCESS else run["cpu_time"] * scale
        samples.append((wall, cpu))
    return samples


def startup_samples(results, source, label):
    path = results / "startup.txt"
    if not path.exists():
        return []
    samples = []
    for line in path.read_text().splitlines():
        run_label, microseconds, kib, cpu_microseconds = line.split()
        if run_label != label:
            continue
        if source == "startup-time":
            samples.append((int(microseconds) * US, int(cpu_microseconds) * US))
        else:
            samples.append((int(kib) * 1024 / 1e6, None))
    return samples


def idle_samples(results, source, label):
    """CPU milliseconds per 10 s (as seconds) or context switches per second, per run."""
    path = results / "idle.txt"
    if not path.exists():
        return []
    samples = []
    for line in path.read_text().splitlines():
        run_label, milliseconds, switches = line.split()
        if run_label == label:
            samples.append((int(milliseconds) * MS if source == "idle-cpu" else int(switches),
                            None))
    return samples


def ratio_samples(results, labels):
    """The program's median start-up over the bare window's, as one sample: the runs of the
    two are not paired, their medians are."""
    program, bare = (startup_samples(results, "startup-time", label) for label in labels)
    if not program or not bare:
        return []
    return [(statistics.median(w for w, _ in program) / statistics.median(w for w, _ in bare),
             None)]


def samples_of(results, source, name):
    if source == "startup-ratio":
        return ratio_samples(results, name)
    if source.startswith("startup"):
        return startup_samples(results, source, name)
    if source.startswith("idle"):
        return idle_samples(results, source, name)
    return benchmark_samples(results, source, name)


def counted(unit):
    """Units whose values are shown as they are, not divided into seconds."""
    return unit in ("MB", "/s", "x")


def shown(value, unit):
    value = value if counted(unit) else value / unit
    return f"{value:.3g}" if value < 100 else f"{value:.0f}"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: table.py RESULTS")
    results = Path(sys.argv[1])
    rows = [("Figure", "Median", "Spread (min-max)", "CPU median", "Runs", "Budget", "")]
    for figure, source, name, unit, budget in FIGURES:
        samples = samples_of(results, source, name)
        unit_name = UNIT_NAMES[unit]
        budget_text = f"< {budget} {unit_name}" if budget is not None else "-"
        if not samples:
            rows.append((figure, "not measured", "", "", "", budget_text, ""))
            continue
        walls = [wall for wall, _ in samples]
        cpus = [cpu for _, cpu in samples if cpu is not None]
        median = statistics.median(walls)
        cpu_text = f"{shown(statistics.median(cpus), unit)} {unit_name}" if cpus else "-"
        verdict = ""
        if budget is not None:
            scaled = median if counted(unit) else median / unit
            verdict = "met" if scaled < budget else "MISSED"
        rows.append((figure, f"{shown(median, unit)} {unit_name}",
                     f"{shown(min(walls), unit)}-{shown(max(walls), unit)}", cpu_text,
                     str(len(samples)), budget_text, verdict))
    widths = [max(len(row[k]) for row in rows) for k in range(len(rows[0]))]
    for index, row in enumerate(rows):
        print("| " + " | ".join(cell.ljust(width) for cell, width in zip(row, widths)) + " |")
        if index == 0:
            print("|" + "|".join("-" * (width + 2) for width in widths) + "|")


if __name__ == "__main__":
    main()
