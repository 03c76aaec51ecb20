// Headless Chromium driven over its DevTools protocol on a pipe (--remote-debugging-pipe): no
// port, no websocket library, nothing beyond Node and Debian's chromium.

import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// headless false: a window on the X display, for a screen reader (args: Chromium's own more),
// opening url in its first tab.
export async function launch({ width = 1280, height = 800, headless = true, args = [],
                               url = "about:blank" } = {}) {
    // A browser with a window makes its single-instance socket in the temporary folder, and
    // stops where that path is longer than a socket's 107 bytes (a deep build folder's): its
    // profile and temporary folder then lie under /tmp, removed at the end all the same.
    const profile = mkdtempSync(join(headless ? tmpdir() : "/tmp", "sortsteps-chromium-"));
    const env = headless ? process.env : { ...process.env, TMPDIR: profile };
    const browser = spawn(process.env.CHROMIUM || "chromium", [
        // As root (CI) Chromium runs only without its sandbox; a container's small /dev/shm
        // would crash its renderer.
        ...(headless ? ["--headless"] : []), ...args,
        "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
        "--remote-debugging-pipe",
        "--no-first-run", "--no-default-browser-check",
        "--force-device-scale-factor=1", "--hide-scrollbars", "--mute-audio",
        `--window-size=${width},${height}`, `--user-data-dir=${profile}`, url,
    ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], env });
    let stderr = "";
    browser.stderr.on("data", (d) => { stderr += d; });
    const toBrowser = browser.stdio[3];
    const fromBrowser = browser.stdio[4];
    // A browser that stops resets its pipes: its exit, below, says why, with its stderr.
    toBrowser.on("error", () => {});
    fromBrowser.on("error", () => {});

    let nextId = 1;
    const pending = new Map();
    const listeners = [];
    let buffer = Buffer.alloc(0);
    fromBrowser.on("data", (chunk) => {
        buffer = Buffer.concat([buffer, chunk]);
        let end;
        while ((end = buffer.indexOf(0)) >= 0) {
            const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
            buffer = buffer.subarray(end + 1);
            if (message.id !== undefined && pending.has(message.id)) {
                const { resolve, reject, method } = pending.get(message.id);
                pending.delete(message.id);
                if (message.error) {
                    reject(new Error(`${method}: ${message.error.message}`));
                } else {
                    resolve(message.result);
                }
            } else if (message.method) {
                for (const listener of listeners) {
                    listener(message);
                }
            }
        }
    });
    const exited = new Promise((resolve) => browser.on("exit", resolve));
    exited.then(() => {
        for (const { reject, method } of pending.values()) {
            reject(new Error(`${method}: chromium ended\n${stderr}`));
        }
        pending.clear();
    });

    function send(method, params = {}, sessionId = undefined) {
        const id = nextId++;
        const message = { id, method, params };
        if (sessionId) {
            message.sessionId = sessionId;
        }
        return new Promise((resolve, reject) => {
            pending.set(id, { resolve, reject, method });
            toBrowser.write(JSON.stringify(message) + "\0");
        });
    }

    // A tab of its own, with its console and its exceptions collected; with first, the tab
    // the browser opened with.
    async function open({ first = false } = {}) {
        const { targetId } = first
            ? (await send("Target.getTargets")).targetInfos.find((t) => t.type === "page")
            : await send("Target.createTarget", { url: "about:blank" });
        const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
        const tab = {
            errors: [],
            send: (method, params) => send(method, params, sessionId),
        };
        listeners.push((m) => {
            if (m.sessionId !== sessionId) {
                return;
            }
            if (m.method === "Runtime.consoleAPICalled" &&
                (m.params.type === "error" || m.params.type === "assert")) {
                tab.errors.push("console: " + m.params.args.map((a) => a.value ?? a.description).join(" "));
            } else if (m.method === "Runtime.exceptionThrown") {
                const d = m.params.exceptionDetails;
                tab.errors.push("exception: " + (d.exception?.description ?? d.text));
            } else if (m.method === "Log.entryAdded" && m.params.entry.level === "error") {
                tab.errors.push("log: " + m.params.entry.text);
            }
        });
        await tab.send("Runtime.enable");
        await tab.send("Log.enable");
        await tab.send("Page.enable");
        await tab.send("Emulation.setDeviceMetricsOverride",
                       { width, height, deviceScaleFactor: 1, mobile: false });

        // The value of a script's expression, awaited.
        tab.evaluate = async (expression) => {
            const r = await tab.send("Runtime.evaluate",
                                     { expression, awaitPromise: true, returnByValue: true });
            if (r.exceptionDetails) {
                throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ??
                                r.exceptionDetails.text}`);
            }
            return r.result.value;
        };
        tab.waitFor = async (expression, what, ms = 10000) => {
            const until = Date.now() + ms;
            for (;;) {
                if (await tab.evaluate(expression)) {
                    return;
                }
                if (Date.now() > until) {
                    throw new Error(`timed out waiting for ${what}`);
                }
                await new Promise((r) => setTimeout(r, 20));
            }
        };
        // Opens url and waits until the page says it is ready (or failed).
        tab.load = async (url) => {
            await tab.send("Page.navigate", { url });
            await tab.waitFor("window.sortstepsTest !== undefined && " +
                              "(sortstepsTest.ready || sortstepsTest.errors.length > 0)",
                              `the page at ${url}`);
            const errors = await tab.evaluate("sortstepsTest.errors");
            if (errors.length > 0) {
                throw new Error(`the page failed: ${errors.join("; ")}`);
            }
        };
        // A key pressed and let go, as a keyboard sends it.
        tab.press = async (key, { code, keyCode, modifiers = 0, isKeypad = false } = {}) => {
            const text = key.length === 1 ? key : undefined;
            const common = { key, code, windowsVirtualKeyCode: keyCode, modifiers, isKeypad };
            await tab.send("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown",
                                                       text, ...common });
            await tab.send("Input.dispatchKeyEvent", { type: "keyUp", ...common });
        };
        tab.close = () => send("Target.closeTarget", { targetId });
        tab.screenshot = async () => {
            const { data } = await tab.send("Page.captureScreenshot", { format: "png" });
            return Buffer.from(data, "base64");
        };
        return tab;
    }

    async function close() {
        try {
            await Promise.race([send("Browser.close"), exited]);
        } catch {
            // it went already
        }
        if (browser.exitCode === null) {
            browser.kill("SIGKILL");
        }
        await exited;
        // Chromium's helper processes may still be writing the profile (a download's history)
        // a moment after the browser itself has gone: try again for a few seconds.
        for (let tries = 1; ; tries++) {
            try {
                rmSync(profile, { recursive: true, force: true });
                break;
            } catch (error) {
                if (tries === 50) {
                    throw error;
                }
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        }
    }

    return { open, close };
}
