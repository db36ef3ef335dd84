#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The C and C++ sources laid out as .clang-format says: what clang-format
# would change is printed, and fails the check. Reads the tracked files,
# writes nothing.
# Usage: check-layout.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
cd "$source_dir"
clang-format --version
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --style=file --dry-run --Werror
echo "laid out as .clang-format says: $(git ls-files '*.c' '*.cpp' '*.h' | wc -l) files"
