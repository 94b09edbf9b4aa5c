"""Reads column v of table m of a SQLite file with Python's sqlite3 and
computes with numpy and scipy what `lyr stats` prints: the descriptive
statistics and a two-sided one-sample t test of mean 0 at 95 %.

Usage: stats_sqlite.py DB
"""

import sqlite3
import sys

import numpy as np
import scipy.stats


def main(path):
    with sqlite3.connect(path) as db:
        v = np.fromiter((row[0] or 0.0 for row in db.execute("SELECT v FROM m ORDER BY rowid")),
                        dtype=np.float64)
    s = np.sort(v)
    values, counts = np.unique(s, return_counts=True)
    mode = values[counts.argmax()] if counts.max() > 1 else None
    figures = [v.size, s[-1], s[0], s[-1] - s[0], v.sum(), v @ v, v.mean(), mode,
               np.median(s), v.var(ddof=1), v.std(ddof=1), scipy.stats.kurtosis(v, bias=False),
               scipy.stats.skew(v, bias=False), *np.percentile(s, [25, 75])]
    test = scipy.stats.ttest_1samp(v, 0.0)
    half = scipy.stats.t.isf(0.025, v.size - 1) * v.std(ddof=1) / np.sqrt(v.size)
    print(*figures, test.statistic, test.pvalue, v.mean() - half, v.mean() + half)


if __name__ == "__main__":
    main(sys.argv[1])
