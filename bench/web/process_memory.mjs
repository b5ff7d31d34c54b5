// Resident memory of a chromium's renderer processes, read from /proc (Linux).
import { readFileSync, readdirSync } from 'node:fs';

function children(pid) {
  const out = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) out.push(Number(name));
    } catch { /* gone meanwhile */ }
  }
  return out;
}

// Every renderer under the browser process `pid`: { pid, rss, pss } in bytes.
export function processMemory(pid) {
  const all = [];
  const walk = (p) => { for (const c of children(p)) { all.push(c); walk(c); } };
  walk(pid);
  const renderers = [];
  for (const p of all) {
    try {
      const cmd = readFileSync(`/proc/${p}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer')) continue;
      const status = readFileSync(`/proc/${p}/status`, 'utf8');
      const rss = Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] || 0) * 1024;
      let pss = 0;
      try { pss = Number(/Pss:\s+(\d+)/.exec(readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'))?.[1] || 0) * 1024; } catch { /* older kernels */ }
      renderers.push({ pid: p, rss, pss });
    } catch { /* gone meanwhile */ }
  }
  return renderers;
}
