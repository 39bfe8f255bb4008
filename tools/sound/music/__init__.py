"""The five music loops, one module each; every module offers build() -> Song."""
