/*
 * Joins path and reason for what() before the members move from them.
 */
#include "platform/file_error.h"

#include <utility>

FileError::FileError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}
