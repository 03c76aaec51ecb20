// The web page in a real Chromium under the real Orca screen reader: keys only, pressed on the
// X server as a keyboard sends them, and what Orca spoke as speech-dispatcher's logging
// synthesizer wrote it down (at 175 words a minute). Runs inside with_screen_reader.sh, which
// starts the X server, the buses, speech-dispatcher and Orca, and names the log.
//
// node page_screen_reader.mjs --page DIR

import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "./chromium.mjs";

const args = process.argv.slice(2);
const pageDir = resolve(args[args.indexOf("--page") + 1]);
// The window's screen-reader test's values: Bubble Sort's first steps compare elements 10 and 9,
// 9 and 8, and so on.
const values = [5000, 4800, 1000, 2200, 3100, 600, 4000, 1200, 900, 300];
const pageUrl = `${pathToFileURL(join(pageDir, "index.html")).href}?values=${values.join(",")}`;

class Failure extends Error {}
function check(ok, what) {
    if (!ok) {
        throw new Failure(what);
    }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- What Orca spoke ----

// Each utterance as the synthesizer logged it: when it began and ended (ms since the epoch; no
// end where it was cut off) and its text.
function readLog() {
    const spoken = [];
    for (const line of readFileSync(process.env.SCREEN_READER_LOG, "utf8").split("\n")) {
        const start = /^START (\S+) (.*)$/.exec(line);
        if (start) {
            spoken.push({ start: Math.round(Number(start[1]) * 1000), end: -1,
                          text: start[2].trim() });
        } else if (line.startsWith("END ") && spoken.length && spoken.at(-1).end < 0) {
            spoken.at(-1).end = Math.round(Number(line.slice(4)) * 1000);
        }
    }
    return spoken;
}
const since = (from) => readLog().filter((u) => u.start >= from);
const transcript = (spoken) =>
    spoken.map((u) => `${u.start}${u.end < 0 ? " (cut off)" : ""} ${u.text}`).join("\n");

// The first utterance that began after from and matches pattern (begun, or ended with toEnd).
async function waitForSpeech(from, pattern, { limit = 10000, toEnd = false } = {}) {
    const until = Date.now() + limit;
    while (Date.now() < until) {
        const u = since(from).find((s) => pattern.test(s.text) && (!toEnd || s.end >= 0));
        if (u) {
            return u;
        }
        await sleep(20);
    }
    return null;
}

// Until Orca has said nothing new for quietMs and has finished what it was saying.
async function waitForQuiet(quietMs = 1000, limit = 20000) {
    const until = Date.now() + limit;
    let count = -1;
    let quietSince = Date.now();
    while (Date.now() < until) {
        const spoken = readLog();
        if (spoken.length !== count) {
            count = spoken.length;
            quietSince = Date.now();
        } else if (Date.now() - quietSince >= quietMs && (!count || spoken.at(-1).end >= 0)) {
            return;
        }
        await sleep(50);
    }
}

// A key pressed on the X server (to the window with the focus, as Orca hears it); when.
function press(key) {
    const at = Date.now();
    execFileSync("xdotool", ["key", "--clearmodifiers", key]);
    return at;
}

const heard = [];
// Orca's speech of one key's effect begins within 1.5 s of the key, and says no punctuation
// aloud (Orca reads a colon, a semicolon or a dash as a word).
async function expectSpoken(key, pattern, what) {
    const u = await waitForSpeech(key, pattern, { limit: 6000 });
    check(u !== null, `${what}: not spoken; Orca said since the key:\n${transcript(since(key))}`);
    const delay = u.start - key;
    heard.push(`${what}: began ${delay} ms after its key: "${u.text}"`);
    console.log(heard.at(-1));
    check(delay <= 1500, `${what} began ${delay} ms after its key`);
    check(!/[:;]|\.\.\.| - /.test(u.text), `${what} speaks punctuation: "${u.text}"`);
    return u;
}

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// ---- The lesson ----

async function run(tab) {
    await tab.waitFor("window.sortstepsTest !== undefined && " +
                      "(sortstepsTest.ready || sortstepsTest.errors.length > 0)", "the page", 30000);
    check((await tab.evaluate("sortstepsTest.errors")).length === 0, "the page failed");
    // The page gives the lesson the focus, which puts Orca in its focus mode: the keys below go
    // to the page, not to Orca's browse mode (which reads the page from its top instead).
    const loaded = await waitForSpeech(0, /^Finished loading/, { limit: 30000 });
    check(loaded !== null, `Orca never loaded the page:\n${transcript(readLog())}`);
    check(await waitForSpeech(loaded.start, /^Focus mode/, { limit: 5000 }),
          `Orca stayed in browse mode:\n${transcript(readLog())}`);
    await waitForQuiet();
    // A key, and what the page told its live region for it, which Orca is to speak.
    const pressTold = async (name) => {
        const before = await tab.evaluate("sortstepsTest.spoken.length");
        const at = press(name);
        await tab.waitFor(`sortstepsTest.spoken.length > ${before}`, `the page's words for ${name}`);
        return [at, await tab.evaluate("sortstepsTest.spoken.at(-1)")];
    };

    // Bubble Sort by its key 2: the title and step 1, then steps 2 to 4 by Right, the keys 2.5 s
    // apart, each with the values of the pair it compares.
    let key = press("2");
    await expectSpoken(key, /^Bubble Sort\. Compare 10 and 9, 300 and 900\.$/,
                       "Bubble Sort's title and step 1");
    for (let step = 2; step <= 4; step++) {
        await sleep(key + 2500 - Date.now());
        const j = 11 - step;
        key = press("Right");
        await expectSpoken(key, new RegExp(`^Compare ${j} and ${j - 1}, \\d+ and \\d+\\.$`),
                           `Bubble Sort's step ${step}`);
    }
    await sleep(key + 2500 - Date.now());
    key = press("Left");
    await expectSpoken(key, /^Step 3 of 4\. Compare 8 and 7, \d+ and \d+\.$/, "Left");
    await waitForQuiet(700);
    key = press("Right");
    await expectSpoken(key, /^Step 4 of 4\. Compare 7 and 6, /, "Right to the live step");
    await waitForQuiet(700);

    // Auto-play at 2 steps a second for 20 s from step 4: every step Orca begins to say was
    // drawn at most 2 s before (step k is drawn k - 4 intervals after the key A; later where
    // the page falls behind, which only makes the lag smaller), and at least five are heard.
    // P then says where it stopped, on the step the page shows.
    const expected = [""];
    const v = [0, ...values];
    for (let pass = 1; pass <= 9; pass++) {
        for (let j = 10; j > pass; j--) {
            expected.push(`Compare ${j} and ${j - 1}, ${v[j]} and ${v[j - 1]}.`);
            if (v[j] < v[j - 1]) {
                [v[j], v[j - 1]] = [v[j - 1], v[j]];
            }
        }
        expected.push(`Pass ${pass} done,`);
    }
    const auto = press("a");
    await sleep(auto + 20000 - Date.now());
    const pause = press("p");
    await expectSpoken(pause, /^Paused at step \d+ of \d+\.$/, "P");
    const s = await tab.evaluate("sortstepsTest.state()");
    check(!s.autoPlay, `P stops auto-play: ${JSON.stringify(s)}`);
    const paused = (await waitForSpeech(pause, /^Paused at step/)).text;
    check(paused === `Paused at step ${s.shown + 1} of ${s.steps}.`,
          `"${paused}" on step ${s.shown + 1} of ${s.steps}`);
    const lags = [];
    let step = 4;
    for (const u of since(auto)) {
        if (u.start >= pause) {
            break;
        }
        let k = step + 1;
        while (k < expected.length && !u.text.startsWith(expected[k])) {
            k++;
        }
        if (k >= expected.length) {
            continue;
        }
        step = k;
        const lag = u.start - (auto + (step - 4) * 500);
        lags.push(`step ${step} ${lag} ms`);
        check(lag <= 2000, `step ${step} said ${lag} ms after it was drawn\n` +
                           transcript(since(auto)));
    }
    heard.push(`Auto-play, heard: ${lags.join(", ")}`);
    console.log(heard.at(-1));
    check(lags.length >= 5, `auto-play: ${lags.length} steps heard\n${transcript(since(auto))}`);
    await waitForQuiet(700);

    key = press("f");
    await expectSpoken(key, /^Bubble Sort, \d+ steps, sorted\.$/, "Bubble Sort's end");
    await waitForQuiet(700);

    // A fill, then Quick Sort by its key 8: the title and its first step, then its next three
    // steps by Right, the keys 2.5 s apart, each as the page told it.
    key = press("r");
    await expectSpoken(key, /^10 new values\.$/, "Fill");
    await waitForQuiet(700);
    let told;
    [key, told] = await pressTold("8");
    check(/^Quick Sort\. Pivot \d+, \d+\.$/.test(told), `Quick Sort: "${told}"`);
    await expectSpoken(key, new RegExp(`^${escaped(told)}$`), "Quick Sort's title and step 1");
    for (let step = 2; step <= 4; step++) {
        await sleep(key + 2500 - Date.now());
        [key, told] = await pressTold("Right");
        await expectSpoken(key, new RegExp(`^${escaped(told)}$`), `Quick Sort's step ${step}`);
    }
    await sleep(key + 2500 - Date.now());
    key = press("f");
    await expectSpoken(key, /^Quick Sort, \d+ steps, sorted\.$/, "Quick Sort's end");
    await waitForQuiet(700);
}

async function main() {
    check(process.env.SCREEN_READER_LOG, "run by tests/x11/with_screen_reader.sh");
    // Chromium offers its accessibility tree over AT-SPI only when asked.
    // The page opens in the browser's first tab, whose document then has the focus (a tab
    // opened later leaves it on the address bar).
    const browser = await launch({ headless: false, args: ["--force-renderer-accessibility"],
                                   url: pageUrl });
    let failed = false;
    try {
        const tab = await browser.open({ first: true });
        await run(tab);
        check(tab.errors.length === 0, `console errors: ${tab.errors.join("; ")}`);
    } catch (e) {
        failed = true;
        console.log(`FAIL: ${e instanceof Failure ? e.message : e.stack}`);
    } finally {
        await browser.close();
    }
    console.log(`What Orca said:\n${transcript(readLog())}`);
    console.log(failed ? "0 passed, 1 failed" : "1 passed, 0 failed");
    return failed ? 1 : 0;
}

process.exitCode = await main();
