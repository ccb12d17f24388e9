#pragma once
// The string table: every numbered text of the program, looked up by its number.
// Texts are kept in resources/strings/*.inc, one file per area of the program.

#include <QString>
#include <vector>

// The text with this number, or an empty text when there is none.
QString LoadString(int id);
bool HasString(int id);
// Every number in the table, in ascending order (a number listed twice appears twice).
std::vector<int> AllStringIds();
