#pragma once

// Where new, pasted or moved tasks go relative to a task of the outline,
// call it T (its subtree is T with every row below it that is deeper):
//
//   Plan                      Before:        the row of T, at T's level
//    A                        AfterSubtree:  the row after T's subtree, at T's level
//    T   <- T                 AsParent:      the row of T, at T's level, T's
//     T1                                     subtree one level deeper under it
//    B                        AsFirstChild:  the row after T, one level deeper
//                             At:            the row of T, at T's level or, when
//                                            the row above is deeper, at its level
//
// Inserting beside the project's top task places the task under it: after
// it as its last child, any other relation as its first.
enum class InsertRelation { At, Before, AfterSubtree, AsParent, AsFirstChild };
