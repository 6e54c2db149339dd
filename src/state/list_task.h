#pragma once

namespace lexi {

// The tasks on one list that start at the list-number prompt. The shell's
// ListOperation remembers the last of the first four that was begun.
enum class ListTask { NewList, Change, Add, Print, View };

}  // namespace lexi
