// The web page in headless Chromium, opened from file://: it loads without a console error,
// shows the start-up array, records every sort's steps exactly as sortsteps-trace gives them,
// takes the window's keys, auto-plays, reads a lesson from its link, draws the graph as the
// window does, tells assistive technology what the window tells, finishes at the window's
// pace, shows the lesson panel, refuses bad links in its own words, keeps every control in
// reach on a phone and at 200 %, saves a picture, and passes axe-core.
//
// node page_test.mjs --page DIR --tools BUILD [--modules DIR] [--only NAME] [--bench [--finish]]
// --bench prints the page's size and its time to first picture as one JSON line instead;
// with --finish also Finish's time for Simple and Merge Sort at 100 and 400, shown and hidden.

import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { launch } from "./chromium.mjs";

const args = process.argv.slice(2);
const option = (name) => {
    const i = args.indexOf(`--${name}`);
    return i >= 0 ? args[i + 1] : undefined;
};
const pageDir = resolve(option("page"));
const tools = resolve(option("tools"));
const only = option("only");
// The test's own packages (package.json here), installed by the test setup.
const modules = resolve(option("modules") ??
                        join(dirname(fileURLToPath(import.meta.url)), "node_modules"));
const pageUrl = pathToFileURL(join(pageDir, "index.html")).href;

// ---- sortsteps-trace and sortsteps-render ----

function tool(name, toolArgs) {
    return execFileSync(join(tools, name), toolArgs, {
        encoding: "buffer", maxBuffer: 1 << 30,
        env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
    });
}

// The steps of a run as the trace gives them, each with the legend and lines standing at it.
function trace(sort, extra = []) {
    const rows = ["red", "yellow", "green", "blue"];
    let legend = [null, null, null, null];
    let lines = ["", "", ""];
    const steps = [];
    let done = null;
    for (const text of tool("sortsteps-trace", [sort, ...extra]).toString().split("\n")) {
        if (!text) {
            continue;
        }
        const call = JSON.parse(text);
        if (call.call === "SetLegend") {
            legend = rows.map((row) => (row in call ? call[row] : null));
        } else if (call.call === "ShowStepText") {
            lines = call.lines;
        } else if (call.call === "UpdateGraph") {
            steps.push({ ...call, legend, lines });
        } else if (call.call === "Done") {
            done = call;
        }
    }
    return { steps, done };
}

// The array the run starts from, from the transcript's first line.
function startValues(sort, extra = []) {
    const first = tool("sortsteps-trace", [sort, "--text", ...extra]).toString().split("\n")[0];
    return first.slice(first.indexOf(":") + 1).trim().split(/\s+/).map(Number);
}

// A PNG as rows of RGB pixels, by ImageMagick.
function pixels(png) {
    const size = execFileSync("identify", ["-format", "%w %h", "png:-"], { input: png })
        .toString().split(" ").map(Number);
    const rgb = execFileSync("convert", ["png:-", "-depth", "8", "rgb:-"],
                             { input: png, maxBuffer: 1 << 28 });
    return { width: size[0], height: size[1], rgb };
}

// How many pixels of a in the area [left, top, right, bottom) have no pixel of the same colour
// in b at most one pixel away.
function withinAPixel(a, b, [left, top, right, bottom]) {
    const at = (img, x, y) => {
        const i = (y * img.width + x) * 3;
        return (img.rgb[i] << 16) | (img.rgb[i + 1] << 8) | img.rgb[i + 2];
    };
    let misses = 0;
    for (let y = top; y < bottom; y++) {
        for (let x = left; x < right; x++) {
            const colour = at(a, x, y);
            let found = false;
            for (let dy = -1; dy <= 1 && !found; dy++) {
                for (let dx = -1; dx <= 1 && !found; dx++) {
                    found = at(b, x + dx, y + dy) === colour;
                }
            }
            misses += found ? 0 : 1;
        }
    }
    return misses;
}

// ---- Checks ----

class Failure extends Error {}
function check(ok, what) {
    if (!ok) {
        throw new Failure(what);
    }
}
function same(actual, expected, what) {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    check(a === e, `${what}:\n    page:  ${a.slice(0, 400)}\n    trace: ${e.slice(0, 400)}`);
}
// Keys in a fixed order, so that two objects compare by their contents.
function canonical(o) {
    return Object.fromEntries(Object.keys(o).sort().map((k) => [k, o[k]]));
}

// Every sort the tools take, as the trace tool's usage names them.
const sortNames = tool("sortsteps-trace", ["--help"]).toString()
    .match(/SORT +one of (.*)/)[1].split(", ");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const state = (tab) => tab.evaluate("sortstepsTest.state()");
const text = (tab, id) => tab.evaluate(`document.getElementById(${JSON.stringify(id)}).textContent`);
const click = (tab, id) => tab.evaluate(`document.getElementById(${JSON.stringify(id)}).click()`);

// Every step the page recorded for its run, compared with the trace's.
async function sameSteps(tab, sort, extra, what) {
    const expected = trace(sort, extra);
    const s = await state(tab);
    check(s.sort === sort, `${what}: the page runs ${s.sort}, not ${sort}`);
    check(s.steps === expected.done.steps,
          `${what}: ${s.steps} steps on the page, ${expected.done.steps} in the trace`);
    for (let from = 0; from < s.steps; from += 500) {
        const page = await tab.evaluate(`sortstepsTest.traceSteps(${from}, ${from + 500})`);
        for (let k = 0; k < page.length; k++) {
            same(canonical(page[k]), canonical(expected.steps[from + k]),
                 `${what}, step ${from + k + 1}`);
        }
    }
    return expected;
}

// The names of a node's text, and its descendants', in the accessibility tree.
function axText(nodes, node) {
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const out = [];
    const walk = (n) => {
        if (n.role?.value === "StaticText" && n.name?.value) {
            out.push(n.name.value);
        }
        for (const id of n.childIds ?? []) {
            if (byId.has(id)) {
                walk(byId.get(id));
            }
        }
    };
    walk(node);
    return out;
}
const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;

// The folder's files: their bytes, and gzip -9's.
function pageSize() {
    const files = readdirSync(pageDir).map((f) => readFileSync(join(pageDir, f)));
    return {
        files: files.length,
        bytes: files.reduce((n, f) => n + f.length, 0),
        gzip: files.reduce((n, f) => n + gzipSync(f, { level: 9 }).length, 0),
    };
}

const tests = {
    // An HTML file and one script, at most 400 KB compressed.
    async size() {
        const size = pageSize();
        check(size.files === 2, `${size.files} files in the page's folder`);
        check(size.gzip <= 400 * 1024, `${size.gzip} bytes compressed`);
    },

    // Loads with no console error and shows start-up's array, idle.
    async startUp(tab) {
        await tab.load(pageUrl);
        same(await tab.evaluate("sortstepsTest.values()"), startValues("bubble"),
             "the start-up values");
        const s = await state(tab);
        check(s.mode === "idle" && s.sort === null, `start-up is idle: ${JSON.stringify(s)}`);
        same(await text(tab, "lbl_NumElements"), "50", "the count label");
        check(await tab.evaluate("document.getElementById('cmd_Next').disabled"),
              "Next is disabled at start-up");
    },

    // Every sort's steps equal the trace's, at 10 and at 50 elements: started by its button on
    // the start-up array, and by a link on an array of 10; the end shows the trace's result.
    async everySortAsTraced(tab) {
        const buttonOf = { simple: "cmd_Simple", bubble: "cmd_Bubble",
                           "bubble-exit": "cmd_BubbleStop", selection: "cmd_Selection",
                           insertion: "cmd_Insertion", shell: "cmd_Shell", quick: "cmd_Quick",
                           merge: "cmd_Merge" };
        // The sorts without a button start by their keys.
        const keyOf = { heap: ["9", "Digit9", 57], cocktail: ["0", "Digit0", 48],
                        comb: ["b", "KeyB", 66], radix: ["x", "KeyX", 88] };
        check(sortNames.every((sort) => buttonOf[sort] || keyOf[sort]),
              `every sort has a button or a key here: ${sortNames}`);
        for (const sort of sortNames) {
            await tab.load(pageUrl);
            if (buttonOf[sort]) {
                await click(tab, buttonOf[sort]);
            } else {
                const [key, code, keyCode] = keyOf[sort];
                await tab.press(key, { code, keyCode });
            }
            const expected = await sameSteps(tab, sort, [], `${sort} at 50`);
            await click(tab, "cmd_Finish");
            await tab.waitFor("sortstepsTest.state().mode === 'idle'", `${sort} to end`);
            same(await tab.evaluate("sortstepsTest.values()"), expected.done.values,
                 `${sort}'s sorted values`);

            await tab.load(`${pageUrl}?count=10&sort=${sort}`);
            same(await tab.evaluate("sortstepsTest.values()"), startValues(sort, ["--count", "10"]),
                 `the array of 10 before ${sort}`);
            await sameSteps(tab, sort, ["--count", "10"], `${sort} at 10`);
        }
    },

    // The window's keys: a sort by its number, Next, Back and its "step k of m", Finish,
    // Pause, the keypad doing nothing, the key list, zoom and the palette.
    async keys(tab) {
        await tab.load(pageUrl);
        await tab.press("6", { code: "Numpad6", keyCode: 102, isKeypad: true });
        check((await state(tab)).sort === null, "keypad 6 starts no sort");
        await tab.press("2", { code: "Digit2", keyCode: 50 });
        let s = await state(tab);
        check(s.sort === "bubble" && s.shown === 0, `2 starts Bubble Sort: ${JSON.stringify(s)}`);
        same(await text(tab, "lbl_SortType"), "Bubble Sort", "the title");
        await tab.press("ArrowRight", { code: "ArrowRight", keyCode: 39 });
        await tab.press("PageDown", { code: "PageDown", keyCode: 34 });
        await tab.press("n", { code: "KeyN", keyCode: 78 });
        s = await state(tab);
        check(s.live === 3 && s.shown === 3, `Right, Page Down and N: ${JSON.stringify(s)}`);
        await tab.press("ArrowLeft", { code: "ArrowLeft", keyCode: 37 });
        s = await state(tab);
        check(s.shown === 2 && s.live === 3, `Left steps back: ${JSON.stringify(s)}`);
        same(await text(tab, "lbl_SortType"), "Bubble Sort (step 3 of 4)", "the title a step back");
        const step3 = trace("bubble").steps[2];
        same([await text(tab, "lbl_1"), await text(tab, "lbl_2"), await text(tab, "lbl_3")],
             step3.lines, "the step lines of step 3");
        await tab.press("PageUp", { code: "PageUp", keyCode: 33 });
        await tab.press("Backspace", { code: "Backspace", keyCode: 8 });
        check((await state(tab)).shown === 0, "Page Up and Backspace step back");
        await tab.press("Backspace", { code: "Backspace", keyCode: 8 });
        check((await state(tab)).shown === 0, "no step before the first");
        for (let i = 0; i < 4; i++) {
            await tab.press("ArrowRight", { code: "ArrowRight", keyCode: 39 });
        }
        s = await state(tab);
        check(s.shown === 4 && s.live === 4, `Right goes forward, then on: ${JSON.stringify(s)}`);
        same(await text(tab, "lbl_SortType"), "Bubble Sort", "the title on the live step");

        await tab.press("f", { code: "KeyF", keyCode: 70 });
        await tab.press("p", { code: "KeyP", keyCode: 80 });
        s = await state(tab);
        check(s.mode === "step" && s.live >= 4 && s.live < s.steps - 1,
              `F runs on, P goes back to stepping: ${JSON.stringify(s)}`);
        await tab.press("End", { code: "End", keyCode: 35 });
        await tab.waitFor("sortstepsTest.state().mode === 'idle'", "the run's end");
        same(await tab.evaluate("sortstepsTest.values()"), trace("bubble").done.values,
             "the sorted array");
        same(await text(tab, "lbl_SortType"), "", "the title after the run");

        await tab.press("?", { code: "Slash", keyCode: 191, modifiers: 8 });
        check(await tab.evaluate("document.getElementById('key-list').open"), "? opens the keys");
        await tab.press("Escape", { code: "Escape", keyCode: 27 });
        check(!(await tab.evaluate("document.getElementById('key-list').open")),
              "Escape closes the keys");

        await tab.press("=", { code: "Equal", keyCode: 187, modifiers: 2 });
        check((await state(tab)).zoom === 125, "Ctrl+= zooms in");
        await tab.press("0", { code: "Digit0", keyCode: 48, modifiers: 2 });
        check((await state(tab)).zoom === 110, "Ctrl+0 fits 1280 x 800 at 110 %, in 5 % steps");
        await tab.press("c", { code: "KeyC", keyCode: 67 });
        check((await state(tab)).palette === "colour-blind", "C turns the colour-blind palette on");
        // Fill and the switches say what they did, in the window's words.
        const told = [];
        for (const [key, code, keyCode] of [["r", "KeyR", 82], ["c", "KeyC", 67],
                                            ["m", "KeyM", 77], ["l", "KeyL", 76],
                                            ["l", "KeyL", 76]]) {
            await tab.press(key, { code, keyCode });
            told.push(await tab.evaluate("sortstepsTest.spoken.at(-1)"));
        }
        same(told, ["50 new values.", "Colour-blind palette off.", "Sound on.",
                    "Lesson panel on.", "Lesson panel off."], "what R, C, M and L say");
        await tab.press("s", { code: "KeyS", keyCode: 83 });
        same(await text(tab, "cmd_Show"), "Show Steps", "S hides the steps");
    },

    // Hidden steps leave the graph standing while the step lines go on; showing them again
    // draws the next step. The graph is read from what the page draws.
    async hiddenSteps(tab) {
        const steps = trace("bubble").steps;
        const k = steps.findIndex((step) => JSON.stringify(step.values) !==
                                            JSON.stringify(steps[0].values));
        check(k > 0, "Bubble Sort exchanges within its run");
        const bars = () => tab.evaluate("sortstepsTest.graphValues()");
        await tab.load(`${pageUrl}?sort=bubble`);
        await tab.press("s", { code: "KeyS", keyCode: 83 });
        for (let i = 0; i < k; i++) {
            await tab.press("ArrowRight", { code: "ArrowRight", keyCode: 39 });
        }
        same(await bars(), steps[0].values, "the graph while steps are hidden");
        same([await text(tab, "lbl_1"), await text(tab, "lbl_2"), await text(tab, "lbl_3")],
             steps[k].lines, `the step lines of step ${k + 1}, hidden`);
        await tab.press("s", { code: "KeyS", keyCode: 83 });
        same(await bars(), steps[0].values, "the graph when steps are shown again");
        await tab.press("ArrowRight", { code: "ArrowRight", keyCode: 39 });
        same(await bars(), steps[k + 1].values, "the graph at the next step");
    },

    // Auto-play at its default 2 steps/s (never faster, however busy the machine), faster by
    // +, and off again.
    async autoPlay(tab) {
        await tab.load(`${pageUrl}?sort=bubble`);
        const started = Date.now();
        await tab.press("a", { code: "KeyA", keyCode: 65 });
        same(await text(tab, "lbl_SortType"), "Bubble Sort (auto-play, 2 steps/s)",
             "the title while auto-playing");
        await tab.waitFor("sortstepsTest.state().live >= 2", "two steps of auto-play");
        const elapsed = Date.now() - started;
        check(elapsed >= 950, `two steps at 2 steps/s took ${elapsed} ms`);
        await tab.press("+", { code: "Equal", keyCode: 187, modifiers: 8 });
        same(await text(tab, "lbl_SortType"), "Bubble Sort (auto-play, 5 steps/s)",
             "the title after +");
        await tab.press("a", { code: "KeyA", keyCode: 65 });
        const s = await state(tab);
        await sleep(700);
        const after = await state(tab);
        check(!after.autoPlay && after.live === s.live, `A stops auto-play: ${JSON.stringify(after)}`);
        same(await text(tab, "lbl_SortType"), "Bubble Sort", "the title after auto-play");

        // P stops auto-play too, and says where.
        await tab.press("a", { code: "KeyA", keyCode: 65 });
        await tab.waitFor(`sortstepsTest.state().live > ${after.live}`, "a step of auto-play");
        await tab.press("p", { code: "KeyP", keyCode: 80 });
        const paused = await state(tab);
        await sleep(700);
        check(!paused.autoPlay && (await state(tab)).live === paused.live,
              `P stops auto-play: ${JSON.stringify(paused)}`);
        same(await tab.evaluate("sortstepsTest.spoken.at(-1)"),
             `Paused at step ${paused.shown + 1} of ${paused.steps}.`, "what P says");
    },

    // A prepared lesson from its link: values, sort and palette; a count with a seed; a shape
    // (Bubble Exit Sort's best case); and a bad link, which says what is wrong and shows
    // start-up's array.
    async linkLesson(tab) {
        const values = "6000,5000,4000,3000,2000,1000,500,100";
        await tab.load(`${pageUrl}?values=${values}&sort=insertion&palette=colour-blind`);
        same(await tab.evaluate("sortstepsTest.values()"), values.split(",").map(Number),
             "the link's values");
        await sameSteps(tab, "insertion", ["--values", values], "insertion on the link's values");
        check((await state(tab)).palette === "colour-blind", "the link's palette");

        await tab.load(`${pageUrl}?count=20&seed=7`);
        same(await tab.evaluate("sortstepsTest.values()"),
             startValues("quick", ["--count", "20", "--seed", "7"]), "count 20 from seed 7");
        await click(tab, "cmd_Quick");
        await sameSteps(tab, "quick", ["--count", "20", "--seed", "7"], "quick from seed 7");

        await tab.load(`${pageUrl}?shape=ascending&sort=bubble-exit`);
        same(await tab.evaluate("sortstepsTest.values()"),
             startValues("bubble-exit", ["--shape", "ascending"]), "the link's ascending array");
        const best = await sameSteps(tab, "bubble-exit", ["--shape", "ascending"],
                                     "bubble exit on the link's ascending array");
        check(best.done.steps === 50, `bubble exit ascending: ${best.done.steps} steps`);

        await tab.load(`${pageUrl}?count=15`);
        const notice = await text(tab, "notice");
        check(notice.includes("count"), `a bad count is told: "${notice}"`);
        same(await tab.evaluate("sortstepsTest.values()"), startValues("bubble"),
             "start-up's array after a bad link");
    },

    // What assistive technology gets, read from Chromium's accessibility tree: the step lines
    // in a polite live region, which holds the new step's lines after Next; real buttons with
    // their keys; the graph as a list of its bars with their values.
    async accessibility(tab) {
        await tab.load(`${pageUrl}?sort=bubble`);
        await click(tab, "cmd_Next");
        await tab.send("Accessibility.enable");
        const { nodes } = await tab.send("Accessibility.getFullAXTree");
        const regions = nodes.filter((n) => property(n, "live") === "polite");
        check(regions.length >= 1, "a polite live region");
        // The window's words of the step, written for the ear: the news first, with the
        // values of the two marked bars.
        const step = trace("bubble").steps[1];
        const region = regions.find((n) => property(n, "atomic") === true) ?? regions[0];
        same(axText(nodes, region),
             [`Compare 49 and 48, ${step.values[48]} and ${step.values[47]}.`],
             "the live region's text after Next");
        same((await tab.evaluate("sortstepsTest.spoken"))[0].split(". ")[0], "Bubble Sort",
             "the title said with the first step");

        const next = nodes.find((n) => n.role?.value === "button" && n.name?.value === "Next");
        check(next !== undefined, "Next is a button");
        // The lesson is an application with a name of its own, holding the buttons, so that a
        // screen reader's browse mode leaves the lesson's keys to it.
        const lesson = nodes.find((n) => n.role?.value === "application");
        same(lesson?.name?.value, "Sorting lesson", "the lesson area is a named application");
        const inside = new Set();
        const walk = (id) => {
            const node = nodes.find((n) => n.nodeId === id);
            for (const child of node?.childIds ?? []) {
                inside.add(child);
                walk(child);
            }
        };
        walk(lesson.nodeId);
        check(inside.has(next.nodeId), "Next lies inside the lesson's application");
        same(property(next, "keyshortcuts"), "ArrowRight PageDown N", "Next's keys");
        const buttons = nodes.filter((n) => n.role?.value === "button" &&
                                            property(n, "keyshortcuts"));
        check(buttons.length === 13, `13 buttons with keys, not ${buttons.length}`);

        const list = nodes.find((n) => n.role?.value === "list" && n.name?.value === "Graph");
        check(list !== undefined, "the graph is a list named Graph");
        const items = nodes.filter((n) => n.role?.value === "listitem" &&
                                          list.childIds.includes(n.nodeId));
        const values = trace("bubble").steps[1].values;
        check(items.length === values.length, `${items.length} bars listed, not ${values.length}`);
        same(axText(nodes, items[0]), [`Element 1 of 50, ${values[0]}`], "the first bar's item");
        same(axText(nodes, items[48]), [`Element 49 of 50, ${values[48]}, Current Element`],
             "a marked bar's item");
    },

    // The page at 1280 x 800 draws the graph and the marker strip as the window does: every
    // pixel of one has its colour within a pixel in the other, both ways.
    async picture(tab) {
        const cases = [
            { sort: "bubble", extra: [], step: 1 },
            { sort: "insertion", extra: ["--count", "400"], step: 30 },
            { sort: "merge", extra: ["--count", "30"], step: 12 },
            { sort: "shell", extra: ["--count", "120"], step: 40 },
        ];
        for (const { sort, extra, step } of cases) {
            const query = (extra.length ? `?count=${extra[1]}&sort=${sort}` : `?sort=${sort}`) +
                "&zoom=100";
            await tab.load(pageUrl + query);
            for (let k = 1; k < step; k++) {
                await click(tab, "cmd_Next");
            }
            const page = pixels(await tab.screenshot());
            const file = join(tmpdir(), `sortsteps-page-${process.pid}.png`);
            tool("sortsteps-render", [sort, ...extra, "--first", String(step), "--out", file]);
            const desktop = pixels(readFileSync(file));
            rmSync(file);
            // The graph and the marker strip, where the page placed them.
            const area = await tab.evaluate(`(() => {
                const r = [...document.querySelectorAll("canvas")].map(c => c.getBoundingClientRect());
                return [r[0].left, r[0].top, r[0].right, r[1].bottom];
            })()`);
            same(area, [16, 8, 1001, 457], `${sort}: the graph and strip at 100 %`);
            const misses = withinAPixel(page, desktop, area) + withinAPixel(desktop, page, area);
            check(misses === 0, `${sort} step ${step}: ${misses} pixels match nothing within a ` +
                                "pixel of them in the window's picture");
        }
    },

    // Finish with the steps shown draws at the window's rate, one frame per display refresh:
    // Simple Sort of 100 (9,900 steps) is still running to its end when Merge Sort of 100 (198)
    // has long ended, and the steps reached never run ahead of that rate. With the steps
    // hidden the run ends at the press itself, even Simple Sort of 400 (159,600 steps).
    async finish(tab) {
        const finishRun = (query) => tab.evaluate(`new Promise((resolve) => {
            const t0 = performance.now();
            document.getElementById("cmd_Finish").click();
            const frames = [];
            const frame = () => {
                const s = sortstepsTest.state();
                frames.push([performance.now() - t0, s.live, s.mode]);
                if (s.mode === "idle" || frames.length > 40 ||
                    performance.now() - t0 > 3000) {
                    resolve(frames);
                } else {
                    requestAnimationFrame(frame);
                }
            };
            requestAnimationFrame(frame);
        })`);
        await tab.load(`${pageUrl}?count=100&sort=merge`);
        const rate = await tab.evaluate("sortstepsTest.finishStepsPerSecond");
        const merge = await finishRun();
        check(merge[merge.length - 1][2] === "idle", `Merge of 100 ends: ${JSON.stringify(merge)}`);
        await tab.load(`${pageUrl}?count=100&sort=simple`);
        const simple = await finishRun();
        const [elapsed, live, mode] = simple[simple.length - 1];
        check(mode === "runToEnd" && live < 9899,
              `Simple of 100 is still running after ${simple.length} frames, ${elapsed} ms: ` +
              `${live}, ${mode}`);
        check(simple.every(([ms, k]) => k <= rate * ms / 1000 + 1),
              `the steps stay within ${rate} a second: ${JSON.stringify(simple.slice(-3))}`);
        check(live > 0 && elapsed > 0, "Simple of 100 moves on");
        for (const [count, sort] of [[400, "simple"], [100, "merge"]]) {
            await tab.load(`${pageUrl}?count=${count}&sort=${sort}`);
            const ended = await tab.evaluate(`(() => {
                document.getElementById("cmd_Show").click();
                document.getElementById("cmd_Finish").click();
                return sortstepsTest.state().mode;
            })()`);
            check(ended === "idle", `${sort} of ${count}, steps hidden, ends at Finish: ${ended}`);
            same(await tab.evaluate("sortstepsTest.values()"),
                 trace(sort, ["--count", String(count)]).done.values, `${sort} of ${count} sorted`);
        }
    },

    // The lesson panel (L) shows the running sort's lit line and its counts so far and in all,
    // as sortsteps-trace --lines --counts gives them, for a few steps of every sort; the
    // panel's line is told after the step's words.
    async panel(tab) {
        for (const name of sortNames) {
            const steps = trace(name, ["--count", "20", "--lines", "--counts"]).steps;
            await tab.load(`${pageUrl}?count=20&sort=${name}&panel`);
            for (let k = 0; k < 6 && k < steps.length; k++) {
                const { line, counts } = await tab.evaluate("sortstepsTest.panel()");
                const s = steps[k];
                const soFar = [["Steps", k + 1], ["Comparisons", s.comparisons],
                               ["Exchanges", s.exchanges]];
                if (counts.length > 9) {
                    soFar.push(["Moves", s.moves]);
                }
                same(line, s.line, `${name} step ${k + 1}: the lit line`);
                same(soFar.map(([row]) => row), counts.filter((_, i) => i % 3 === 0),
                     `${name}: the count rows`);
                same(soFar.map(([, n]) => String(n)), counts.filter((_, i) => i % 3 === 1),
                     `${name} step ${k + 1}: the counts so far`);
                same(counts[2], String(steps.length), `${name}: the run's steps`);
                await click(tab, "cmd_Next");
            }
            const lit = await tab.evaluate(
                "document.querySelector('#lesson-panel li.lit')?.textContent ?? null");
            check(lit !== null, `${name}: the panel lights a line`);
        }
        await tab.load(`${pageUrl}?count=20&sort=insertion`);
        await tab.press("l", { code: "KeyL", keyCode: 76 });
        check((await state(tab)).panel, "L shows the panel");
        for (let i = 0; i < 3; i++) {
            await click(tab, "cmd_Next");
        }
        const said = await tab.evaluate("sortstepsTest.spoken.slice(-3)");
        check(said.some((t) => / Line \d+, [^.]+\.$/.test(t)),
              `the panel's line told after a step's words: ${JSON.stringify(said)}`);
        await tab.press("l", { code: "KeyL", keyCode: 76, modifiers: 2 });
        const read = await tab.evaluate("sortstepsTest.spoken.at(-1)");
        check(read.startsWith("Insertion Sort. Line ") && read.includes(" Steps 4 of "),
              `Ctrl+L reads the panel: "${read}"`);

        // The panel's shape holds for the next Fill, as --shape does.
        await tab.load(`${pageUrl}?panel`);
        await tab.evaluate(`(() => { const box = document.getElementById("lessonShape");
            box.value = "ascending"; box.dispatchEvent(new Event("change")); })()`);
        await click(tab, "cmd_Fill");
        const filled = await tab.evaluate("sortstepsTest.values()");
        check(filled.every((v, i) => i === 0 || filled[i - 1] <= v),
              `Fill after the shape ascending: ${filled.slice(0, 8)}`);
    },

    // Links: one rule for a repeated parameter, messages in the page's words, control and
    // direction characters shown by their codes, the notice cleared by the next fill, sort or
    // count change, the page's own parameters, and an inline icon.
    async links(tab) {
        const cases = [
            ["sort=quick&sort=merge", "sort given more than once"],
            ["count=10&count=20", "count given more than once"],
            ["count=15", "count must be 10 to 400 in steps of 10, not \"15\""],
            ["palette=grey", "unknown palette \"grey\" (default or colour-blind)"],
            ["zoom=33", "zoom must be fit or 50 to 300 in steps of 25, not \"33\""],
            ["sound=loud", "sound must be on or off, not \"loud\""],
            ["sort=%E2%80%AEkciuq", "unknown sort \"\\u202Ekciuq\""],
            ["seed=%01", "seed must be"],
        ];
        for (const [query, words] of cases) {
            await tab.load(`${pageUrl}?${query}`);
            const notice = await text(tab, "notice");
            check(notice.startsWith("This link's lesson cannot be shown: ") &&
                  notice.includes(words) && !notice.includes("--") &&
                  !/[\u0000-\u001f\u202a-\u202e]/.test(notice),
                  `?${query}: "${notice}"`);
            check((await state(tab)).sort === null, `?${query} starts no sort`);
        }
        for (const clear of ["cmd_Fill", "cmd_Quick"]) {
            await tab.load(`${pageUrl}?count=15`);
            await click(tab, clear);
            same(await text(tab, "notice"), "", `${clear} clears the notice`);
        }
        await tab.load(`${pageUrl}?count=15`);
        await tab.evaluate(`(() => { const b = document.getElementById("scr_NumElement");
            b.value = 60; b.dispatchEvent(new Event("change")); })()`);
        same(await text(tab, "notice"), "", "a count change clears the notice");
        same((await tab.evaluate("sortstepsTest.spoken")).at(-1), "60 elements", "the count told");

        await tab.load(`${pageUrl}?zoom=150&sound&panel=on`);
        const s = await state(tab);
        check(s.zoom === 150 && s.sound && s.panel, `zoom, sound and panel: ${JSON.stringify(s)}`);
        check(await tab.evaluate("document.querySelector('link[rel=icon]').href.startsWith('data:')"),
              "the icon is inline");

        // Sound: a tone for each step shown, within the window's pitches; M turns it off.
        await tab.load(`${pageUrl}?sound&sort=bubble`);
        await click(tab, "cmd_Next");
        await click(tab, "cmd_Next");
        const tones = await tab.evaluate("sortstepsTest.tones");
        check(tones.length === 3 && tones.every((hz) => hz >= 120 && hz <= 1200),
              `three steps, three tones: ${tones}`);
        await tab.press("m", { code: "KeyM", keyCode: 77 });
        await click(tab, "cmd_Next");
        same((await tab.evaluate("sortstepsTest.tones")).length, 3, "M turns the tones off");
    },

    // Every control can be reached on a phone held upright and at a browser zoom of 200 %:
    // inside the page's width, at least 24 x 24 CSS pixels; the page scrolls, and at 200 % the
    // text is larger on the screen than at 100 %.
    async screens(tab) {
        const controls = `[...document.querySelectorAll("button.control, input.control")]
            .map((e) => { const r = e.getBoundingClientRect();
                return [e.id, r.left + scrollX, r.top + scrollY, r.width, r.height,
                        parseFloat(getComputedStyle(e).fontSize)]; })`;
        await tab.load(pageUrl);
        const [, , , , , wideFont] = (await tab.evaluate(controls)).find((c) => c[0] === "cmd_Next");
        for (const [width, height, ratio] of [[375, 667, 2], [640, 400, 2]]) {
            await tab.send("Emulation.setDeviceMetricsOverride",
                           { width, height, deviceScaleFactor: ratio, mobile: width < 400 });
            await tab.load(`${pageUrl}?sort=merge`);
            check((await state(tab)).narrow, `${width} x ${height}: the controls go below the graph`);
            if (width === 375) {
                for (let i = 0; i < 5; i++) {
                    await click(tab, "cmd_Next");
                }
                writeFileSync(join(tmpdir(), "sortsteps-phone.png"), await tab.screenshot());
            }
            for (const [id, left, top, w, h] of await tab.evaluate(controls)) {
                check(left >= 0 && left + w <= width && top >= 0,
                      `${width} x ${height}: ${id} at ${left},${top} ${w} x ${h} is on the page`);
                check(w >= 24 && h >= 24, `${width} x ${height}: ${id} is ${w} x ${h}`);
            }
            const font = (await tab.evaluate(controls)).find((c) => c[0] === "cmd_Next")[5];
            check(font * ratio > wideFont, `${width} x ${height}: text ${font * ratio} device ` +
                                           `pixels, ${wideFont} at 100 %`);
            await tab.evaluate(`document.getElementById("cmd_Finish").scrollIntoView()`);
            await tab.evaluate(`document.getElementById("cmd_Finish").click()`);
            check((await state(tab)).mode === "runToEnd", `${width} x ${height}: Finish works`);
        }
        await tab.send("Emulation.setDeviceMetricsOverride",
                       { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
        // Zoomed in, the page scrolls to every control.
        await tab.load(`${pageUrl}?zoom=300`);
        for (const [id] of await tab.evaluate(controls)) {
            const r = await tab.evaluate(`(() => {
                const e = document.getElementById(${JSON.stringify(id)});
                e.scrollIntoView();
                const r = e.getBoundingClientRect();
                return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];
            })()`);
            check(r[0] >= 0 && r[1] >= 0 && r[2] <= r[4] && r[3] <= r[5],
                  `at 300 % ${id} scrolls into view: ${JSON.stringify(r)}`);
        }
    },

    // Predict mode: on a phone held upright by real taps (a tap beside a narrow bar chooses
    // the nearest) and the Next button, at 1280 x 800 by keys alone (Q, the choice keys, N and
    // Page Down); some answers right and some wrong, the verdicts drawn, the panel's score,
    // the final score, and what the live region says.
    async predict(tab) {
        const live = () => text(tab, "announcements");
        const prediction = () => tab.evaluate("sortstepsTest.prediction()");
        // The bars a step marks, from the trace; the question says those it keeps.
        const answerOf = (step, question, count) => {
            const given = (question.match(/ with (elements? .*)\?$/)?.[1] ?? "")
                .match(/\d+/g)?.map(Number) ?? [];
            const marked = ["IRed", "IYellow", "IGreen", "ILeft", "IMiddle", "IRight"]
                .map((key) => step[key]).filter((e) => e >= 1 && e <= count);
            return [...new Set(marked)].filter((e) => !given.includes(e)).sort((a, b) => a - b);
        };
        const notIn = (answer) => [1, 2, 3, 4].find((e) => !answer.includes(e));

        // The phone: taps.
        await tab.send("Emulation.setDeviceMetricsOverride",
                       { width: 375, height: 667, deviceScaleFactor: 2, mobile: true });
        await tab.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        const tap = async (x, y) => {
            await tab.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
            await tab.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        };
        const tapNext = async () => {
            const [x, y] = await tab.evaluate(`(() => { const e = document.getElementById("cmd_Next");
                e.scrollIntoView({ block: "center" }); const r = e.getBoundingClientRect();
                return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
            const shown = (await state(tab)).shown;
            await tap(x, y);
            await tab.waitFor(`sortstepsTest.state().shown === ${shown + 1}`, "Next tapped");
            await tab.evaluate("scrollTo(0, 0)");
        };
        let steps = trace("bubble").steps;
        await tab.load(`${pageUrl}?predict=1&sort=bubble`);
        check((await state(tab)).narrow && (await state(tab)).panel,
              "the phone's page is narrow, with the panel");
        const bars = await tab.evaluate("sortstepsTest.barPlaces()");
        const pitch = bars[1].x - bars[0].x;
        console.log(`  a bar at 375 px with 50 bars: ${bars[0].width.toFixed(1)} CSS px wide, ` +
                    `${pitch.toFixed(1)} apart`);
        for (const [k, right] of [[1, true], [2, false], [3, true]]) {
            const p = await prediction();
            check(p.asking && p.chosen.length === 0, `phone, step ${k + 1} is asked: ${JSON.stringify(p)}`);
            const answer = answerOf(steps[k], p.question, 50);
            const chosen = right ? answer : [notIn(answer)];
            for (const e of chosen) {
                // Beside the bar, nearer to it than to its neighbour.
                await tap(bars[e - 1].x + pitch * 0.4, bars[e - 1].y);
                await tab.waitFor(`sortstepsTest.prediction().chosen.includes(${e})`,
                                  `element ${e} chosen by a tap`);
            }
            same((await prediction()).chosen, chosen, `phone, step ${k + 1}: the bars tapped`);
            await tapNext();
            const said = await live();
            check(said.startsWith(right ? "Right, " : "Not quite, the step marks "),
                  `phone, step ${k + 1}: the live region says "${said}"`);
        }
        same(await text(tab, "predict-score"), "Predicted 2 of 3", "the phone's score");
        const judged = await prediction();
        check(judged.verdicts.some(([, verdict]) => verdict === "right"),
              `the last answer's verdicts: ${JSON.stringify(judged.verdicts)}`);
        await tab.send("Emulation.setTouchEmulationEnabled", { enabled: false });

        // The desktop: keys alone.
        await tab.send("Emulation.setDeviceMetricsOverride",
                       { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
        steps = trace("insertion", ["--count", "10"]).steps;
        await tab.load(`${pageUrl}?count=10&sort=insertion`);
        check(!(await prediction()).on, "predict mode is off without Q or the link");
        const key = {
            ArrowRight: ["ArrowRight", 39], ArrowLeft: ["ArrowLeft", 37], Enter: ["Enter", 13],
            " ": ["Space", 32], n: ["KeyN", 78], PageDown: ["PageDown", 34], q: ["KeyQ", 81],
        };
        const press = (k) => tab.press(k, { code: key[k][0], keyCode: key[k][1] });
        await press("q");
        check((await state(tab)).panel, "Q shows the panel");
        check((await live()).startsWith("Predict mode on. Which "), `Q is told: "${await live()}"`);
        let rights = 0;
        for (const [answerKey, right, toggleKey] of [["n", true, "Enter"], ["PageDown", false, " "],
                                                     ["n", true, " "], ["n", false, "Enter"]]) {
            // A step that marks nothing new asks nothing: N goes on to one that asks.
            while (!(await prediction()).asking) {
                const at = (await state(tab)).shown;
                await press("n");
                same((await state(tab)).shown, at + 1, "N steps on where nothing is asked");
            }
            const before = await state(tab);
            const p = await prediction();
            const answer = answerOf(steps[before.shown + 1], p.question, 10);
            const chosen = right ? answer : [notIn(answer)];
            let cursor = p.cursor;
            for (const e of chosen) {
                for (; cursor < e; cursor++) {
                    await press("ArrowRight");
                }
                for (; cursor > e; cursor--) {
                    await press("ArrowLeft");
                }
                await press(toggleKey);
            }
            const after = await prediction();
            same([after.cursor, after.chosen], [cursor, chosen], "the bars chosen by keys");
            same((await state(tab)).shown, before.shown, "the choice keys step nothing");
            await press(answerKey);
            same((await state(tab)).shown, before.shown + 1, `${answerKey} answers and steps`);
            rights += right ? 1 : 0;
            const said = await live();
            check(said.startsWith(right ? "Right, " : "Not quite, the step marks "),
                  `keys: the live region says "${said}"`);
            // The verdicts are drawn in the band along the graph's top: a right bar's disc in
            // the colour the step marks it.
            const { verdicts } = await prediction();
            const [element, , colour] = verdicts.find(([, v]) => v === (right ? "right" : "wrong"));
            const drawn = await tab.evaluate(`(() => {
                const c = document.querySelector("canvas");
                const bar = sortstepsTest.barPlaces()[${element - 1}];
                const x = Math.round(bar.x - c.getBoundingClientRect().left);
                const band = [...c.getContext("2d").getImageData(x - 2, 0, 5, 12).data];
                const hex = (i) => "#" + band.slice(i, i + 3)
                    .map((v) => v.toString(16).padStart(2, "0")).join("");
                return [...Array(band.length / 4).keys()].map((i) => hex(i * 4));
            })()`);
            check(drawn.includes(colour), `the ${right ? "right" : "wrong"} verdict of element ` +
                                          `${element} is drawn in ${colour}: ${[...new Set(drawn)]}`);
        }
        same(await text(tab, "predict-score"), `Predicted ${rights} of 4`, "the desktop's score");
        // Left moves the choice while a question waits; Page Up steps back.
        const end = (await state(tab)).shown;
        await tab.press("PageUp", { code: "PageUp", keyCode: 33 });
        check((await state(tab)).shown === end - 1 && !(await prediction()).asking,
              "a step shown again asks nothing");
        await tab.press("f", { code: "KeyF", keyCode: 70 });
        await tab.waitFor("sortstepsTest.state().mode === 'idle'", "the run's end");
        same(await text(tab, "predict-score"), `Insertion Sort: ${rights} of 4 steps predicted`,
             "the final score");
        check((await live()).endsWith(` sorted. ${rights} of 4 steps predicted.`),
              `the end is told with the score: "${await live()}"`);
    },

    // Ctrl+S saves the graph's picture of the step on screen as a PNG file, as large as the
    // graph is drawn.
    async pictures(tab) {
        const folder = mkdtempSync(join(tmpdir(), "sortsteps-download-"));
        try {
            await tab.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
            await tab.load(`${pageUrl}?sort=quick`);
            await click(tab, "cmd_Next");
            await tab.press("s", { code: "KeyS", keyCode: 83, modifiers: 2 });
            const file = join(folder, "sortsteps.png");
            for (let i = 0; i < 100 && !existsSync(file); i++) {
                await sleep(100);
            }
            check(existsSync(file), `Ctrl+S saves sortsteps.png: ${readdirSync(folder)}`);
            const png = readFileSync(file);
            const size = [png.readUInt32BE(16), png.readUInt32BE(20)];
            same(size, await tab.evaluate(
                "[document.querySelector('canvas').width, document.querySelector('canvas').height]"),
                 "the picture's size is the graph's");
        } finally {
            rmSync(folder, { recursive: true, force: true });
        }
    },

    // The focus goes from a sort's button to Next when it starts and back at the end; F1 opens
    // and closes the key list; axe-core finds nothing but the contrast of the window's own red,
    // yellow and green on its cyan: the default palette's legend and the count's label.
    async focusAndAxe(tab) {
        // The lesson has the focus from the start (a screen reader's focus mode), and a sort
        // started by its key leaves it there.
        await tab.load(pageUrl);
        same(await tab.evaluate("document.activeElement.id"), "lesson", "the focus at the start");
        await tab.press("2", { code: "Digit2", keyCode: 50 });
        check((await state(tab)).sort === "bubble", "2 starts Bubble Sort");
        same(await tab.evaluate("document.activeElement.id"), "lesson",
             "the focus after a sort's key");

        await tab.load(pageUrl);
        await tab.evaluate(`document.getElementById("cmd_Merge").focus()`);
        const enter = { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 };
        await tab.send("Input.dispatchKeyEvent", { type: "keyDown", text: "\r", ...enter });
        await tab.send("Input.dispatchKeyEvent", { type: "keyUp", ...enter });
        same(await tab.evaluate("document.activeElement.id"), "cmd_Next",
             "Enter on a sort button gives Next the focus");
        await tab.press("f", { code: "KeyF", keyCode: 70 });
        await tab.waitFor("sortstepsTest.state().mode === 'idle'", "Merge's end");
        same(await tab.evaluate("document.activeElement.id"), "cmd_Merge",
             "the focus back on the sort's button at the end");
        await tab.press("F1", { code: "F1", keyCode: 112 });
        check(await tab.evaluate("document.getElementById('key-list').open"), "F1 opens the keys");
        await tab.press("F1", { code: "F1", keyCode: 112 });
        check(!(await tab.evaluate("document.getElementById('key-list').open")), "F1 closes them");

        const axe = join(modules, "axe-core", "axe.min.js");
        await tab.load(`${pageUrl}?sort=merge&panel`);
        await tab.evaluate(readFileSync(axe, "utf8"));
        const violations = await tab.evaluate(`axe.run(document).then((r) =>
            r.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(" "))]))`);
        const others = violations.filter(([id, nodes]) => !(id === "color-contrast" &&
            nodes.every((n) => /^#lbl_(red|yellow|green|blue|NumElements)$/.test(n))));
        check(others.length === 0, `axe-core: ${JSON.stringify(violations)}`);

        // Predict mode's question and score in the panel, with a bar chosen and judged.
        await tab.load(`${pageUrl}?sort=merge&predict=1`);
        await tab.press("Enter", { code: "Enter", keyCode: 13 });
        await tab.press("n", { code: "KeyN", keyCode: 78 });
        await tab.evaluate(readFileSync(axe, "utf8"));
        const predicting = await tab.evaluate(`axe.run(document).then((r) =>
            r.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(" "))]))`);
        check(predicting.filter(([id, nodes]) => !(id === "color-contrast" &&
            nodes.every((n) => /^#lbl_(red|yellow|green|blue|NumElements)$/.test(n)))).length === 0,
              `axe-core in predict mode: ${JSON.stringify(predicting)}`);
    },
};

// ---- Running ----

async function bench() {
    const { bytes, gzip } = pageSize();
    const browser = await launch();
    try {
        const tab = await browser.open();
        const times = [];
        for (let i = 0; i < 5; i++) {
            await tab.load(`${pageUrl}?run=${i}`);
            times.push(await tab.evaluate("sortstepsTest.firstPicture"));
        }
        times.sort((a, b) => a - b);
        console.log(JSON.stringify({ web: "index.html", bytes, gzip_bytes: gzip,
                                     first_picture_ms: Math.round(times[2]) }));
        // Finish from the first step to the end, shown and hidden (Simple of 400 shown takes
        // about two minutes, as in the window).
        for (const [sort, count] of args.includes("--finish")
            ? [["merge", 100], ["simple", 100], ["merge", 400], ["simple", 400]] : []) {
            for (const hide of [false, true]) {
                await tab.load(`${pageUrl}?count=${count}&sort=${sort}`);
                const { steps } = await state(tab);
                const ms = await tab.evaluate(`new Promise((resolve) => {
                    if (${hide}) { document.getElementById("cmd_Show").click(); }
                    const t0 = performance.now();
                    document.getElementById("cmd_Finish").click();
                    const frame = () => sortstepsTest.state().mode === "idle"
                        ? resolve(performance.now() - t0) : requestAnimationFrame(frame);
                    frame();
                })`);
                console.log(JSON.stringify({ finish: sort, n: count, show_steps: !hide,
                                             steps,
                                             seconds: Math.round(ms) / 1000 }));
            }
        }
    } finally {
        await browser.close();
    }
}

async function main() {
    if (args.includes("--bench")) {
        await bench();
        return 0;
    }
    const browser = await launch();
    let failed = 0;
    try {
        for (const [name, test] of Object.entries(tests)) {
            if (only && name !== only) {
                continue;
            }
            const tab = await browser.open();
            const started = Date.now();
            try {
                await test(tab);
                check(tab.errors.length === 0, `console errors: ${tab.errors.join("; ")}`);
                console.log(`PASS ${name} (${Date.now() - started} ms)`);
            } catch (e) {
                failed += 1;
                console.log(`FAIL ${name}: ${e instanceof Failure ? e.message : e.stack}`);
            }
            await tab.close();
        }
    } finally {
        await browser.close();
    }
    return failed === 0 ? 0 : 1;
}

process.exitCode = await main();
