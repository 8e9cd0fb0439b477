return function( typeName, globals ) globals[typeName] = function( table ) Creating( typeName, table ); table.typename=typeName; return function() DoWindow( table ) end end end
-- What AddWindowType runs, once per state: the function that it then calls with a type's name and the globals, and
-- which defines the type's constructor there. The constructor stays on the first line, where errors in it point.
