#pragma once

#include <string>

class CZelkDlg;
class HeadlessHost;

// The `state` line: what the window shows and a few of its members, as JSON.
std::string StateJson(const CZelkDlg& window, const HeadlessHost& host);

// A JSON string literal for text; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(const std::string& text);
