// The checks every test makes of the page: the port used only as allowed and closed at the end,
// and a console without errors.
import assert from "node:assert/strict";

import { kAllowedSerialCalls, kOpenOptions, kSignals } from "./harness.js";

// opened: whether the page was to get the port open at all (a busy port is not).
export function assertPortUse(record, { opened = true } = {}) {
  const names = record.calls.map((call) => call.name);
  assert.deepEqual(names.filter((name) => !kAllowedSerialCalls.has(name)), []);
  assert.deepEqual(record.unexpected, [], "members of Web Serial the page may not use");
  for (const call of record.calls.filter((c) => c.name.endsWith("addEventListener"))) {
    assert.equal(call.args, "disconnect", "the only event the page listens for");
  }
  const opens = record.calls.filter((call) => call.name === "port.open");
  assert.ok(opens.length >= 1, "the port was opened");
  for (const open of opens) {
    const { bufferSize, ...line } = open.args;
    assert.deepEqual(line, kOpenOptions);
    assert.ok(bufferSize === undefined || (Number.isInteger(bufferSize) && bufferSize > 0),
      `bufferSize ${bufferSize}`);
  }
  assert.ok(names.indexOf("serial.requestPort") < names.indexOf("port.open") ||
    names.includes("serial.getPorts"), "the port was asked for before it was opened");
  if (!opened) {
    assert.ok(!names.includes("port.setSignals") && !names.includes("reader.read"),
      "a port that did not open is not used");
    return;
  }
  const signals = record.calls.filter((call) => call.name === "port.setSignals");
  assert.ok(signals.length >= 1, "DTR and RTS set");
  for (const set of signals) assert.deepEqual(set.args, kSignals);
  assert.ok(names.indexOf("port.setSignals") > names.indexOf("port.open"),
    "the lines are set once the port is open");
  assert.ok(record.closed, `the port was closed at the end (calls: ${names.join(", ")})`);
}

export function assertNoProblems(view) {
  assert.deepEqual(view.problems, [], "console errors, page errors or failed requests");
}
