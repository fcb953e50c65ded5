// An X display of its own for a browser that needs one: Xvfb picks a free display number itself
// (-displayfd), so runs side by side on one machine never meet.
import { spawn } from 'node:child_process';

export async function startXvfb({ width = 1920, height = 1080 } = {}) {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let stderr = '';
  xvfb.stderr.on('data', (d) => { stderr += d; });
  const display = await new Promise((resolve, reject) => {
    let out = '';
    xvfb.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(`:${out.trim()}`);
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (exit ${code}) before it had a display: ${stderr}`)));
  });
  return {
    display,
    close: () => new Promise((resolve) => {
      if (xvfb.exitCode !== null) { resolve(); return; }
      xvfb.on('exit', () => resolve());
      xvfb.kill();
    }),
  };
}
