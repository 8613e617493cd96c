#!/usr/bin/python3
"""Converts a TFLite network of standard layers to an ONNX graph (opset 11)
that OpenCV's DNN module runs.

usage: tflite_to_onnx.py MODEL.tflite OUT.onnx --outputs NAME[,NAME...]

The graph runs in NCHW order: the input becomes 1 x C x H x W (float, the same
values the TFLite network takes in 1 x H x W x C) and every four-dimensional
tensor keeps that order inside. Half-precision weights (DEQUANTIZE) become
float32 constants. The outputs are renamed as given, in the model's order,
and keep their TFLite shape when their spatial size is 1 x 1 (where both
orders hold the same values), else they are NCHW too.

Needs Debian's python3-onnx and python3-numpy; the ONNX file is written the
same byte for byte for the same input.
"""
import argparse
import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tflite_reader import Model  # noqa: E402

OPSET = 11
# Conv2DOptions, DepthwiseConv2DOptions and Pool2DOptions' padding values.
SAME, VALID = 0, 1
# ActivationFunctionType values.
ACTIVATION_NONE, ACTIVATION_RELU, ACTIVATION_RELU6 = 0, 1, 3
# The custom transposed convolution's options are TfLiteTransposeConvParams
# raw: padding (kTfLitePaddingSame = 1, kTfLitePaddingValid = 2), stride w, h.
CUSTOM_SAME, CUSTOM_VALID = 1, 2
TRANSPOSED_CONVOLUTION_WITH_BIAS = "Convolution2DTransposeBias"


def same_padding(size, kernel, stride, dilation=1):
    """TFLite's SAME padding of one axis: (before, after), the odd one after."""
    effective = (kernel - 1) * dilation + 1
    out = (size + stride - 1) // stride
    total = max((out - 1) * stride + effective - size, 0)
    return total // 2, total - total // 2


class Converter:
    def __init__(self, model, output_names):
        self.model = model
        self.nodes = []
        self.initializers = []
        self.constants = {}  # tensor index -> float32/int array (NHWC as TFLite has it)
        self.names = {}
        for tensor in model.tensors:
            self.names[tensor.index] = "t%d" % tensor.index
            if tensor.data is not None:
                self.constants[tensor.index] = tensor.data
        self.names[model.inputs[0]] = "input"
        if len(output_names) != len(model.outputs):
            raise ValueError("the model has %d outputs" % len(model.outputs))
        for index, name in zip(model.outputs, output_names):
            self.names[index] = name
        self.counter = 0

    # --- helpers -----------------------------------------------------------
    def shape(self, index):
        return self.model.tensors[index].shape

    def constant(self, array, hint):
        self.counter += 1
        name = "%s_%d" % (hint, self.counter)
        self.initializers.append(numpy_helper.from_array(np.ascontiguousarray(array), name))
        return name

    def node(self, op, inputs, outputs, **attributes):
        self.counter += 1
        self.nodes.append(helper.make_node(op, inputs, outputs, name="%s_%d" % (op, self.counter),
                                           **attributes))

    def weight(self, index):
        if index not in self.constants:
            raise ValueError("tensor %d is not constant" % index)
        return self.constants[index].astype(np.float32)

    def activation(self, kind, value, output):
        """Applies a fused activation to the named value, giving output."""
        if kind == ACTIVATION_NONE:
            return value
        if kind == ACTIVATION_RELU:
            self.node("Relu", [value], [output])
        elif kind == ACTIVATION_RELU6:
            self.node("Clip", [value, self.constant(np.array(0, np.float32), "zero"),
                               self.constant(np.array(6, np.float32), "six")], [output])
        else:
            raise ValueError("fused activation %d not handled" % kind)
        return output

    def with_activation(self, op, kind):
        """The name the layer itself writes to: its output, or a temporary
        that the activation then reads."""
        final = self.names[op.outputs[0]]
        return final if kind == ACTIVATION_NONE else final + "_linear"

    def finish_activation(self, op, kind):
        final = self.names[op.outputs[0]]
        self.activation(kind, final + "_linear", final)

    def spatial_pads(self, index_in, kernel, strides, padding, dilations=(1, 1)):
        if padding == VALID:
            return [0, 0, 0, 0]
        _, height, width, _ = self.shape(index_in)
        top, bottom = same_padding(height, kernel[0], strides[0], dilations[0])
        left, right = same_padding(width, kernel[1], strides[1], dilations[1])
        return [top, left, bottom, right]

    def operand(self, index):
        """The ONNX name of an operand; a constant operand is placed as an
        initializer in NCHW order (channel vectors broadcast over H, W)."""
        if index not in self.constants:
            return self.names[index]
        value = self.constants[index].astype(np.float32)
        if value.ndim == 4:
            value = value.transpose(0, 3, 1, 2)
        elif value.ndim >= 1 and value.size == value.shape[-1]:
            value = value.reshape(-1, 1, 1)
        return self.constant(value, "operand")

    # --- layers ------------------------------------------------------------
    def convert(self, op):
        handler = getattr(self, "op_" + op.name, None)
        if handler is None:
            raise ValueError("operator %s not handled" % op.name)
        handler(op)

    def op_DEQUANTIZE(self, op):
        self.constants[op.outputs[0]] = self.constants[op.inputs[0]].astype(np.float32)

    def op_CONV_2D(self, op):
        o = op.options
        padding, stride_w, stride_h, act = o.scalar(0, "b"), o.scalar(1, "i"), o.scalar(2, "i"), o.scalar(3, "b")
        dilations = [o.scalar(5, "i", 1), o.scalar(4, "i", 1)]
        weights = self.weight(op.inputs[1])  # O x H x W x I
        kernel = list(weights.shape[1:3])
        inputs = [self.names[op.inputs[0]], self.constant(weights.transpose(0, 3, 1, 2), "conv_w")]
        if len(op.inputs) > 2 and op.inputs[2] >= 0:
            inputs.append(self.constant(self.weight(op.inputs[2]), "conv_b"))
        self.node("Conv", inputs, [self.with_activation(op, act)], kernel_shape=kernel,
                  strides=[stride_h, stride_w], dilations=dilations,
                  pads=self.spatial_pads(op.inputs[0], kernel, [stride_h, stride_w], padding, dilations))
        self.finish_activation(op, act)

    def op_DEPTHWISE_CONV_2D(self, op):
        o = op.options
        padding, stride_w, stride_h, act = o.scalar(0, "b"), o.scalar(1, "i"), o.scalar(2, "i"), o.scalar(4, "b")
        dilations = [o.scalar(6, "i", 1), o.scalar(5, "i", 1)]
        weights = self.weight(op.inputs[1])  # 1 x H x W x (C * multiplier)
        kernel = list(weights.shape[1:3])
        channels = self.shape(op.inputs[0])[3]
        inputs = [self.names[op.inputs[0]], self.constant(weights.transpose(3, 0, 1, 2), "dw_w")]
        if len(op.inputs) > 2 and op.inputs[2] >= 0:
            inputs.append(self.constant(self.weight(op.inputs[2]), "dw_b"))
        self.node("Conv", inputs, [self.with_activation(op, act)], kernel_shape=kernel,
                  strides=[stride_h, stride_w], dilations=dilations, group=channels,
                  pads=self.spatial_pads(op.inputs[0], kernel, [stride_h, stride_w], padding, dilations))
        self.finish_activation(op, act)

    def pool(self, op, kind):
        o = op.options
        padding, stride_w, stride_h = o.scalar(0, "b"), o.scalar(1, "i"), o.scalar(2, "i")
        kernel = [o.scalar(4, "i"), o.scalar(3, "i")]
        act = o.scalar(5, "b")
        _, height, width, _ = self.shape(op.inputs[0])
        out = self.with_activation(op, act)
        if kind == "AveragePool" and kernel == [height, width] and padding == VALID:
            self.node("GlobalAveragePool", [self.names[op.inputs[0]]], [out])
        else:
            # TFLite's average leaves the padding out of the count, as ONNX's
            # count_include_pad = 0 does; its maximum never takes the padding.
            self.node(kind, [self.names[op.inputs[0]]], [out], kernel_shape=kernel,
                      strides=[stride_h, stride_w],
                      pads=self.spatial_pads(op.inputs[0], kernel, [stride_h, stride_w], padding))
        self.finish_activation(op, act)

    def op_MAX_POOL_2D(self, op):
        self.pool(op, "MaxPool")

    def op_AVERAGE_POOL_2D(self, op):
        self.pool(op, "AveragePool")

    def elementwise(self, op, kind):
        act = op.options.scalar(0, "b") if op.options is not None else ACTIVATION_NONE
        self.node(kind, [self.operand(i) for i in op.inputs], [self.with_activation(op, act)])
        self.finish_activation(op, act)

    def op_ADD(self, op):
        self.elementwise(op, "Add")

    def op_MUL(self, op):
        self.elementwise(op, "Mul")

    def op_PRELU(self, op):
        slope = self.weight(op.inputs[1]).reshape(-1, 1, 1)
        self.node("PRelu", [self.names[op.inputs[0]], self.constant(slope, "slope")],
                  [self.names[op.outputs[0]]])

    def op_RELU(self, op):
        self.node("Relu", [self.names[op.inputs[0]]], [self.names[op.outputs[0]]])

    def op_LOGISTIC(self, op):
        self.node("Sigmoid", [self.names[op.inputs[0]]], [self.names[op.outputs[0]]])

    def op_HARD_SWISH(self, op):
        # x * relu6(x + 3) / 6, with the gate as ONNX's hard sigmoid.
        value = self.names[op.inputs[0]]
        gate = self.names[op.outputs[0]] + "_gate"
        self.node("HardSigmoid", [value], [gate], alpha=1.0 / 6.0, beta=0.5)
        self.node("Mul", [value, gate], [self.names[op.outputs[0]]])

    def op_PAD(self, op):
        paddings = self.constants[op.inputs[1]].astype(np.int64)  # NHWC x (before, after)
        order = [0, 3, 1, 2]
        pads = [int(paddings[axis][0]) for axis in order] + [int(paddings[axis][1]) for axis in order]
        self.node("Pad", [self.names[op.inputs[0]], self.constant(np.array(pads, np.int64), "pads"),
                          self.constant(np.array(0, np.float32), "pad_value")],
                  [self.names[op.outputs[0]]], mode="constant")

    def op_RESIZE_BILINEAR(self, op):
        o = op.options
        align_corners = bool(o.scalar(2, "B")) if o is not None else False
        half_pixel = bool(o.scalar(3, "B")) if o is not None else False
        if align_corners:
            mode = "align_corners"
        elif half_pixel:
            mode = "half_pixel"
        else:
            mode = "asymmetric"  # TFLite's default: out x maps to in x * in / out
        batch, _, _, channels = self.shape(op.inputs[0])
        height, width = (int(v) for v in self.constants[op.inputs[1]])
        sizes = np.array([batch, channels, height, width], np.int64)
        self.node("Resize", [self.names[op.inputs[0]], self.constant(np.zeros(0, np.float32), "roi"),
                             self.constant(np.zeros(0, np.float32), "scales"),
                             self.constant(sizes, "sizes")],
                  [self.names[op.outputs[0]]], mode="linear", coordinate_transformation_mode=mode)

    def op_Convolution2DTransposeBias(self, op):
        padding, stride_w, stride_h = np.frombuffer(op.custom_options[:12], "<i4")
        weights = self.weight(op.inputs[1])  # O x H x W x I
        kernel = list(weights.shape[1:3])
        _, out_height, out_width, _ = self.shape(op.outputs[0])
        _, in_height, in_width, _ = self.shape(op.inputs[0])
        pads = [0, 0, 0, 0]
        if padding == CUSTOM_SAME:
            # The transposed convolution undoes a SAME convolution from the
            # output's size to the input's: that convolution's padding is
            # cropped, the odd one at the end.
            for axis, (big, small, k, s) in enumerate(((out_height, in_height, kernel[0], stride_h),
                                                       (out_width, in_width, kernel[1], stride_w))):
                total = max((small - 1) * s + k - big, 0)
                pads[axis], pads[axis + 2] = total // 2, total - total // 2
        elif padding != CUSTOM_VALID:
            raise ValueError("transposed convolution padding %d" % padding)
        self.node("ConvTranspose", [self.names[op.inputs[0]],
                                    self.constant(weights.transpose(3, 0, 1, 2), "deconv_w"),
                                    self.constant(self.weight(op.inputs[2]), "deconv_b")],
                  [self.names[op.outputs[0]]], kernel_shape=kernel,
                  strides=[int(stride_h), int(stride_w)], pads=pads)

    # --- the graph -----------------------------------------------------------
    def value_info(self, index):
        shape = list(self.shape(index))
        if len(shape) == 4:
            shape = [shape[0], shape[3], shape[1], shape[2]]
        return helper.make_tensor_value_info(self.names[index], TensorProto.FLOAT, shape)

    def graph(self, graph_name):
        for op in self.model.operators:
            self.convert(op)
        outputs = []
        for index in self.model.outputs:
            shape = self.shape(index)
            if len(shape) == 4 and shape[1] == 1 and shape[2] == 1:
                # 1 x 1 x 1 x N: the same values in either order; kept as TFLite has it.
                nchw = self.names[index] + "_nchw"
                self.rename_output(self.names[index], nchw)
                self.node("Reshape", [nchw, self.constant(np.array(shape, np.int64), "shape")],
                          [self.names[index]])
                outputs.append(helper.make_tensor_value_info(self.names[index], TensorProto.FLOAT, shape))
            else:
                outputs.append(self.value_info(index))
        graph = helper.make_graph(self.nodes, graph_name, [self.value_info(self.model.inputs[0])],
                                  outputs, self.initializers)
        model = helper.make_model(graph, producer_name="vornel tflite_to_onnx",
                                  opset_imports=[helper.make_opsetid("", OPSET)])
        model.ir_version = 6
        onnx.checker.check_model(model)
        return model

    def rename_output(self, old, new):
        for node in self.nodes:
            for i, name in enumerate(node.output):
                if name == old:
                    node.output[i] = new


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("model")
    parser.add_argument("output")
    parser.add_argument("--outputs", required=True, help="names of the outputs, comma separated")
    parser.add_argument("--name", default="network")
    args = parser.parse_args()
    with open(args.model, "rb") as f:
        model = Model(f.read())
    onnx_model = Converter(model, args.outputs.split(",")).graph(args.name)
    with open(args.output, "wb") as f:
        f.write(onnx_model.SerializeToString(deterministic=True))


if __name__ == "__main__":
    main()
