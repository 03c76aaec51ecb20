// The page's front end: it builds the window from the core's look table, draws what the core's
// lesson gives, plays its tones, and turns clicks, keys and display frames into the lesson's
// moves. The rules of a run, every place, caption, colour, text and key come from the core
// (bindings.cpp lists what it offers).
(function () {
    "use strict";

    const page = { ready: false, errors: [], spoken: [] };
    window.sortstepsTest = page;
    // The focus on the lesson from the start puts a screen reader in its focus mode, which leaves
    // the lesson's keys to the page. Orca takes it so only while it is still loading the page:
    // given once the page has loaded, it counts as a move into another document, and Orca stays
    // in browse mode.
    document.getElementById("lesson").focus({ preventScroll: true });

    SortStepsCore().then(function (core) {
        const look = JSON.parse(core.lookJson());
        const lesson = new core.Lesson(location.search);
        const link = JSON.parse(lesson.link());
        let view = lesson.view();
        let frameRequest = 0;

        // ---- Building the window ----

        const root = document.getElementById("window");
        const lessonArea = document.getElementById("lesson");
        const controls = document.getElementById("controls");
        const texts = document.getElementById("texts");
        root.style.background = look.windowBackground;
        document.body.style.background = look.windowBackground;
        document.body.style.fontFamily = look.fontFamily + ", sans-serif";
        document.title = look.caption;
        const placed = []; // [element, [left, top, width, height], points, narrow home]

        function element(tag, className, place, points, home) {
            const e = document.createElement(tag);
            e.className = className;
            root.appendChild(e);
            placed.push([e, place, points || 0, home || null]);
            return e;
        }

        function label(l, home) {
            const e = element("div", "control label", l.place, l.points, home);
            e.id = l.name;
            e.textContent = l.text;
            e.style.textAlign = l.align;
            e.style.color = l.colour || look.plainText;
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
        // The graph for assistive technology: one item per bar, as the window's bars are told.
        const barList = element("ul", "control bar-list", look.graph);
        barList.setAttribute("aria-label", "Graph");
        barList.id = "bars";

        const title = label(look.title, texts);
        const lineLabels = look.stepLines.map(function (l) { return label(l, texts); });
        const samples = look.legend.map(function (row) {
            const [x1, x2, y, width] = row.sample;
            const e = element("div", "control sample", [x1, y, x2 - x1, 0], 0);
            e.dataset.lineWidth = width;
            e.setAttribute("aria-hidden", "true");
            return e;
        });
        const legendLabels = look.legend.map(function (row) { return label(row.label); });
        // What a screen reader is told, in the window's words.
        const announcements = document.getElementById("announcements");

        const keysOf = new Map();
        look.keys.forEach(function (row) { if (row.button) { keysOf.set(row.button, row); } });
        const buttons = new Map();
        function button(b) {
            const e = element("button", "control", b.place, look.buttonPoints, controls);
            e.type = "button";
            e.id = b.name;
            e.textContent = b.caption;
            e.style.background = b.background;
            e.style.borderColor = look.plainText;
            const keys = keysOf.get(b.name);
            if (keys) {
                e.setAttribute("aria-keyshortcuts", keys.ariaKeys);
                e.title = keys.tip;
            }
            buttons.set(b.name, e);
            return e;
        }
        const sortButtons = look.sortButtons.map(function (b) {
            const e = button(b);
            e.addEventListener("click", function () { move(function () { lesson.start(b.sort); }); });
            e.dataset.sort = b.sort;
            return e;
        });
        look.groupLabels.forEach(function (l) { label(l).classList.add("wide-only"); });
        look.controlButtons.forEach(button);
        const [fillButton, nextButton, finishButton, pauseButton, showButton] =
            look.controlButtons.map(function (b) { return buttons.get(b.name); });
        const runControls = { next: nextButton, pause: pauseButton };
        fillButton.addEventListener("click", function () { move(function () { lesson.fill(); }); });
        nextButton.addEventListener("click", function () { move(function () { lesson.next(); }); });
        finishButton.addEventListener("click", function () { move(function () { lesson.finish(); }); });
        pauseButton.addEventListener("click", function () { move(function () { lesson.pause(); }); });
        showButton.addEventListener("click", function () { move(function () { lesson.toggleSteps(); }); });

        const countBar = element("input", "control", look.countBar.place, 0, controls);
        countBar.type = "range";
        countBar.id = look.countBar.name;
        countBar.min = look.countBar.min;
        countBar.max = look.countBar.max;
        countBar.step = look.countBar.step;
        countBar.setAttribute("aria-label", look.countCaption.text.replace(/:$/, ""));
        label(look.countCaption, controls);
        const countLabel = label(look.countLabel, controls);
        // The label follows a dragged thumb; the count applies when it is let go.
        countBar.addEventListener("input", function () { countLabel.textContent = countBar.value; });
        countBar.addEventListener("change", function () {
            move(function () { lesson.applyCount(Number(countBar.value)); });
        });
        look.frames.forEach(function (f) {
            const e = element("div", "control frame wide-only", f);
            e.style.borderColor = look.plainText;
        });

        // The lesson panel: the listing with its lit line, the counts, the fill's shape.
        const panel = element("aside", "control panel", look.panel, look.buttonPoints, texts);
        panel.id = "lesson-panel";
        panel.setAttribute("aria-label", "Lesson panel");
        panel.hidden = true;
        const panelTitle = panel.appendChild(document.createElement("h2"));
        const predictBox = buildPredictBox(panel);
        const listing = panel.appendChild(document.createElement("ol"));
        const counts = panel.appendChild(document.createElement("table"));
        const shapeLabel = panel.appendChild(document.createElement("label"));
        shapeLabel.textContent = look.shapeCaption + " ";
        const shapeBox = shapeLabel.appendChild(document.createElement("select"));
        shapeBox.id = "lessonShape";
        look.shapes.forEach(function (name) {
            shapeBox.appendChild(new Option(name, name));
        });
        shapeBox.addEventListener("change", function () { lesson.setShape(shapeBox.value); });

        const notice = document.getElementById("notice");
        const keyList = document.getElementById("key-list");

        // ---- Layout and zoom ----

        function layOut() {
            const ratio = window.devicePixelRatio || 1;
            lesson.layOut(window.innerWidth, window.innerHeight);
            const narrow = lesson.narrow();
            document.body.classList.toggle("narrow", narrow);
            for (const [e, [left, top, width, height], points, home] of placed) {
                // Narrow, the controls and the texts flow below the graph at the browser's size.
                const flowing = narrow && home !== null;
                const parent = flowing ? home : root;
                if (e.parentNode !== parent) {
                    parent.appendChild(e);
                }
                e.style.position = flowing ? "static" : "";
                e.style.left = flowing ? "" : lesson.px(left) + "px";
                e.style.top = flowing ? "" : lesson.px(top) + "px";
                e.style.width = flowing ? "" : lesson.px(width) + "px";
                e.style.height = flowing ? "" : lesson.px(height) + "px";
                if (points) {
                    e.style.fontSize = flowing ? "" : lesson.fontPx(points) + "px";
                }
            }
            samples.forEach(function (e) {
                const w = lesson.lineWidth(Number(e.dataset.lineWidth));
                e.style.height = w + "px";
                e.style.marginTop = (-w / 2) + "px";
            });
            const [lw, lh] = look.layoutSize;
            const wide = view.panel && !narrow ? look.panel[0] + look.panel[2] : lw;
            const high = view.panel && !narrow ? Math.max(lh, look.panel[1] + look.panel[3]) : lh;
            root.style.width = lesson.px(wide) + "px";
            root.style.height = lesson.px(high) + "px";
            // Narrow, the graph is scaled to the screen's width.
            const scale = narrow ? Math.min(1, window.innerWidth / lesson.px(lw)) : 1;
            root.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
            // Narrow, the stage ends under the legend: what lies below it flows there instead.
            const legendEnd = look.legend.reduce(function (end, row) {
                return Math.max(end, row.label.place[1] + row.label.place[3]);
            }, 0);
            document.getElementById("stage").style.height =
                lesson.px(narrow ? legendEnd : high) * scale + "px";
            for (const [canvas, place] of [[graph, look.graph], [markers, look.markers]]) {
                canvas.width = Math.round(lesson.px(place[2]) * ratio);
                canvas.height = Math.round(lesson.px(place[3]) * ratio);
            }
            draw();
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
            const [on, off] = look.dash;
            for (let y = top; y < bottom; y += (on + off) * w) {
                ctx.fillRect(left, y, w, Math.min(on * w, bottom - y));
            }
        }

        function drawPicture(picture) {
            const ratio = window.devicePixelRatio || 1;
            const scale = ratio * lesson.canvasScale();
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

        function listBars() {
            // A run to the end (its keys on Pause) changes them faster than anyone explores them.
            if (view.runControl === "pause") {
                return;
            }
            const bars = lesson.barTexts();
            while (barList.children.length > bars.size()) {
                barList.lastChild.remove();
            }
            while (barList.children.length < bars.size()) {
                barList.appendChild(document.createElement("li"));
            }
            for (let i = 0; i < bars.size(); i++) {
                const text = bars.get(i);
                if (barList.children[i].textContent !== text) {
                    barList.children[i].textContent = text;
                }
            }
            bars.delete();
        }

        function showPanel() {
            panel.hidden = !view.panel;
            if (!view.panel) {
                return;
            }
            const p = lesson.panel();
            panelTitle.textContent = p.title;
            listing.replaceChildren();
            for (let i = 0; i < p.listing.size(); i++) {
                const li = listing.appendChild(document.createElement("li"));
                li.textContent = p.listing.get(i);
                if (i + 1 === p.line) {
                    li.className = "lit";
                    li.setAttribute("aria-current", "step");
                }
            }
            counts.replaceChildren();
            for (let i = 0; i + 2 < p.counts.size(); i += 3) {
                const tr = counts.appendChild(document.createElement("tr"));
                for (let j = 0; j < 3; j++) {
                    tr.appendChild(document.createElement(j ? "td" : "th")).textContent =
                        p.counts.get(i + j);
                }
            }
            shapeBox.value = p.shape;
            p.listing.delete();
            p.counts.delete();
        }

        // Draws what the lesson shows now.
        function draw() {
            const shown = JSON.parse(lesson.picture());
            const graphPart = shown.graph || shown;
            const textPart = shown.texts || shown;
            drawPicture(graphPart.picture);
            drawPrediction(graphPart.picture);
            const p = look.palettes.find(function (q) { return q.name === view.palette; });
            textPart.legend.forEach(function (text, row) {
                const on = text !== null;
                legendLabels[row].hidden = !on;
                samples[row].hidden = !on;
                legendLabels[row].textContent = on ? text : "";
                legendLabels[row].style.color = p.texts[row];
                samples[row].style.background = p.samples[row];
            });
            textPart.lines.forEach(function (text, i) {
                if (lineLabels[i].textContent !== text) {
                    lineLabels[i].textContent = text;
                }
            });
            listBars();
            showPanel();
        }

        // Shows the lesson's state after a move: controls, texts, the announcement, the tone,
        // the focus, and the frames it wants.
        function render() {
            const focusOnPage = document.activeElement === document.body ||
                document.activeElement === null;
            view = lesson.view();
            title.textContent = view.title;
            countLabel.textContent = view.count;
            countBar.value = view.countPosition;
            countBar.disabled = !view.countBar;
            fillButton.disabled = !view.fill;
            sortButtons.forEach(function (b) { b.disabled = !view.sortButtons; });
            nextButton.disabled = !view.next;
            finishButton.disabled = !view.finish;
            pauseButton.disabled = !view.pause;
            showButton.textContent = view.showCaption;
            for (const b of buttons.values()) {
                b.style.color = b.disabled ? look.disabledText : look.plainText;
            }
            notice.textContent = lesson.notice();
            const news = lesson.news();
            if (news.speech) {
                say(news.speech);
            }
            if (news.tone) {
                playTone(news.tone);
            }
            // The run's keys work wherever the focus is: the run's control takes the focus
            // only from a control that the run turned off, or from nowhere. Kept on the lesson,
            // a screen reader hears the step at once instead of the focus moving first.
            const focusKept = document.activeElement === lessonArea;
            if (news.focus === "return") {
                const back = focusBefore && !focusBefore.disabled ? focusBefore : sortButtons[0];
                if (!focusKept) {
                    back.focus();
                }
                focusBefore = null;
            } else if (runControls[news.focus || view.runControl] && !focusKept &&
                       (focusOnPage || document.activeElement.disabled)) {
                // A disabled control drops the focus to the page: the run's control takes it.
                runControls[news.focus || view.runControl].focus();
            }
            draw();
            if (view.wantsFrames && !frameRequest) {
                frameRequest = requestAnimationFrame(frame);
            }
        }

        function say(text) {
            announcements.textContent = text;
            page.spoken.push(text);
        }

        let focusBefore = null;
        function move(action) {
            // Where the focus goes back to when the run that this move may start ends.
            if (!view.runControl) {
                focusBefore = document.activeElement;
            }
            const layoutBefore = view.panel;
            action();
            view = lesson.view();
            if (view.panel !== layoutBefore) {
                layOut();
            }
            render();
        }

        // One display frame: auto-play and Finish step here, one picture a frame at most.
        function frame() {
            frameRequest = 0;
            if (lesson.frame()) {
                render();
            } else if (lesson.view().wantsFrames) {
                frameRequest = requestAnimationFrame(frame);
            }
        }

        // ---- Sound ----

        let audio = null;
        page.tones = [];
        function playTone(hz) {
            page.tones.push(hz);
            audio = audio || new AudioContext();
            // A link's sound starts the context before any gesture: the first key or click
            // lets it play.
            if (audio.state === "suspended") {
                audio.resume();
            }
            const start = audio.currentTime;
            const length = look.tone.ms / 1000, fade = look.tone.fadeMs / 1000;
            const oscillator = new OscillatorNode(audio, { frequency: hz });
            const gain = new GainNode(audio, { gain: 0 });
            gain.gain.linearRampToValueAtTime(look.tone.amplitude, start + fade);
            gain.gain.setValueAtTime(look.tone.amplitude, start + length - fade);
            gain.gain.linearRampToValueAtTime(0, start + length);
            oscillator.connect(gain).connect(audio.destination);
            oscillator.start(start);
            oscillator.stop(start + length);
        }

        // ---- Pictures ----

        function pictureBlob() {
            return new Promise(function (resolve) { graph.toBlob(resolve, "image/png"); });
        }

        function copyPicture() {
            if (navigator.clipboard && window.ClipboardItem) {
                navigator.clipboard.write([new ClipboardItem({ "image/png": pictureBlob() })])
                    .catch(function (error) { notice.textContent = String(error); });
            }
        }

        function savePicture() {
            pictureBlob().then(function (blob) {
                const a = document.createElement("a");
                a.href = URL.createObjectURL(blob);
                a.download = "sortsteps.png";
                a.click();
                // The download reads the picture after the click: it is let go a while later.
                setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
            });
        }

        // ---- Keys ----

        function act(row) {
            const action = row.action;
            if (row.button) {
                const b = buttons.get(row.button);
                if (!b.disabled) {
                    b.click();
                } else if (action === "pause") {
                    // P also stops auto-play, while Pause's button stays off in step mode.
                    move(function () { lesson.pause(); });
                }
                return;
            }
            const width = window.innerWidth, height = window.innerHeight;
            switch (action) {
            case "back": move(function () { lesson.back(); }); break;
            case "auto-play": move(function () { lesson.toggleAutoPlay(); }); break;
            case "faster": move(function () { lesson.changeSpeed(1); }); break;
            case "slower": move(function () { lesson.changeSpeed(-1); }); break;
            case "zoom-in": case "zoom-out": case "zoom-fit": case "zoom-actual":
                lesson.zoom(action, width, height);
                view = lesson.view();
                layOut();
                break;
            case "palette": move(function () { lesson.togglePalette(); }); break;
            case "sound": move(function () { lesson.toggleSound(); }); break;
            case "lesson": move(function () { lesson.togglePanel(); }); break;
            case "read-lesson": move(function () { lesson.readPanel(); }); break;
            case "copy-picture": copyPicture(); break;
            case "save-steps": savePicture(); break;
            case "key-list": toggleKeyList(); break;
            case "predict": move(function () { lesson.togglePredict(); }); break;
            case "choose-left": case "choose-right": case "choose-bar": choose(action, row); break;
            case "sort": move(function () { lesson.start(row.sort); }); break;
            }
        }

        function fillKeyList() {
            const table = keyList.querySelector("tbody");
            for (const row of look.keys) {
                const tr = table.appendChild(document.createElement("tr"));
                for (const text of [row.names.join(", "), row.what]) {
                    tr.appendChild(document.createElement("td")).textContent = text;
                }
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
            // The keypad belongs to the screen reader; Alt and Meta keys to the browser; a
            // field takes its own keys.
            if (event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD || event.altKey ||
                event.metaKey || event.target === shapeBox) {
                return;
            }
            const row = look.keys[core.keyRow(event.key, event.ctrlKey, choosing())];
            // The key list open takes only its own key (and Escape, the browser's).
            if (!row || (keyList.open && row.action !== "key-list")) {
                return;
            }
            // A remote's keys never move the slider behind the presenter's back.
            event.preventDefault();
            act(row);
        });

        // ---- Predict mode ----
        // The engine asks, judges and scores; the page shows the question, the bars chosen,
        // the cursor and the verdicts, and takes taps, clicks and the choice keys.

        function buildPredictBox(parent) {
            const box = parent.appendChild(document.createElement("section"));
            box.id = "predict";
            box.hidden = true;
            const verdicts = box.appendChild(document.createElement("p"));
            verdicts.id = "predict-verdicts";
            const question = box.appendChild(document.createElement("p"));
            question.id = "predict-question";
            const score = box.appendChild(document.createElement("p"));
            score.id = "predict-score";
            return { box: box, question: question, verdicts: verdicts, score: score };
        }

        function prediction() {
            return JSON.parse(lesson.predict());
        }

        function showPrediction(p) {
            predictBox.box.hidden = !p.on;
            // Two quick taps on neighbouring bars are two choices, not a double tap's zoom (a tap
            // lands on the graph or on the bars' list over it).
            root.style.touchAction = p.on ? "manipulation" : "";
            // The last answer's verdicts on its step, and the next question, which waits already.
            predictBox.verdicts.textContent = p.judgement && p.judgement + " " + p.verdictWords;
            predictBox.question.textContent = p.question;
            predictBox.score.textContent = p.final || !p.score ? p.score
                : look.predictCaption + " " + p.score;
        }

        // The student's marks along the graph's top: after an answer each judged bar's verdict
        // in the step's colour (right a filled disc, missed a ring, wrong a cross), under it a
        // dark square over each bar chosen for the next question, and a frame round the bar
        // the keys stand on.
        function drawPrediction(picture) {
            const p = prediction();
            showPrediction(p);
            if (!p.on || picture.bars.length === 0) {
                return;
            }
            const ratio = window.devicePixelRatio || 1;
            const scale = ratio * lesson.canvasScale();
            const g = graph.getContext("2d");
            const pitch = (picture.bars.length > 1 ? picture.bars[1][0] - picture.bars[0][0]
                                                   : look.graph[2]) * scale;
            const size = Math.max(2 * ratio, Math.min(pitch * 0.8, look.predictMark * ratio));
            const centre = function (element) { return picture.bars[element - 1][0] * scale; };
            g.save();
            g.lineWidth = Math.max(1, ratio);
            for (const element of p.chosen) {
                g.fillStyle = look.plainText;
                g.fillRect(Math.round(centre(element) - size / 2), Math.round(size * 1.2),
                           Math.round(size), Math.round(size));
            }
            if (p.asking && p.cursor > 0) {
                g.strokeStyle = look.plainText;
                g.lineWidth = 2 * ratio;
                g.strokeRect(Math.round(centre(p.cursor) - pitch / 2) + ratio, ratio,
                             Math.max(2 * ratio, Math.round(pitch) - 2 * ratio),
                             graph.height - 2 * ratio);
            }
            g.lineWidth = Math.max(1, ratio);
            for (const [element, verdict, colour] of p.verdicts) {
                const x = centre(element), y = size / 2, r = size / 2;
                g.beginPath();
                if (verdict === "wrong") {
                    g.strokeStyle = colour;
                    g.lineWidth = Math.max(1, size / 5);
                    g.moveTo(x - r, y - r); g.lineTo(x + r, y + r);
                    g.moveTo(x + r, y - r); g.lineTo(x - r, y + r);
                    g.stroke();
                    continue;
                }
                g.arc(x, y, r, 0, 2 * Math.PI);
                if (verdict === "right") {
                    g.fillStyle = colour;
                    g.fill();
                }
                if (verdict === "missed") {
                    g.strokeStyle = colour;
                    g.lineWidth = Math.max(1, size / 4);
                    g.stroke();
                }
                // A dark edge keeps the mark seen over a bar of its own colour.
                g.strokeStyle = look.plainText;
                g.lineWidth = Math.max(1, ratio / 2);
                g.beginPath();
                g.arc(x, y, r + (verdict === "missed" ? size / 8 : 0), 0, 2 * Math.PI);
                g.stroke();
            }
            g.restore();
        }

        // A click or a tap on the graph chooses the bar nearest to it, however narrow. The
        // place is read from the graph's box: a tap may land on the bars' list laid over it.
        root.addEventListener("click", function (event) {
            const r = graph.getBoundingClientRect();
            if (event.clientX < r.left || event.clientX >= r.right || event.clientY < r.top ||
                event.clientY >= r.bottom || !prediction().asking) {
                return;
            }
            const element = lesson.barAt((event.clientX - r.left) * graph.offsetWidth / r.width);
            // The tap leaves the focus on the page, which would give it to Next and scroll a
            // phone's page down to it: it goes there without scrolling.
            if (document.activeElement === document.body && view.runControl) {
                runControls[view.runControl].focus({ preventScroll: true });
            }
            move(function () { lesson.toggleBar(element); });
        });

        // While a question waits the choice keys come first.
        function choosing() {
            return prediction().asking;
        }

        // A choice key: the choice moved, or the bar under it chosen or not.
        let choseBySpace = false;
        function choose(action, row) {
            choseBySpace = row.keys.includes("Space");
            switch (action) {
            case "choose-left": move(function () { lesson.moveChoice(-1); }); break;
            case "choose-right": move(function () { lesson.moveChoice(1); }); break;
            case "choose-bar": move(function () { lesson.toggleChoice(); }); break;
            }
        }
        document.addEventListener("keyup", function (event) {
            // A button takes Space when it is let go: not one that chose a bar.
            if (event.key === " " && choseBySpace) {
                event.preventDefault();
                choseBySpace = false;
            }
        });

        // ---- Start ----

        fillKeyList();
        window.addEventListener("resize", layOut);
        layOut();
        render();
        if (link.sort) {
            move(function () { lesson.start(link.sort); });
        }

        // What the tests read: the array, the recorded steps as sortsteps-trace writes them,
        // the state of the run and what was told.
        page.values = function () { return JSON.parse(lesson.values()); };
        page.traceSteps = function (from, to) {
            const steps = [];
            for (let k = from; k < Math.min(to, lesson.steps()); k++) {
                steps.push(JSON.parse(lesson.traceStep(k)));
            }
            return steps;
        };
        page.state = function () {
            const v = lesson.view();
            return { mode: v.mode, sort: v.sort || null, steps: v.steps, live: v.live,
                     shown: v.shown, autoPlay: v.autoPlay, zoom: v.zoom, palette: v.palette,
                     showSteps: v.showSteps, sound: v.sound, panel: v.panel,
                     narrow: lesson.narrow() };
        };
        page.prediction = prediction;
        // Where each bar's centre is on the screen, and how wide it is drawn, in CSS pixels.
        page.barPlaces = function () {
            const r = graph.getBoundingClientRect();
            const shrink = r.width / graph.offsetWidth;
            const picture = (function (shown) { return (shown.graph || shown).picture; })(
                JSON.parse(lesson.picture()));
            return picture.bars.map(function (bar) {
                return { x: r.left + bar[0] * lesson.canvasScale() * shrink,
                         y: r.top + r.height / 2, width: bar[1] * shrink };
            });
        };
        // The values of the graph as drawn, which hidden steps leave standing.
        page.graphValues = function () {
            const shown = JSON.parse(lesson.picture());
            return (shown.graph || shown).values;
        };
        page.panel = function () {
            const p = lesson.panel();
            const out = { title: p.title, line: p.line, counts: [] };
            for (let i = 0; i < p.counts.size(); i++) {
                out.counts.push(p.counts.get(i));
            }
            p.listing.delete();
            p.counts.delete();
            return out;
        };
        page.finishStepsPerSecond = look.finishStepsPerSecond;
        // From the start of the page's loading.
        page.firstPicture = performance.now();
        page.ready = true;
    }).catch(function (error) {
        page.errors.push(String(error));
        console.error(error);
    });
})();
