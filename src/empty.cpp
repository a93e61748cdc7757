// Placeholder translation unit for a subsystem library that has no code yet.
namespace kv { void emptySubsystemAnchor() {} }
