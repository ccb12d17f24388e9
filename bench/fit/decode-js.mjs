// The yardstick of the FIT decoding benchmark: the official FIT SDK for JavaScript decodes every
// .fit file of a folder, reading each from the disk as our decoder does. Prints the seconds spent
// (without node's start-up) and what was read, as JSON.
import { Decoder, Stream } from "@garmin/fitsdk";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

const folder = process.argv[2];
const files = readdirSync(folder).filter((f) => f.endsWith(".fit")).sort();
const started = process.hrtime.bigint();
let records = 0;
let sessions = 0;
for (const name of files) {
  const decoder = new Decoder(Stream.fromByteArray(readFileSync(join(folder, name))));
  const { messages, errors } = decoder.read();
  if (errors.length) throw new Error(`${name}: ${errors[0]}`);
  records += messages.recordMesgs?.length ?? 0;
  sessions += messages.sessionMesgs?.length ?? 0;
}
const seconds = Number(process.hrtime.bigint() - started) / 1e9;
console.log(JSON.stringify({ files: files.length, records, sessions, seconds }));
