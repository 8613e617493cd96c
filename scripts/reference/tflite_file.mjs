// Reads the little of a TFLite file (a FlatBuffer, TFLite's published schema)
// that the segmentation's reference needs: its last layer, a custom transposed
// convolution with bias, and a copy of the network cut before that layer.
// Written apart from the converter's reader on purpose.

const TENSOR_FLOAT16 = 1;

class Table {
  constructor(bytes, position) {
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.bytes = bytes;
    this.position = position;
    this.vtable = position - this.view.getInt32(position, true);
  }

  field(index) {
    const entry = 4 + 2 * index;
    if (entry >= this.view.getUint16(this.vtable, true)) return 0;
    return this.view.getUint16(this.vtable + entry, true);
  }

  uint(index) {
    const offset = this.field(index);
    return offset ? this.view.getUint32(this.position + offset, true) : 0;
  }

  indirect(index) {
    const at = this.position + this.field(index);
    return at + this.view.getUint32(at, true);
  }

  // Where a vector's items begin, and how many there are.
  vector(index) {
    if (!this.field(index)) return [0, 0];
    const at = this.indirect(index);
    return [at + 4, this.view.getUint32(at, true)];
  }

  ints(index) {
    const [start, count] = this.vector(index);
    return Array.from({length: count}, (_, i) => this.view.getInt32(start + 4 * i, true));
  }

  byteVector(index) {
    const [start, count] = this.vector(index);
    return this.bytes.subarray(start, start + count);
  }

  tables(index) {
    const [start, count] = this.vector(index);
    return Array.from({length: count}, (_, i) => {
      const at = start + 4 * i;
      return new Table(this.bytes, at + this.view.getUint32(at, true));
    });
  }

  string(index) {
    return this.field(index) ? new TextDecoder().decode(this.byteVector(index)) : '';
  }
}

function halfToNumber(bits) {
  const sign = bits & 0x8000 ? -1 : 1;
  const exponent = (bits >> 10) & 0x1f;
  const fraction = bits & 0x3ff;
  if (exponent === 0) return sign * fraction * 2 ** -24;
  if (exponent === 31) return fraction ? NaN : sign * Infinity;
  return sign * (1 + fraction / 1024) * 2 ** (exponent - 15);
}

// The network's custom layer `name` (one in the first subgraph): its input
// tensor, weights and bias (each a constant made by a DEQUANTIZE of half
// floats), its options (TfLiteTransposeConvParams: padding, stride w, h) and
// the network cut just before it, giving the layer's input as its output.
export function splitAtCustomLayer(fileBytes, name) {
  const bytes = new Uint8Array(fileBytes);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const model = new Table(bytes, view.getUint32(0, true));
  const codes = model.tables(1).map((code) => code.string(1));
  const buffers = model.tables(4);
  const graph = model.tables(2)[0];
  const tensors = graph.tables(0);
  const operators = graph.tables(3);
  const at = operators.findIndex((op) => codes[op.uint(0)] === name);
  if (at < 0) throw new Error(`no layer ${name}`);
  const layer = operators[at];
  const [source, weightsTensor, biasTensor] = layer.ints(1);

  const constant = (tensor) => {
    const maker = operators.slice(0, at).find((op) => op.ints(2).includes(tensor));
    const [stored] = maker.ints(1);
    const info = tensors[stored];
    if (info.field(1) === 0 || bytes[info.position + info.field(1)] !== TENSOR_FLOAT16) {
      throw new Error('half-precision constants expected');
    }
    const data = buffers[info.uint(2)].byteVector(0);
    const halves = new DataView(data.buffer, data.byteOffset, data.byteLength);
    return {shape: info.ints(0), values: Array.from({length: data.length / 2}, (_, i) => halfToNumber(halves.getUint16(2 * i, true)))};
  };

  const options = layer.byteVector(5);
  const params = new DataView(options.buffer, options.byteOffset, options.byteLength);
  const [result] = layer.ints(2);

  // The copy: as many operators as come before the one making the layer's
  // input, plus that one, and that tensor as its one output.
  const maker = operators.findIndex((op) => op.ints(2).includes(source));
  const cut = bytes.slice();
  const cutView = new DataView(cut.buffer);
  const [operatorsAt] = graph.vector(3);
  const [outputsAt, outputCount] = graph.vector(2);
  if (outputCount !== 1) throw new Error('one output expected');
  cutView.setUint32(operatorsAt - 4, maker + 1, true);
  cutView.setInt32(outputsAt, source, true);

  return {
    weights: constant(weightsTensor),
    bias: constant(biasTensor),
    padding: {1: 'same', 2: 'valid'}[params.getInt32(0, true)],
    stride: [params.getInt32(8, true), params.getInt32(4, true)],
    outputSize: tensors[result].ints(0).slice(1, 3),
    trunk: cut,
  };
}
