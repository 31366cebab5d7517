function class(name) return { __cname = name } end
