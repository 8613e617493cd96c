"""Reads the parts of a TFLite model file (a FlatBuffer) that a graph of
standard layers needs: tensors, their constant data, operators and their
options. Written against TFLite's published schema; fields are read by their
index in the schema's tables."""
import struct

import numpy as np

# TensorType
FLOAT32, FLOAT16, INT32 = 0, 1, 2
_NUMPY_TYPES = {FLOAT32: np.float32, FLOAT16: np.float16, INT32: np.int32, 4: np.int64, 3: np.uint8}

# BuiltinOperator codes the converted networks use.
BUILTIN_NAMES = {
    0: "ADD", 1: "AVERAGE_POOL_2D", 2: "CONCATENATION", 3: "CONV_2D", 4: "DEPTHWISE_CONV_2D",
    6: "DEQUANTIZE", 14: "LOGISTIC", 17: "MAX_POOL_2D", 18: "MUL", 19: "RELU", 21: "RELU6",
    22: "RESHAPE", 23: "RESIZE_BILINEAR", 32: "CUSTOM", 34: "PAD", 54: "PRELU", 117: "HARD_SWISH",
}


class Table:
    """One FlatBuffer table: fields by index, read through its vtable."""

    def __init__(self, data, position):
        self.data = data
        self.position = position
        vtable = position - struct.unpack_from("<i", data, position)[0]
        self.vtable = vtable
        self.vtable_size = struct.unpack_from("<H", data, vtable)[0]

    def _offset(self, field):
        entry = 4 + 2 * field
        if entry >= self.vtable_size:
            return 0
        return struct.unpack_from("<H", self.data, self.vtable + entry)[0]

    def scalar(self, field, fmt, default=0):
        offset = self._offset(field)
        if offset == 0:
            return default
        return struct.unpack_from("<" + fmt, self.data, self.position + offset)[0]

    def _indirect(self, field):
        offset = self._offset(field)
        if offset == 0:
            return None
        at = self.position + offset
        return at + struct.unpack_from("<I", self.data, at)[0]

    def table(self, field):
        at = self._indirect(field)
        return None if at is None else Table(self.data, at)

    def _vector(self, field):
        at = self._indirect(field)
        if at is None:
            return None, 0
        return at + 4, struct.unpack_from("<I", self.data, at)[0]

    def vector(self, field, fmt):
        start, count = self._vector(field)
        if start is None:
            return []
        return list(struct.unpack_from("<%d%s" % (count, fmt), self.data, start))

    def bytes(self, field):
        start, count = self._vector(field)
        return b"" if start is None else bytes(self.data[start:start + count])

    def tables(self, field):
        start, count = self._vector(field)
        if start is None:
            return []
        result = []
        for i in range(count):
            at = start + 4 * i
            result.append(Table(self.data, at + struct.unpack_from("<I", self.data, at)[0]))
        return result

    def string(self, field):
        raw = self.bytes(field)
        return raw.decode("utf-8") if raw else ""


class Tensor:
    def __init__(self, index, shape, kind, name, data):
        self.index = index
        self.shape = shape
        self.kind = kind
        self.name = name
        self.data = data  # numpy array for a constant, else None


class Operator:
    def __init__(self, name, inputs, outputs, options, custom_options):
        self.name = name  # BUILTIN_NAMES entry, or the custom operator's own name
        self.inputs = inputs
        self.outputs = outputs
        self.options = options  # the builtin options table, or None
        self.custom_options = custom_options


class Model:
    """The first subgraph of a TFLite model."""

    def __init__(self, data):
        root = Table(data, struct.unpack_from("<I", data, 0)[0])
        if data[4:8] != b"TFL3":
            raise ValueError("not a TFLite model")
        buffers = [buffer.bytes(0) for buffer in root.tables(4)]
        codes = []
        for code in root.tables(1):
            builtin = max(code.scalar(0, "b"), code.scalar(3, "i"))
            codes.append(code.string(1) if builtin == 32 else BUILTIN_NAMES.get(builtin, "BUILTIN_%d" % builtin))
        graph = root.tables(2)[0]
        self.tensors = []
        for index, tensor in enumerate(graph.tables(0)):
            kind = tensor.scalar(1, "b")
            raw = buffers[tensor.scalar(2, "I")]
            shape = tensor.vector(0, "i")
            data = None
            if raw:
                data = np.frombuffer(raw, dtype=_NUMPY_TYPES[kind]).reshape(shape)
            self.tensors.append(Tensor(index, shape, kind, tensor.string(3), data))
        self.inputs = graph.vector(1, "i")
        self.outputs = graph.vector(2, "i")
        self.operators = []
        for op in graph.tables(3):
            self.operators.append(Operator(codes[op.scalar(0, "I")], op.vector(1, "i"),
                                           op.vector(2, "i"), op.table(4), op.bytes(5)))
