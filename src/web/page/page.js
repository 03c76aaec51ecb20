// The page's front end: it builds the window from the core's look table, draws the pictures the
// core computes, and turns clicks, keys and timers into steps through the core's recording of
// a run. Every place, caption, colour, text and key comes from the core.
(function () {
    "use strict";

    const page = { ready: false, errors: [] };
    window.sortstepsTest = page;

    SortStepsCore().then(function (core) {
        const look = JSON.parse(core.lookJson());
        const lesson = new core.Lesson(location.search);
        const link = JSON.parse(lesson.link());
        const sorts = new Map(look.sorts.map(function (s) { return [s.name, s]; }));

        // What the window is doing.
        const state = {
            mode: "idle",
            sort: null,     // the running sort's name
            steps: 0,       // steps of the recorded run
            live: 0,        // the step the run has reached (0-based)
            shown: 0,       // the step on screen
            showSteps: true,
            palette: link.palette,
            zoom: { percent: 100, fit: true },
            autoPlay: false,
            speed: look.defaultAutoPlaySpeed,
            picture: "array", // what the graph shows (see pictureOf)
        };
        let autoTimer = 0, finishTimer = 0;

        // ---- Building the window ----

        const root = document.getElementById("window");
        root.style.background = look.windowBackground;
        document.body.style.background = look.windowBackground;
        document.title = "sortsteps";
        const placed = []; // [element, [left, top, width, height], points]

        function element(tag, className, place, points) {
            const e = document.createElement(tag);
            e.className = className;
            root.appendChild(e);
            placed.push([e, place, points || 0]);
            return e;
        }

        function label(l, colour) {
            const e = element("div", "control label", l.place, l.points);
            e.id = l.name;
            e.textContent = l.text;
            e.style.textAlign = l.align;
            e.style.color = colour || l.colour || look.plainText;
            if (l.border) {
                e.style.border = "1px solid " + look.plainText;
            }
            if (l.background) {
                e.style.background = l.background;
            }
            return e;
        }

        const graph = element("canvas", "control", look.graph);
        graph.setAttribute("aria-hidden", "true");
        const markers = element("canvas", "control", look.markers);
        markers.setAttribute("aria-hidden", "true");
        // The graph for assistive technology: one item per bar, with its value.
        const barList = element("ul", "control bar-list", look.graph);
        barList.setAttribute("aria-label", "Graph");
        barList.id = "bars";

        const title = label(look.title);
        // The step lines are spoken as they change, politely.
        const live = document.createElement("div");
        live.id = "step-lines";
        live.setAttribute("aria-live", "polite");
        live.setAttribute("aria-atomic", "true");
        root.appendChild(live);
        const lineLabels = look.stepLines.map(function (l) {
            const e = label(l);
            live.appendChild(e);
            return e;
        });
        const samples = look.legend.map(function (row) {
            const [x1, x2, y, width] = row.sample;
            const e = element("div", "control sample", [x1, y, x2 - x1, 0], 0);
            e.dataset.lineWidth = width;
            e.setAttribute("aria-hidden", "true");
            return e;
        });
        const legendLabels = look.legend.map(function (row) { return label(row.label); });

        const keysOf = new Map();
        for (const row of look.keys) {
            if (row.button) {
                keysOf.set(row.button, row);
            }
        }
        const buttons = new Map();
        function button(b) {
            const e = element("button", "control", b.place, look.buttonPoints);
            e.type = "button";
            e.id = b.name;
            e.textContent = b.caption;
            e.style.background = b.background;
            e.style.borderColor = look.plainText;
            const keys = keysOf.get(b.name);
            if (keys) {
                e.setAttribute("aria-keyshortcuts", keys.keys.map(ariaKey).join(" "));
                e.title = keys.tip;
            }
            buttons.set(b.name, e);
            return e;
        }
        const sortButtons = look.sortButtons.map(function (b) {
            const e = button(b);
            e.addEventListener("click", function () { startSort(b.sort); });
            return e;
        });
        look.groupLabels.forEach(function (l) { label(l); });
        look.controlButtons.forEach(button);
        const [fillButton, nextButton, finishButton, pauseButton, showButton] =
            look.controlButtons.map(function (b) { return buttons.get(b.name); });
        fillButton.addEventListener("click", fill);
        nextButton.addEventListener("click", next);
        finishButton.addEventListener("click", finish);
        pauseButton.addEventListener("click", pause);
        showButton.addEventListener("click", toggleSteps);

        const countBar = element("input", "control", look.countBar.place);
        countBar.type = "range";
        countBar.id = look.countBar.name;
        countBar.min = look.countBar.min;
        countBar.max = look.countBar.max;
        countBar.step = look.countBar.step;
        countBar.setAttribute("aria-label", look.countCaption.text.replace(/:$/, ""));
        label(look.countCaption);
        const countLabel = label(look.countLabel);
        // The label follows a dragged thumb; the count applies when it is let go.
        countBar.addEventListener("input", function () { countLabel.textContent = countBar.value; });
        countBar.addEventListener("change", function () { applyCount(Number(countBar.value)); });
        look.frames.forEach(function (f) {
            element("div", "control frame", f).style.borderColor = look.plainText;
        });

        const notice = document.getElementById("notice");
        notice.textContent = "";
        const keyList = document.getElementById("key-list");

        // ---- Layout and zoom ----

        function layOut() {
            if (state.zoom.fit) {
                state.zoom.percent = core.fitZoom(window.innerWidth, window.innerHeight);
            }
            const percent = state.zoom.percent;
            const px = function (twips) { return core.twipsToPixels(twips, percent); };
            for (const [e, [left, top, width, height], points] of placed) {
                e.style.left = px(left) + "px";
                e.style.top = px(top) + "px";
                e.style.width = px(width) + "px";
                e.style.height = px(height) + "px";
                if (points) {
                    // Points on a 96 dpi screen, at the zoom.
                    e.style.fontSize = (points * 96 / 72 * percent / 100) + "px";
                }
            }
            samples.forEach(function (e) {
                const w = core.zoomedPixels(Number(e.dataset.lineWidth), percent);
                e.style.height = w + "px";
                e.style.marginTop = (-w / 2) + "px";
            });
            const [lw, lh] = look.layoutSize;
            root.style.width = px(lw) + "px";
            root.style.height = px(lh) + "px";
            const ratio = window.devicePixelRatio || 1;
            for (const [canvas, place] of [[graph, look.graph], [markers, look.markers]]) {
                canvas.width = Math.round(px(place[2]) * ratio);
                canvas.height = Math.round(px(place[3]) * ratio);
            }
            show();
        }

        function zoom(action) {
            if (action === "zoom-in") {
                state.zoom = { percent: core.zoomIn(state.zoom.percent), fit: false };
            } else if (action === "zoom-out") {
                state.zoom = { percent: core.zoomOut(state.zoom.percent), fit: false };
            } else if (action === "zoom-fit") {
                state.zoom = { percent: state.zoom.percent, fit: true };
            } else {
                state.zoom = { percent: 100, fit: false };
            }
            layOut();
        }

        // ---- Drawing ----

        // A line of a picture area: x and the ends in twips, its width in pixels, flat ends.
        function drawLine(ctx, scale, ratio, x, width, y1, y2, colour, dashed) {
            const w = width * ratio;
            const left = Math.round(x * scale - w / 2);
            const top = Math.round(Math.min(y1, y2) * scale);
            const bottom = Math.round(Math.max(y1, y2) * scale);
            ctx.fillStyle = colour;
            if (!dashed) {
                ctx.fillRect(left, top, w, bottom - top);
                return;
            }
            // Dashes four widths long with gaps of two, from the top.
            for (let y = top; y < bottom; y += 6 * w) {
                ctx.fillRect(left, y, w, Math.min(4 * w, bottom - y));
            }
        }

        function palette() {
            return look.palettes.find(function (p) { return p.name === state.palette; });
        }

        function drawPicture(picture) {
            const ratio = window.devicePixelRatio || 1;
            const scale = ratio * state.zoom.percent / 100 / 15;
            const g = graph.getContext("2d");
            g.fillStyle = look.graphBackground;
            g.fillRect(0, 0, graph.width, graph.height);
            for (const [x, width, y2, colour] of picture.bars) {
                drawLine(g, scale, ratio, x, width, picture.y1, y2, colour, false);
            }
            for (const split of picture.splits) {
                if (split) {
                    drawLine(g, scale, ratio, split[0], split[1], 0, look.graph[3], split[2], true);
                }
            }
            const m = markers.getContext("2d");
            m.fillStyle = look.buttonFace;
            m.fillRect(0, 0, markers.width, markers.height);
            for (const marker of picture.markers) {
                if (marker) {
                    drawLine(m, scale, ratio, marker[0], marker[1], 0, look.markers[3], marker[2],
                             false);
                }
            }
        }

        function listBars(values) {
            while (barList.children.length > values.length) {
                barList.lastChild.remove();
            }
            while (barList.children.length < values.length) {
                barList.appendChild(document.createElement("li"));
            }
            values.forEach(function (v, i) {
                const text = "Element " + (i + 1) + ": " + v;
                if (barList.children[i].textContent !== text) {
                    barList.children[i].textContent = text;
                }
            });
        }

        // The picture the graph shows: the array after a redraw ("array"), the run's array as
        // its start redrew it ("start", while steps are hidden), or step k.
        function pictureOf(what) {
            const percent = state.zoom.percent;
            if (what === "array") {
                return lesson.idle(percent, state.palette);
            }
            if (what === "start") {
                return lesson.start(percent, state.palette);
            }
            return lesson.step(what, percent, state.palette);
        }

        // Shows what the window shows now: the step on screen or the array after the run, and
        // the graph as drawn last. A step is drawn when the run moves to it with steps shown;
        // hidden steps, and showing them again, leave the graph standing until then.
        function show(moved) {
            const running = state.sort !== null;
            if (!running) {
                state.picture = "array";
            } else if (state.showSteps && moved) {
                state.picture = state.shown;
            }
            const view = JSON.parse(pictureOf(running ? state.shown : "array"));
            const drawn = state.picture === (running ? state.shown : "array")
                ? view : JSON.parse(pictureOf(state.picture));
            drawPicture(drawn.picture);
            listBars(drawn.values);
            const p = palette();
            view.legend.forEach(function (text, row) {
                const shown = text !== null;
                legendLabels[row].hidden = !shown;
                samples[row].hidden = !shown;
                legendLabels[row].textContent = shown ? text : "";
                legendLabels[row].style.color = p.texts[row];
                samples[row].style.background = p.samples[row];
            });
            view.lines.forEach(function (text, i) {
                if (lineLabels[i].textContent !== text) {
                    lineLabels[i].textContent = text;
                }
            });
            title.textContent = running
                ? core.runTitle(sorts.get(state.sort).title, state.shown, state.live + 1,
                                state.autoPlay, look.autoPlaySpeeds[state.speed])
                : "";
            countLabel.textContent = lesson.count();
            countBar.value = Math.min(Math.max(lesson.count(), look.countBar.min),
                                      look.countBar.max);
            const modes = look.modes[state.mode];
            countBar.disabled = !modes.countBar;
            fillButton.disabled = !modes.fill;
            sortButtons.forEach(function (b) { b.disabled = !modes.sortButtons; });
            nextButton.disabled = !modes.next;
            finishButton.disabled = !modes.finish;
            pauseButton.disabled = !modes.pause;
            showButton.textContent = state.showSteps ? look.hideSteps : look.showSteps;
            for (const b of buttons.values()) {
                b.style.color = b.disabled ? look.disabledText : look.plainText;
            }
        }

        // ---- Run control ----

        function startSort(name) {
            if (state.mode !== "idle" || !sorts.has(name)) {
                return;
            }
            state.steps = lesson.record(name);
            state.sort = name;
            state.live = state.shown = 0;
            state.mode = "step";
            state.picture = "start";
            if (state.steps === 0) {
                endRun();
                return;
            }
            show(true);
        }

        function endRun() {
            state.sort = null;
            lesson.endRun();
            state.mode = "idle";
            stopTimers();
            state.autoPlay = false;
            show();
        }

        // One step further: through the steps shown so far, then a new one, then the end.
        function advance() {
            if (state.shown < state.live) {
                state.shown += 1;
            } else if (state.live + 1 < state.steps) {
                state.live += 1;
                state.shown = state.live;
            } else {
                endRun();
                return;
            }
            show(true);
        }

        function next() {
            if (state.mode === "step") {
                advance();
            }
        }

        function back() {
            if (state.mode === "step" && state.shown > 0) {
                state.shown -= 1;
                show(true);
            }
        }

        function stopTimers() {
            clearInterval(autoTimer);
            cancelAnimationFrame(finishTimer);
            autoTimer = finishTimer = 0;
        }

        // Run to the end without waiting: as many steps a frame as end the longest run in
        // about two seconds, each frame's last step drawn.
        function finish() {
            if (state.mode !== "step") {
                return;
            }
            stopTimers();
            state.autoPlay = false;
            state.mode = "runToEnd";
            const moved = state.shown !== state.live;
            state.shown = state.live;
            const perFrame = Math.max(1, Math.ceil(state.steps / 120));
            const frame = function () {
                if (state.mode !== "runToEnd") {
                    return;
                }
                if (state.live + perFrame >= state.steps) {
                    endRun();
                    return;
                }
                state.live += perFrame;
                state.shown = state.live;
                show(true);
                finishTimer = requestAnimationFrame(frame);
            };
            show(moved);
            finishTimer = requestAnimationFrame(frame);
        }

        function pause() {
            if (state.mode === "runToEnd") {
                stopTimers();
                state.mode = "step";
                show();
            }
        }

        function toggleSteps() {
            state.showSteps = !state.showSteps;
            show();
        }

        function fill() {
            if (state.mode === "idle") {
                lesson.fill();
                show();
            }
        }

        function applyCount(count) {
            if (state.mode === "idle" && count !== lesson.count()) {
                lesson.applyCount(count);
                show();
            } else {
                show();
            }
        }

        function restartAutoPlay() {
            clearInterval(autoTimer);
            autoTimer = state.autoPlay
                ? setInterval(next, 1000 / look.autoPlaySpeeds[state.speed]) : 0;
        }

        function autoPlay(action) {
            if (action === "auto-play") {
                if (state.mode !== "step" && !state.autoPlay) {
                    return;
                }
                state.autoPlay = !state.autoPlay;
            } else {
                const by = action === "faster" ? 1 : -1;
                state.speed = Math.min(Math.max(state.speed + by, 0),
                                       look.autoPlaySpeeds.length - 1);
            }
            restartAutoPlay();
            show();
        }

        // ---- Keys ----

        // A key in the table's notation ("Right", "PgDown", "Ctrl++") from a key event.
        function keyName(event) {
            const named = { ArrowRight: "Right", ArrowLeft: "Left", ArrowUp: "Up",
                            ArrowDown: "Down", PageDown: "PgDown", PageUp: "PgUp" };
            let key = named[event.key] || event.key;
            if (key.length === 1) {
                key = key.toUpperCase();
            }
            return (event.ctrlKey ? "Ctrl+" : "") + key;
        }

        function ariaKey(key) {
            return key.replace("Ctrl+", "Control+").replace(/^Right$/, "ArrowRight")
                .replace(/^Left$/, "ArrowLeft").replace(/^PgDown$/, "PageDown")
                .replace(/^PgUp$/, "PageUp");
        }

        const notOnPage = new Set([
            "sound", "lesson", "read-lesson", "presenter", "copy-picture", "save-steps",
        ]);
        const keyRows = new Map();
        for (const row of look.keys) {
            for (const key of row.keys) {
                keyRows.set(key, row);
            }
        }

        function act(row) {
            if (row.button) {
                const b = buttons.get(row.button);
                if (!b.disabled) {
                    b.click();
                }
                return;
            }
            switch (row.action) {
            case "back": back(); break;
            case "auto-play": case "faster": case "slower": autoPlay(row.action); break;
            case "zoom-in": case "zoom-out": case "zoom-fit": case "zoom-actual":
                zoom(row.action); break;
            case "palette":
                state.palette = look.palettes.find(function (p) {
                    return p.name !== state.palette;
                }).name;
                show();
                break;
            case "key-list": toggleKeyList(); break;
            case "sort": startSort(row.sort); break;
            }
        }

        function fillKeyList() {
            const table = keyList.querySelector("tbody");
            for (const row of look.keys) {
                const tr = document.createElement("tr");
                for (const text of [row.names.join(", "), row.what +
                        (notOnPage.has(row.action) ? " (not on the page)" : "")]) {
                    const td = document.createElement("td");
                    td.textContent = text;
                    tr.appendChild(td);
                }
                table.appendChild(tr);
            }
        }

        function toggleKeyList() {
            if (keyList.open) {
                keyList.close();
            } else {
                keyList.showModal();
            }
        }

        document.addEventListener("keydown", function (event) {
            // The keypad belongs to the screen reader; Alt and Meta keys to the browser.
            if (event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD || event.altKey ||
                event.metaKey || keyList.open) {
                return;
            }
            const row = keyRows.get(keyName(event));
            if (!row || notOnPage.has(row.action)) {
                return;
            }
            // A remote's keys never move the slider behind the presenter's back.
            event.preventDefault();
            act(row);
        });

        // ---- Start ----

        fillKeyList();
        if (link.error) {
            notice.textContent = "This link's lesson cannot be shown: " + link.error;
        }
        window.addEventListener("resize", function () {
            if (state.zoom.fit) {
                layOut();
            }
        });
        layOut();
        if (link.sort) {
            startSort(link.sort);
        }

        // What the tests read: the array, the recorded steps as sortsteps-trace writes them,
        // and the state of the run.
        page.values = function () { return JSON.parse(lesson.values()); };
        page.traceSteps = function (from, to) {
            const steps = [];
            for (let k = from; k < Math.min(to, state.steps); k++) {
                steps.push(JSON.parse(lesson.traceStep(k)));
            }
            return steps;
        };
        page.state = function () {
            return { mode: state.mode, sort: state.sort, steps: state.steps, live: state.live,
                     shown: state.shown, autoPlay: state.autoPlay, zoom: state.zoom.percent,
                     palette: state.palette, showSteps: state.showSteps };
        };
        // From the start of the page's loading.
        page.firstPicture = performance.now();
        page.ready = true;
    }).catch(function (error) {
        page.errors.push(String(error));
        console.error(error);
    });
})();
