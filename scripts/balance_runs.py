"""The runs of the balance report (see scripts/balance-report): one headless autoplay game per
seed and tuning variant, each on a fresh data folder, writing its trace.

Where they run:
  on this machine  --jobs J at a time (threads, each waiting on one rockbeam process)
  on a cluster     --scheduler tcp://HOST:PORT: every run is one task of a Dask distributed
                   cluster; the task runs `rockbeam` (--worker-program, default the `rockbeam`
                   the worker's PATH finds, installed there from the Debian package) in a
                   temporary folder of the worker and returns its summary and its trace as text,
                   so the workers need no shared file system.

A run that fails (exit code not 0, no summary, a lost worker) is tried once more; a run that
fails twice is reported by seed and variant on stderr and in runs/failed.json, and the script
exits 1 after writing what did come back. Results go to RUNS/<variant>/seed-N.{csv,json,log}.
"""
import argparse
import concurrent.futures
import json
import os
import sys
import time


def run_one(program, seed, seconds, tuning_text):
    """One game, wherever this runs: returns (summary line, trace text). Raises on failure, so
    that the caller (or the cluster) can try again. Only the standard library: a cluster worker
    receives this function by value."""
    import subprocess
    import tempfile

    with tempfile.TemporaryDirectory(prefix="rockbeam-balance-") as scratch:
        trace = os.path.join(scratch, "trace.csv")
        args = [program, "--headless", "--autoplay", "--seconds", str(seconds), "--seed", str(seed),
                "--data-dir", os.path.join(scratch, "data"), "--trace", trace]
        if tuning_text is not None:
            tuning = os.path.join(scratch, "tuning.json")
            with open(tuning, "w") as f:
                f.write(tuning_text)
            args += ["--tuning", tuning]
        done = subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if done.returncode != 0 or not done.stdout.strip():
            tail = done.stderr.strip().splitlines()[-3:]
            raise RuntimeError(f"exit code {done.returncode}: " + " / ".join(tail))
        with open(trace) as f:
            return done.stdout, f.read()


def save(runs, variant, seed, summary, trace):
    folder = os.path.join(runs, variant)
    with open(os.path.join(folder, f"seed-{seed}.json"), "w") as f:
        f.write(summary)
    with open(os.path.join(folder, f"seed-{seed}.csv"), "w") as f:
        f.write(trace)


class Progress:
    def __init__(self, total, where):
        self.total, self.done, self.failed, self.where = total, 0, 0, where
        self.started = time.time()

    def tick(self, ok):
        self.done += 1
        self.failed += 0 if ok else 1
        line = (f"balance-report: {self.done}/{self.total} runs done ({self.failed} failed), "
                f"{self.where}, {time.time() - self.started:.0f} s")
        if sys.stderr.isatty():
            print("\r" + line, end="", file=sys.stderr, flush=True)
        else:
            print(line, file=sys.stderr, flush=True)


def run_locally(jobs, program, work, progress):
    """work: list of (variant, seed, seconds, tuning_text). Yields (item, result or exception)."""
    def twice(item):
        try:
            return run_one(program, item[1], item[2], item[3])
        except Exception:  # noqa: BLE001 - any failure gets its one retry
            return run_one(program, item[1], item[2], item[3])

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(twice, item): item for item in work}
        for future in concurrent.futures.as_completed(futures):
            try:
                yield futures[future], future.result()
            except Exception as e:  # noqa: BLE001
                yield futures[future], e


def run_on_cluster(scheduler, program, work, progress):
    from distributed import Client, as_completed

    client = Client(scheduler, timeout="30s")
    try:
        workers = len(client.scheduler_info().get("workers", {}))
        print(f"balance-report: {len(work)} runs on {scheduler} ({workers} workers)", file=sys.stderr)
        futures = {}
        for item in work:
            variant, seed, seconds, tuning_text = item
            # A task that raises or whose worker is lost runs once more (retries=1); pure=False:
            # the same arguments are still a run of their own.
            future = client.submit(run_one, program, seed, seconds, tuning_text, retries=1, pure=False,
                                   key=f"rockbeam-{variant}-seed-{seed}-{os.getpid()}-{time.time_ns()}")
            futures[future] = item
        for future in as_completed(list(futures)):
            item = futures[future]
            try:
                yield item, future.result()
            except Exception as e:  # noqa: BLE001 - failed twice or cancelled
                yield item, e
    finally:
        client.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="rockbeam on this machine, or on the workers")
    parser.add_argument("--runs", required=True)
    parser.add_argument("--seeds", type=int, required=True)
    parser.add_argument("--seconds", type=int, required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--scheduler")
    parser.add_argument("--variant", action="append", default=[],
                        help="NAME=TUNING.json, or NAME= for the defaults; in order")
    args = parser.parse_args()

    variants = []
    for given in args.variant or ["defaults="]:
        name, _, path = given.partition("=")
        text = None
        if path:
            with open(path) as f:
                text = f.read()
        variants.append((name, text))
    work = [(name, seed, args.seconds, text) for name, text in variants for seed in range(1, args.seeds + 1)]
    for name, _ in variants:
        os.makedirs(os.path.join(args.runs, name), exist_ok=True)

    where = f"cluster {args.scheduler}" if args.scheduler else f"{args.jobs} at a time here"
    progress = Progress(len(work), where)
    results = (run_on_cluster(args.scheduler, args.program, work, progress) if args.scheduler
               else run_locally(args.jobs, args.program, work, progress))
    failed = []
    for (variant, seed, _, _), result in results:
        ok = not isinstance(result, Exception)
        if ok:
            save(args.runs, variant, seed, *result)
        else:
            failed.append({"variant": variant, "seed": seed, "error": str(result)})
        progress.tick(ok)
    if sys.stderr.isatty():
        print(file=sys.stderr)
    with open(os.path.join(args.runs, "failed.json"), "w") as f:
        json.dump(sorted(failed, key=lambda x: (x["variant"], x["seed"])), f, indent=1)
    for x in failed:
        print(f"balance-report: seed {x['seed']} of {x['variant']} failed twice: {x['error']}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
