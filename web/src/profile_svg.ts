// The depth profile of a dive as SVG from the core's points and axes, as the desktop's profile
// window draws it: time to the right in minutes, depth downwards in metres, the list's maximum
// depth as a dashed line with its value, and the core's description as the text alternative.
import type { CoreText, Profile } from "./core";
import { coreText, marked } from "./texts";

const kSvg = "http://www.w3.org/2000/svg";
const kWidth = 560;
const kHeight = 250;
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

// Ticks from 0 to the end in steps, the end included.
function ticks(end: number, step: number): number[] {
  const count = step > 0 ? Math.round(end / step) : 0;
  return Array.from({ length: count + 1 }, (_, index) => index * step);
}

export function profilePicture(profile: Profile, texts: Record<string, CoreText>, decimalSeparator: string): SVGSVGElement {
  const description = coreText(profile.description);
  const picture = svg("svg", { viewBox: `0 0 ${kWidth} ${kHeight}`, role: "img", class: "profile", "aria-label": description });
  picture.append(svg("title", {}, description));
  const { timeMinutes, timeStepMinutes, depthMetres, depthStepMetres } = profile.scale;
  const minutes = Math.max(timeMinutes, 1);
  const deepest = Math.max(depthMetres, profile.maxDepth, 1);
  const plotWidth = kWidth - kLeft - kRight;
  const plotHeight = kHeight - kTop - kBottom;
  const x = (seconds: number): number => kLeft + (plotWidth * seconds) / 60 / minutes;
  const y = (depth: number): number => kTop + (plotHeight * depth) / deepest;
  const number = (value: number, digits = 0): string => value.toFixed(digits).replace(".", decimalSeparator);

  const axes = svg("g", { class: "axes", "aria-hidden": "true" });
  for (const depth of ticks(depthMetres, depthStepMetres)) {
    axes.append(svg("line", { x1: kLeft, x2: kWidth - kRight, y1: y(depth), y2: y(depth), class: "grid" }));
    axes.append(svg("text", { x: kLeft - 6, y: y(depth) + 4, "text-anchor": "end" }, number(depth, Number.isInteger(depthStepMetres) ? 0 : 1)));
  }
  for (const minute of ticks(timeMinutes, timeStepMinutes)) {
    axes.append(svg("line", { x1: x(minute * 60), x2: x(minute * 60), y1: kTop, y2: kTop + plotHeight, class: "grid" }));
    axes.append(svg("text", { x: x(minute * 60), y: kTop + plotHeight + 14, "text-anchor": "middle" }, number(minute, Number.isInteger(timeStepMinutes) ? 0 : 1)));
  }
  const middle = kTop + plotHeight / 2;
  axes.append(svg("text", { x: kLeft + plotWidth / 2, y: kHeight - 4, "text-anchor": "middle" },
    coreText(texts.timeAxisTitle ?? marked("Zeit (min)"))));
  axes.append(svg("text", { x: 12, y: middle, "text-anchor": "middle", transform: `rotate(-90 12 ${middle})` },
    coreText(texts.depthAxisTitle ?? marked("Tiefe (m)"))));
  picture.append(axes);

  const maxDepthLine = svg("g", { class: "max-depth", "aria-hidden": "true" });
  maxDepthLine.append(svg("line", { x1: kLeft, x2: kWidth - kRight, y1: y(profile.maxDepth), y2: y(profile.maxDepth) }));
  maxDepthLine.append(svg("text", { x: kWidth - kRight - 4, y: y(profile.maxDepth) - 4, "text-anchor": "end" }, `${number(profile.maxDepth, 2)} m`));
  picture.append(maxDepthLine);

  const path = profile.points.map((point) => `${x(point.seconds).toFixed(1)},${y(point.depth).toFixed(1)}`).join(" ");
  picture.append(svg("polyline", { points: path, class: "depth", "aria-hidden": "true" }));
  return picture;
}
