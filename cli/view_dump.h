#pragma once

#include <string>

class CZelkDlg;
class ViewSurface;

// The surface of a view by its script name (front, photo, side, top), or null.
const ViewSurface* ViewByName(const CZelkDlg& window, const std::string& name);

// Binary PPM (P6, maxval 255) of the view's dump rectangle: front and photo
// 131 x 151, side 261 x 151, top 133 x 150. False with a reason on failure.
bool WriteViewDump(const CZelkDlg& window, const std::string& view, const std::string& path,
                   std::string& reason);
