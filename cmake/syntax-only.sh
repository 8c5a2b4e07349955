# Runs a compile command (the arguments) as a check of the file alone: the compiler reads and
# checks it but writes no code, and the object it names is left empty for the build to date.
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only && : > "$out"
