#pragma once

// The process's file creation mask, read once without changing it.
unsigned ProcessUmask();
