#pragma once

class QWidget;

// 「変更を保存しますか？」 before unsaved work would be lost: 保存 (save it
// first), 保存しない (let it go) or キャンセル (keep the window as it is;
// also Escape and the box's close button).
enum class SaveAnswer { Save, Discard, Cancel };

inline constexpr char kSaveQuestionText[] = "変更を保存しますか？";

SaveAnswer AskToSaveChanges(QWidget* parent);
