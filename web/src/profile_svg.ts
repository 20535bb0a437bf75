// The depth profile of a dive as SVG from the core's points: time to the right in minutes, depth
// downwards in metres, the greatest depth as a dashed line with its value, and the core's
// description as the picture's text alternative.
import type { Profile } from "./core";
import { coreText, marked } from "./texts";

const kSvg = "http://www.w3.org/2000/svg";
const kWidth = 560;
const kHeight = 300;
const kLeft = 48;
const kRight = 12;
const kTop = 14;
const kBottom = 36;

function svg<K extends keyof SVGElementTagNameMap>(tag: K, attributes: Record<string, string | number>, text?: string): SVGElementTagNameMap[K] {
  const made = document.createElementNS(kSvg, tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
  if (text !== undefined) made.textContent = text;
  return made;
}

// A step of 1, 2 or 5 times a power of ten that gives about the wanted number of ticks.
function tickStep(range: number, wanted: number): number {
  const rough = Math.max(range / wanted, 1e-9);
  const power = 10 ** Math.floor(Math.log10(rough));
  const step = [1, 2, 5, 10].map((factor) => factor * power).find((candidate) => candidate >= rough);
  return step ?? 10 * power;
}

export function profilePicture(profile: Profile, decimalSeparator: string): SVGSVGElement {
  const description = coreText(profile.description);
  const picture = svg("svg", { viewBox: `0 0 ${kWidth} ${kHeight}`, role: "img", class: "profile", "aria-label": description });
  picture.append(svg("title", {}, description));
  const lastSecond = Math.max(60, ...profile.points.map((point) => point.seconds));
  const minutes = lastSecond / 60;
  const depthRange = Math.max(1, profile.maxDepth, ...profile.points.map((point) => point.depth));
  const depthStep = tickStep(depthRange, 5);
  const deepest = Math.ceil(depthRange / depthStep) * depthStep;
  const timeStep = tickStep(minutes, 8);
  const plotWidth = kWidth - kLeft - kRight;
  const plotHeight = kHeight - kTop - kBottom;
  const x = (seconds: number): number => kLeft + (plotWidth * seconds) / 60 / minutes;
  const y = (depth: number): number => kTop + (plotHeight * depth) / deepest;
  const number = (value: number): string => String(Math.round(value * 10) / 10).replace(".", decimalSeparator);

  const axes = svg("g", { class: "axes", "aria-hidden": "true" });
  for (let depth = 0; depth <= deepest + 1e-9; depth += depthStep) {
    axes.append(svg("line", { x1: kLeft, x2: kWidth - kRight, y1: y(depth), y2: y(depth), class: "grid" }));
    axes.append(svg("text", { x: kLeft - 6, y: y(depth) + 4, "text-anchor": "end" }, number(depth)));
  }
  for (let minute = 0; minute <= minutes + 1e-9; minute += timeStep) {
    axes.append(svg("line", { x1: x(minute * 60), x2: x(minute * 60), y1: kTop, y2: kTop + plotHeight, class: "grid" }));
    axes.append(svg("text", { x: x(minute * 60), y: kTop + plotHeight + 14, "text-anchor": "middle" }, number(minute)));
  }
  axes.append(svg("text", { x: kLeft + plotWidth / 2, y: kHeight - 4, "text-anchor": "middle" }, coreText(marked("Zeit (min)"))));
  axes.append(svg("text", { x: 12, y: kTop + plotHeight / 2, "text-anchor": "middle", transform: `rotate(-90 12 ${kTop + plotHeight / 2})` },
    coreText(marked("Tiefe (m)"))));
  picture.append(axes);

  const maxDepthLine = svg("g", { class: "max-depth", "aria-hidden": "true" });
  maxDepthLine.append(svg("line", { x1: kLeft, x2: kWidth - kRight, y1: y(profile.maxDepth), y2: y(profile.maxDepth) }));
  maxDepthLine.append(svg("text", { x: kWidth - kRight - 4, y: y(profile.maxDepth) - 4, "text-anchor": "end" }, `${number(profile.maxDepth)} m`));
  picture.append(maxDepthLine);

  if (profile.points.length > 0) {
    const path = profile.points.map((point) => `${x(point.seconds).toFixed(1)},${y(point.depth).toFixed(1)}`).join(" ");
    picture.append(svg("polyline", { points: path, class: "depth", "aria-hidden": "true" }));
  }
  return picture;
}
