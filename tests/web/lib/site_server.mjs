// The site served on the loopback address for a test: the game's own static server started on a
// free port, stopped again by stop().
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const SOURCE_DIR = process.env.ROCKBEAM_SOURCE_DIR ||
  path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// The built site the tests load: ROCKBEAM_WEB_SITE, else build/web/site of this checkout.
export function siteDir(env = process.env) {
  const dir = env.ROCKBEAM_WEB_SITE || path.join(SOURCE_DIR, 'build/web/site');
  if (!existsSync(path.join(dir, 'index.html'))) {
    throw new Error(`no built site at ${dir} (build it with: bash scripts/web --build-only)`);
  }
  return dir;
}

// A port nobody listens on now, on 127.0.0.1.
export function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.unref();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function listening(port, deadline) {
  return new Promise((resolve, reject) => {
    const attempt = () => {
      const c = net.connect(port, '127.0.0.1');
      c.once('connect', () => { c.destroy(); resolve(); });
      c.once('error', () => {
        c.destroy();
        if (Date.now() > deadline) reject(new Error(`the site server did not listen on port ${port}`));
        else setTimeout(attempt, 50);
      });
    };
    attempt();
  });
}

// The command that serves `dir` on 127.0.0.1:`port`.
export function serverCommand(dir, port) {
  return { cmd: 'python3', args: ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir] };
}

export async function startSite({ dir = siteDir() } = {}) {
  const port = await freePort();
  const { cmd, args } = serverCommand(dir, port);
  const child = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'], detached: false });
  let output = '';
  child.stdout.on('data', (d) => { output += d; });
  child.stderr.on('data', (d) => { output += d; });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  try {
    await Promise.race([
      listening(port, Date.now() + 20_000),
      exited.then((code) => { throw new Error(`the site server exited (${code}):\n${output}`); }),
    ]);
  } catch (e) {
    child.kill('SIGTERM');
    throw e;
  }
  return {
    port,
    origin: `http://127.0.0.1:${port}`,
    url: (query = '') => `http://127.0.0.1:${port}/${query ? `?${query}` : ''}`,
    output: () => output,
    stop: async () => {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill('SIGTERM');
        await exited;
      }
    },
  };
}
