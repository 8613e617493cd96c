#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// vornel-cli shape INPUT OUTPUT.vmz [--points FILE] [--depth R]
// [--print-points]: opens a model (with its companion) or a face bitmap as the
// window opens it (a photograph is first made into its face bitmap as
// `prepare` makes it), lays the mean face on the face found there (or on the six
// points of FILE) as the 3D window's "顔の形を付ける" does, and saves the
// model with its companion bitmap as "名前を付けて立体画像を保存(&A)" does.
// args: the words after "shape".
int RunShapeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
