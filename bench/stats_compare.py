"""Computes with numpy and scipy the statistics that the two statistics
components compute, on the values bench_stats_refresh wrote, and prints the
time of each side and their ratio.

Usage: stats_compare.py BENCH_JSON VALUES_DIR
  BENCH_JSON  the --benchmark_out (JSON) file of bench_stats_refresh
  VALUES_DIR  the folder holding values_<n>.f64 (raw little-endian doubles)
"""

import json
import pathlib
import sys
import time

import numpy as np
import scipy.stats

MEAN_POP = 50.0
CONFIDENCE = 95.0
REPEATS = 3


def mode_of_sorted(s):
    """The smallest most frequent value, or None when none occurs twice."""
    starts = np.flatnonzero(np.concatenate(([True], s[1:] != s[:-1])))
    counts = np.diff(np.append(starts, s.size))
    best = counts.argmax()
    return s[starts[best]] if counts[best] > 1 else None


def descriptive(v):
    s = np.sort(v)
    total = v.sum()
    sum_sq = v @ v
    mean = total / v.size
    variance = v.var(ddof=1)
    return dict(
        maximum=s[-1], minimum=s[0], sum=total, sum_sq=sum_sq, mean=mean,
        median=np.median(s), mode=mode_of_sorted(s), variance=variance,
        std_dev=np.sqrt(variance),
        skew=scipy.stats.skew(v, bias=False),
        kurtosis=scipy.stats.kurtosis(v, bias=False),
        quartiles=np.percentile(s, [25, 75]))


def t_test(v):
    n = v.size
    alpha = 1 - CONFIDENCE / 100
    result = scipy.stats.ttest_1samp(v, MEAN_POP)
    c1 = scipy.stats.t.isf(alpha, n - 1)
    c2 = scipy.stats.t.isf(alpha / 2, n - 1)
    half = c2 * v.std(ddof=1) / np.sqrt(n)
    mean = v.mean()
    return dict(t=result.statistic, p=result.pvalue, rejected=abs(result.statistic) > c2,
                c1=c1, interval=(mean - half, mean + half))


def best_time(function, values):
    best = float("inf")
    for _ in range(REPEATS):
        start = time.perf_counter()
        function(values)
        best = min(best, time.perf_counter() - start)
    return best


def our_runs(bench_json):
    """The median run of each benchmark, by record count and name."""
    runs = {}
    for b in json.loads(pathlib.Path(bench_json).read_text())["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name, _, records = b["run_name"].partition("/")
        runs.setdefault(int(records), {})[name] = b
    return runs


def milliseconds(run):
    return run["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]


def largest_deviation(ours, desc, test):
    """The largest relative difference between our results and theirs."""
    theirs = dict(sum=desc["sum"], mean=desc["mean"], median=desc["median"], mode=desc["mode"],
                  variance=desc["variance"], skew=desc["skew"], kurtosis=desc["kurtosis"],
                  qtr1=desc["quartiles"][0], qtr3=desc["quartiles"][1], t=test["t"], p=test["p"])
    worst, where = 0.0, ""
    for key, value in theirs.items():
        if value is None:
            continue
        deviation = abs(ours[key] - value) / max(abs(value), 1e-300)
        if deviation > worst:
            worst, where = deviation, key
    return worst, where


def main():
    bench_json, values_dir = sys.argv[1], pathlib.Path(sys.argv[2])
    print(f"\nnumpy {np.__version__}, scipy {scipy.__version__}; best of {REPEATS}")
    print(f"{'records':>10} {'gather ms':>10} {'ours ms':>9} {'numpy ms':>9} {'ratio':>6}"
          "  largest relative difference of the results")
    for records, runs in sorted(our_runs(bench_json).items()):
        values = np.fromfile(values_dir / f"values_{records}.f64", dtype="<f8")
        assert values.size == records
        theirs = best_time(lambda v: (descriptive(v), t_test(v)), values) * 1e3
        ours = milliseconds(runs["BM_DescStatsUpdate"]) + milliseconds(runs["BM_HypMeanUpdate"])
        counters = {**runs["BM_DescStatsUpdate"], **runs["BM_HypMeanUpdate"]}
        worst, where = largest_deviation(counters, descriptive(values), t_test(values))
        print(f"{records:>10} {milliseconds(runs['BM_DescStatsGather']):>10.1f} {ours:>9.1f} "
              f"{theirs:>9.1f} {ours / theirs:>6.2f}  {worst:.1e} ({where})")
    print("ours: UpdateStats of both components; numpy: the same statistics with numpy/scipy;\n"
          "ratio = ours / numpy (below 1: ours is faster)")


if __name__ == "__main__":
    main()
