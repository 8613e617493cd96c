#pragma once

class CZelkDlg;

// The readers of a bitmap's pixel data. All follow one scheme over the file
// named by the window's source path and the loaded geometry; they differ only
// in what they do with each pixel.
enum class PixelPass {
    Load,        // points set to depth 0 at their column and row, colours with grid lines
    Swap,        // colours with grid lines, points untouched
    RemoveGrid,  // colours without grid lines
    AttachGrid,  // colours with grid lines, two more columns of them
    Draw,        // the untouched picture on the photo view
};

// Raises FileError when the file cannot be opened or read.
void RunPixelPass(CZelkDlg& dlg, PixelPass pass);
