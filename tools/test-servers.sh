# Sourced by tools/test.sh: starts private MariaDB and PostgreSQL servers on loopback in a
# temporary folder and exports how the tests reach them:
#   VESK_MARIADB_PORT, VESK_MARIADB_LC1_PORT, VESK_PGSQL_PORT, VESK_TEST_DB (database),
#   VESK_TEST_USER, VESK_TEST_PASSWORD
# MariaDB runs as Linux installs it, telling table names apart by case
# (lower_case_table_names=0); a second MariaDB on VESK_MARIADB_LC1_PORT matches them without
# regard to case (lower_case_table_names=1, as on Windows and macOS), so that names are tested
# under both.
# The tests fail (never skip) when VESK_REQUIRE_SERVERS=1 and a server cannot be reached.
# A server that already answers with these credentials (a developer's, from an earlier
# start) is reused as it is and left running; a MariaDB with the other name setting is not.

VESK_SERVER_DIR=""
_mariadb_pids=()
_pg_bin=""

# The server's lower_case_table_names, or nothing when it does not answer.
_mariadb_name_case() {
  mariadb --no-defaults -h127.0.0.1 -P"$1" -u"$VESK_TEST_USER" -p"$VESK_TEST_PASSWORD" \
    -N -e 'select @@lower_case_table_names' "$VESK_TEST_DB" 2>/dev/null
}

_pgsql_answers() {
  PGPASSWORD="$VESK_TEST_PASSWORD" psql -h 127.0.0.1 -p "$VESK_PGSQL_PORT" -U "$VESK_TEST_USER" \
    -c 'select 1' "$VESK_TEST_DB" >/dev/null 2>&1
}

# A MariaDB on port $1 with lower_case_table_names=$2, in a folder of its own.
_start_mariadb() {
  local port=$1 name_case=$2 sql_password=${VESK_TEST_PASSWORD//\'/\'\'}
  local my="$VESK_SERVER_DIR/mariadb-$port"
  # A temporary folder of its own: MariaDB names its temporary tables after a counter, not
  # the process, so servers sharing /tmp (the tests start private ones) remove each other's.
  mkdir -p "$my/tmp"
  mariadb-install-db --no-defaults --datadir="$my/data" --tmpdir="$my/tmp" --user=root \
    --auth-root-authentication-method=normal >"$my/install.log" 2>&1
  mariadbd --no-defaults --datadir="$my/data" --tmpdir="$my/tmp" --socket="$my/sock" --port="$port" \
    --bind-address=127.0.0.1 --user=root --lower-case-table-names="$name_case" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --skip-log-bin --innodb-buffer-pool-size=64M >"$my/server.log" 2>&1 &
  _mariadb_pids+=($!)
  for _ in $(seq 1 150); do
    mariadb --no-defaults --socket="$my/sock" -uroot -e 'select 1' >/dev/null 2>&1 && break
    sleep 0.2
  done
  # The anonymous local user would shadow '%', so the test user exists for both.
  mariadb --no-defaults --socket="$my/sock" -uroot <<SQL
CREATE DATABASE IF NOT EXISTS $VESK_TEST_DB CHARACTER SET utf8mb4;
CREATE USER IF NOT EXISTS '$VESK_TEST_USER'@'localhost' IDENTIFIED BY '$sql_password';
CREATE USER IF NOT EXISTS '$VESK_TEST_USER'@'%' IDENTIFIED BY '$sql_password';
GRANT ALL ON *.* TO '$VESK_TEST_USER'@'localhost';
GRANT ALL ON *.* TO '$VESK_TEST_USER'@'%';
FLUSH PRIVILEGES;
SQL
}

# PostgreSQL refuses root: the package's postgres user runs it. Connections over TCP must
# give the password, so the tests show that passwords with ";", "=" and quotes get through.
_start_pgsql() {
  local pg="$VESK_SERVER_DIR/pgsql" sql_password=${VESK_TEST_PASSWORD//\'/\'\'}
  _pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  mkdir -p "$pg"
  chown postgres "$pg"
  runuser -u postgres -- "$_pg_bin/initdb" -D "$pg/data" --auth-local=trust --auth-host=scram-sha-256 -U postgres -E UTF8 >"$pg/init.log" 2>&1
  runuser -u postgres -- "$_pg_bin/pg_ctl" -D "$pg/data" -w \
    -o "-p $VESK_PGSQL_PORT -k $pg -c listen_addresses=127.0.0.1 -c fsync=off" -l "$pg/log" start >/dev/null
  runuser -u postgres -- psql -h "$pg" -p "$VESK_PGSQL_PORT" -U postgres -q <<SQL
CREATE USER $VESK_TEST_USER SUPERUSER PASSWORD '$sql_password';
CREATE DATABASE $VESK_TEST_DB OWNER $VESK_TEST_USER ENCODING 'UTF8' TEMPLATE template0;
SQL
}

# Reuses the MariaDB on port $1 when it answers with lower_case_table_names=$2, starts one
# when nothing answers there; fails for a server with the other setting, whose tests would
# pass or fail for the wrong reason.
_mariadb_on() {
  local port=$1 name_case=$2 state found
  found=$(_mariadb_name_case "$port")
  if [ -z "$found" ]; then
    _start_mariadb "$port" "$name_case"
    state="started"
    found=$(_mariadb_name_case "$port")
  else
    state="reusing"
  fi
  if [ "$found" != "$name_case" ]; then
    echo "test servers: MariaDB on $port has lower_case_table_names=${found:-?}, not $name_case" >&2
    return 1
  fi
  echo "test servers: MariaDB on $port, lower_case_table_names=$name_case ($state)"
}

start_test_servers() {
  export VESK_MARIADB_PORT=${VESK_MARIADB_PORT:-13306}
  export VESK_MARIADB_LC1_PORT=${VESK_MARIADB_LC1_PORT:-$((VESK_MARIADB_PORT + 10))}
  export VESK_PGSQL_PORT=${VESK_PGSQL_PORT:-15432}
  export VESK_TEST_DB=vesktest VESK_TEST_USER=vesk VESK_TEST_PASSWORD='p;w=1 "x'
  export VESK_REQUIRE_SERVERS=1
  VESK_SERVER_DIR=$(mktemp -d /tmp/vesk-servers.XXXXXX)
  chmod 755 "$VESK_SERVER_DIR"
  _mariadb_on "$VESK_MARIADB_PORT" 0 || return 1
  _mariadb_on "$VESK_MARIADB_LC1_PORT" 1 || return 1
  local state
  if _pgsql_answers; then state="reusing"; else _start_pgsql; state="started"; fi
  echo "test servers: PostgreSQL on $VESK_PGSQL_PORT ($state)"
}

stop_test_servers() {
  [ -n "$VESK_SERVER_DIR" ] || return 0
  local pid
  for pid in "${_mariadb_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  _mariadb_pids=()
  if [ -n "$_pg_bin" ]; then
    runuser -u postgres -- "$_pg_bin/pg_ctl" -D "$VESK_SERVER_DIR/pgsql/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$VESK_SERVER_DIR"
  VESK_SERVER_DIR=""
}
