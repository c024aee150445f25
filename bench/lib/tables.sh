# Sourced by the benchmark scripts: the SQLite tables they measure on.

# bench_rows_table DB [ROWS]: a table t of ROWS rows (default 1,000,000) with an integer, a
# text, a real and a date-time column, the shape of a typical result.
bench_rows_table() {
  local db=$1 rows=${2:-1000000}
  sqlite3 "$db" <<SQL
create table t (id integer, name varchar(40), amount real, stamp datetime);
with recursive n(i) as (select 1 union all select i + 1 from n where i < $rows)
insert into t select i, 'name ' || i, i * 1.25, datetime('2008-03-26 14:05:09', '+' || (i % 86400) || ' seconds') from n;
SQL
}
