#pragma once

// The kind of data source a linked chart reads: a Microsoft Project plan, or
// a source that gives the resources again on opening, so that a linked save
// needs none of them.
enum class LinkKind : int { Plan = 0, ResourcesFromSource = 2 };
