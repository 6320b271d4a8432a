// Placeholder so a folder without sources still forms a library.
namespace quillet_empty_unit { int unused = 0; }
