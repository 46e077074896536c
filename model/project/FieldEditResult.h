#pragma once

// What a typed text for a task's field comes to: a valid value different
// from the stored one (stored when applied; a trial stores nothing), a
// valid value equal to the stored one (nothing stored), or a text the field
// cannot take (nothing changes anywhere).
enum class FieldEditResult : signed char { Refused, Stored, Equal };
