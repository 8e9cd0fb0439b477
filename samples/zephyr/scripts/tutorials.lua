-- The tutorials of the shop floor, by name.
return {}
