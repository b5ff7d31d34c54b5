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

// The game's own server (scripts/web_server.py) on 127.0.0.1 at a free port it picks itself;
// it prints "rockbeam-web: serving http://127.0.0.1:N/" once it listens.
export function serverCommand(dir, env = process.env) {
  const script = env.ROCKBEAM_WEB_SERVER || path.join(SOURCE_DIR, 'scripts/web_server.py');
  return { cmd: 'python3', args: [script, '--port', '0', '--host', '127.0.0.1', '--root', dir] };
}

const SERVING = /rockbeam-web: serving (http:\/\/127\.0\.0\.1:(\d+)\/)/;

export async function startSite({ dir = siteDir() } = {}) {
  const { cmd, args } = serverCommand(dir);
  const child = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  let port = 0;
  const ready = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the site server printed no address within 20 s:\n${output}`)), 20_000);
    const read = (d) => {
      output += d;
      const m = SERVING.exec(output);
      if (m && !port) {
        port = Number(m[2]);
        clearTimeout(timer);
        resolve();
      }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.once('exit', (code) => { clearTimeout(timer); reject(new Error(`the site server exited (${code}):\n${output}`)); });
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  try {
    await ready;
    await listening(port, Date.now() + 10_000);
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
