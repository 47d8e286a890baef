/*
 * Serves one fixed HTML page whose script fetches status.json once on load and then every five
 * seconds. From each answer it redraws the figures, two bar graphs, the airtime split and four
 * tables. The page keeps no state of its own between polls: each answer replaces what the last one
 * drew. Bars are coloured green below 13 packets a minute, yellow below 26 and red from 26, as the
 * legend under the graphs says.
 */
#include "core/status/live_page.h"

namespace bremora {

namespace {

// Both graphs scale to their tallest bar, at least 10: of 188 px of plot height (220 − 22 − 10),
// 20 packets under a top of 40 take 94 px. drawWindow keeps minutes in (now − 10, now] and puts
// minute now − k in slot 9 − k, the current one rightmost. fillTable keeps the header row and
// rebuilds the rest as plain text. drawSplit gives each class its share of the total airtime, 0
// when the total is 0. An answer that is not ok leaves the page unchanged; an error thrown in the
// fetch or in show() puts "station not answering" in the time line.
constexpr std::string_view kPage = R"page(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Bremora: live APRS channel load</title>
<style>
  body { font-family: "DejaVu Sans", Verdana, sans-serif; margin: 1.5em 2em; color: #1d2733; background: #f3f5f7; }
  h1 { font-size: 1.6em; margin: 0 0 0.2em 0; }
  h2.part { font-size: 1.05em; margin: 1.2em 0 0.4em 0; }
  .station { color: #0b5394; }
  p.lead { margin: 0 0 1.2em 0; color: #4a5663; }
  .figures { display: flex; flex-wrap: wrap; gap: 0.8em; margin-bottom: 1.2em; }
  .figure { background: #fff; border: 1px solid #d3d9df; border-radius: 6px; padding: 0.6em 1em; min-width: 10em; }
  .figure h2 { font-size: 0.8em; text-transform: uppercase; letter-spacing: 0.05em; color: #6b7785; margin: 0 0 0.3em 0; }
  .figure div { font-size: 1.1em; }
  .up { color: #2e7d3c; } .down { color: #c0392b; }
  canvas { background: #fff; border: 1px solid #d3d9df; border-radius: 6px; display: block; max-width: 100%; }
  .graphs { display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; }
  table.list { border-collapse: collapse; background: #fff; border: 1px solid #d3d9df; font-size: 0.85em; }
  table.list th, table.list td { padding: 0.2em 0.7em; text-align: left; border-bottom: 1px solid #e4e8ec; }
  table.list th { color: #6b7785; font-weight: normal; }
  .tables { display: flex; flex-wrap: wrap; gap: 1.5em; align-items: flex-start; }
  .split { display: flex; width: 30em; max-width: 100%; height: 1.4em; border: 1px solid #d3d9df; border-radius: 4px; overflow: hidden; background: #fff; margin-bottom: 0.4em; }
  .split span { display: block; height: 100%; width: 0; }
  .legend span { display: inline-block; width: 1em; height: 1em; vertical-align: middle; margin: 0 0.3em 0 1em; border-radius: 2px; }
  footer { margin-top: 1.4em; font-size: 0.85em; color: #6b7785; }
</style>
</head>
<body>
<h1>APRS channel load heard by <span class="station" id="station">...</span></h1>
<p class="lead">Live from this station: <span id="time">waiting for the first figures</span></p>
<div class="figures">
<div class="figure"><h2>Last minute</h2><div id="lastMinute">-</div></div>
<div class="figure"><h2>Channel busy</h2><div id="busy">-</div></div>
<div class="figure"><h2>Counted since start</h2><div id="counted">-</div></div>
<div class="figure"><h2>Packet source</h2><div id="link">-</div></div>
<div class="figure"><h2>Stations</h2><div id="stations">-</div></div>
</div>
<div class="graphs">
<div><h2 class="part">Packets per minute, 24 hours</h2><canvas id="day" width="760" height="220"></canvas></div>
<div><h2 class="part">Packets per minute, 10 minutes</h2><canvas id="window" width="300" height="220"></canvas></div>
</div>
<p class="legend"><span style="background:#3c9d4e"></span>under 13 a minute
<span style="background:#e8c228"></span>under 26 a minute
<span style="background:#d2453b"></span>26 a minute or more</p>
<div class="tables">
<div><h2 class="part">Who loads the channel today</h2>
<div class="split" id="split"><span style="background:#3c9d4e"></span><span style="background:#e8c228"></span><span style="background:#d2453b"></span></div>
<p class="legend" id="splitLegend">-</p>
<table class="list" id="top"><tr><th>Station</th><th>Airtime</th><th>Share</th><th>Frames</th><th>Duplicates</th></tr></table></div>
<div><h2 class="part">Busiest senders, last 10 minutes</h2><table class="list" id="senders"><tr><th>Minute</th><th>Sender</th><th>Packets</th><th>Minute total</th></tr></table></div>
<div><h2 class="part">Probe reliability per hop</h2><table class="list" id="hops"><tr><th>Hops</th><th>Stations</th><th>Reliability</th></tr></table></div>
<div><h2 class="part">Monitor stations</h2><table class="list" id="monitors"><tr><th>Callsign</th><th>Position</th><th>Packets / 10 min</th></tr></table></div>
</div>
<footer>Bremora <span id="version"></span>. Also as <a href="status.json">JSON</a> and <a href="metrics">Prometheus metrics</a>.</footer>
<script>
"use strict";
function text(id, value) { document.getElementById(id).textContent = value; }
function percent(ratio) { return (ratio * 100).toFixed(1) + " %"; }
function hhmm(minute) { return String(Math.floor(minute / 60)).padStart(2, "0") + ":" + String(minute % 60).padStart(2, "0"); }
function colour(packets) { return packets < 13 ? "#3c9d4e" : packets < 26 ? "#e8c228" : "#d2453b"; }
function fillTable(id, rows) {
  const table = document.getElementById(id);
  while (table.rows.length > 1) table.deleteRow(1);
  for (const cells of rows) {
    const row = table.insertRow();
    for (const cell of cells) row.insertCell().textContent = cell;
  }
}
function axes(g, w, h, left, bottom, top, ticks) {
  g.fillStyle = "#fff"; g.fillRect(0, 0, w, h);
  g.strokeStyle = "#b8c0c8"; g.fillStyle = "#6b7785"; g.font = "11px sans-serif";
  g.beginPath(); g.moveTo(left, 10); g.lineTo(left, h - bottom); g.lineTo(w - 5, h - bottom); g.stroke();
  for (let i = 0; i <= 4; i++) {
    const y = h - bottom - (h - bottom - 10) * i / 4;
    g.fillText(String(Math.round(top * i / 4)), 4, y + 4);
  }
  g.textAlign = "center";
  for (const [x, name] of ticks) g.fillText(name, Math.min(Math.max(x, left), w - 18), h - bottom + 14);
  g.textAlign = "start";
}
function drawDay(minutes) {
  const c = document.getElementById("day"), g = c.getContext("2d");
  const w = c.width, h = c.height, left = 34, bottom = 22, plot = w - left - 8;
  let top = 10;
  for (const m of minutes) top = Math.max(top, m.packets);
  const ticks = [];
  for (let hour = 0; hour <= 24; hour += 3) ticks.push([left + plot * hour / 24, hhmm(hour * 60 % 1440)]);
  axes(g, w, h, left, bottom, top, ticks);
  for (const m of minutes) {
    const barHeight = (h - bottom - 10) * m.packets / top;
    g.fillStyle = colour(m.packets);
    g.fillRect(left + 1 + plot * m.minute / 1440, h - bottom - barHeight, Math.max(1, plot / 1440), barHeight);
  }
}
function drawWindow(minutes, now) {
  const c = document.getElementById("window"), g = c.getContext("2d");
  const w = c.width, h = c.height, left = 34, bottom = 22, plot = w - left - 8;
  const last = minutes.filter(m => m.minute <= now && m.minute > now - 10);
  let top = 10;
  for (const m of last) top = Math.max(top, m.packets);
  const ticks = [];
  for (let i = 0; i < 10; i += 3) ticks.push([left + plot * (i + 0.5) / 10, hhmm((now - 9 + i + 1440) % 1440)]);
  axes(g, w, h, left, bottom, top, ticks);
  for (const m of last) {
    const slot = 9 - (now - m.minute), barHeight = (h - bottom - 10) * m.packets / top;
    g.fillStyle = colour(m.packets);
    g.fillRect(left + 2 + plot * slot / 10, h - bottom - barHeight, plot / 10 - 4, barHeight);
  }
}
function drawSplit(channel) {
  const seconds = channel.airtimeSeconds;
  const total = seconds.direct + seconds.digipeated + seconds.duplicate;
  const parts = document.getElementById("split").children;
  const names = ["direct", "digipeated", "duplicate"];
  const legend = document.getElementById("splitLegend");
  legend.textContent = "";
  names.forEach((name, i) => {
    const share = total > 0 ? seconds[name] / total : 0;
    parts[i].style.width = (share * 100) + "%";
    const key = document.createElement("span");
    key.style.background = ["#3c9d4e", "#e8c228", "#d2453b"][i];
    legend.appendChild(key);
    legend.appendChild(document.createTextNode(name + " " + percent(share)));
  });
}
function show(s) {
  text("station", s.station);
  text("version", s.version);
  text("time", s.time.replace("T", " "));
  text("lastMinute", s.lastMinute.minute < 0 ? "none stored yet" : s.lastMinute.packets + " packets at " + hhmm(s.lastMinute.minute));
  text("busy", percent(s.lastMinute.busy) + ", 10 min " + percent(s.busyTenMinutes));
  text("counted", s.packetsCounted + " of " + s.framesHeard + " frames heard");
  const link = document.getElementById("link");
  link.textContent = s.link.source + (s.link.up === null ? "" : s.link.up ? " up" : " down");
  link.className = s.link.up === null ? "" : s.link.up ? "up" : "down";
  text("stations", s.monitorStationCount + " monitor, " + s.probeStationCount + " probe");
  drawDay(s.minutes);
  drawWindow(s.minutes, s.minuteOfDay);
  fillTable("senders", s.minutes.filter(m => m.minute > s.minuteOfDay - 10 && m.topUser !== "").reverse()
    .map(m => [hhmm(m.minute), m.topUser, m.topUserPackets, m.packets]));
  drawSplit(s.channel);
  fillTable("top", s.channel.topStations.map(t => [t.callsign, t.airtimeSeconds.toFixed(1) + " s", percent(t.share), t.frames, t.duplicates]));
  fillTable("hops", s.hops.map(h => [h.hops, h.stations, percent(h.reliability)]));
  fillTable("monitors", s.monitorStations.map(m => [m.callsign, m.latitude + " " + m.longitude, m.packets10m]));
}
async function refresh() {
  try {
    const answer = await fetch("status.json", {cache: "no-store"});
    if (answer.ok) show(await answer.json());
  } catch (e) {
    text("time", "station not answering");
  }
}
refresh();
setInterval(refresh, 5000);
</script>
</body>
</html>
)page";

}  // namespace

// The view refers to a constexpr literal with static storage, so it stays valid for the whole run.
std::string_view livePage() {
    return kPage;
}

}  // namespace bremora
