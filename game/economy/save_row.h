// Reads a one-row save table, restoring the shipped starting row when the player's copy has lost it.
#pragma once

#include <cstddef>
#include <string>

#include "storage/sqlite_helper.h"

// The first row of "select * from <table>" in saving.db when it has at least `columns` cells and some
// cell after the id holds a value. Otherwise (no row, or an empty one) the message is logged, the row
// shipped in the resources' "data/saving.db" is copied into the player's file and answered; the answer
// is empty when the shipped file has no such row either. A model whose read statement is worded
// differently (with a closing ";", say) passes its own `query` for the first read.
SqliteHelper::Row readSaveRowOrShipped(const std::string& table, std::size_t columns, const std::string& query = {});
