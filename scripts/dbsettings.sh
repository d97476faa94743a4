# Connection values shared by the set-up scripts. They are read from the
# settings file that ships beside the program, so they live in one place.
_pravik_ini="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/shell/Pravik20Tavo.ini"
_pravik_ini_value() {
  sed -n "s/^$1=//p" "$_pravik_ini" | head -n 1 | tr -d '\r'
}
PRAVIK_DB_USER="$(_pravik_ini_value User_Name)"
PRAVIK_DB_PASSWORD="$(_pravik_ini_value Password)"
PRAVIK_DB_PORT="$(_pravik_ini_value Port)"
