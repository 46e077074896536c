#pragma once

// Registers every class of this library that is created by its class name
// ("CBorderStyle", "CFieldSet", ...). Start-up calls it once, before any
// view file is read; calling it again is harmless.
void RegisterStyleClasses();
